// The numbers over the explorer's chart, box by box.
#include "explorateur/etiquettes_charte.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using iridomel::explorateur::BoiteEtiquette;
using iridomel::explorateur::etiquettes_bord_droit;
using iridomel::explorateur::etiquettes_points;
using iridomel::explorateur::etiquettes_verticales;
using iridomel::explorateur::PointEtiquette;
using iridomel::explorateur::se_recouvrent;

// Found by the test framework next to the type, in its namespace.
namespace iridomel::explorateur {
void PrintTo(const BoiteEtiquette& b, std::ostream* os) {
    *os << "(" << b.gauche << ", " << b.haut << ", " << b.largeur << " × " << b.hauteur << ")";
}
} // namespace iridomel::explorateur

namespace {

const BoiteEtiquette cadre{100, 50, 400, 300}; // x 100..500, y 50..350

TEST(SeRecouvrent, LesBordsQuiSeTouchentNeSeRecouvrentPas) {
    const BoiteEtiquette a{0, 0, 10, 10};
    EXPECT_TRUE(se_recouvrent(a, {9, 9, 10, 10}));
    EXPECT_FALSE(se_recouvrent(a, {10, 0, 10, 10}));
    EXPECT_FALSE(se_recouvrent(a, {0, 10, 10, 10}));
    EXPECT_FALSE(se_recouvrent(a, {0, 0, 0, 0}));
}

// A ring of radius 6, numbers 14 × 14: above right where there is room; against the frame's top
// right corner below left; a box above right sends the number above left; of two pins 5 px apart
// the first keeps clear of the second's ring, and the second of both rings and the first number.
TEST(EtiquettesPoints, ChaqueNumeroVaALaPremierePlaceLibre) {
    const std::vector<PointEtiquette> seul{{300, 200}};
    EXPECT_EQ(etiquettes_points(seul, 6, 14, 14, cadre, {}),
              (std::vector<BoiteEtiquette>{{306, 180, 14, 14}}));

    const std::vector<PointEtiquette> coin{{495, 55}};
    EXPECT_EQ(etiquettes_points(coin, 6, 14, 14, cadre, {}),
              (std::vector<BoiteEtiquette>{{475, 61, 14, 14}}));

    const std::vector<BoiteEtiquette> obstacle{{300, 170, 30, 20}};
    EXPECT_EQ(etiquettes_points(seul, 6, 14, 14, cadre, obstacle),
              (std::vector<BoiteEtiquette>{{280, 180, 14, 14}}));

    const std::vector<PointEtiquette> deux{{300, 200}, {305, 196}};
    const std::vector<BoiteEtiquette> b = etiquettes_points(deux, 6, 14, 14, cadre, {});
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0], (BoiteEtiquette{280, 180, 14, 14}));
    EXPECT_FALSE(se_recouvrent(b[0], b[1]));
    for (const PointEtiquette& c : deux) {
        EXPECT_FALSE(se_recouvrent(b[0], {c.x - 6, c.y - 6, 12, 12}));
        EXPECT_FALSE(se_recouvrent(b[1], {c.x - 6, c.y - 6, 12, 12}));
    }
}

// Every place taken: the number goes where it covers least, here the farthest place below right,
// of which the obstacle covers 12 of 14 rows (the first of the two that tie).
TEST(EtiquettesPoints, SansPlaceLibreCelleQuiCouvreLeMoins) {
    const std::vector<PointEtiquette> p{{300, 200}};
    const std::vector<BoiteEtiquette> partout{{200, 100, 200, 160}};
    EXPECT_EQ(etiquettes_points(p, 6, 14, 14, cadre, partout),
              (std::vector<BoiteEtiquette>{{306, 248, 14, 14}}));
}

// Numbers 22 × 16 of vertical lines: right of the line, left of it against the frame's right
// edge; 4 px apart, the second one line lower.
TEST(EtiquettesVerticales, AGaucheContreLeBordEtDecaleesQuandProches) {
    const std::vector<double> x{200, 204, 490};
    EXPECT_EQ(
        etiquettes_verticales(x, cadre, 22, 16, 17, 3),
        (std::vector<BoiteEtiquette>{{203, 52, 22, 16}, {207, 69, 22, 16}, {465, 52, 22, 16}}));
}

// Curves ending on the right edge: the number above the end, kept within the frame near its top;
// ends 5 px apart put the second number a column to the left, far ones stay against the edge.
TEST(EtiquettesBordDroit, ColonnesQuandLesFinsSontProches) {
    const std::vector<double> y{200, 205, 300, 52};
    EXPECT_EQ(etiquettes_bord_droit(y, cadre, 22, 16, 24, 4),
              (std::vector<BoiteEtiquette>{
                  {475, 181, 22, 16}, {451, 186, 22, 16}, {475, 281, 22, 16}, {475, 50, 22, 16}}));
}

} // namespace
