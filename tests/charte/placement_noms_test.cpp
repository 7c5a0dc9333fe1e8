// The placement both figure types share: a name slid along its line, names set apart in the
// margin column with their leaders.
#include "charte/placement_noms.h"

#include <gtest/gtest.h>

#include <vector>

using iridomel::charte::BoiteTexte;
using iridomel::charte::colonne_de_noms;
using iridomel::charte::NomEnMarge;
using iridomel::charte::place_le_long;
using iridomel::charte::RoleTrait;
using iridomel::charte::TexteCharte;
using iridomel::charte::TraitCharte;

namespace {

// Along an upright line from (100, 500) up to (100, 100), a box 20 × 10 tried from 5 px below
// the top's half-width: left of the line first, then right, stepping down by a third of its
// height; the first accepted place is returned, none when nothing is accepted.
TEST(PlaceLeLong, DuBoutVersLOrigineAGauchePuisADroite) {
    std::vector<BoiteTexte> essais;
    const auto premier_refuse = [&](const BoiteTexte& b) {
        essais.push_back(b);
        return essais.size() == 4;
    };
    const std::optional<BoiteTexte> b =
        place_le_long(100, 500, 100, 100, 10, 5, 7, 5, -90, premier_refuse);
    ASSERT_TRUE(b);
    ASSERT_EQ(essais.size(), 4u);
    const double attendus[][2] = {
        {93, 115}, {107, 115}, {93, 115 + 10.0 / 3}, {107, 115 + 10.0 / 3}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(essais[i].x, attendus[i][0]) << i;
        EXPECT_DOUBLE_EQ(essais[i].y, attendus[i][1]) << i;
        EXPECT_EQ(essais[i].angle, -90);
    }
    EXPECT_DOUBLE_EQ(b->y, 115 + 10.0 / 3);

    // Nothing accepted: every place down to half the box from the origin was tried.
    essais.clear();
    EXPECT_FALSE(place_le_long(100, 500, 100, 100, 10, 5, 7, 5, -90, [&](const BoiteTexte& e) {
        essais.push_back(e);
        return false;
    }));
    ASSERT_FALSE(essais.empty());
    EXPECT_LE(essais.back().y, 490);
    EXPECT_GT(essais.back().y + 10.0 / 3, 490);
}

// Three names 10 px high whose lines leave at y 100, 104 and 300: in the order of their exits,
// pushed apart by 0.15 em (em 20: 3 px) and each led from its exit; a column running past the
// bottom is raised by what runs over.
TEST(ColonneDeNoms, DansLOrdreDesSortiesEcarteesPuisRemontees) {
    const auto textes_de = [] {
        std::vector<TexteCharte> t(3);
        for (TexteCharte& tx : t) {
            tx.largeur = 40;
            tx.hauteur = 10;
        }
        t[2].largeur = 60;
        return t;
    };
    std::vector<TexteCharte> textes = textes_de();
    std::vector<TraitCharte> traits;
    const std::vector<NomEnMarge> noms{{2, 500, 300}, {0, 500, 100}, {1, 480, 104}};
    EXPECT_DOUBLE_EQ(colonne_de_noms(textes, traits, noms, 600, 50, 1000, 4, 20, 1.5), 64);
    EXPECT_DOUBLE_EQ(textes[0].y, 100);
    EXPECT_DOUBLE_EQ(textes[1].y, 113); // 100 + 5 + 3 + 5
    EXPECT_DOUBLE_EQ(textes[2].y, 300);
    EXPECT_DOUBLE_EQ(textes[0].x, 624); // 600 + 4 + 20
    ASSERT_EQ(traits.size(), 3u);
    EXPECT_EQ(traits[1].x1, 480);
    EXPECT_EQ(traits[1].y1, 104);
    EXPECT_EQ(traits[1].x2, 602);
    EXPECT_EQ(traits[1].y2, 113);
    EXPECT_EQ(traits[1].role, RoleTrait::renvoi);

    // The bottom at 250: the last name would end at 305 + 3, so all go up by 58.
    textes = textes_de();
    traits.clear();
    colonne_de_noms(textes, traits, noms, 600, 50, 250, 4, 20, 1.5);
    EXPECT_DOUBLE_EQ(textes[0].y, 42);
    EXPECT_DOUBLE_EQ(textes[2].y, 242);
}

} // namespace
