#pragma once
// The command line of iridomel-carte, read into options by a pure function.
#include "calcul/resultat.h"
#include "carte/carte_retards.h"
#include "colorimetrie/couleurs.h"
#include "photo/mesure_photo.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace iridomel::commande {

struct OptionsCarte {
    enum class Action { carte, aide, version };
    Action action = Action::carte;
    std::vector<std::string> images; // the photo, or the photos of one field in their order
    std::vector<double> angles;      // degrees, one per photo; empty: the brightest photo
    std::string sortie;              // the 16-bit map, .tif or .tiff
    std::string birefringence;       // the float map, .tif or .tiff; empty: not written
    std::string histogramme;         // .csv; empty: not written
    std::string extinction;          // the float extinction angles, .tif or .tiff; needs angles
    std::string apercu;              // the map in a colour scale, .png; empty: not written
    iridomel::colorimetrie::ConditionsCie conditions; // D65 between crossed polarisers, adapted
    iridomel::carte::ParametresCarte parametres;      // 30 µm, 0 to 3000 nm, kL = 1, threshold 5
    // The balance: a grey reference zone of the photo, or the bright field's zone, in
    // image_blanc when given, else in the photo.
    std::optional<iridomel::photo::Zone> gris, blanc;
    std::string image_blanc;
    // --image-lame: the same field with the compensator plate in, registered with the photo;
    // parametres.teinte.lame then holds the plate's retardation and position.
    std::string image_lame;
    std::string mineral;     // --mineral: the grain's mineral as typed, empty when not given
    bool silencieux = false; // no progress bar
};

// The options, or the French message of the first problem met: an unknown
// option, a value out of bounds, --image or --sortie missing, an argument that is not an
// option, an output whose name does not end as its kind must, angles that do not agree with the
// photos (carte/angles_serie.h), the plate's options without its photo or with a series.
using ResultatOptionsCarte = iridomel::calcul::Resultat<OptionsCarte>;
ResultatOptionsCarte analyse_options_carte(std::span<const std::string_view> arguments);

// The French usage text printed by --help, lines ended by "\n".
std::string texte_aide_carte();

} // namespace iridomel::commande
