// iridomel-charte: the Michel-Lévy chart as a figure, written to a PNG, SVG or PDF file.
#include "calcul/dossiers_donnees.h"
#include "calcul/mineraux.h"
#include "calcul/options_programme.h"
#include "calcul/sortie_programme.h"
#include "calcul/version.h"
#include "charte/couleurs_charte.h"
#include "charte/export_charte.h"
#include "colorimetrie/couleurs_mineral.h"
#include "commande/arguments_charte.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

using iridomel::commande::analyse_arguments_charte;
using iridomel::commande::ArgumentsCharte;
using iridomel::commande::choisit_mineraux;
using iridomel::commande::ResultatArgumentsCharte;
using iridomel::commande::ResultatChoixMineraux;
using iridomel::commande::SelectionMineraux;
using iridomel::commande::texte_aide_charte;

using iridomel::charte::couleurs_charte;
using iridomel::charte::exporte_charte;
using iridomel::charte::legende_charte;
using iridomel::charte::OptionsCharte;
using iridomel::charte::ResultatCouleursCharte;

using iridomel::colorimetrie::EcritureNombres;
using iridomel::colorimetrie::sans_charte_par_retard;

using iridomel::calcul::Caractere;
using iridomel::calcul::entre_apostrophes;
using iridomel::calcul::Mineral;
using iridomel::calcul::mineral_nomme;

using iridomel::calcul::echec;
using iridomel::calcul::lit_table_mineraux;
using iridomel::calcul::lit_table_teintes;
using iridomel::calcul::ResultatMineraux;
using iridomel::calcul::ResultatTeintes;
using iridomel::calcul::termine_sur_sortie_standard;

namespace {

constexpr std::string_view programme = "iridomel-charte";

// Qt's own notes (a missing runtime folder, a font substitution) are not the program's to show:
// it speaks in one French line of its own.
void tait_qt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "iridomel-charte : %s\n", message.toLocal8Bit().constData());
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const ResultatArgumentsCharte lu = analyse_arguments_charte(arguments);
    if (!lu.ok()) {
        return echec(programme, lu.erreur() + " (voir iridomel-charte --help)");
    }
    const ArgumentsCharte& a = lu.valeur();
    if (a.action == ArgumentsCharte::Action::aide) {
        return termine_sur_sortie_standard(programme, texte_aide_charte());
    }
    if (a.action == ArgumentsCharte::Action::version) {
        return termine_sur_sortie_standard(programme, "iridomel-charte " IRIDOMEL_VERSION "\n");
    }

    OptionsCharte options = a.options;
    if (a.mineraux.genre != SelectionMineraux::Genre::aucun) {
        const ResultatMineraux table = lit_table_mineraux();
        if (!table.ok()) {
            return echec(programme, table.erreur());
        }
        const ResultatChoixMineraux choix = choisit_mineraux(table.valeur(), a.mineraux);
        if (!choix.ok()) {
            return echec(programme, choix.erreur());
        }
        options.mineraux = choix.valeur();
        options.table_mineraux = table.valeur();
    }
    if (a.noms_teintes) {
        ResultatTeintes teintes = lit_table_teintes();
        if (!teintes.ok()) {
            return echec(programme, teintes.erreur());
        }
        options.teintes = std::move(teintes).valeur();
    }
    if (!a.mineral_propre.empty()) {
        const ResultatMineraux table = lit_table_mineraux();
        if (!table.ok()) {
            return echec(programme, table.erreur());
        }
        const Mineral* m = mineral_nomme(table.valeur(), a.mineral_propre);
        if (m == nullptr) {
            return echec(programme, "--mineral : " + entre_apostrophes(a.mineral_propre) +
                                        " n'est pas un minéral de la table des minéraux");
        }
        // Said with a point, as every refusal here; the figure goes by the retardation at
        // 589.3 nm, so a mineral whose birefringence vanishes there is listed by thickness.
        const std::string sans_charte = sans_charte_par_retard(*m, EcritureNombres::point);
        if (!sans_charte.empty()) {
            return echec(programme,
                         "--mineral : " + sans_charte +
                             (m->caractere == Caractere::isotrope
                                  ? ""
                                  : " (iridomel-tableau --epaisseur-max liste ses couleurs par "
                                    "épaisseur)"));
        }
        options.mineral_propre = *m;
    }
    options.legende = legende_charte(options);
    const ResultatCouleursCharte couleurs = couleurs_charte(options);
    if (!couleurs.ok()) {
        return echec(programme, couleurs.erreur());
    }
    options.ordres = couleurs->ordres;

    // The figure needs fonts, never a screen: offscreen always, so that a platform set for the
    // desktop (xcb for XWayland, say) cannot end the run where no display answers, and the same
    // fonts lay out the figure everywhere.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(tait_qt);
    int argc_qt = 1;
    QGuiApplication application(argc_qt, argv);
    const std::string erreur = exporte_charte(a.sortie, options, couleurs->couleurs, a.taille);
    return erreur.empty() ? 0 : echec(programme, erreur);
}
