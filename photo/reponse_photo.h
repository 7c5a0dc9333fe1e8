#pragma once
// From a measured mean to the answer the photo window and the command line give: the colour as
// a screen shows it, its CIELAB values and the retardations whose colours are nearest.
#include "photo/mesure_photo.h"

#include "colorimetrie/analyse_teinte.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace iridomel::photo {

// The analysis of the measured colour (its candidates and verdicts), and the mean it came from.
struct ReponsePhoto : iridomel::colorimetrie::AnalyseTeinte {
    iridomel::colorimetrie::RgbLineaire lineaire; // the mean after the grey balance
};

// The mean after the photo's grey balance, when one is set, as 8-bit sRGB.
iridomel::colorimetrie::Srgb8 couleur_equilibree(const iridomel::colorimetrie::RgbLineaire& moyenne,
                                                 const std::optional<GainsGris>& gains);

// gains: the photo's grey balance, when one is set. teintes: the engine's for the conditions.
// blanc: the colours the high-order white is judged on, when not teintes' (analyse_teinte).
ReponsePhoto repond_mesure(const iridomel::colorimetrie::RgbLineaire& moyenne,
                           const std::optional<GainsGris>& gains,
                           const iridomel::colorimetrie::TeintesConditions& teintes,
                           const iridomel::colorimetrie::ParametresTeinte& parametres,
                           const std::vector<iridomel::calcul::Mineral>& mineraux,
                           const iridomel::colorimetrie::TeintesConditions* blanc = nullptr);

} // namespace iridomel::photo
