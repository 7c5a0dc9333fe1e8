// Runs of iridomel-conoscope itself: the files it writes without a display, their pictures, and
// the refusals that leave nothing behind.
#include "colorimetrie/vision.h"
#include "tests/commun/dossier_temporaire.h"
#include "tests/commun/execution.h"
#include "tests/commun/fichiers_particuliers.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::Vision;
using iridomel::colorimetrie::vue_par;

namespace fs = std::filesystem;

namespace {

Execution lance(const DossierTemporaire& d, const std::vector<std::string>& arguments) {
    return lance_programme(IRIDOMEL_CONOSCOPE, d.chemin(), d.chemin(), arguments);
}

TEST(ProgrammeConoscope, png_de_la_taille_demandee) {
    const DossierTemporaire d;
    const Execution e = lance(d, {"--sortie", "quartz.png", "--taille", "201"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(e.erreurs, "");
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString((d.chemin() / "quartz.png").string())));
    EXPECT_EQ(image.width(), 201);
    EXPECT_EQ(image.height(), 201);
    // The centred uniaxial figure: the isogyres' cross is black, the corners are outside the
    // field, the diagonals near the edge are lit.
    EXPECT_EQ(image.pixel(100, 100), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(100, 20), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    const QRgb diagonale = image.pixel(170, 30);
    EXPECT_GT(qRed(diagonale) + qGreen(diagonale) + qBlue(diagonale), 100);
}

TEST(ProgrammeConoscope, pdf) {
    const DossierTemporaire d;
    const Execution e = lance(d, {"--sortie", "muscovite.pdf", "--indices", "1.560", "1.594",
                                  "1.598", "--lame", "530", "--taille", "101"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    const std::string pdf = contenu(d.chemin() / "muscovite.pdf");
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
}

// The quartz wedge is the same compensator as the plates: pushed to 530 nm it draws the gypsum
// plate's figure, at 0 the figure without compensator, pixel for pixel.
TEST(ProgrammeConoscope, coin_de_quartz_comme_les_lames) {
    const DossierTemporaire d;
    const auto image = [&](const std::string& nom, std::vector<std::string> compensateur) {
        std::vector<std::string> a{"--sortie", nom,        "--indices", "1.6584",
                                   "1.4864",   "--taille", "151"};
        a.insert(a.end(), compensateur.begin(), compensateur.end());
        const Execution e = lance(d, a);
        EXPECT_EQ(e.statut, 0) << e.erreurs;
        QImage i;
        EXPECT_TRUE(i.load(QString::fromStdString((d.chemin() / nom).string())));
        return i.convertToFormat(QImage::Format_RGB32);
    };
    const QImage lame = image("lame.png", {"--lame", "530"});
    const QImage coin = image("coin.png", {"--coin", "530,0"});
    const QImage sans = image("sans.png", {});
    const QImage zero = image("zero.png", {"--coin", "0"});
    ASSERT_FALSE(lame.isNull());
    EXPECT_EQ(coin, lame);
    EXPECT_EQ(zero, sans);
    EXPECT_NE(lame, sans); // the plate does change the figure
    EXPECT_NE(image("coin-300.png", {"--coin", "300"}), lame);
}

// --vision paints the same figure as a dichromat sees it: each pixel is the normal one through
// vue_par (colorimetrie/vision.h, whose own test holds it to the published matrices).
TEST(ProgrammeConoscope, vision_deuteranope) {
    const DossierTemporaire d;
    const auto image = [&](const std::string& nom, const std::string& vision) {
        const Execution e =
            lance(d, {"--sortie", nom, "--lame", "530", "--taille", "121", "--vision", vision});
        EXPECT_EQ(e.statut, 0) << e.erreurs;
        QImage i;
        EXPECT_TRUE(i.load(QString::fromStdString((d.chemin() / nom).string())));
        return i.convertToFormat(QImage::Format_RGB32);
    };
    const QImage normale = image("normale.png", "normale");
    const QImage deuteranope = image("deuteranope.png", "deuteranope");
    ASSERT_FALSE(normale.isNull());
    ASSERT_EQ(deuteranope.size(), normale.size());
    int changes = 0;
    for (int y = 0; y < normale.height(); ++y) {
        for (int x = 0; x < normale.width(); ++x) {
            const QRgb n = normale.pixel(x, y);
            const Srgb8 attendu =
                vue_par(Vision::deuteranope,
                        {static_cast<std::uint8_t>(qRed(n)), static_cast<std::uint8_t>(qGreen(n)),
                         static_cast<std::uint8_t>(qBlue(n))});
            ASSERT_EQ(deuteranope.pixel(x, y), qRgb(attendu.r, attendu.g, attendu.b))
                << x << ", " << y;
            changes += deuteranope.pixel(x, y) != n;
        }
    }
    // The gypsum plate's blues and yellows: the vision does change the picture.
    EXPECT_GT(changes, 1000);
}

TEST(ProgrammeConoscope, aide_et_refus) {
    const DossierTemporaire d;
    const Execution aide = lance(d, {"--help"});
    EXPECT_EQ(aide.statut, 0);
    EXPECT_NE(aide.sortie.find("disque inscrit"), std::string::npos);
    EXPECT_NE(aide.sortie.find("--azimut"), std::string::npos);
    EXPECT_NE(aide.sortie.find("--coin NM"), std::string::npos);
    for (const std::vector<std::string>& refus : std::vector<std::vector<std::string>>{
             {"--sortie", "a.png", "--indices", "1.5"},
             {"--sortie", "a.png", "--indices", "1.5", "1.6", "1.7", "1.8"},
             {"--sortie", "a.png", "--ouverture", "0.99"},
             {"--sortie", "a.png", "--epaisseur", "0"},
             {"--sortie", "a.png", "--orientation", "oblique"},
             {"--sortie", "a.png", "--polariseurs", "tournes"},
             {"--sortie", "a.png", "--coin", "2001"},
             {"--sortie", "a.png", "--coin", "-5"},
             {"--sortie", "a.png", "--lame", "147", "--coin", "300"},
             {"--sortie", "a.png", "--vision", "daltonien"}}) {
        const Execution e = lance(d, refus);
        EXPECT_EQ(e.statut, 2);
        EXPECT_EQ(e.sortie, "");
        ASSERT_FALSE(e.erreurs.empty());
        EXPECT_EQ(e.erreurs.find("iridomel-conoscope : "), 0u) << e.erreurs;
        EXPECT_EQ(e.erreurs.find('\n'), e.erreurs.size() - 1) << e.erreurs;
        EXPECT_FALSE(fs::exists(d.chemin() / "a.png"));
    }
    // On an output that refuses them (a full disk's device), the help and the version say so.
    const std::string plein = peripherique_propre(d, "plein", 7);
    if (plein.empty()) {
        GTEST_SKIP() << "pas de périphérique à soi ici";
    }
    for (const char* option : {"--help", "--version"}) {
        Lancement l;
        l.programme = IRIDOMEL_CONOSCOPE;
        l.arguments = {option};
        l.captures = d.chemin();
        l.sortie_vers = plein;
        const Execution e = ::lance(l);
        EXPECT_EQ(e.statut, 2) << option;
        EXPECT_EQ(e.erreurs, "iridomel-conoscope : écriture impossible sur la sortie standard : "
                             "plus de place sur le disque\n")
            << option;
    }
}

// A file that cannot be written: the message, status 2, and the old file left as it was.
TEST(ProgrammeConoscope, fichier_impossible_a_ecrire) {
    const DossierTemporaire d;
    fs::create_directory(d.chemin() / "dossier.png");
    const Execution e = lance(d, {"--sortie", "dossier.png", "--taille", "60"});
    EXPECT_EQ(e.statut, 2);
    EXPECT_EQ(e.erreurs.find("iridomel-conoscope : "), 0u) << e.erreurs;
    EXPECT_TRUE(fs::is_directory(d.chemin() / "dossier.png"));
}

} // namespace
