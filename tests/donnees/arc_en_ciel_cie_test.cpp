#include "donnees/arc_en_ciel_cie.h"

#include <gtest/gtest.h>

#include <algorithm>

using iridomel::donnees::fonctions_cie_1931;
using iridomel::donnees::lignes_arc_en_ciel;
using iridomel::donnees::texte_arc_en_ciel;

using iridomel::colorimetrie::Xyz;

namespace {

struct ValeurCie {
    int nm;
    double x, y, z;
};

// The tabulated CIE 1931 2° observer, as colord-data's CIE1931-2deg-XYZ.cmf gives it (rounded to
// five places); the analytic fit follows it to about 0.01.
TEST(FonctionsCie1931, SuiventLaTableDeLObservateur) {
    const ValeurCie table[] = {
        {420, 0.13438, 0.00400, 0.64560}, {440, 0.34828, 0.02300, 1.74706},
        {460, 0.29080, 0.06000, 1.66920}, {480, 0.09564, 0.13902, 0.81295},
        {500, 0.00490, 0.32300, 0.27200}, {520, 0.06327, 0.71000, 0.07825},
        {540, 0.29040, 0.95400, 0.02030}, {560, 0.59450, 0.99500, 0.00390},
        {580, 0.91630, 0.87000, 0.00165}, {600, 1.06220, 0.63100, 0.00080},
        {620, 0.85445, 0.38100, 0.00019}, {650, 0.28350, 0.10700, 0.00000},
        {700, 0.01136, 0.00410, 0.00000},
    };
    for (const ValeurCie& v : table) {
        const Xyz c = fonctions_cie_1931(v.nm);
        EXPECT_NEAR(c.X, v.x, 0.015) << v.nm << " nm";
        EXPECT_NEAR(c.Y, v.y, 0.015) << v.nm << " nm";
        EXPECT_NEAR(c.Z, v.z, 0.015) << v.nm << " nm";
    }
}

TEST(LignesArcEnCiel, UneLigneParNanometreEntiersDe0A255AuMaximum255) {
    const auto lignes = lignes_arc_en_ciel();
    ASSERT_EQ(lignes.size(), 401u);
    int maximum = 0;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        EXPECT_EQ(lignes[i].nm, 400 + static_cast<int>(i));
        for (const int v : lignes[i].rgb) {
            EXPECT_GE(v, 0) << lignes[i].nm;
            EXPECT_LE(v, 255) << lignes[i].nm;
            maximum = std::max(maximum, v);
        }
    }
    EXPECT_EQ(maximum, 255);
}

// Spectral order of the hues: violet-blue at the short end, green in the middle, red beyond
// 600 nm, and nothing left far in the red where the eye barely sees.
TEST(LignesArcEnCiel, TeintesDansLOrdreDuSpectre) {
    const auto lignes = lignes_arc_en_ciel();
    const auto ligne = [&](int nm) { return lignes[static_cast<std::size_t>(nm - 400)].rgb; };
    const auto dominante = [](const std::array<std::int32_t, 3>& v) {
        return std::max_element(v.begin(), v.end()) - v.begin();
    };
    EXPECT_EQ(dominante(ligne(450)), 2);
    EXPECT_EQ(dominante(ligne(530)), 1);
    EXPECT_EQ(dominante(ligne(620)), 0);
    const auto plus_fort = std::max_element(lignes.begin(), lignes.end(),
                                            [](auto& a, auto& b) { return a.rgb[0] < b.rgb[0]; });
    EXPECT_EQ(plus_fort->rgb[0], 255);
    EXPECT_GT(plus_fort->nm, 590);
    EXPECT_LT(plus_fort->nm, 615);
    EXPECT_EQ(ligne(800), (std::array<std::int32_t, 3>{0, 0, 0}));
}

TEST(TexteArcEnCiel, EnteteEtLignesSepareesParTabulations) {
    const std::string texte = texte_arc_en_ciel();
    EXPECT_TRUE(texte.starts_with("lambda\tR\tG\tB\n400\t"));
    EXPECT_EQ(std::count(texte.begin(), texte.end(), '\n'), 402);
    EXPECT_EQ(std::count(texte.begin(), texte.end(), '\t'), 402 * 3);
    EXPECT_EQ(texte.find('\r'), std::string::npos);
    EXPECT_TRUE(texte.ends_with("\n800\t0\t0\t0\n"));
}

} // namespace
