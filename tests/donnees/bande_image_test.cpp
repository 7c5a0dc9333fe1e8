#include "bande_image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Tab_RetardCouleur retards(int retard_max, int pas) {
    Tab_RetardCouleur t;
    for (int r = 0; r <= retard_max; r += pas) {
        t.push_back({r, 0.0, 0.0, 0.0});
    }
    return t;
}

std::vector<int> x_des_traits(const std::vector<RectangleColore>& rectangles) {
    std::vector<int> x;
    for (const RectangleColore& r : rectangles) {
        if (r.hauteur == hauteur_trait_ordre) {
            EXPECT_EQ(r.couleur, jaune_traits_ordre);
            EXPECT_EQ(r.largeur, 2);
            x.push_back(r.x + 1);
        }
    }
    return x;
}

TEST(BandeImage, LargeurDesColonnes) {
    struct Cas {
        int W, high, largeur;
    };
    const Cas cas[] = {
        {954, 300, 4},  {954, 4, 239}, {954, 1, 954}, {954, 333, 3},
        {954, 2000, 1}, {954, 0, 954}, {3, 2, 2}, // 1.5 + 0.5 = 2 exactly
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(largeur_colonne(c.W, c.high), c.largeur) << c.W << " / " << c.high;
    }
}

TEST(BandeImage, PositionDesColonnesArrondieAuPair) {
    struct Cas {
        int i, W, high, x;
    };
    const Cas cas[] = {
        {0, 954, 333, 0}, {1, 954, 333, 3}, {333, 954, 333, 954}, {1, 5, 2, 2}, // 2.5 -> 2
        {1, 6, 4, 2},     {3, 6, 4, 4},     {5, 7, 2, 18},                      // 17.5 -> 18
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(x_colonne(c.i, c.W, c.high), c.x) << c.i << " " << c.W << " " << c.high;
    }
}

TEST(BandeImage, CouleurArrondieAuPairEnOctetsRougeVertBleu) {
    EXPECT_EQ(couleur_ligne({0, 127.5, 0.0, 0.0}), 0x000080u);
    EXPECT_EQ(couleur_ligne({0, 254.5, 12.4, 200.6}), 0xC90CFEu);
    EXPECT_EQ(couleur_ligne({0, 256.0, -1.0, 0.0}), 0x00FF00u); // low 8 bits of 256 and -1
}

TEST(BandeImage, TraitsDOrdreTous551nm) {
    struct Cas {
        int pas;
        std::vector<int> retards_traits;
    };
    const Cas cas[] = {
        {9, {558, 1107, 1656, 2205, 2763}},
        {10, {560, 1110, 1660, 2210, 2760}},
        {1000, {1000, 2000}}, // 3000 > 1653 as well, but 3000 is beyond retard_max 2997
    };
    for (const Cas& c : cas) {
        const Tab_RetardCouleur t = retards(2997, c.pas);
        const int high = static_cast<int>(t.size()) - 1;
        std::vector<int> attendus;
        for (const int r : c.retards_traits) {
            attendus.push_back(x_colonne(r / c.pas, 954, high));
        }
        EXPECT_EQ(x_des_traits(rectangles_bande(t, 954, 97)), attendus) << "pas " << c.pas;
    }
}

TEST(BandeImage, UnRetardEgalAuSeuilNePorteAucunTrait) {
    const Tab_RetardCouleur t{{0, 0, 0, 0}, {551, 0, 0, 0}, {552, 0, 0, 0}};
    EXPECT_EQ(x_des_traits(rectangles_bande(t, 954, 97)), std::vector<int>{954});
}

TEST(BandeImage, ColonnesPleineHauteurDansLOrdreDesLignes) {
    Tab_RetardCouleur t = retards(2997, 9);
    t[5].R = 255.0;
    const auto rectangles = rectangles_bande(t, 954, 97);
    ASSERT_EQ(rectangles.size(), t.size() + 5);
    EXPECT_EQ(rectangles[0].x, -1); // pen width 3 centred on x = 0
    EXPECT_EQ(rectangles[0].largeur, 3);
    EXPECT_EQ(rectangles[0].hauteur, 97);
    EXPECT_EQ(rectangles[5].x, x_colonne(5, 954, 333) - 1);
    EXPECT_EQ(rectangles[5].couleur, 0x0000FFu);
    EXPECT_EQ(rectangles.back().x, 953);
}

TEST(BandeImage, TableVideOuUneSeuleLigne) {
    EXPECT_TRUE(rectangles_bande({}, 954, 97).empty());
    const Tab_RetardCouleur une{{0, 10.0, 20.0, 30.0}};
    const auto r = rectangles_bande(une, 954, 97);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].x, 0);
    EXPECT_EQ(r[0].largeur, 954);
    EXPECT_EQ(r[0].hauteur, 97);
    EXPECT_EQ(r[0].couleur, 0x1E140Au);
}

} // namespace
