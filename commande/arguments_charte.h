#pragma once
// The command line of iridomel-charte, read into options by a pure function.
#include "calcul/resultat.h"
#include "charte/format_export.h"
#include "charte/options_charte.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace iridomel::commande {

// Which minerals of the table the figure names.
struct SelectionMineraux {
    enum class Genre { tous, aucun, liste };
    Genre genre = Genre::tous;
    std::vector<std::string> noms; // with Genre::liste, in the order given
};

struct ArgumentsCharte {
    enum class Action { figure, aide, version };
    Action action = Action::figure;
    std::string sortie;
    // mineraux stays empty: the table is read after the arguments
    iridomel::charte::OptionsCharte options;
    SelectionMineraux mineraux;
    iridomel::charte::TailleExport taille; // A4 landscape at 300 dpi unless asked otherwise
    bool noms_teintes = false; // --noms-teintes: the table of the tints is read after the arguments
    // --mineral NOM: the columns in that mineral's own colours (options.mineral_propre, read with
    // the table after the arguments).
    std::string mineral_propre;
};

// The arguments, or the French message of the first problem met: an unknown
// option, a missing or bad value, a value out of range, --sortie missing or with an extension
// other than .png, .svg or .pdf. A later option overrides an earlier one; --help and --version
// end the reading at once.
using ResultatArgumentsCharte = iridomel::calcul::Resultat<ArgumentsCharte>;
ResultatArgumentsCharte analyse_arguments_charte(std::span<const std::string_view> arguments);

// The minerals of the table that the selection names, in the selection's order (the table's for
// tous), or the message naming the first name the table does not hold. Names match with or
// without accents, in any case.
using ResultatChoixMineraux = iridomel::calcul::Resultat<std::vector<iridomel::calcul::Mineral>>;
ResultatChoixMineraux choisit_mineraux(const std::vector<iridomel::calcul::Mineral>& table,
                                       const SelectionMineraux&);

// The French usage text printed by --help, lines ended by "\n".
std::string texte_aide_charte();

} // namespace iridomel::commande
