// iridomel-carte's balance: a photo under a dim, warm light reads as the chart's colours again
// once its bright field (in the photo, or in a photo of its own) or a grey zone gives the gains;
// the refusals of the balance's options.
#include "tests/commun/dossier_temporaire.h"
#include "tests/commun/execution.h"

#include "colorimetrie/conversions.h"
#include "colorimetrie/moteur_cie.h"
#include "colorimetrie/tables_cie.h"
#include "photo/mesure_photo.h"

#include <QImage>
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdlib>
#include <memory>

using iridomel::photo::srgb8_depuis_lineaire;

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::lineaire_depuis_srgb;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::RgbLineaire;
using iridomel::colorimetrie::Srgb8;

namespace {

// The light: each linear channel of the chart's colour times these.
constexpr RgbLineaire lumiere{0.55, 0.45, 0.3};

Srgb8 sous_la_lampe(Srgb8 c) {
    const RgbLineaire l{lineaire_depuis_srgb(c.r / 255.0), lineaire_depuis_srgb(c.g / 255.0),
                        lineaire_depuis_srgb(c.b / 255.0)};
    return srgb8_depuis_lineaire({l.r * lumiere.r, l.g * lumiere.g, l.b * lumiere.b});
}

// The first row of a 16-bit map.
std::vector<std::uint16_t> premiere_ligne(const std::string& chemin) {
    struct Ferme {
        void operator()(TIFF* t) const { TIFFClose(t); }
    };
    std::unique_ptr<TIFF, Ferme> t(TIFFOpen(chemin.c_str(), "r"));
    std::uint32_t largeur = 0;
    if (!t || !TIFFGetField(t.get(), TIFFTAG_IMAGEWIDTH, &largeur)) {
        return {};
    }
    std::vector<std::uint16_t> ligne(largeur);
    return TIFFReadScanline(t.get(), ligne.data(), 0, 0) == 1 ? ligne
                                                              : std::vector<std::uint16_t>{};
}

class EquilibreCarte : public ::testing::Test {
protected:
    Execution lance(const std::vector<std::string>& arguments) const {
        return lance_programme(IRIDOMEL_CARTE, dossier.chemin(), dossier.chemin(), arguments);
    }
    // 8 × 2 pixels under the lamp: grains of 300 nm (x 0..2) and 900 nm (x 3..5), then the
    // bright field (x 6, 7: the lamp's own light, white under it); with blanc false, the bright
    // field is a mid grey under the same lamp instead, and the file another name.
    std::string photo(bool blanc) const {
        const ResultatTablesCie tables = charge_tables_cie();
        EXPECT_TRUE(tables.ok()) << tables.erreur();
        const std::vector<Srgb8> c = MoteurCie(tables.valeur(), {}).table_srgb8(3000, 1);
        QImage image(8, 2, QImage::Format_RGB32);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 8; ++x) {
                const Srgb8 s = sous_la_lampe(x < 3   ? c[300]
                                              : x < 6 ? c[900]
                                              : blanc ? Srgb8{255, 255, 255}
                                                      : Srgb8{150, 150, 150});
                image.setPixel(x, y, qRgb(s.r, s.g, s.b));
            }
        }
        const std::string chemin = (dossier.chemin() / (blanc ? "lampe.png" : "gris.png")).string();
        EXPECT_TRUE(image.save(QString::fromStdString(chemin)));
        return chemin;
    }
    DossierTemporaire dossier;
};

TEST_F(EquilibreCarte, ChampClairOuGrisRendentLaCharte) {
    const std::string lampe = photo(true), gris = photo(false);
    const auto retards = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), {"--sortie", "c.tif"});
        const Execution e = lance(arguments);
        EXPECT_EQ(e.statut, 0) << e.erreurs;
        return premiere_ligne((dossier.chemin() / "c.tif").string());
    };
    // Unbalanced, the dim warm grains are no chart colour.
    const std::vector<std::uint16_t> brute = retards({"--image", lampe});
    ASSERT_EQ(brute.size(), 8u);
    EXPECT_EQ(brute[0], 65535);
    EXPECT_EQ(brute[3], 65535);
    const struct {
        std::vector<std::string> arguments;
        int ecart; // nm: the grey reference only balances, it does not bring back the exposure
    } cas[] = {
        {{"--image", lampe, "--blanc", "6", "0", "2", "2"}, 10},
        {{"--image", gris, "--blanc", "6", "0", "2", "2", "--image-blanc", lampe}, 10},
    };
    for (const auto& k : cas) {
        const std::vector<std::uint16_t> r = retards(k.arguments);
        ASSERT_EQ(r.size(), 8u) << k.arguments[1];
        for (int x = 0; x < 6; ++x) {
            EXPECT_LE(std::abs(r[std::size_t(x)] - (x < 3 ? 300 : 900)), k.ecart)
                << k.arguments.back() << " pixel " << x;
        }
    }
    // A grey zone brings back the hue but not the exposure: the grains answer, though further.
    const std::vector<std::uint16_t> equilibre =
        retards({"--image", gris, "--gris", "6", "0", "2", "2", "--seuil", "100"});
    ASSERT_EQ(equilibre.size(), 8u);
    const std::vector<std::uint16_t> sans = retards({"--image", gris, "--seuil", "100"});
    EXPECT_NE(equilibre, sans);
}

TEST_F(EquilibreCarte, Refus) {
    const std::string lampe = photo(true);
    const std::string petite = (dossier.chemin() / "petite.png").string();
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(QString::fromStdString(petite)));
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cas[] = {
        {{"--blanc", "6", "0", "2", "2", "--gris", "6", "0", "2", "2"},
         "--blanc et --gris : l'un ou l'autre (le champ clair équilibre déjà les couleurs)"},
        {{"--image-blanc", lampe},
         "--image-blanc donne la photo du champ clair : --blanc X Y LARGEUR HAUTEUR manque"},
        {{"--blanc", "6", "0", "2", "2", "--image-blanc", petite},
         "--image-blanc : la photo du champ clair fait 4 × 4 pixels, la photo mesurée 8 × 2"},
        {{"--blanc", "20", "0", "2", "2"}, "--blanc : "},
        {{"--gris", "20", "20", "2", "2"}, "--gris : "},
    };
    for (const auto& k : cas) {
        std::vector<std::string> arguments{"--image", lampe, "--sortie", "c.tif"};
        arguments.insert(arguments.end(), k.arguments.begin(), k.arguments.end());
        const Execution e = lance(arguments);
        EXPECT_EQ(e.statut, 2) << k.message;
        EXPECT_TRUE(e.erreurs.starts_with("iridomel-carte : " + k.message)) << e.erreurs;
        EXPECT_FALSE(std::filesystem::exists(dossier.chemin() / "c.tif")) << k.message;
    }
}

} // namespace
