// End to end on a real X server: the built explorer, with fresh settings, under the real pointer
// moved by xdotool. The pinned readout comes back through the clipboard ("Copier la lecture"),
// the swatch and the chart are read back from the screen, and both are checked against the
// engine's colour for the retardation read.
#include "colorimetrie/moteur_cie.h"
#include "colorimetrie/tables_cie.h"
#include "tests/commun/attend.h"
#include "tests/commun/essai_x11.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::ConditionsCie;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::texte_hex;

using namespace Qt::Literals::StringLiterals;

namespace {

// The explorer's main window.
const QString titre_explorateur = u"^Iridomel — charte de Michel-Lévy$"_s;

// The built explorer on the X server, with fresh settings in a configuration folder of its
// own, run from its build folder (where the data files lie); stopped when the test ends.
class Explorateur {
public:
    Explorateur(const QString& programme, const QString& configuration,
                const QStringList& arguments) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_CONFIG_HOME"_s, configuration);
        env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        processus.setProcessEnvironment(env);
        processus.setWorkingDirectory(QFileInfo(programme).absolutePath());
        processus.start(programme, arguments);
    }
    Explorateur(const Explorateur&) = delete;
    Explorateur& operator=(const Explorateur&) = delete;
    ~Explorateur() {
        processus.terminate();
        if (!processus.waitForFinished(3000)) {
            processus.kill();
            processus.waitForFinished();
        }
    }
    bool demarre() { return processus.waitForStarted(5000); }

    QProcess processus;
};

// Whether the picture holds a block of w × h pixels all of that colour.
bool contient_bloc(const QImage& image, QRgb couleur, int w, int h) {
    for (int y = 0; y + h <= image.height(); ++y) {
        for (int x = 0; x + w <= image.width(); ++x) {
            bool plein = true;
            for (int j = 0; j < h && plein; ++j) {
                for (int i = 0; i < w && plein; ++i) {
                    plein = image.pixel(x + i, y + j) == couleur;
                }
            }
            if (plein) {
                return true;
            }
        }
    }
    return false;
}

TEST(BoutEnBoutX11, PastilleSousLePointeurEstLaCouleurDuMoteur) {
    if (QGuiApplication::platformName() != u"xcb"_s) {
        GTEST_SKIP() << "il faut un serveur X (QT_QPA_PLATFORM=xcb sous xvfb-run)";
    }
    const QString programme = chemin_programme_construit(u"iridomel-explorateur"_s);
    ASSERT_FALSE(programme.isEmpty());
    const ResultatTablesCie tables = charge_tables_cie();
    ASSERT_TRUE(tables.ok()) << tables.erreur();

    QTemporaryDir configuration;
    ASSERT_TRUE(configuration.isValid());
    Explorateur explorateur(programme, configuration.path(), {});
    ASSERT_TRUE(explorateur.demarre());

    const std::optional<GeometrieFenetre> g =
        cherche_fenetre(explorateur.processus.processId(), titre_explorateur, 20000);
    ASSERT_TRUE(g.has_value()) << "pas de fenêtre « Iridomel — charte de Michel-Lévy »";
    // Left of the side panel and above the strip and readout: the plot of the chart, in its
    // second order where the colours change quickly from column to column.
    const int px = g->x + g->largeur * 2 / 5;
    const int py = g->y + g->hauteur * 2 / 5;
    // The click lands where the pointer is once the server has moved it there.
    sortie_xdotool({u"mousemove"_s, QString::number(px), QString::number(py)});
    const QString place = u"x:%1 y:%2 "_s.arg(px).arg(py);
    ASSERT_TRUE(
        attend([&] { return sortie_xdotool({u"getmouselocation"_s}).startsWith(place); }, 10000))
        << sortie_xdotool({u"getmouselocation"_s}).toStdString();
    sortie_xdotool({u"click"_s, u"1"_s});

    QClipboard* presse_papiers = QGuiApplication::clipboard();
    presse_papiers->clear();
    QString lecture;
    const QDeadlineTimer limite(10000);
    while (!limite.hasExpired() && !lecture.startsWith(u"Γ = "_s)) {
        sortie_xdotool({u"key"_s, u"ctrl+shift+c"_s});
        attend([&] { return presse_papiers->text().startsWith(u"Γ = "_s); }, 500);
        lecture = presse_papiers->text();
    }
    const QRegularExpressionMatch m =
        QRegularExpression(u"^Γ = (\\d+) nm\\t.*\\t(#[0-9a-f]{6})\\t"_s).match(lecture);
    ASSERT_TRUE(m.hasMatch()) << lecture.toStdString();
    const int retard = m.captured(1).toInt();
    EXPECT_GT(retard, 0);

    const MoteurCie moteur(tables.valeur(), ConditionsCie{});
    const Srgb8 attendue = moteur.srgb8(retard);
    EXPECT_EQ(m.captured(2).toStdString(), texte_hex(attendue));

    // The swatch: a block of the engine's colour somewhere outside the chart's columns, which
    // change every pixel or two here.
    // Painted once the readout has been answered: the screen is read again until it shows.
    const QRgb pastille = qRgb(attendue.r, attendue.g, attendue.b);
    QImage ecran;
    EXPECT_TRUE(attend(
        [&] {
            ecran = QGuiApplication::primaryScreen()
                        ->grabWindow(0, g->x, g->y, g->largeur, g->hauteur)
                        .toImage()
                        .convertToFormat(QImage::Format_RGB32);
            return contient_bloc(ecran, pastille, 16, 12);
        },
        5000))
        << "pas de pastille " << texte_hex(attendue);

    // The chart's own column under the pointer, above and below the cross and the pinned
    // marker, is the engine's colour of the retardation read (a birefringence line may cross one
    // of these pixels, not all of them).
    int colonnes_justes = 0;
    for (const int dy : {-20, -16, -13, 13, 16, 20}) {
        const QRgb pixel = ecran.pixel(px - g->x, py - g->y + dy);
        for (int r = retard - 2; r <= retard + 2; ++r) {
            const Srgb8 c = moteur.srgb8(r);
            if (pixel == qRgb(c.r, c.g, c.b)) {
                ++colonnes_justes;
                break;
            }
        }
    }
    EXPECT_GE(colonnes_justes, 3) << "Γ = " << retard;
}

// A photo named on the command line opens in its own window, titled with its file name.
TEST(BoutEnBoutX11, PhotoDeLaLigneDeCommande) {
    if (QGuiApplication::platformName() != u"xcb"_s) {
        GTEST_SKIP() << "il faut un serveur X (QT_QPA_PLATFORM=xcb sous xvfb-run)";
    }
    const QString programme = chemin_programme_construit(u"iridomel-explorateur"_s);
    ASSERT_FALSE(programme.isEmpty());
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(QColor(106, 0, 177));
    const QString chemin = dossier.filePath(u"grain.png"_s);
    ASSERT_TRUE(photo.save(chemin));

    Explorateur explorateur(programme, dossier.path(), {chemin});
    ASSERT_TRUE(explorateur.demarre());
    EXPECT_TRUE(
        cherche_fenetre(explorateur.processus.processId(), titre_explorateur, 20000).has_value());
    EXPECT_TRUE(
        cherche_fenetre(explorateur.processus.processId(), u"^grain\\.png$"_s, 20000).has_value());
}

} // namespace
