// What a window shows of a map: the colour scale (Green's cubehelix, checked against its own
// equation by hand), the map in that scale, the readout at a pixel, a zone's histogram, and the
// files written as the program writes them.
#include "carte/echelle_carte.h"
#include "carte/fichiers_carte.h"
#include "carte/lecture_carte.h"
#include "carte/tiff_carte.h"
#include "tests/commun/dossier_temporaire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

using iridomel::carte::ajoute_fichiers_carte;
using iridomel::carte::birefringences_carte;
using iridomel::carte::CarteRetards;
using iridomel::carte::couleur_cubehelix;
using iridomel::carte::haut_echelle;
using iridomel::carte::histogramme_zone;
using iridomel::carte::image_echelle;
using iridomel::carte::lecture_carte;
using iridomel::carte::retard_sans_reponse;
using iridomel::carte::texte_lecture_carte;
using iridomel::carte::tiff_16_bits;
using iridomel::carte::tiff_flottant;

using iridomel::calcul::EcrituresSures;
using iridomel::colorimetrie::Srgb8;

namespace {

TEST(EchelleCarte, CubehelixDeGreen) {
    // Green 2011, equation 2, at λ = 0.5 by hand: φ = 2π(0.5/3 − 1.5 × 0.5), cos φ = −0.8660,
    // sin φ = 0.5, a = 0.125: R = 0.6275, G = 0.4750, B = 0.2864.
    EXPECT_EQ(couleur_cubehelix(0.5), (Srgb8{160, 121, 73}));
    EXPECT_EQ(couleur_cubehelix(0), (Srgb8{0, 0, 0}));
    EXPECT_EQ(couleur_cubehelix(1), (Srgb8{255, 255, 255}));
    EXPECT_EQ(couleur_cubehelix(-1), couleur_cubehelix(0));
    // The turn about the grey diagonal leaves Green's brightness 0.30 R + 0.59 G + 0.11 B at λ:
    // it rises evenly (up to the 8-bit rounding and a little clipping).
    for (int i = 0; i <= 20; ++i) {
        const double lambda = i / 20.0;
        const Srgb8 c = couleur_cubehelix(lambda);
        EXPECT_NEAR((0.30 * c.r + 0.59 * c.g + 0.11 * c.b) / 255, lambda, 0.01) << lambda;
    }
}

TEST(EchelleCarte, CarteEnCouleursTransparenteSansReponse) {
    const CarteRetards carte{2, 2, {0, 250, retard_sans_reponse, 500}, 0};
    const std::int32_t haut = haut_echelle(carte);
    EXPECT_EQ(haut, 500);
    const std::vector<std::uint32_t> image = image_echelle(carte, haut);
    ASSERT_EQ(image.size(), 4u);
    EXPECT_EQ(image[0], 0xff000000u);
    const Srgb8 milieu = couleur_cubehelix(0.5);
    EXPECT_EQ(image[1], 0xff000000u | std::uint32_t{milieu.r} << 16 | std::uint32_t{milieu.g} << 8 |
                            milieu.b);
    EXPECT_EQ(image[2], 0u);
    EXPECT_EQ(image[3], 0xffffffffu);
    EXPECT_EQ(haut_echelle(CarteRetards{1, 1, {retard_sans_reponse}, 0}), 1);
}

TEST(LectureCarte, PixelEnFrancais) {
    const CarteRetards carte{3, 1, {450, retard_sans_reponse, 0}, 0};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> extinction{35.26f, 12.0f, nan};
    const struct {
        std::int32_t x;
        std::span<const float> extinction;
        std::string texte;
    } cas[] = {
        {0, extinction, "retard 450 nm ; Δn 0,0150 ; extinction 35,3°"},
        {0, {}, "retard 450 nm ; Δn 0,0150"},
        {1, extinction, "retard : pas de réponse ; extinction 12,0°"},
        {2, extinction, "retard 0 nm ; Δn 0,0000"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(texte_lecture_carte(lecture_carte(carte, c.extinction, 30, c.x, 0)), c.texte);
    }
    EXPECT_FALSE(lecture_carte(carte, extinction, 30, 3, 0).retard);
    EXPECT_FALSE(lecture_carte(carte, extinction, 30, 0, -1).extinction);
}

TEST(LectureCarte, HistogrammeDUneZone) {
    // 4 × 3; the zone runs off the right edge: only its part inside counts.
    const CarteRetards carte{4,
                             3,
                             {5, 15, 25, 35,                  //
                              5, 15, retard_sans_reponse, 36, //
                              0, 0, 0, 0},
                             0};
    EXPECT_EQ(histogramme_zone(carte, {2, 0, 5, 2}), (std::vector<std::int64_t>{0, 0, 1, 2}));
    EXPECT_EQ(histogramme_zone(carte, {0, 0, 2, 3}), (std::vector<std::int64_t>{4, 2}));
    EXPECT_TRUE(histogramme_zone(carte, {9, 9, 2, 2}).empty());
}

std::string lu(const std::filesystem::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream t;
    t << f.rdbuf();
    return t.str();
}

// The names left in a folder, the safe writer's temporary files among them.
std::vector<std::string> noms_dans(const std::filesystem::path& dossier) {
    std::vector<std::string> r;
    for (const auto& e : std::filesystem::directory_iterator(dossier)) {
        r.push_back(e.path().filename().string());
    }
    std::sort(r.begin(), r.end());
    return r;
}

TEST(FichiersCarte, EcritsCommeFormes) {
    DossierTemporaire dossier;
    const CarteRetards carte{2, 1, {300, retard_sans_reponse}, 0};
    const std::vector<float> extinction{12.5f, std::numeric_limits<float>::quiet_NaN()};
    const std::filesystem::path& base = dossier.chemin();
    {
        EcrituresSures ecritures;
        ASSERT_EQ(ajoute_fichiers_carte(ecritures, carte, 25, extinction,
                                        {(base / "c.tif").string(), (base / "dn.tif").string(),
                                         (base / "e.tif").string(), (base / "h.csv").string()}),
                  "");
        // Nothing is in place before the caller validates.
        EXPECT_FALSE(std::filesystem::exists(base / "c.tif"));
        ASSERT_EQ(ecritures.valide(), "");
    }
    EXPECT_EQ(noms_dans(base), (std::vector<std::string>{"c.tif", "dn.tif", "e.tif", "h.csv"}));
    EXPECT_EQ(lu(base / "c.tif"), tiff_16_bits(carte.retards, 2, 1));
    EXPECT_EQ(lu(base / "dn.tif"), tiff_flottant(birefringences_carte(carte, 25), 2, 1));
    EXPECT_EQ(lu(base / "e.tif"), tiff_flottant(extinction, 2, 1));
    EXPECT_EQ(
        lu(base / "h.csv"), "retard (nm),pixels\n" + [] {
            std::string t;
            for (int i = 0; i < 30; ++i) {
                t += std::to_string(i * 10) + ",0\n";
            }
            return t;
        }() + "300,1\n");
}

TEST(FichiersCarte, SeulsLesNommesUnRefusNeLaisseRien) {
    const CarteRetards carte{2, 1, {300, retard_sans_reponse}, 0};
    const struct {
        const char* cas;
        std::vector<std::string> noms;   // sortie, birefringence, extinction, histogramme
        std::string refus;               // a part of the message; empty: no refusal
        std::vector<std::string> restes; // the folder d is there from the start
    } cas[] = {
        {"sortie seule", {"c.tif", "", "", ""}, "", {"c.tif", "d"}},
        {"sortie et histogramme", {"c.tif", "", "", "h.csv"}, "", {"c.tif", "d", "h.csv"}},
        // A refusal after files were added: those are forgotten too.
        {"dossier en travers", {"c.tif", "d", "", "h.csv"}, "/d : un dossier porte ce nom", {"d"}},
        {"dossier pour la sortie", {"d", "dn.tif", "", ""}, "/d : un dossier porte ce nom", {"d"}},
        // No angles given for the extinction file: libtiff is handed none to form.
        {"extinction sans angles",
         {"c.tif", "dn.tif", "e.tif", ""},
         "/e.tif' : image TIFF impossible à former",
         {"d"}},
    };
    for (const auto& c : cas) {
        DossierTemporaire dossier;
        std::filesystem::create_directory(dossier.chemin() / "d");
        const auto chemin = [&](const std::string& nom) {
            return nom.empty() ? nom : (dossier.chemin() / nom).string();
        };
        std::string refus;
        {
            EcrituresSures ecritures;
            refus = ajoute_fichiers_carte(
                ecritures, carte, 25, {},
                {chemin(c.noms[0]), chemin(c.noms[1]), chemin(c.noms[2]), chemin(c.noms[3])});
            if (refus.empty()) {
                refus = ecritures.valide();
            }
        }
        if (c.refus.empty()) {
            EXPECT_EQ(refus, "") << c.cas;
        } else {
            EXPECT_NE(refus.find(c.refus), std::string::npos) << c.cas << ": " << refus;
        }
        EXPECT_EQ(noms_dans(dossier.chemin()), c.restes) << c.cas;
    }
}

} // namespace
