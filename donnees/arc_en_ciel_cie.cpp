#include "donnees/arc_en_ciel_cie.h"

#include "calcul/formats.h"
#include "colorimetrie/conversions.h"

#include <algorithm>
#include <cmath>

namespace iridomel::donnees {

using iridomel::colorimetrie::lineaire_depuis_xyz;
using iridomel::colorimetrie::RgbLineaire;
using iridomel::colorimetrie::Xyz;

using iridomel::calcul::arrondi_entier;
using iridomel::calcul::dernier_nm_arc_en_ciel;
using iridomel::calcul::premier_nm_arc_en_ciel;

namespace {

// One lobe of the fit: a Gaussian whose width differs on each side of its centre.
struct Lobe {
    double poids;
    double centre;
    double sigma_gauche;
    double sigma_droite;
};

double gaussienne_asymetrique(double lambda, const Lobe& l) {
    const double sigma = lambda < l.centre ? l.sigma_gauche : l.sigma_droite;
    const double t = (lambda - l.centre) / sigma;
    return l.poids * std::exp(-0.5 * t * t);
}

template <std::size_t N> double somme_lobes(double lambda, const std::array<Lobe, N>& lobes) {
    double s = 0.0;
    for (const Lobe& l : lobes) {
        s += gaussienne_asymetrique(lambda, l);
    }
    return s;
}

// Coefficients of the 1931 multi-lobe fit (weight, centre nm, sigma below, sigma above).
constexpr std::array<Lobe, 3> lobes_x{{
    {1.056, 599.8, 37.9, 31.0},
    {0.362, 442.0, 16.0, 26.7},
    {-0.065, 501.1, 20.4, 26.2},
}};
constexpr std::array<Lobe, 2> lobes_y{{
    {0.821, 568.8, 46.9, 40.5},
    {0.286, 530.9, 16.3, 31.1},
}};
constexpr std::array<Lobe, 2> lobes_z{{
    {1.217, 437.0, 11.8, 36.0},
    {0.681, 459.0, 26.0, 13.8},
}};

} // namespace

Xyz fonctions_cie_1931(double lambda_nm) {
    return {somme_lobes(lambda_nm, lobes_x), somme_lobes(lambda_nm, lobes_y),
            somme_lobes(lambda_nm, lobes_z)};
}

std::vector<LigneArcEnCiel> lignes_arc_en_ciel() {
    // Colours outside the sRGB gamut (every pure wavelength is) lose their negative part.
    std::vector<std::array<double, 3>> lineaires;
    double maximum = 0.0;
    for (std::int32_t nm = premier_nm_arc_en_ciel; nm <= dernier_nm_arc_en_ciel; ++nm) {
        const RgbLineaire c = lineaire_depuis_xyz(fonctions_cie_1931(nm));
        const std::array<double, 3> v{std::max(c.r, 0.0), std::max(c.g, 0.0), std::max(c.b, 0.0)};
        maximum = std::max({maximum, v[0], v[1], v[2]});
        lineaires.push_back(v);
    }

    std::vector<LigneArcEnCiel> lignes;
    lignes.reserve(lineaires.size());
    std::int32_t nm = premier_nm_arc_en_ciel;
    for (const auto& v : lineaires) {
        LigneArcEnCiel l{nm++, {}};
        for (std::size_t k = 0; k < 3; ++k) {
            l.rgb[k] = arrondi_entier(v[k] / maximum * 255.0);
        }
        lignes.push_back(l);
    }
    return lignes;
}

std::string texte_arc_en_ciel() {
    std::string texte = "lambda\tR\tG\tB\n";
    for (const LigneArcEnCiel& l : lignes_arc_en_ciel()) {
        texte += std::to_string(l.nm);
        for (const std::int32_t v : l.rgb) {
            texte += '\t';
            texte += std::to_string(v);
        }
        texte += '\n';
    }
    return texte;
}

} // namespace iridomel::donnees
