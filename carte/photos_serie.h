#pragma once
// The photo a map is searched on, decoded with the photo loader (Qt Gui): the one photo given, or
// several photos of one field made one (carte/serie_rotation.h), with their extinction angles
// when the angles are given. iridomel-carte and the photo window both load through it.
#include "carte/serie_rotation.h"
#include "photo/chargement_photo.h"

#include "calcul/resultat.h"

#include <QStringList>

#include <atomic>
#include <string>
#include <vector>

namespace iridomel::carte {

struct PhotoCarte {
    iridomel::photo::PhotoDecodee photo; // the one photo, or the series made one (Format_ARGB32)
    std::vector<float> extinction; // per pixel, NaN where there is none, when there are angles
    iridomel::photo::PixelsPhoto pixels() const { return iridomel::photo::pixels_de(photo.image); }
};
// The photo, or the French message of the first refusal met.
using PhotoCarteChargee = iridomel::calcul::Resultat<PhotoCarte>;

// chemins: names as nom_photo_systeme makes them; several are decoded at once. A photo that
// cannot be read, or whose size is not the first's, is refused. angles: empty, or checked by
// refus_serie (carte/angles_serie.h). avancement, when given, receives the share done in
// thousandths; annulation, when set by another thread, stops the work soon and refuses.
PhotoCarteChargee charge_photo_carte(const QStringList& chemins, const std::vector<double>& angles,
                                     std::atomic<int>* avancement = nullptr,
                                     const std::atomic<bool>* annulation = nullptr);

// The same from the photos already decoded, all read, one per name of chemins: a photo whose size
// is not the first's is refused, and so is a series whose picture (and angles) would pass the
// photos' memory bound (memoire_photos_permise) while its photos are held, with a photo's
// refusal naming the first. The picture's share of the bound goes with its last copy.
PhotoCarteChargee serie_des_photos(std::vector<iridomel::photo::PhotoChargee> photos,
                                   const QStringList& chemins, const std::vector<double>& angles,
                                   std::atomic<int>* avancement = nullptr,
                                   const std::atomic<bool>* annulation = nullptr);

// The program's names (their bytes) as charge_photo_carte takes them.
QStringList noms_photos_systeme(const std::vector<std::string>& noms);

} // namespace iridomel::carte
