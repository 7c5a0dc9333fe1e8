// iridomel-carte with the plate's photo and with --mineral: every distinct pair of colours (or
// colour) of a small photo gets the first candidate iridomel-teinte gives it with the same
// options, and the plate's and the mineral's bad inputs are one French line, status 2, no file.
#include "tests/commun/dossier_temporaire.h"
#include "tests/commun/execution.h"

#include "colorimetrie/moteur_cie.h"
#include "colorimetrie/tables_cie.h"

#include <QImage>
#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Srgb8;

namespace {

struct FermeTiff {
    void operator()(TIFF* t) const { TIFFClose(t); }
};

constexpr int largeur = 8, hauteur = 5;

class ProgrammeCarteLame : public ::testing::Test {
protected:
    // iridomel-teinte keeps its colours between runs: in the build tree, never the user's cache.
    static void SetUpTestSuite() { ::setenv("XDG_CACHE_HOME", IRIDOMEL_CACHE_ESSAIS, 1); }
    void SetUp() override {
        const ResultatTablesCie tables = charge_tables_cie();
        ASSERT_TRUE(tables.ok()) << tables.erreur();
        couleurs = MoteurCie(tables.valeur(), {}).table_srgb8(4000, 1);
    }
    Execution carte(const std::vector<std::string>& arguments) const {
        return lance_programme(IRIDOMEL_CARTE, dossier.chemin(), dossier.chemin(), arguments);
    }
    Execution teinte(const std::vector<std::string>& arguments) const {
        return lance_programme(IRIDOMEL_TEINTE, dossier.chemin(), dossier.chemin(), arguments);
    }
    std::string png(const std::string& nom, const std::vector<Srgb8>& pixels, int l = largeur,
                    int h = hauteur) const {
        QImage image(l, h, QImage::Format_RGB32);
        for (int i = 0; i < l * h; ++i) {
            const Srgb8 c = pixels[std::size_t(i) % pixels.size()];
            image.setPixel(i % l, i / l, qRgb(c.r, c.g, c.b));
        }
        const std::string chemin = (dossier.chemin() / nom).string();
        EXPECT_TRUE(image.save(QString::fromStdString(chemin)));
        return chemin;
    }
    std::vector<std::uint16_t> lit_carte(const std::string& nom) const {
        std::unique_ptr<TIFF, FermeTiff> t(TIFFOpen((dossier.chemin() / nom).c_str(), "r"));
        EXPECT_TRUE(t);
        std::vector<std::uint16_t> r(largeur * hauteur);
        for (int y = 0; t && y < hauteur; ++y) {
            EXPECT_EQ(TIFFReadScanline(t.get(), r.data() + y * largeur, std::uint32_t(y), 0), 1);
        }
        return r;
    }
    std::size_t fichiers() const {
        return std::size_t(std::distance(std::filesystem::directory_iterator(dossier.chemin()),
                                         std::filesystem::directory_iterator()));
    }
    std::vector<Srgb8> couleurs;
    DossierTemporaire dossier;
};

std::string rgb(Srgb8 c) {
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

std::vector<std::string> mots(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> r;
    for (std::string m; in >> m;) {
        r.push_back(m);
    }
    return r;
}

// The map's value that iridomel-teinte's report means: its first candidate's retardation, none
// when it says the grain is dark or no chart colour is near; nullopt when it finds the colour in
// the high-order white, whose first candidate may lie beyond the threshold.
std::optional<std::uint16_t> valeur_du_rapport(const std::string& rapport) {
    if (rapport.find("\néteint ou isotrope :") != std::string::npos ||
        rapport.find("\naucune teinte proche :") != std::string::npos) {
        return 65535;
    }
    if (rapport.find("\nblanc d'ordre supérieur :") != std::string::npos) {
        return std::nullopt;
    }
    const std::size_t premier = rapport.find("\n1\t");
    EXPECT_NE(premier, std::string::npos) << rapport;
    return static_cast<std::uint16_t>(std::stoi(rapport.substr(premier + 3)));
}

TEST_F(ProgrammeCarteLame, ChaquePixelEstLaReponseDIridomelTeinte) {
    // Each pixel its own pair: a retardation's colour, its colour with the plate (530 or 147 nm,
    // added or taken away) with ±3 of noise, now and then a colour of nowhere or a dark one.
    std::mt19937 alea(3);
    std::uniform_int_distribution<int> retard(0, 2800), bruit(-3, 3), canal(0, 255);
    const auto bruite = [&](Srgb8 c) {
        const auto v = [&](std::uint8_t x) {
            return static_cast<std::uint8_t>(std::clamp(x + bruit(alea), 0, 255));
        };
        return Srgb8{v(c.r), v(c.g), v(c.b)};
    };
    std::vector<Srgb8> sans, avec;
    for (int i = 0; i < largeur * hauteur; ++i) {
        const int g = retard(alea), l = i % 3 == 0 ? 147 : 530;
        sans.push_back(i % 17 == 3 ? Srgb8{12, 10, 9} : bruite(couleurs[std::size_t(g)]));
        avec.push_back(i % 11 == 4
                           ? Srgb8{std::uint8_t(canal(alea)), 40, std::uint8_t(canal(alea))}
                           : bruite(couleurs[std::size_t(i % 2 ? g + l : std::abs(g - l))]));
    }
    const std::string photo = png("coupe.png", sans), lame = png("lame.png", avec);
    const struct {
        std::vector<std::string> options;
        bool avec_lame;
    } cas[] = {
        {{}, true},
        {{"--lame", "147", "--position", "addition", "--seuil", "8"}, true},
        {{"--position", "soustraction", "--max", "2000", "--kl", "2"}, true},
        {{"--mineral", "quartz", "--seuil", "8"}, false},
        {{"--mineral", "Quartz", "--lame", "530"}, true},
    };
    for (const auto& c : cas) {
        std::vector<std::string> a{"--image", photo, "--sortie", "carte.tif"};
        if (c.avec_lame) {
            a.insert(a.end(), {"--image-lame", lame});
        }
        a.insert(a.end(), c.options.begin(), c.options.end());
        const Execution e = carte(a);
        ASSERT_EQ(e.statut, 0) << e.erreurs;
        const std::vector<std::uint16_t> lue = lit_carte("carte.tif");
        int comparees = 0, repondues = 0;
        for (int i = 0; i < largeur * hauteur; ++i) {
            std::vector<std::string> t = mots(rgb(sans[std::size_t(i)]));
            if (c.avec_lame) {
                for (const std::string& m : mots("--avec-lame " + rgb(avec[std::size_t(i)]))) {
                    t.push_back(m);
                }
            }
            t.insert(t.end(), c.options.begin(), c.options.end());
            const Execution r = teinte(t);
            ASSERT_EQ(r.statut, 0) << r.erreurs;
            const std::optional<std::uint16_t> attendue = valeur_du_rapport(r.sortie);
            if (attendue) {
                ++comparees;
                repondues += *attendue != 65535;
                EXPECT_EQ(lue[std::size_t(i)], *attendue)
                    << "pixel " << i << " " << rgb(sans[std::size_t(i)]) << " / "
                    << rgb(avec[std::size_t(i)]) << " " << c.options.size() << "\n"
                    << r.sortie;
            }
        }
        EXPECT_GE(comparees, largeur * hauteur - 4);
        EXPECT_GE(repondues, 5);
        EXPECT_LT(repondues, comparees);
    }
}

TEST_F(ProgrammeCarteLame, RefusSurUneLigneSansFichier) {
    const std::vector<Srgb8> une{couleurs[300]};
    const std::string photo = png("coupe.png", une), lame = png("lame.png", {couleurs[830]});
    const std::string petite = png("petite.png", une, largeur - 1, hauteur);
    const std::string illisible = dossier.ecrit("illisible.png", "pas une image");
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cas[] = {
        {{"--image-lame", petite},
         "--image-lame : la photo avec la lame fait 7 × 5 pixels, la photo mesurée 8 × 5"},
        {{"--image-lame", illisible}, "--image-lame : "},
        {{"--image-lame", "absente.png"}, "--image-lame : "},
        {{"--lame", "147"},
         "--lame et --position décrivent la lame : --image-lame PHOTO manque (voir "
         "iridomel-carte --help)"},
        {{"--position", "addition"}, "--lame et --position décrivent la lame : "},
        {{"--image-lame", lame, "--image", photo},
         "--image-lame et plusieurs --image : la photo avec la lame se compare à une seule photo "
         "sans lame"},
        {{"--image-lame", lame, "--lame", "0"}, "--lame : "},
        {{"--image-lame", "a.png"}, "--apercu : 'a.png' est la photo de --image-lame"},
        {{"--mineral", "kryptonite"},
         "--mineral : 'kryptonite' n'est pas un minéral de la table des minéraux"},
        {{"--mineral", "grenat"},
         "--mineral : grenat est sans biréfringence (isotrope) : il ne donne pas d'épaisseur"},
    };
    const std::size_t avant = fichiers();
    for (const auto& c : cas) {
        std::vector<std::string> a{"--image", photo, "--sortie", "c.tif", "--apercu", "a.png"};
        a.insert(a.end(), c.arguments.begin(), c.arguments.end());
        const Execution e = carte(a);
        EXPECT_EQ(e.statut, 2) << c.message;
        EXPECT_TRUE(e.erreurs.starts_with("iridomel-carte : " + c.message)) << e.erreurs;
        EXPECT_EQ(std::count(e.erreurs.begin(), e.erreurs.end(), '\n'), 1) << e.erreurs;
        EXPECT_EQ(fichiers(), avant) << c.message;
    }
    // The same refusal of a mineral as iridomel-teinte's.
    const Execution t = teinte({"200", "100", "50", "--mineral", "kryptonite"});
    EXPECT_EQ(t.statut, 2);
    EXPECT_NE(t.erreurs.find("--mineral : 'kryptonite' n'est pas un minéral de la table"),
              std::string::npos)
        << t.erreurs;
}

} // namespace
