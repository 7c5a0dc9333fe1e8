// Tab stops of a listing in columns, number by number.
#include "affichage/colonnes.h"

#include <gtest/gtest.h>

#include <vector>

using iridomel::affichage::tabulations_colonnes;

namespace {

TEST(TabulationsColonnes, ChaqueArretSuitSaColonneEtUnEcart) {
    EXPECT_EQ(tabulations_colonnes(std::vector<double>{43.0, 52.5, 18.0, 18.0}, 12.0),
              (std::vector<double>{55.0, 119.5, 149.5, 179.5}));
    EXPECT_EQ(tabulations_colonnes(std::vector<double>{10.0}, 0.0), std::vector<double>{10.0});
    EXPECT_TRUE(tabulations_colonnes({}, 5.0).empty());
}

} // namespace
