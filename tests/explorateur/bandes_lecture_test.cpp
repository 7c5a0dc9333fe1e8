#include "explorateur/bandes_lecture.h"

#include <gtest/gtest.h>

#include <vector>

using iridomel::explorateur::couleurs_compensees;
using iridomel::explorateur::hauts_etiquettes;
using iridomel::explorateur::lignes_etiquettes;
using iridomel::explorateur::PositionCompensateur;

using iridomel::colorimetrie::Srgb8;

namespace {

// Colour g carries g in its red channel (and g / 256 in green), so that each column names the
// retardation it shows.
std::vector<Srgb8> rampe(int n) {
    std::vector<Srgb8> c;
    for (int g = 0; g < n; ++g) {
        c.push_back({static_cast<std::uint8_t>(g % 256), static_cast<std::uint8_t>(g / 256), 0});
    }
    return c;
}

int retard_code(Srgb8 c) {
    return c.r + 256 * c.g;
}

TEST(BandesLecture, LameDecaleLesCouleurs) {
    const std::vector<Srgb8> c = rampe(2531);
    const auto plus = couleurs_compensees(c, 2000, 530, PositionCompensateur::addition);
    ASSERT_EQ(plus.size(), 2001u);
    EXPECT_EQ(retard_code(plus[0]), 530);
    EXPECT_EQ(retard_code(plus[270]), 800);
    EXPECT_EQ(retard_code(plus[2000]), 2530);
    const auto moins = couleurs_compensees(c, 2000, 530, PositionCompensateur::soustraction);
    EXPECT_EQ(retard_code(moins[270]), 260);
    EXPECT_EQ(retard_code(moins[530]), 0);
    EXPECT_EQ(retard_code(moins[800]), 270);
    // A table too short for the plate gives its last colour rather than reading past it.
    const auto court = couleurs_compensees(rampe(2001), 2000, 530, PositionCompensateur::addition);
    EXPECT_EQ(retard_code(court[1800]), 2000);
    EXPECT_TRUE(couleurs_compensees({}, 2000, 530, PositionCompensateur::addition).empty());
}

} // namespace

namespace {

// Marks 10 px apart with 16 px labels ("c5", "c3") overprinted: the second goes on the other
// line, the third back on the first once clear; with no line clear, the one freed first.
TEST(LignesEtiquettes, LesEtiquettesProchesSeDecalent) {
    const std::vector<double> x{100, 110, 140, 300};
    const std::vector<double> l{16, 16, 16, 16};
    EXPECT_EQ(lignes_etiquettes(x, l, 2, 3), (std::vector<int>{0, 1, 0, 0}));
    const std::vector<double> serres{100, 104, 108};
    const std::vector<double> l3{16, 16, 16};
    EXPECT_EQ(lignes_etiquettes(serres, l3, 2, 3), (std::vector<int>{0, 1, 0}));
    // Given out of order, each keeps its own line.
    const std::vector<double> desordre{110, 100};
    const std::vector<double> l2{16, 16};
    EXPECT_EQ(lignes_etiquettes(desordre, l2, 2, 3), (std::vector<int>{1, 0}));
    EXPECT_TRUE(lignes_etiquettes({}, {}, 2, 3).empty());
}

// Candidates 5 and 3 a few pixels apart: the second label goes one line down, clear of the
// first; a far label stays on the top line.
TEST(HautsEtiquettes, LesNumerosProchesNeSeChevauchentPas) {
    const std::vector<double> x{200, 206, 400};
    EXPECT_EQ(hauts_etiquettes(x, 22, 10, 17, 3), (std::vector<double>{10, 27, 10}));
    EXPECT_TRUE(hauts_etiquettes({}, 22, 10, 17, 3).empty());
}

} // namespace
