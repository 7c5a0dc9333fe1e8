// The probe on a real X server: the window runs in this process on the real platform, a patch
// of known colour stands beside it, xdotool moves the real pointer onto the patch and Timer1's
// own ticks read the screen and search the table computed at activation.
#include "calcul/formats.h"
#include "calcul/plages_tolerance_rgb.h"
#include "fenetre/globaux.h"
#include "fenetre/globaux_fenetre.h"
#include "fenetre/plateforme_qt.h"
#include "fenetre/unit1.h"
#include "geometrie/geometrie_bandes.h"
#include "tests/commun/attend.h"

#include <QApplication>
#include <QColor>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

using iridomel::affichage::Image;

using iridomel::geometrie::cadres_plage;
using iridomel::geometrie::CadresPlage;

using iridomel::calcul::arrondi_entier;
using iridomel::calcul::Plage;
using iridomel::calcul::plages_tolerance_rgb;
using iridomel::calcul::RetardCouleur;

using namespace Qt::StringLiterals;

namespace {

bool deplace_pointeur(QPoint p) {
    return QProcess::execute(u"xdotool"_s,
                             {u"mousemove"_s, QString::number(p.x()), QString::number(p.y())}) == 0;
}

int canal(double v) {
    return arrondi_entier(v) & 0xFF;
}

class SondeEcranX11 : public testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != u"xcb"_s) {
            GTEST_SKIP() << "needs an X server (run under xvfb-run with QT_QPA_PLATFORM=xcb)";
        }
        ASSERT_FALSE(QStandardPaths::findExecutable(u"xdotool"_s).isEmpty());
        ASSERT_TRUE(dossier.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(IRIDOMEL_DONNEES "/rgb-arc-en-ciel.txt"),
                                dossier.filePath(u"rgb-arc-en-ciel.txt"_s)));
        ancien_dossier = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dossier.path()));
        couleur_precedente = 0;
        tab_michel_levy.clear();
        fenetre = std::make_unique<TForm1>(plateforme);
        fenetre->show();
        ASSERT_TRUE(attend([this] { return fenetre->activations() == 1; }, 20000));
        ASSERT_EQ(tab_michel_levy.size(), 334u);
        ASSERT_EQ(echelle_ecran, 100);
    }
    void TearDown() override {
        fenetre.reset();
        if (!ancien_dossier.isEmpty()) {
            QDir::setCurrent(ancien_dossier);
        }
        tab_michel_levy.clear();
        couleur_precedente = 0;
    }

    QTemporaryDir dossier;
    QString ancien_dossier;
    PlateformeQt plateforme;
    std::unique_ptr<TForm1> fenetre;
};

TEST_F(SondeEcranX11, LitLaCouleurSousLePointeurEtLaChercheDansLeTableau) {
    // The colour of a row of the table, so that the search has at least one run to find.
    const RetardCouleur& ligne = tab_michel_levy[100];
    const int r = canal(ligne.R);
    const int g = canal(ligne.G);
    const int b = canal(ligne.B);
    const auto couleur = static_cast<std::uint32_t>(r | g << 8 | b << 16);

    // A patch of that colour at the screen's top-left corner, away from the centred window.
    QWidget tache(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QPalette palette = tache.palette();
    palette.setColor(QPalette::Window, QColor(r, g, b));
    tache.setPalette(palette);
    tache.setAutoFillBackground(true);
    tache.setGeometry(0, 0, 120, 60);
    tache.show();
    ASSERT_TRUE(
        attend([&] { return tache.windowHandle() && tache.windowHandle()->isExposed(); }, 5000));
    const QPoint sur_tache(60, 30);
    const QPoint client = fenetre->mapFromGlobal(sur_tache);
    ASSERT_TRUE(client.x() <= -10 || client.y() <= -30) << "the patch lies under the window";

    fenetre->RadioGroup_n->choisit(2); // a 5 x 5 block, all of it on the patch
    ASSERT_TRUE(deplace_pointeur(sur_tache));
    const QString canaux = QString::asprintf("%3d,%3d,%3d", r, g, b);
    ASSERT_TRUE(attend([&] { return fenetre->Label_coul->text() == canaux; }, 5000))
        << "Label_coul shows " << fenetre->Label_coul->text().toStdString();

    EXPECT_EQ(fenetre->Label_xy->text(), u"X,Y :    60,   30  n=25"_s);
    EXPECT_EQ(fenetre->Panel_coul->couleur(), couleur);
    EXPECT_EQ(couleur_precedente, couleur);
    const std::vector<Plage> plages = plages_tolerance_rgb(tab_michel_levy, r, g, b, 30);
    ASSERT_FALSE(plages.empty());
    QStringList attendues{QString(), u" retard de    à (nm)     écart"_s};
    for (const Plage& p : plages) {
        const int debut = tab_michel_levy[static_cast<std::size_t>(p.premier)].nm;
        const int fin = tab_michel_levy[static_cast<std::size_t>(p.dernier)].nm;
        attendues << QString::asprintf("     %4d        %4d       %4d", debut, fin,
                                       fin - debut + 1);
    }
    EXPECT_EQ(fenetre->Memo_coul->lignes(), attendues);
    // The first run's navy frame on the strip the window shows.
    const Image& bandeau = *fenetre->Image_michel_levy;
    const CadresPlage cadres =
        cadres_plage(bandeau.width(), bandeau.height(), static_cast<int>(tab_michel_levy.size()),
                     plages.front().premier, plages.front().dernier);
    EXPECT_EQ(bandeau.pixel(cadres.marine.x1, (cadres.marine.y1 + cadres.marine.y2) / 2),
              0x00800000u);

    // Back over the window: grey, and the position alone.
    ASSERT_TRUE(deplace_pointeur(fenetre->mapToGlobal(QPoint(600, 400))));
    ASSERT_TRUE(attend([&] { return fenetre->Panel_coul->couleur() == 0x00808080u; }, 5000));
    EXPECT_EQ(couleur_precedente, 0x00808080u);
    EXPECT_FALSE(fenetre->Label_xy->text().contains(u"n="_s));
}

} // namespace
