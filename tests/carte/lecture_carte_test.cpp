// What a window shows of a map: the colour scale (Green's cubehelix, checked against its own
// equation by hand), the map in that scale, the readout at a pixel, a zone's histogram, and the
// files written as the program writes them.
#include "carte/echelle_carte.h"
#include "carte/fichiers_carte.h"
#include "carte/lecture_carte.h"
#include "carte/tiff_carte.h"
#include "tests/commun/dossier_temporaire.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

using iridomel::carte::birefringences_carte;
using iridomel::carte::CarteRetards;
using iridomel::carte::couleur_cubehelix;
using iridomel::carte::ecrit_fichiers_carte;
using iridomel::carte::FichiersCarte;
using iridomel::carte::forme_fichiers_carte;
using iridomel::carte::haut_echelle;
using iridomel::carte::histogramme_zone;
using iridomel::carte::image_echelle;
using iridomel::carte::lecture_carte;
using iridomel::carte::retard_sans_reponse;
using iridomel::carte::texte_lecture_carte;
using iridomel::carte::tiff_16_bits;
using iridomel::carte::tiff_flottant;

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

TEST(FichiersCarte, FormesPuisEcritsDansLOrdre) {
    DossierTemporaire dossier;
    const CarteRetards carte{2, 1, {300, retard_sans_reponse}, 0};
    const std::vector<float> extinction{12.5f, std::numeric_limits<float>::quiet_NaN()};
    const std::string base = dossier.chemin().string();
    const FichiersCarte f =
        forme_fichiers_carte(carte, 25, extinction,
                             {base + "/c.tif", base + "/dn.tif", base + "/e.tif", base + "/h.csv"});
    ASSERT_TRUE(f.ok()) << f.erreur();
    ASSERT_EQ(f->size(), 4u);
    EXPECT_EQ((*f)[0].second, tiff_16_bits(carte.retards, 2, 1));
    EXPECT_EQ((*f)[1].second, tiff_flottant(birefringences_carte(carte, 25), 2, 1));
    EXPECT_EQ((*f)[2].second, tiff_flottant(extinction, 2, 1));
    EXPECT_EQ((*f)[3].second, "retard (nm),pixels\n" + [] {
        std::string t;
        for (int i = 0; i < 30; ++i) {
            t += std::to_string(i * 10) + ",0\n";
        }
        return t;
    }() + "300,1\n");
    EXPECT_EQ(ecrit_fichiers_carte(*f), "");
    std::ifstream lu(base + "/h.csv");
    std::stringstream t;
    t << lu.rdbuf();
    EXPECT_EQ(t.str(), (*f)[3].second);

    // Only what is named is formed; a folder in the way is the safe writer's refusal.
    const FichiersCarte seul = forme_fichiers_carte(carte, 25, {}, {base, "", "", ""});
    ASSERT_EQ(seul->size(), 1u);
    EXPECT_NE(ecrit_fichiers_carte(*seul), "");
}

} // namespace
