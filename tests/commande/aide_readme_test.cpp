// Every option of every program's --help is named in the README, so that neither drifts from
// the other: both come from the programs' option tables (iridomel-tableau's whole help is also
// compared with the README's copy in programme_test.cpp).
#include "commande/arguments_charte.h"
#include "commande/options.h"
#include "commande/options_carte.h"
#include "commande/options_teinte.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using iridomel::commande::texte_aide;
using iridomel::commande::texte_aide_carte;
using iridomel::commande::texte_aide_charte;
using iridomel::commande::texte_aide_teinte;

namespace {

std::string contenu(const char* chemin) {
    std::ifstream f(chemin);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The options of a help text: each line's first word when it begins with "  --".
std::vector<std::string> options_de(const std::string& aide) {
    std::vector<std::string> options;
    std::istringstream lignes(aide);
    for (std::string ligne; std::getline(lignes, ligne);) {
        if (ligne.starts_with("  --")) {
            options.push_back(ligne.substr(2, ligne.find(' ', 2) - 2));
        }
    }
    return options;
}

TEST(AideEtReadme, ChaqueOptionEstDansLeReadme) {
    const std::string readme = contenu(IRIDOMEL_README);
    ASSERT_FALSE(readme.empty());
    const struct {
        const char* programme;
        std::string aide;
        std::size_t au_moins;
    } programmes[] = {
        {"iridomel-tableau", texte_aide(), 13},
        {"iridomel-teinte", texte_aide_teinte(), 14},
        {"iridomel-charte", texte_aide_charte(), 17},
        {"iridomel-carte", texte_aide_carte(), 17},
    };
    for (const auto& p : programmes) {
        const std::vector<std::string> options = options_de(p.aide);
        EXPECT_GE(options.size(), p.au_moins) << p.programme;
        for (const std::string& option : options) {
            // Named as code: `--option` or `--option VALEUR`.
            EXPECT_TRUE(readme.find("`" + option + "`") != std::string::npos ||
                        readme.find("`" + option + " ") != std::string::npos ||
                        readme.find("  " + option + " ") != std::string::npos)
                << p.programme << " " << option;
        }
    }
}

} // namespace
