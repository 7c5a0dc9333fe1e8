// iridomel-tableau: the Michel-Lévy table on the command line.
#include "calcul/dossiers_donnees.h"
#include "calcul/ecriture_sure.h"
#include "calcul/mineraux.h"
#include "calcul/options_programme.h"
#include "calcul/sortie_programme.h"
#include "calcul/version.h"
#include "commande/options.h"
#include "commande/tableau.h"

#include <string_view>
#include <vector>

using iridomel::commande::analyse_options;
using iridomel::commande::calcule_tableau;
using iridomel::commande::OptionsTableau;
using iridomel::commande::ResultatOptions;
using iridomel::commande::ResultatTableau;
using iridomel::commande::sortie_sur_une_donnee;
using iridomel::commande::texte_aide;

using iridomel::calcul::echec;
using iridomel::calcul::ecrit_fichier_sur;
using iridomel::calcul::entre_apostrophes;
using iridomel::calcul::liste_indices;
using iridomel::calcul::lit_table_mineraux;
using iridomel::calcul::Mineral;
using iridomel::calcul::mineral_nomme;
using iridomel::calcul::ResultatMineraux;
using iridomel::calcul::termine_sur_sortie_standard;

namespace {

constexpr std::string_view programme = "iridomel-tableau";

// The text to the file --sortie names, else on the standard output; the status.
int termine(const OptionsTableau& options, const std::string& texte) {
    if (options.sortie) {
        const std::string erreur = ecrit_fichier_sur(*options.sortie, texte);
        return erreur.empty() ? 0 : echec(programme, erreur);
    }
    return termine_sur_sortie_standard(programme, texte);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const ResultatOptions lu = analyse_options(arguments);
    if (!lu.ok()) {
        return echec(programme, lu.erreur() + " (voir iridomel-tableau --help)");
    }
    const OptionsTableau& options = lu.valeur();
    if (options.action == OptionsTableau::Action::aide) {
        return termine_sur_sortie_standard(programme, texte_aide());
    }
    if (options.action == OptionsTableau::Action::version) {
        return termine_sur_sortie_standard(programme, "iridomel-tableau " IRIDOMEL_VERSION "\n");
    }

    if (const std::string refus = sortie_sur_une_donnee(options); !refus.empty()) {
        return echec(programme, refus);
    }
    if (options.indices) {
        const ResultatMineraux table = lit_table_mineraux();
        if (!table.ok()) {
            return echec(programme, table.erreur());
        }
        const Mineral* m = mineral_nomme(table.valeur(), *options.indices);
        if (!m) {
            return echec(programme, "--indices : " + entre_apostrophes(*options.indices) +
                                        " n'est pas un minéral de la table des minéraux");
        }
        const std::string liste = liste_indices(*m);
        if (liste.empty()) {
            return echec(programme, "--indices : la table ne donne pas les indices de " + m->nom);
        }
        return termine(options, liste);
    }
    const ResultatTableau tableau = calcule_tableau(options);
    if (!tableau.ok()) {
        return echec(programme, tableau.erreur());
    }
    return termine(options, tableau.valeur());
}
