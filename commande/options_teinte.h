#pragma once
// The command line of iridomel-teinte, read into options by a pure function.
#include "calcul/resultat.h"
#include "colorimetrie/couleurs.h"
#include "colorimetrie/recherche_teinte.h"
#include "photo/mesure_photo.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace iridomel::commande {

// The colour measured in a photo instead of a colour given: a disc (--point, --rayon) or a zone
// (--zone), balanced by a grey reference zone (--gris) or a bright field (--blanc) when one is
// given.
struct PhotoTeinte {
    std::string chemin;
    std::variant<iridomel::photo::Disque, iridomel::photo::Zone> mesure;
    std::optional<iridomel::photo::Zone> gris;
    // --image-lame: the same framing with the plate in, measured on the same area and balanced
    // by the same grey; its colour goes into parametres.lame.
    std::optional<std::string> chemin_lame;
    // --blanc: the bright field, whose per-channel gains make it white (exposure and white
    // balance at once), taken from --image-blanc when given, else from the photo measured.
    std::optional<iridomel::photo::Zone> blanc;
    std::optional<std::string> chemin_blanc;
};

// What one run asks for. The defaults are those of a run without options: D65 between crossed
// polarisers, adapted; a 30 µm section, 0 to 3000 nm, 5 candidates, kL = 1.
struct OptionsTeinte {
    enum class Action { teinte, aide, version };
    Action action = Action::teinte;
    iridomel::colorimetrie::Srgb8 couleur;
    std::optional<PhotoTeinte> photo; // with --image, in place of couleur
    iridomel::colorimetrie::ConditionsCie conditions;
    iridomel::colorimetrie::ParametresTeinte parametres;
    std::string mineral; // --mineral: the grain's mineral as typed, empty when not given
};

// The bounds the options accept.
inline constexpr double epaisseur_min_um = 1, epaisseur_max_um = 1000;
inline constexpr std::int32_t retard_max_teinte = 50000; // nm
inline constexpr int nombre_max_candidats = 20;
inline constexpr double kL_min = 0.1, kL_max = 10;
inline constexpr std::int32_t rayon_max_teinte = 10000; // pixels

// The options, or the French message of the first problem met. Options and
// the colour's arguments may come in any order; a later option overrides an earlier one; --help
// and --version end the reading at once. The colour is "R G B" (three integers 0..255) or
// "#rrggbb" (also without "#"), and so is the colour of --avec-lame. Integers are plain decimal
// digits; the thickness, kL and the threshold take a decimal comma or point.
using ResultatOptionsTeinte = iridomel::calcul::Resultat<OptionsTeinte>;
ResultatOptionsTeinte analyse_options_teinte(std::span<const std::string_view> arguments);

// The colour of the arguments that are not options: "R G B" or "#rrggbb"; erreur names what is
// wrong (a channel outside 0..255, a malformed colour, too few or too many arguments).
using ResultatCouleur = iridomel::calcul::Resultat<iridomel::colorimetrie::Srgb8>;
ResultatCouleur couleur_des_arguments(const std::vector<std::string_view>& arguments);

// The French usage text printed by --help, lines ended by "\n".
std::string texte_aide_teinte();

} // namespace iridomel::commande
