#pragma once
// The command line of iridomel-conoscope, read into options through its table of option
// descriptors (calcul/options_programme.h), from which --help comes too.
#include "calcul/mineraux.h"
#include "calcul/resultat.h"
#include "colorimetrie/vision.h"
#include "conoscope/figure_conoscope.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace iridomel::conoscope {

// What one run asks for. Without --sortie the window opens; with it the figure is written. The
// defaults: quartz (nω 1.5443, nε 1.5534) 30 µm thick, its optic axis vertical, NA 0.85, D65
// between crossed polarisers, no compensator, 801 pixels.
struct OptionsConoscope {
    enum class Action { fenetre, figure, aide, version };
    Action action = Action::fenetre;
    std::string sortie;
    ParametresConoscope parametres;
    // --mineral: its indices replace those of parametres; once applied, its name as the table
    // spells it.
    std::optional<std::string> mineral;
    // As given, for the crystal of --mineral.
    std::optional<double> inclinaison, azimut;
    std::optional<iridomel::optique::OrientationBiaxe> orientation;
    bool parametres_donnes = false; // an option of the figure was given (the window starts on it)
    // --vision: the picture painted as a dichromat sees it (the figure's numbers stay exact);
    // none given, normal vision for a file and the kept setting for the window.
    std::optional<iridomel::colorimetrie::Vision> vision;
    int taille = 801;
};

// The picture sizes the options accept, in pixels.
inline constexpr int taille_min_conoscope = 50, taille_max_conoscope = 8000;

// The options, or the French message of the first problem met: an unknown
// option or word, a missing or bad value, a value out of range, one or four indices, both
// --mineral and --indices, both --lame and --coin, --sortie with an extension other than .png or
// .pdf, an option that does not apply to the crystal (--inclinaison for a biaxial one,
// --orientation for a uniaxial one; with --mineral these are checked by applique_mineral). A later
// option overrides an earlier one; --help and --version end the reading at once. Numbers take a
// point or a comma, words any case and accents.
using ResultatOptionsConoscope = iridomel::calcul::Resultat<OptionsConoscope>;
ResultatOptionsConoscope analyse_options_conoscope(std::span<const std::string_view> arguments);

// The mineral of --mineral from the table (its name in any case and with or without accents):
// its principal indices at 589.3 nm make the crystal, uniaxial or biaxial as the table says,
// with the tilt, azimuth and orientation the options gave. The French message when the table
// has no such mineral, no indices for it, or an option that does not apply to it.
std::string applique_mineral(OptionsConoscope& options,
                             const std::vector<iridomel::calcul::Mineral>& table);

// The French usage text printed by --help, lines ended by "\n".
std::string texte_aide_conoscope();

} // namespace iridomel::conoscope
