// End to end on a real X server: the built program, started in a directory that holds the
// rainbow file, shows the chart strip of the table computed from that file. Found with xdotool,
// read back from the screen with QScreen::grabWindow under the same display.
#include "calcul/formats.h"
#include "calcul/lecteur_arc_en_ciel.h"
#include "calcul/michel_levy.h"
#include "geometrie/geometrie_bandes.h"
#include "tests/commun/essai_x11.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

using iridomel::geometrie::x_michel_levy;

using iridomel::calcul::arrondi_entier;
using iridomel::calcul::calcule_michel_levy_direct;
using iridomel::calcul::lit_arc_en_ciel;
using iridomel::calcul::ModeLumiere;
using iridomel::calcul::Tab_RetardCouleur;
using iridomel::calcul::Tab_Spectre;

using namespace Qt::Literals::StringLiterals;

namespace {

std::uint32_t canal(double v) {
    return static_cast<std::uint32_t>(arrondi_entier(v)) & 0xFFu;
}

TEST(BoutEnBoutX11, LaBandeAfficheeEstLeTableauCalcule) {
    if (QGuiApplication::platformName() != u"xcb"_s) {
        GTEST_SKIP() << "needs an X server (run under xvfb-run with QT_QPA_PLATFORM=xcb)";
    }
    const QString programme = chemin_programme_construit(u"iridomel"_s);
    ASSERT_FALSE(programme.isEmpty()) << "iridomel not built beside the tests";
    ASSERT_FALSE(QStandardPaths::findExecutable(u"xdotool"_s).isEmpty());

    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString fichier = dossier.filePath(u"rgb-arc-en-ciel.txt"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(IRIDOMEL_DONNEES "/rgb-arc-en-ciel.txt"), fichier));

    // The table the window shows after start-up: 0 to 2997 nm in steps of 9 nm, white light.
    Tab_Spectre spectre(401);
    std::vector<std::string> lignes;
    ASSERT_TRUE(lit_arc_en_ciel(fichier.toStdString(), lignes, 400, 800, spectre).ok());
    Tab_RetardCouleur table(334);
    calcule_michel_levy_direct(3000, 9, spectre, table, ModeLumiere::blanche);

    QProcess iridomel;
    iridomel.setWorkingDirectory(dossier.path());
    iridomel.setProcessChannelMode(QProcess::ForwardedChannels);
    iridomel.start(programme, {});
    ASSERT_TRUE(iridomel.waitForStarted(5000));

    const std::optional<GeometrieFenetre> g =
        cherche_fenetre(iridomel.processId(), u"Iridomel v 1\\.6"_s, 20000);
    ASSERT_TRUE(g.has_value()) << "no window titled \"Iridomel v 1.6\"";
    EXPECT_EQ(g->largeur, 1285);
    EXPECT_EQ(g->hauteur, 819);

    // Columns where one row alone shows, above the probe's outlines and below the ticks.
    constexpr int largeur = 954;
    constexpr int haut = 333;
    constexpr int y = 30;
    const std::array<int, 7> rangees{0, 40, 100, 166, 200, 290, 333};
    QScreen* ecran = QGuiApplication::primaryScreen();
    ASSERT_NE(ecran, nullptr);
    QImage bande;
    int differences = -1;
    const QDeadlineTimer limite(15000);
    while (differences != 0 && !limite.hasExpired()) {
        QThread::msleep(200);
        bande = ecran->grabWindow(0, g->x + 15, g->y + 708, largeur, 97).toImage();
        differences = 0;
        for (const int i : rangees) {
            const int x = std::min(x_michel_levy(i, largeur, haut), largeur - 1);
            const QRgb p = bande.pixel(x, y);
            const auto& l = table[static_cast<std::size_t>(i)];
            differences += static_cast<std::uint32_t>(qRed(p)) != canal(l.R) ||
                           static_cast<std::uint32_t>(qGreen(p)) != canal(l.G) ||
                           static_cast<std::uint32_t>(qBlue(p)) != canal(l.B);
        }
    }
    for (const int i : rangees) {
        const int x = std::min(x_michel_levy(i, largeur, haut), largeur - 1);
        const QRgb p = bande.pixel(x, y);
        const auto& l = table[static_cast<std::size_t>(i)];
        EXPECT_EQ(static_cast<std::uint32_t>(qRed(p)), canal(l.R)) << "row " << i;
        EXPECT_EQ(static_cast<std::uint32_t>(qGreen(p)), canal(l.G)) << "row " << i;
        EXPECT_EQ(static_cast<std::uint32_t>(qBlue(p)), canal(l.B)) << "row " << i;
    }
    // A yellow order tick at the top of the first row above 551 nm (558 nm, row 62).
    const QRgb trait = bande.pixel(x_michel_levy(62, largeur, haut), 3);
    EXPECT_EQ(qRgb(qRed(trait), qGreen(trait), qBlue(trait)), qRgb(255, 255, 0));

    iridomel.kill();
    iridomel.waitForFinished(5000);
}

} // namespace
