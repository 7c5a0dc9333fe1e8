#pragma once
// The rainbow file that goes with the program, derived from colour science rather than measured:
// the colour of each wavelength 400..800 nm as seen by the CIE 1931 standard observer, in linear
// sRGB on the 0..255 scale.
#include "calcul/retard_couleur.h"
#include "colorimetrie/couleurs.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace iridomel::donnees {

// The CIE 1931 2° colour-matching functions x̄, ȳ, z̄ at a wavelength in nm, from the multi-lobe
// piecewise-Gaussian fit of Wyman, Sloan and Shirley, "Simple Analytic Approximations to the
// CIE XYZ Color Matching Functions", JCGT 2(2), 2013. ȳ peaks near 1.0 at 555-560 nm.
iridomel::colorimetrie::Xyz fonctions_cie_1931(double lambda_nm);

// One line of the rainbow file: the wavelength and its three integer intensities.
struct LigneArcEnCiel {
    std::int32_t nm = 0;
    std::array<std::int32_t, 3> rgb{};
};

// The 401 lines 400..800 nm: linear sRGB (IEC 61966-2-1, the screen conversion's own matrix)
// with negatives clipped to 0, scaled so that the largest
// value over every channel and wavelength is 255, rounded to the nearest integer, ties to even.
std::vector<LigneArcEnCiel> lignes_arc_en_ciel();

// The whole file text: "lambda\tR\tG\tB", then "nm\tR\tG\tB" per line, every line ending in LF.
std::string texte_arc_en_ciel();

} // namespace iridomel::donnees
