#include "explorateur/bandes_lecture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace iridomel::explorateur {

using iridomel::colorimetrie::Srgb8;

namespace {

Srgb8 couleur_bornee(std::span<const Srgb8> couleurs, double retard) {
    const double dernier = static_cast<double>(couleurs.size() - 1);
    const double g = std::isfinite(retard) ? std::clamp(std::round(retard), 0.0, dernier) : 0.0;
    return couleurs[static_cast<std::size_t>(g)];
}

} // namespace

std::vector<int> lignes_etiquettes(std::span<const double> x, std::span<const double> largeurs,
                                   int lignes, double ecart) {
    std::vector<int> ligne(x.size(), 0);
    std::vector<std::size_t> ordre(x.size());
    for (std::size_t i = 0; i < ordre.size(); ++i) {
        ordre[i] = i;
    }
    std::stable_sort(ordre.begin(), ordre.end(),
                     [&](std::size_t a, std::size_t b) { return x[a] < x[b]; });
    std::vector<double> fin(static_cast<std::size_t>(std::max(lignes, 1)),
                            -std::numeric_limits<double>::infinity());
    for (const std::size_t i : ordre) {
        const double debut = x[i] - largeurs[i] / 2;
        std::size_t choisie = fin.size();
        for (std::size_t l = 0; l < fin.size() && choisie == fin.size(); ++l) {
            if (fin[l] + ecart <= debut) {
                choisie = l;
            }
        }
        if (choisie == fin.size()) {
            choisie =
                static_cast<std::size_t>(std::min_element(fin.begin(), fin.end()) - fin.begin());
        }
        ligne[i] = static_cast<int>(choisie);
        fin[choisie] = x[i] + largeurs[i] / 2;
    }
    return ligne;
}

std::vector<Srgb8> couleurs_compensees(std::span<const Srgb8> couleurs, std::int32_t retard_max,
                                       std::int32_t lame, PositionCompensateur position) {
    std::vector<Srgb8> resultat;
    if (couleurs.empty() || retard_max < 0) {
        return resultat;
    }
    resultat.reserve(static_cast<std::size_t>(retard_max) + 1);
    for (std::int32_t g = 0; g <= retard_max; ++g) {
        resultat.push_back(couleur_bornee(couleurs, retard_compense(g, lame, position)));
    }
    return resultat;
}

std::vector<double> hauts_etiquettes(std::span<const double> x, double largeur, double haut,
                                     double pas, int lignes) {
    const std::vector<double> largeurs(x.size(), largeur);
    const std::vector<int> l = lignes_etiquettes(x, largeurs, lignes, 2);
    std::vector<double> hauts;
    hauts.reserve(l.size());
    for (const int ligne : l) {
        hauts.push_back(haut + ligne * pas);
    }
    return hauts;
}

} // namespace iridomel::explorateur
