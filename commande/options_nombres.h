#pragma once
// The numbers of the command-line options: a decimal within bounds (comma or point), a plain
// decimal integer within bounds; each gives the French refusal, empty when the value is taken.
#include "calcul/nombres_decimaux.h"
#include "calcul/options_programme.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace iridomel::commande {

// A decimal number within [min, max], with a comma or a point.
inline std::string decimal(std::string_view option, std::string_view texte, double min, double max,
                           const char* bornes, double& v) {
    const std::optional<double> lu = iridomel::calcul::nombre_option(texte);
    if (!lu || *lu < min || *lu > max) {
        return std::string(option) + " : " + iridomel::calcul::entre_apostrophes(texte) +
               " n'est pas un nombre de " + bornes + " (chiffres, virgule ou point décimal)";
    }
    v = *lu;
    return {};
}

// A plain decimal integer within [min, max].
template <typename Entier>
std::string entier(std::string_view option, std::string_view texte, std::int32_t min,
                   std::int32_t max, Entier& v) {
    const std::optional<std::int32_t> lu = iridomel::calcul::entier_decimal(texte);
    if (!lu || *lu < min || *lu > max) {
        return std::string(option) + " : " + iridomel::calcul::entre_apostrophes(texte) +
               " n'est pas un entier de " + std::to_string(min) + " à " + std::to_string(max);
    }
    v = static_cast<Entier>(*lu);
    return {};
}

} // namespace iridomel::commande
