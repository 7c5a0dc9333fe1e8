#include "recherche_couleur.h"

#include "formats.h"

#include <cmath>

namespace {

bool proche(double canal, int cible, int tolerance) {
    // In doubles: a table value far outside 0..255 must not overflow an integer.
    return std::fabs(arrondi_pair(canal) - cible) <= tolerance;
}

} // namespace

std::vector<Plage> plages_couleur(std::span<const RetardCouleur> table, int r, int g, int b,
                                  int tolerance) {
    std::vector<Plage> plages;
    std::int32_t premier = -1;
    std::int32_t dernier = -1;
    const auto n = static_cast<std::int32_t>(table.size());
    for (std::int32_t i = 0; i < n; ++i) {
        const RetardCouleur& ligne = table[static_cast<std::size_t>(i)];
        if (proche(ligne.R, r, tolerance) && proche(ligne.G, g, tolerance) &&
            proche(ligne.B, b, tolerance)) {
            if (premier == -1) {
                premier = i;
            }
            dernier = i;
        } else if (premier != -1) {
            plages.push_back({premier, dernier});
            premier = -1;
        }
    }
    if (premier != -1) {
        plages.push_back({premier, dernier});
    }
    return plages;
}
