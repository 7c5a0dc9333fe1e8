#include "calcul/arc_en_ciel.h"
#include "calcul/filtre_bande.h"
#include "calcul/michel_levy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Tab_Spectre blanc_calcule() {
    Tab_Spectre s(401);
    calcule_arc_en_ciel(s);
    return s;
}

Tab_RetardCouleur table(std::int32_t max, std::int32_t pas, const Tab_Spectre& spectre,
                        ModeLumiere mode) {
    Tab_RetardCouleur t(static_cast<std::size_t>(taille_michel_levy(max, pas).lignes));
    calcule_michel_levy(max, pas, spectre, t, mode);
    return t;
}

struct LigneAttendue {
    int retard;
    double R, G, B;
};

TEST(MichelLevy, LignesTemoinsLumiereBlanche) {
    const auto t = table(3000, 10, blanc_calcule(), ModeLumiere::blanche);
    ASSERT_EQ(t.size(), 301u);
    const LigneAttendue attendues[] = {
        {0, 0.0, 0.0, 0.0},         {100, 61.1, 78.4, 106.2},  {200, 178.7, 215.0, 245.8},
        {300, 236.5, 240.7, 186.9}, {400, 196.7, 129.9, 34.5}, {460, 147.0, 55.3, 12.6},
        {550, 78.0, 19.9, 111.5},   {600, 54.6, 50.0, 185.2},  {800, 106.0, 218.3, 107.1},
        {1100, 155.6, 64.9, 196.2}, {3000, 119.4, 118.5, 126.8},
    };
    for (const auto& a : attendues) {
        const auto& l = t[static_cast<std::size_t>(a.retard / 10)];
        EXPECT_EQ(l.nm, a.retard);
        EXPECT_NEAR(l.R, a.R, 0.05) << a.retard;
        EXPECT_NEAR(l.G, a.G, 0.05) << a.retard;
        EXPECT_NEAR(l.B, a.B, 0.05) << a.retard;
    }
}

TEST(MichelLevy, LignesTemoinsBandeMonochromatique) {
    const auto blanc = blanc_calcule();
    Tab_Spectre incident = blanc;
    filtre_bande(blanc, incident, 550, 10);
    const auto t = table(3000, 10, incident, ModeLumiere::monochromatique);
    EXPECT_NEAR(t[28].R, 147.5, 0.05);
    EXPECT_NEAR(t[28].G, 255.0, 0.05);
    EXPECT_NEAR(t[55].R, 0.0, 0.05);
    EXPECT_NEAR(t[55].G, 0.1, 0.05);
    EXPECT_NEAR(t[83].R, 147.5, 0.05);
    EXPECT_NEAR(t[83].G, 254.9, 0.05);
    for (const auto& l : t) {
        EXPECT_EQ(l.B, 0.0);
    }
}

} // namespace
