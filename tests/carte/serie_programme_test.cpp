// iridomel-carte on several photos of one field: a series turned at 0, 30 and 60° gives the map
// of its colours at 45° and the extinction angles; without angles the brightest photo; every
// refusal of a series is one French line, status 2, and no file.
#include "tests/carte/coupe_tournee.h"
#include "tests/commun/dossier_temporaire.h"
#include "tests/commun/execution.h"

#include "colorimetrie/moteur_cie.h"
#include "colorimetrie/tables_cie.h"

#include <QImage>
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cmath>
#include <filesystem>
#include <memory>

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Srgb8;

namespace {

struct FermeTiff {
    void operator()(TIFF* t) const { TIFFClose(t); }
};

// The rows of a one-channel TIFF, one after another.
template <typename Valeur> std::vector<Valeur> valeurs_tiff(const std::filesystem::path& chemin) {
    std::unique_ptr<TIFF, FermeTiff> t(TIFFOpen(chemin.c_str(), "r"));
    EXPECT_TRUE(t) << chemin;
    if (!t) {
        return {};
    }
    std::uint32_t largeur = 0, hauteur = 0;
    TIFFGetField(t.get(), TIFFTAG_IMAGEWIDTH, &largeur);
    TIFFGetField(t.get(), TIFFTAG_IMAGELENGTH, &hauteur);
    std::vector<Valeur> v(std::size_t(largeur) * hauteur);
    for (std::uint32_t y = 0; y < hauteur; ++y) {
        EXPECT_EQ(TIFFReadScanline(t.get(), v.data() + std::size_t(y) * largeur, y, 0), 1);
    }
    return v;
}

class ProgrammeSerie : public ::testing::Test {
protected:
    void SetUp() override {
        const ResultatTablesCie tables = charge_tables_cie();
        ASSERT_TRUE(tables.ok()) << tables.erreur();
        couleurs = MoteurCie(tables.valeur(), {}).table_srgb8(3000, 1);
    }
    Execution lance(const std::vector<std::string>& arguments) const {
        return lance_programme(IRIDOMEL_CARTE, dossier.chemin(), dossier.chemin(), arguments);
    }
    // Two grains, 300 nm extinct at 15° and 500 nm at 70°, 6 × 6 pixels each, seen at phi.
    std::string photo(double phi, const std::string& nom) const {
        const GrainTourne grains[] = {{300, 15}, {500, 70}};
        const ImageArgb im = coupe_tournee(grains, couleurs, phi, 6, 1, 0, 1);
        QImage image(reinterpret_cast<const uchar*>(im.pixels.data()), im.largeur, im.hauteur,
                     im.largeur * 4, QImage::Format_ARGB32);
        const std::string chemin = (dossier.chemin() / nom).string();
        EXPECT_TRUE(image.save(QString::fromStdString(chemin)));
        return chemin;
    }
    std::size_t fichiers() const {
        return std::size_t(std::distance(std::filesystem::directory_iterator(dossier.chemin()),
                                         std::filesystem::directory_iterator()));
    }
    DossierTemporaire dossier;
    std::vector<Srgb8> couleurs;
};

TEST_F(ProgrammeSerie, SerieTourneeCarteEtExtinction) {
    const std::string a = photo(0, "a.png"), b = photo(30, "b.png"), c = photo(60, "c.png");
    const Execution e = lance({"--image", a, "--image", b, "--image", c, "--angles", "0,30,60",
                               "--sortie", "carte.tif", "--extinction", "ext.tif"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    const std::vector<std::uint16_t> carte =
        valeurs_tiff<std::uint16_t>(dossier.chemin() / "carte.tif");
    const std::vector<float> ext = valeurs_tiff<float>(dossier.chemin() / "ext.tif");
    ASSERT_EQ(carte.size(), std::size_t(15 * 8));
    ASSERT_EQ(ext.size(), carte.size());
    const std::size_t premier = 15 * 3 + 3, second = 15 * 3 + 10;
    EXPECT_NEAR(carte[premier], 300, 10);
    EXPECT_NEAR(carte[second], 500, 10);
    EXPECT_NEAR(ext[premier], 15, 3);
    EXPECT_NEAR(ext[second], 70, 3);
    EXPECT_TRUE(std::isnan(ext[0])); // the dark boundary

    // The same with semicolons and decimal commas, the photos in another order.
    const Execution f = lance({"--image", b, "--image", c, "--image", a, "--angles", "30;60,0;0",
                               "--sortie", "carte2.tif", "--extinction", "ext2.tif"});
    ASSERT_EQ(f.statut, 0) << f.erreurs;
    EXPECT_EQ(valeurs_tiff<std::uint16_t>(dossier.chemin() / "carte2.tif"), carte);
    const std::vector<float> ext2 = valeurs_tiff<float>(dossier.chemin() / "ext2.tif");
    EXPECT_NEAR(ext2[premier], ext[premier], 1e-4);
}

// The photos of a series are decoded in threads of their own. In a program without an
// application object the first thread to make a Qt object becomes Qt's main thread: were it a
// decoding thread, ended by the time the program exits, the image plugins destroyed at exit
// would free its data a second time (iridomel-carte died now and then of a corrupted heap).
TEST_F(ProgrammeSerie, SerieChargeeLaPremiereLaisseAQtSonFilPrincipal) {
    const std::string a = photo(0, "a.png"), b = photo(30, "b.png"), c = photo(60, "c.png");
    const Execution e =
        lance_programme(SERIE_FIL_PRINCIPAL, dossier.chemin(), dossier.chemin(), {a, b, c});
    EXPECT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(e.erreurs, "");
}

TEST_F(ProgrammeSerie, SansAnglesLaPlusLumineuse) {
    // At 25° the second grain is at 45° from extinction and the first dim; at 60° the reverse:
    // each grain takes the photo where it is brightest, its colour at 45°.
    const std::string a = photo(25, "a.png"), b = photo(60, "b.png");
    const Execution e = lance({"--image", a, "--image", b, "--sortie", "carte.tif"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    const std::vector<std::uint16_t> carte =
        valeurs_tiff<std::uint16_t>(dossier.chemin() / "carte.tif");
    ASSERT_EQ(carte.size(), std::size_t(15 * 8));
    EXPECT_NEAR(carte[15 * 3 + 3], 300, 10);
    EXPECT_NEAR(carte[15 * 3 + 10], 500, 10);
}

TEST_F(ProgrammeSerie, RefusDUneSerie) {
    const std::string a = photo(0, "a.png"), b = photo(30, "b.png"), c = photo(60, "c.png");
    QImage petite(4, 4, QImage::Format_RGB32);
    petite.fill(Qt::gray);
    const std::string d = (dossier.chemin() / "petite.png").string();
    ASSERT_TRUE(petite.save(QString::fromStdString(d)));
    const std::vector<std::string> trois{"--image", a, "--image",  b,
                                         "--image", c, "--sortie", "s.tif"};
    const auto avec = [&](std::vector<std::string> plus) {
        std::vector<std::string> r = trois;
        r.insert(r.end(), plus.begin(), plus.end());
        return r;
    };
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cas[] = {
        {{"--image", a, "--image", d, "--sortie", "s.tif"},
         "'" + d + "' : 4 × 4 pixels, pas la taille de '" + a +
             "' (15 × 8) : les photos d'une série doivent être recalées"},
        {avec({"--angles", "0,30"}), "--angles : au moins trois angles, un par photo (2 donnés)"},
        {avec({"--angles", "0,30,60,90"}),
         "--angles : 4 angles pour 3 photos (un angle par photo)"},
        {avec({"--angles", "0,90,180"}),
         "--angles : il faut au moins trois angles distincts modulo 90° (une lame entre "
         "polariseurs revient à la même position tous les 90°)"},
        {avec({"--angles", "0,trente,60"}),
         "--angles : 'trente' n'est pas un angle de -360 à 360 degrés (angles séparés par des "
         "virgules, ou par des points-virgules avec une virgule décimale)"},
        {avec({"--angles", "0,30,400"}), "--angles : '400' n'est pas un angle de -360 à 360 "
                                         "degrés (angles séparés par des virgules, ou par des "
                                         "points-virgules avec une virgule décimale)"},
        {avec({"--extinction", "e.tif"}),
         "--extinction demande une série de rotation : --angles, un angle par photo"},
        {avec({"--angles", "0,30,60", "--extinction", "e.png"}),
         "--extinction : 'e.png' doit finir par .tif ou .tiff"},
        {avec({"--angles", "0,30,60", "--extinction", "absent/e.tif"}),
         "--extinction : le dossier 'absent' n'existe pas"},
    };
    const std::size_t avant = fichiers();
    for (const auto& k : cas) {
        const Execution e = lance(k.arguments);
        EXPECT_EQ(e.statut, 2) << k.message;
        EXPECT_TRUE(e.erreurs.starts_with("iridomel-carte : " + k.message)) << e.erreurs;
        EXPECT_EQ(std::count(e.erreurs.begin(), e.erreurs.end(), '\n'), 1) << e.erreurs;
        EXPECT_EQ(fichiers(), avant) << k.message;
    }
}

} // namespace
