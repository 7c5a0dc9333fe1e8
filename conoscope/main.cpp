// iridomel-conoscope: interference figures in convergent light, in a window or written to a PNG
// or PDF file.
#include "calcul/dossiers_donnees.h"
#include "calcul/mineraux.h"
#include "calcul/sortie_programme.h"
#include "calcul/version.h"
#include "colorimetrie/tables_cie.h"
#include "conoscope/export_conoscope.h"
#include "conoscope/options_conoscope.h"

#include <QGuiApplication>

#ifdef IRIDOMEL_CONOSCOPE_FENETRE
#include "conoscope/fenetre/dialogues_conoscope.h"
#include "conoscope/fenetre/fenetre_conoscope.h"
#include "lancement/demarrage.h"
#include "lancement/traductions.h"

#include <QApplication>
#include <QSettings>
#include <QTranslator>
#endif

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

using iridomel::conoscope::analyse_options_conoscope;
using iridomel::conoscope::applique_mineral;
using iridomel::conoscope::exporte_conoscope;
using iridomel::conoscope::ImageConoscope;
using iridomel::conoscope::MoteurConoscope;
using iridomel::conoscope::OptionsConoscope;
using iridomel::conoscope::ResultatOptionsConoscope;
using iridomel::conoscope::texte_aide_conoscope;
using iridomel::conoscope::titre_conoscope;

// The window's names exist only where it is built.
#ifdef IRIDOMEL_CONOSCOPE_FENETRE
using iridomel::conoscope::DialoguesConoscopeQt;
using iridomel::conoscope::FenetreConoscope;

using iridomel::lancement::fin_demarrage;
using iridomel::lancement::sans_ecran;
using iridomel::lancement::surveille_demarrage;
using iridomel::lancement::traductions_qt;
#endif

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Vision;
using iridomel::colorimetrie::vue_par;

using iridomel::calcul::chemin_donnee;
using iridomel::calcul::echec;
using iridomel::calcul::lit_mineraux;
using iridomel::calcul::nom_fichier_mineraux;
using iridomel::calcul::ResultatMineraux;
using iridomel::calcul::termine_sur_sortie_standard;

namespace {

constexpr std::string_view programme = "iridomel-conoscope";

// Qt's own notes are not the program's to show: it speaks in one French line of its own.
void tait_qt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "iridomel-conoscope : %s\n", message.toLocal8Bit().constData());
    }
}

int ecrit_figure(char** argv, const OptionsConoscope& o) {
    const ResultatTablesCie tables = charge_tables_cie();
    if (!tables.ok()) {
        return echec(programme, tables.erreur());
    }
    MoteurConoscope moteur(tables.valeur());
    ImageConoscope figure = moteur.figure(o.parametres, o.taille);
    const Vision vision = o.vision.value_or(Vision::normale);
    vue_par(vision, figure.pixels);
    // A PDF needs fonts, never a screen: offscreen always.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(tait_qt);
    int argc_qt = 1;
    QGuiApplication application(argc_qt, argv);
    const std::string erreur =
        exporte_conoscope(o.sortie, figure, titre_conoscope(o.parametres, vision));
    return erreur.empty() ? 0 : echec(programme, erreur);
}

int ouvre_fenetre(int argc, char** argv, const OptionsConoscope& o) {
#ifndef IRIDOMEL_CONOSCOPE_FENETRE
    (void)argc;
    (void)argv;
    (void)o;
    return echec(programme, "la fenêtre n'est pas construite ici : --sortie FICHIER attendu");
#else
    if (const std::optional<int> statut = sans_ecran("iridomel-conoscope")) {
        return *statut;
    }
    surveille_demarrage("iridomel-conoscope");
    QApplication application(argc, argv);
    fin_demarrage();
    QApplication::setApplicationName(QStringLiteral("iridomel-conoscope"));
    QApplication::setOrganizationName(QStringLiteral("Iridomel"));
    // The export dialog is Qt's own: in French, like the window.
    const std::unique_ptr<QTranslator> traducteur = traductions_qt();
    if (traducteur) {
        QApplication::installTranslator(traducteur.get());
    }
    const ResultatTablesCie tables = charge_tables_cie();
    QSettings reglages;
    DialoguesConoscopeQt dialogues;
    ResultatMineraux mineraux = lit_mineraux(chemin_donnee(nom_fichier_mineraux));
    FenetreConoscope fenetre(reglages, dialogues, tables.valeur(), std::move(mineraux.valeur()),
                             o.parametres_donnes ? std::optional(o.parametres) : std::nullopt,
                             QString::fromStdString(tables.erreur()), o.vision, o.mineral);
    fenetre.show();
    return QApplication::exec();
#endif
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const ResultatOptionsConoscope lu = analyse_options_conoscope(arguments);
    if (!lu.ok()) {
        return echec(programme, lu.erreur() + " (voir iridomel-conoscope --help)");
    }
    OptionsConoscope o = lu.valeur();
    if (o.mineral) {
        const ResultatMineraux table = lit_mineraux(chemin_donnee(nom_fichier_mineraux));
        if (!table.ok()) {
            return echec(programme, table.erreur());
        }
        if (const std::string erreur = applique_mineral(o, table.valeur()); !erreur.empty()) {
            return echec(programme, erreur + " (voir iridomel-conoscope --help)");
        }
    }
    switch (o.action) {
    case OptionsConoscope::Action::aide:
        return termine_sur_sortie_standard(programme, texte_aide_conoscope());
    case OptionsConoscope::Action::version:
        return termine_sur_sortie_standard(programme, "iridomel-conoscope " IRIDOMEL_VERSION "\n");
    case OptionsConoscope::Action::figure:
        return ecrit_figure(argv, o);
    case OptionsConoscope::Action::fenetre:
        break;
    }
    return ouvre_fenetre(argc, argv, o);
}
