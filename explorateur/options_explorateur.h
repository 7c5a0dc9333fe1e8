#pragma once
// The command line of iridomel-explorateur: --help, --version, and photos to open.
#include "calcul/resultat.h"

#include <string>
#include <vector>

namespace iridomel::explorateur {

struct OptionsExplorateur {
    bool aide = false;
    bool version = false;
    std::vector<std::string> photos;
};
// The options, or the French message of what is wrong with the line.
using ResultatOptionsExplorateur = iridomel::calcul::Resultat<OptionsExplorateur>;

// arguments without the program's name. "--" ends the options: what follows are photos.
ResultatOptionsExplorateur lit_options_explorateur(const std::vector<std::string>& arguments);

std::string texte_aide_explorateur();

} // namespace iridomel::explorateur
