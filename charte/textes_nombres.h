#pragma once
// The French texts of the figure's numbers: decimal_francais of the core, and the shortest form.
#include "calcul/textes_decimaux.h"

#include <string>

namespace iridomel::charte {

// The shortest of the texts of decimal_francais up to three decimals that reads back to the value:
// "30", "12,5".
std::string texte_court(double valeur);

} // namespace iridomel::charte
