// iridomel-explorateur: the explorer window, with photos given on the command line.
#include "calcul/dossiers_donnees.h"
#include "calcul/mineraux.h"
#include "calcul/sortie_programme.h"
#include "calcul/version.h"
#include "colorimetrie/tables_cie.h"
#include "explorateur/fenetre/dialogues.h"
#include "explorateur/fenetre/fenetre_explorateur.h"
#include "explorateur/options_explorateur.h"
#include "explorateur/stockage_fichier.h"
#include "lancement/demarrage.h"
#include "lancement/traductions.h"
#include "photo/nom_photo.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using iridomel::explorateur::DialoguesQt;
using iridomel::explorateur::FenetreExplorateur;
using iridomel::explorateur::lit_options_explorateur;
using iridomel::explorateur::ResultatOptionsExplorateur;
using iridomel::explorateur::StockageFichier;
using iridomel::explorateur::texte_aide_explorateur;

using iridomel::photo::nom_photo_systeme;

using iridomel::lancement::fin_demarrage;
using iridomel::lancement::sans_ecran;
using iridomel::lancement::surveille_demarrage;
using iridomel::lancement::traductions_qt;

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::ResultatTablesCie;

using iridomel::calcul::echec;
using iridomel::calcul::lit_table_mineraux;
using iridomel::calcul::lit_table_teintes;
using iridomel::calcul::ResultatMineraux;
using iridomel::calcul::ResultatTeintes;
using iridomel::calcul::termine_sur_sortie_standard;

namespace {

constexpr std::string_view programme = "iridomel-explorateur";

} // namespace

int main(int argc, char* argv[]) {
    const ResultatOptionsExplorateur options =
        lit_options_explorateur(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.ok()) {
        return echec(programme, options.erreur() + " (voir iridomel-explorateur --help)");
    }
    if (options->aide) {
        return termine_sur_sortie_standard(programme, texte_aide_explorateur());
    }
    if (options->version) {
        return termine_sur_sortie_standard(programme,
                                           "iridomel-explorateur " IRIDOMEL_VERSION "\n");
    }
    if (const std::optional<int> statut = sans_ecran("iridomel-explorateur")) {
        return *statut;
    }

    surveille_demarrage("iridomel-explorateur");
    QApplication application(argc, argv);
    fin_demarrage();
    QApplication::setApplicationName(QStringLiteral("iridomel-explorateur"));
    QApplication::setOrganizationName(QStringLiteral("Iridomel"));
    // The export and photo dialogs are Qt's own: in French, like the window.
    const std::unique_ptr<QTranslator> traducteur = traductions_qt();
    if (traducteur) {
        QApplication::installTranslator(traducteur.get());
    }

    const ResultatTablesCie tables = charge_tables_cie();
    ResultatMineraux mineraux = lit_table_mineraux();

    // Where QSettings would keep them, read and written as texts only (see StockageFichier).
    StockageFichier stockage(
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                          QStringLiteral("/Iridomel/iridomel-explorateur.conf"))
            .toStdString());
    if (!stockage.probleme().empty()) {
        std::fprintf(stderr, "iridomel-explorateur : %s\n", stockage.probleme().c_str());
    }
    DialoguesQt dialogues;
    FenetreExplorateur fenetre(stockage, dialogues, tables.valeur(), std::move(mineraux.valeur()),
                               QString::fromStdString(mineraux.erreur()));
    // The names of the tints are a help: without their table the window works without them.
    ResultatTeintes teintes = lit_table_teintes();
    if (teintes.ok()) {
        fenetre.change_teintes(std::move(teintes).valeur());
    } else {
        std::fprintf(stderr, "iridomel-explorateur : %s\n", teintes.erreur().c_str());
    }
    fenetre.show();
    for (const std::string& photo : options->photos) {
        fenetre.ouvre_photo(nom_photo_systeme(photo)); // the name's bytes kept
    }
    const int statut = QApplication::exec();
    if (stockage.probleme().empty()) {
        if (const std::string erreur = stockage.enregistre(); !erreur.empty()) {
            std::fprintf(stderr, "iridomel-explorateur : %s\n", erreur.c_str());
        }
    }
    return statut;
}
