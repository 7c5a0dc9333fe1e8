#pragma once
// The colour that iridomel-teinte answers for when it is given a photo: the mean of a disc or
// a zone in linear light, balanced by the grey reference or the bright field when there is one.
#include "commande/options_teinte.h"

#include "calcul/resultat.h"
#include "colorimetrie/couleurs.h"

#include <optional>
#include <string>
#include <vector>

namespace iridomel::commande {

struct CouleurPhoto {
    iridomel::colorimetrie::Srgb8 couleur;
    std::string remarque; // French, said besides the answer: transparent pixels left out
    std::vector<std::string> notes{}; // note_mesure of the area, when the photo's edge clipped it
    std::optional<iridomel::colorimetrie::Srgb8>
        couleur_lame{}; // with --image-lame: the same area of that photo
};
// The colour, or the French message of why none: the photo unreadable, the point or a zone
// outside it.
using ResultatCouleurPhoto = iridomel::calcul::Resultat<CouleurPhoto>;

ResultatCouleurPhoto couleur_de_la_photo(const PhotoTeinte& photo);

} // namespace iridomel::commande
