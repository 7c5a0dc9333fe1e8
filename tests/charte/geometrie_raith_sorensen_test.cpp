// The Raith–Sørensen figure's layout by number: its mappings, the retardation of each pixel,
// the curves of equal retardation, the minerals' lines and names, and texts that never overlap.
#include "charte/geometrie_raith_sorensen.h"
#include "tests/charte/mesure_fixe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

using iridomel::charte::birefringence_du_x;
using iridomel::charte::boite_dans;
using iridomel::charte::boite_de;
using iridomel::charte::BoiteTexte;
using iridomel::charte::CadreTrace;
using iridomel::charte::epaisseur_du_y;
using iridomel::charte::geometrie_raith_sorensen;
using iridomel::charte::GeometrieRaithSorensen;
using iridomel::charte::NomMineral;
using iridomel::charte::OptionsCharte;
using iridomel::charte::retard_max_figure;
using iridomel::charte::retards_des_pixels;
using iridomel::charte::RoleTrait;
using iridomel::charte::se_chevauchent;
using iridomel::charte::TexteCharte;
using iridomel::charte::TraitCharte;
using iridomel::charte::TypeCharte;
using iridomel::charte::x_de_la_birefringence;
using iridomel::charte::y_de_l_epaisseur;

using iridomel::colorimetrie::OrdresTeintes;

using iridomel::calcul::Mineral;

namespace {

OptionsCharte options_rs() {
    OptionsCharte o = options_completes();
    o.type = TypeCharte::raith_sorensen;
    o.titre = "Charte de Raith–Sørensen";
    return o;
}

TEST(RaithSorensen, ReperesEtLeursInverses) {
    const OptionsCharte o = options_rs();
    const CadreTrace k{100, 50, 2000, 1000};
    EXPECT_DOUBLE_EQ(x_de_la_birefringence(k, o, 0), 100);
    EXPECT_DOUBLE_EQ(x_de_la_birefringence(k, o, 0.05), 2100);
    EXPECT_DOUBLE_EQ(x_de_la_birefringence(k, o, 0.009), 460);
    EXPECT_DOUBLE_EQ(birefringence_du_x(k, o, 460), 0.009);
    EXPECT_DOUBLE_EQ(y_de_l_epaisseur(k, o, 30), 450);
    EXPECT_DOUBLE_EQ(retard_max_figure(o), 2500);
}

TEST(RaithSorensen, RetardDeChaquePixel) {
    OptionsCharte o = options_rs();
    o.birefringence_max = 0.04;
    o.epaisseur_max_um = 40;
    // 400 × 200 pixels: a pixel is 1e-4 of birefringence wide and 0.2 µm high.
    const CadreTrace k{10, 20, 400, 200};
    const std::vector<std::int32_t> r = retards_des_pixels(k, o);
    ASSERT_EQ(r.size(), 400u * 200u);
    const auto pixel = [&](std::size_t colonne, std::size_t ligne) {
        return r[ligne * 400 + colonne];
    };
    // Centre of column i: Δn = (i + 0.5) 1e-4; of row j from the top: d = 40 − (j + 0.5) 0.2.
    EXPECT_EQ(pixel(0, 199), 0);     // 1000 × 0.1 × 0.00005 = 0.005 nm
    EXPECT_EQ(pixel(0, 0), 2);       // 1000 × 39.9 × 0.00005 = 1.995
    EXPECT_EQ(pixel(399, 0), 1594);  // 1000 × 39.9 × 0.03995 = 1594.0
    EXPECT_EQ(pixel(89, 49), 269);   // quartz's 0.009 near 30 µm: 1000 × 30.1 × 0.00895 = 269.4
    EXPECT_EQ(pixel(199, 99), 401);  // 1000 × 20.1 × 0.01995 = 401.0
    EXPECT_EQ(pixel(299, 149), 302); // 1000 × 10.1 × 0.02995 = 302.495, rounded to the nearest
}

TEST(RaithSorensen, CourbesDEgalRetardDuHautAuBordDroit) {
    OptionsCharte o = options_rs();
    o.mineraux.clear();
    o.ordres = OrdresTeintes({551, 1106, 1666, 2226});
    const GeometrieRaithSorensen g = geometrie_raith_sorensen(o, 3508, 2480, mesure_fixe);
    const CadreTrace& k = g.figure.cadre;
    ASSERT_GT(k.largeur, 0);
    EXPECT_EQ(g.figure.lignes_ordre, (std::vector<double>{551, 1106, 1666, 2226}));
    // Every point of the curves lies on 1000 d Δn = Γ, from the top edge to the right one.
    std::vector<const TraitCharte*> segments;
    for (const TraitCharte& t : g.figure.traits) {
        if (t.role == RoleTrait::ordre) {
            segments.push_back(&t);
        }
    }
    ASSERT_EQ(segments.size(), 4u * 2 * 96); // a light and a dark stroke of 96 segments each
    for (std::size_t c = 0; c < 4; ++c) {
        const double gamma = g.figure.lignes_ordre[c];
        const TraitCharte& premier = *segments[c * 192 + 96];
        const TraitCharte& dernier = *segments[c * 192 + 191];
        EXPECT_NEAR(premier.y1, k.haut, 1e-9) << gamma;
        EXPECT_NEAR(dernier.x2, k.gauche + k.largeur, 1e-9) << gamma;
        for (std::size_t s = 0; s < 96; ++s) {
            const TraitCharte& t = *segments[c * 192 + 96 + s];
            const double dn = birefringence_du_x(k, o, t.x2);
            const double d = epaisseur_du_y(k, o, t.y2);
            EXPECT_NEAR(1000 * d * dn, gamma, 1e-6 * gamma) << gamma << " segment " << s;
        }
    }
    // Their labels at the right edge, where they meet it.
    const auto etiquette = std::find_if(g.figure.textes.begin(), g.figure.textes.end(),
                                        [](const TexteCharte& t) { return t.texte == "551 nm"; });
    ASSERT_NE(etiquette, g.figure.textes.end());
    EXPECT_NEAR(etiquette->y, y_de_l_epaisseur(k, o, 551 / (1000 * 0.05)), 1e-9);
    EXPECT_GT(etiquette->x, k.gauche + k.largeur);
}

TEST(RaithSorensen, MinerauxEnVerticalesEtEpaisseur) {
    OptionsCharte o = options_rs();
    const GeometrieRaithSorensen g = geometrie_raith_sorensen(o, 3508, 2480, mesure_fixe);
    const CadreTrace& k = g.figure.cadre;
    // Past 0.05: titanite, calcite, dolomite, aragonite, rutile, biotite, olivine, zircon.
    std::vector<std::string> hors = g.hors_champ;
    std::sort(hors.begin(), hors.end());
    EXPECT_EQ(hors, (std::vector<std::string>{"aragonite", "biotite", "calcite", "dolomite",
                                              "olivine", "rutile", "titanite", "zircon"}));
    ASSERT_EQ(g.figure.noms.size(), o.mineraux.size() - hors.size());
    for (const NomMineral& n : g.figure.noms) {
        const TraitCharte& t = g.figure.traits[n.trait];
        EXPECT_EQ(t.role, RoleTrait::mineral);
        EXPECT_DOUBLE_EQ(t.x1, x_de_la_birefringence(k, o, n.birefringence)) << n.nom;
        EXPECT_DOUBLE_EQ(t.x2, t.x1) << n.nom;
        EXPECT_DOUBLE_EQ(t.y1, k.haut + k.hauteur) << n.nom;
        EXPECT_DOUBLE_EQ(t.y2, k.haut) << n.nom;
        const TexteCharte& tx = g.figure.textes[n.texte];
        EXPECT_EQ(tx.texte, n.nom);
        if (!n.en_marge) {
            // Beside its line, reading upward.
            EXPECT_EQ(tx.angle, -90) << n.nom;
            EXPECT_NEAR(std::abs(tx.x - t.x1), tx.hauteur / 2 + std::max(1.0, 0.07 * 2480 / 55),
                        1e-9)
                << n.nom;
        }
    }
    const auto trente =
        std::find_if(g.figure.traits.begin(), g.figure.traits.end(),
                     [](const TraitCharte& t) { return t.role == RoleTrait::epaisseur; });
    ASSERT_NE(trente, g.figure.traits.end());
    EXPECT_DOUBLE_EQ(trente->y1, y_de_l_epaisseur(k, o, 30));
    EXPECT_DOUBLE_EQ(trente->x1, k.gauche);
    EXPECT_DOUBLE_EQ(trente->x2, k.gauche + k.largeur);
    EXPECT_EQ(g.graduations_birefringence.front(), 0);
    EXPECT_NEAR(g.graduations_birefringence.back(), 0.05, 1e-12);
}

struct CasFigureRs {
    const char* nom;
    double largeur, hauteur, birefringence_max, epaisseur_max_um;
};

void PrintTo(const CasFigureRs& c, std::ostream* os) {
    *os << c.nom;
}

class FigureRsLisible : public testing::TestWithParam<CasFigureRs> {};

// Every text inside the figure, none overlapping another, every mineral drawn named once.
TEST_P(FigureRsLisible, AucunTexteNeSeChevauche) {
    const CasFigureRs& c = GetParam();
    OptionsCharte o = options_rs();
    o.birefringence_max = c.birefringence_max;
    o.epaisseur_max_um = c.epaisseur_max_um;
    o.ordres = OrdresTeintes({551, 1106, 1666, 2226, 2773});
    const GeometrieRaithSorensen g = geometrie_raith_sorensen(o, c.largeur, c.hauteur, mesure_fixe);
    ASSERT_GT(g.figure.cadre.largeur, 0);
    const std::vector<TexteCharte>& textes = g.figure.textes;
    for (std::size_t i = 0; i < textes.size(); ++i) {
        const BoiteTexte a = boite_de(textes[i]);
        EXPECT_TRUE(boite_dans(a, -1e-9, -1e-9, c.largeur + 1e-9, c.hauteur + 1e-9))
            << textes[i].texte;
        for (std::size_t j = i + 1; j < textes.size(); ++j) {
            EXPECT_FALSE(se_chevauchent(a, boite_de(textes[j])))
                << textes[i].texte << " / " << textes[j].texte;
        }
    }
    std::size_t noms = 0;
    for (const Mineral& m : o.mineraux) {
        noms += m.birefringence_max <= c.birefringence_max ? 1 : 0;
    }
    EXPECT_EQ(g.figure.noms.size(), noms);
}

INSTANTIATE_TEST_SUITE_P(Tailles, FigureRsLisible,
                         testing::Values(CasFigureRs{"A4_300dpi", 3508, 2480, 0.05, 50},
                                         CasFigureRs{"ecran", 1200, 800, 0.05, 50},
                                         CasFigureRs{"large_plage", 1600, 1100, 0.3, 60},
                                         CasFigureRs{"petite", 600, 400, 0.02, 30}),
                         [](const testing::TestParamInfo<CasFigureRs>& i) {
                             return std::string(i.param.nom);
                         });

TEST(RaithSorensen, PlagesInvalidesOuFigureTropPetite) {
    OptionsCharte o = options_rs();
    for (const double b : {0.0, -0.01, std::nan("")}) {
        o.birefringence_max = b;
        const GeometrieRaithSorensen g = geometrie_raith_sorensen(o, 1000, 800, mesure_fixe);
        EXPECT_EQ(g.figure.cadre.largeur, 0) << b;
        EXPECT_TRUE(g.figure.traits.empty()) << b;
        EXPECT_TRUE(retards_des_pixels({0, 0, 10, 10}, o).empty()) << b;
    }
    o.birefringence_max = 0.05;
    const GeometrieRaithSorensen petite = geometrie_raith_sorensen(o, 60, 40, mesure_fixe);
    EXPECT_EQ(petite.figure.cadre.largeur, 0);
    EXPECT_TRUE(petite.figure.textes.empty());
}

} // namespace
