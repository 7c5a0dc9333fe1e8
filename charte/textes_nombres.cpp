#include "charte/textes_nombres.h"

#include <cmath>

namespace iridomel::charte {

using iridomel::calcul::decimal_francais;

std::string texte_court(double valeur) {
    for (int d = 0; d < 3; ++d) {
        const double e = std::pow(10.0, d);
        if (std::abs(valeur * e - std::round(valeur * e)) < 1e-6) {
            return decimal_francais(valeur, d);
        }
    }
    return decimal_francais(valeur, 3);
}

} // namespace iridomel::charte
