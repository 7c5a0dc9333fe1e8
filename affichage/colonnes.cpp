#include "affichage/colonnes.h"

namespace iridomel::affichage {

std::vector<double> tabulations_colonnes(std::span<const double> largeurs, double ecart) {
    std::vector<double> positions;
    positions.reserve(largeurs.size());
    double x = 0.0;
    for (const double largeur : largeurs) {
        x += largeur + ecart;
        positions.push_back(x);
    }
    return positions;
}

} // namespace iridomel::affichage
