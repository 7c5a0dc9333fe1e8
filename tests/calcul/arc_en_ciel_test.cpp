#include "calcul/arc_en_ciel.h"

#include <gtest/gtest.h>

using iridomel::calcul::calcule_arc_en_ciel;
using iridomel::calcul::LigneSpectre;
using iridomel::calcul::Tab_Spectre;

namespace {

struct LigneTemoin {
    std::size_t i;
    double R, G, B;
};

TEST(ArcEnCiel, LignesTemoins) {
    Tab_Spectre s(401);
    calcule_arc_en_ciel(s);
    const LigneTemoin temoins[] = {
        {0, 1, 0, 1},   {39, 0.025, 0, 1},     {40, 0, 0, 1},  {89, 0, 0.98, 1},
        {90, 0, 1, 1},  {109, 0, 1, 0.05},     {110, 0, 1, 0}, {179, 69.0 / 70, 1, 0},
        {180, 1, 1, 0}, {244, 1, 1.0 / 65, 0}, {245, 1, 0, 0}, {400, 0.5, 0, 0},
    };
    for (const auto& t : temoins) {
        const LigneSpectre& l = s[t.i];
        EXPECT_EQ(l.nm, 400 + static_cast<int>(t.i));
        // 1 - t is held as a double: 1 - 39/40 is 0.025 within a few units of the last place.
        EXPECT_NEAR(l.R, t.R, 1e-15) << "ligne " << t.i;
        EXPECT_NEAR(l.G, t.G, 1e-15) << "ligne " << t.i;
        EXPECT_NEAR(l.B, t.B, 1e-15) << "ligne " << t.i;
    }
}

TEST(ArcEnCiel, QuatreCentUnLignesEntreZeroEtUn) {
    Tab_Spectre s(401, LigneSpectre{-1, 9, 9, 9}); // every field overwritten
    calcule_arc_en_ciel(s);
    double R = 0, G = 0, B = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const LigneSpectre& l = s[i];
        EXPECT_EQ(l.nm, 400 + static_cast<int>(i));
        for (const double c : {l.R, l.G, l.B}) {
            EXPECT_GE(c, 0.0) << l.nm;
            EXPECT_LE(c, 1.0) << l.nm;
        }
        R += l.R, G += l.G, B += l.B;
    }
    // By hand, arithmetic series over the whole nm between the model's knots:
    // R = 20.5 + 34.5 + 65 + 117, G = 24.5 + 20 + 70 + 33, B = 40 + 50 + 10.5.
    EXPECT_NEAR(R, 237.0, 1e-9);
    EXPECT_NEAR(G, 147.5, 1e-9);
    EXPECT_NEAR(B, 100.5, 1e-9);
}

TEST(ArcEnCiel, NEcritQueLesLignes0A400) {
    Tab_Spectre longue(405, LigneSpectre{7, 0.25, 0.25, 0.25});
    calcule_arc_en_ciel(longue);
    ASSERT_EQ(longue.size(), 405u);
    EXPECT_EQ(longue[400].nm, 800);
    EXPECT_EQ(longue[401].nm, 7);
    EXPECT_EQ(longue[404].R, 0.25);

    Tab_Spectre courte;
    calcule_arc_en_ciel(courte);
    ASSERT_EQ(courte.size(), 401u);
    EXPECT_EQ(courte[400].nm, 800);
}

} // namespace
