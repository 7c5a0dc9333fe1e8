// The figure's number texts.
#include "charte/textes_nombres.h"

#include <gtest/gtest.h>

using iridomel::charte::texte_court;

using iridomel::calcul::decimal_francais;

namespace {

TEST(TextesNombres, VirguleDecimale) {
    EXPECT_EQ(decimal_francais(0.009, 3), "0,009");
    EXPECT_EQ(decimal_francais(0.2, 3), "0,200");
    EXPECT_EQ(decimal_francais(2000, 0), "2000");
    EXPECT_EQ(decimal_francais(-0.0001, 2), "0,00");
    EXPECT_EQ(texte_court(30), "30");
    EXPECT_EQ(texte_court(12.5), "12,5");
    EXPECT_EQ(texte_court(0.125), "0,125");
}

} // namespace
