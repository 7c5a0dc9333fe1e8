#include "affichage/geometrie_bandes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A chart table of retardations 0..max in the given step (colours do not matter here).
std::vector<RetardCouleur> retards(int max, int pas) {
    std::vector<RetardCouleur> t;
    for (int nm = 0; nm <= max; nm += pas) {
        t.push_back({nm, 0.0, 0.0, 0.0});
    }
    return t;
}

std::vector<int> nm_des_lignes(const std::vector<RetardCouleur>& t,
                               const std::vector<int>& lignes) {
    std::vector<int> nm;
    for (int i : lignes) {
        nm.push_back(t[static_cast<std::size_t>(i)].nm);
    }
    return nm;
}

TEST(GeometrieSpectre, BandeDe593PixelsPour401Lignes) {
    EXPECT_EQ(largeur_stylo_spectre(593, 400), 2);
    const struct { int ligne, x; } cas[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {399, 591}, {400, 593}};
    for (const auto& c : cas) {
        EXPECT_EQ(x_spectre(c.ligne, 593, 400), c.x) << "ligne " << c.ligne;
    }
}

TEST(GeometrieSpectre, UneSeuleLigneSansDivision) {
    EXPECT_EQ(largeur_stylo_spectre(593, 0), 593);
    EXPECT_EQ(x_spectre(0, 593, 0), 0);
}

TEST(GeometrieMichelLevy, LargeurDuStyloSelonLePas) {
    const struct {
        int high;
        double pas;
        int largeur;
    } cas[] = {{300, 3.18, 4}, {4, 238.5, 239}, {1, 954.0, 954}, {50000, 0.01908, 1}};
    for (const auto& c : cas) {
        EXPECT_DOUBLE_EQ(pas_colonnes_michel_levy(954, c.high), c.pas) << c.high;
        EXPECT_EQ(largeur_stylo_michel_levy(954, c.high), c.largeur) << c.high;
    }
    EXPECT_EQ(largeur_stylo_michel_levy(954, 0), 954);
}

TEST(GeometrieMichelLevy, ColonnesArrondiesAuPairDeLaPremiereALaDerniere) {
    // Two rows: columns at 0 and W.
    EXPECT_EQ(x_michel_levy(0, 954, 1), 0);
    EXPECT_EQ(x_michel_levy(1, 954, 1), 954);
    // Four rows on 954: 238.5 rounds to the even 238, 715.5 to 716.
    const int attendus[] = {0, 238, 477, 716, 954};
    for (int i = 0; i <= 4; ++i) {
        EXPECT_EQ(x_michel_levy(i, 954, 4), attendus[i]) << i;
    }
    EXPECT_EQ(x_michel_levy(300, 954, 300), 954);
    EXPECT_EQ(x_michel_levy(0, 954, 0), 0);
}

TEST(GeometrieMichelLevy, TraitsDOrdreTous551nm) {
    const struct {
        int max, pas;
        std::vector<int> nm;
    } cas[] = {
        {3000, 10, {560, 1110, 1660, 2210, 2760}},
        {3000, 9, {558, 1107, 1656, 2205, 2763}},
        {5000, 1000, {1000, 2000, 3000, 4000, 5000}},
    };
    for (const auto& c : cas) {
        const auto t = retards(c.max, c.pas);
        EXPECT_EQ(nm_des_lignes(t, lignes_traits_ordre(t)), c.nm) << "pas " << c.pas;
    }
    // With a step of 1000 nm every row after the first carries a tick.
    EXPECT_EQ(lignes_traits_ordre(retards(5000, 1000)), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(GeometrieMichelLevy, Exactement551nmNeMarquePas) {
    const std::vector<RetardCouleur> pile = {{0, 0, 0, 0}, {551, 0, 0, 0}};
    EXPECT_TRUE(lignes_traits_ordre(pile).empty());
    const std::vector<RetardCouleur> au_dela = {{0, 0, 0, 0}, {551, 0, 0, 0}, {552, 0, 0, 0}};
    EXPECT_EQ(lignes_traits_ordre(au_dela), std::vector<int>{2});
    EXPECT_TRUE(lignes_traits_ordre({}).empty());
}

TEST(GeometriePlage, CadresBlancEtMarine) {
    // 954 x 97 strip, 301 rows, run of rows 10..12.
    const CadresPlage c = cadres_plage(954, 97, 301, 10, 12);
    EXPECT_EQ(c.blanc, (CadrePlage{32, 49, 41, 95}));
    EXPECT_EQ(c.marine, (CadrePlage{33, 50, 40, 94}));
}

TEST(GeometriePlage, BordsDeLaBandeEtLigneSeule) {
    const struct {
        int premier, dernier, x1, x2;
    } cas[] = {
        {0, 3, 0, 13},        // 954 * 4 / 301 = 12.68
        {297, 300, 941, 954}, // 954 * 297 / 301 = 941.32
        {0, 300, 0, 954},
        {100, 100, 317, 320}, // 316.94 and 320.11
    };
    for (const auto& c : cas) {
        const CadresPlage r = cadres_plage(954, 97, 301, c.premier, c.dernier);
        EXPECT_EQ(r.blanc.x1, c.x1) << c.premier;
        EXPECT_EQ(r.blanc.x2, c.x2) << c.dernier;
        EXPECT_EQ(r.marine.x1, c.x1 + 1) << c.premier;
        EXPECT_EQ(r.marine.x2, c.x2 - 1) << c.dernier;
    }
    EXPECT_EQ(cadres_plage(954, 97, 0, 0, 0), CadresPlage{});
}

} // namespace
