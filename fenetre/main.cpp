// The program entry: the application with its hints, the window, the event loop.
#include "fenetre/composants/indices.h"
#include "fenetre/plateforme_qt.h"
#include "fenetre/unit1.h"
#include "lancement/demarrage.h"
#include "lancement/traductions.h"

#include <QApplication>
#include <QStyleFactory>

#include <memory>
#include <optional>

using iridomel::lancement::fin_demarrage;
using iridomel::lancement::sans_ecran;
using iridomel::lancement::surveille_demarrage;
using iridomel::lancement::traductions_qt;

int main(int argc, char* argv[]) {
    // Without a display Qt would abort; say why in one line instead.
    if (const std::optional<int> statut = sans_ecran("iridomel")) {
        return *statut;
    }

    surveille_demarrage("iridomel");
    QApplication application(argc, argv);
    fin_demarrage();
    // The title of the boxes. No display name: Qt would append it to the window's caption.
    QApplication::setApplicationName(QStringLiteral("Iridomel"));
    // Hints are on for the whole application, with their delays (the duration is per control).
    QApplication::setStyle(new StyleIndices(QStyleFactory::create(QStringLiteral("Fusion"))));
    // Qt's dialogs and boxes in French, like the window.
    const std::unique_ptr<QTranslator> traducteur = traductions_qt();
    if (traducteur) {
        QApplication::installTranslator(traducteur.get());
    }

    PlateformeQt plateforme;
    TForm1 fenetre(plateforme);
    fenetre.show();
    return QApplication::exec();
}
