#pragma once
// The command line of iridomel-explorateur: --help, --version, and photos to open.
#include <string>
#include <vector>

namespace iridomel::explorateur {

struct OptionsExplorateur {
    bool aide = false;
    bool version = false;
    std::vector<std::string> photos;
    std::string erreur; // French, empty when the line is good
};

// arguments without the program's name. "--" ends the options: what follows are photos.
OptionsExplorateur lit_options_explorateur(const std::vector<std::string>& arguments);

std::string texte_aide_explorateur();

} // namespace iridomel::explorateur
