// The tints' names on both figures, checked by number with the fixed text measure: each at its
// retardation, on its mark, inside the plot, none overlapping any other text.
#include "charte/geometrie_raith_sorensen.h"
#include "tests/charte/mesure_fixe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using iridomel::charte::boite_dans;
using iridomel::charte::boite_de;
using iridomel::charte::CadreTrace;
using iridomel::charte::geometrie_charte;
using iridomel::charte::geometrie_raith_sorensen;
using iridomel::charte::GeometrieCharte;
using iridomel::charte::GeometrieRaithSorensen;
using iridomel::charte::MesureTexte;
using iridomel::charte::NomTeinte;
using iridomel::charte::OptionsCharte;
using iridomel::charte::RoleTexte;
using iridomel::charte::RoleTrait;
using iridomel::charte::se_chevauchent;
using iridomel::charte::TexteCharte;
using iridomel::charte::TraitCharte;
using iridomel::charte::TypeCharte;
using iridomel::charte::x_de_la_birefringence;
using iridomel::charte::x_du_retard;

using iridomel::calcul::lit_teintes;
using iridomel::calcul::ResultatTeintes;
using iridomel::calcul::TeinteNommee;

namespace {

const MesureTexte mesure = mesure_fixe;

// The project's table of Newton's colours (donnees/teintes-newton.tsv).
std::vector<TeinteNommee> table() {
    const ResultatTeintes r = lit_teintes(std::string(IRIDOMEL_DONNEES) + "/teintes-newton.tsv");
    EXPECT_TRUE(r.ok()) << r.erreur();
    return r.valeur();
}

TeinteNommee teinte(std::string nom, double retard) {
    TeinteNommee t;
    t.nom = std::move(nom);
    t.retard = retard;
    return t;
}

// No two texts of the figure overlap; the names of the tints lie inside the frame.
void verifie_place(const GeometrieCharte& g) {
    for (std::size_t i = 0; i < g.textes.size(); ++i) {
        for (std::size_t j = i + 1; j < g.textes.size(); ++j) {
            EXPECT_FALSE(se_chevauchent(boite_de(g.textes[i]), boite_de(g.textes[j])))
                << "'" << g.textes[i].texte << "' et '" << g.textes[j].texte << "'";
        }
    }
    const CadreTrace& k = g.cadre;
    for (const NomTeinte& n : g.teintes) {
        EXPECT_TRUE(boite_dans(boite_de(g.textes[n.texte]), k.gauche, k.haut, k.gauche + k.largeur,
                               k.haut + k.hauteur))
            << g.textes[n.texte].texte;
    }
}

std::vector<std::string> noms(const GeometrieCharte& g) {
    std::vector<std::string> r;
    for (const NomTeinte& n : g.teintes) {
        r.push_back(g.textes[n.texte].texte);
    }
    return r;
}

TEST(NomsTeintes, MichelLevyChaqueNomASonRetard) {
    OptionsCharte o = options_completes();
    o.teintes = table();
    for (const auto& [largeur, hauteur] :
         {std::pair{3508.0, 2480.0}, std::pair{1754.0, 1240.0}, std::pair{1200.0, 850.0}}) {
        const GeometrieCharte g = geometrie_charte(o, largeur, hauteur, mesure);
        SCOPED_TRACE(std::to_string(largeur));
        // All 23 tints (the last, bluish red of the third order, at 1625.6 nm) within 2000 nm.
        ASSERT_EQ(g.teintes.size(), o.teintes.size());
        const CadreTrace& k = g.cadre;
        const double bas = k.haut + k.hauteur;
        for (std::size_t i = 0; i < g.teintes.size(); ++i) {
            const NomTeinte& n = g.teintes[i];
            EXPECT_EQ(n.teinte, i);
            const TexteCharte& t = g.textes[n.texte];
            const TraitCharte& m = g.traits[n.trait];
            const double x = x_du_retard(k, o, o.teintes[i].retard);
            EXPECT_EQ(t.texte, o.teintes[i].nom);
            EXPECT_EQ(t.role, RoleTexte::teinte);
            EXPECT_EQ(t.angle, -90);                       // read upward
            EXPECT_NEAR(t.x, x, t.hauteur / 2) << t.texte; // on its mark, in by half a line at most
            EXPECT_EQ(m.role, RoleTrait::teinte);
            EXPECT_DOUBLE_EQ(m.x1, x);
            EXPECT_DOUBLE_EQ(m.x2, x);
            EXPECT_DOUBLE_EQ(m.y1, bas); // from the bottom edge
            EXPECT_LT(m.y2, bas);
            EXPECT_LT(t.y + t.largeur / 2, m.y2) << t.texte; // the name above its mark
        }
        verifie_place(g);
    }
}

TEST(NomsTeintes, SeulementCeuxQueLaFigureMontre) {
    OptionsCharte o;
    o.retard_max = 1000;
    o.teintes = table();
    const GeometrieCharte g = geometrie_charte(o, 2000, 1400, mesure);
    // Up to the scarlet of the second order, 999.07 nm, its name moved in from the right edge;
    // the third order's purple (1066.8) is out.
    const std::vector<std::string> attendus{"noir profond", "noir",   "début du noir", "bleu",
                                            "blanc",        "jaune",  "orangé",        "rouge",
                                            "violet",       "indigo", "bleu",          "vert",
                                            "jaune",        "orangé", "rouge vif",     "écarlate"};
    EXPECT_EQ(noms(g), attendus);
    const TexteCharte& ecarlate = g.textes[g.teintes.back().texte];
    EXPECT_DOUBLE_EQ(g.traits[g.teintes.back().trait].x1,
                     x_du_retard(g.cadre, o, o.teintes[15].retard));
    EXPECT_DOUBLE_EQ(ecarlate.x, g.cadre.gauche + g.cadre.largeur - 1 - ecarlate.hauteur / 2);
    verifie_place(g);
    o.teintes.clear();
    EXPECT_TRUE(geometrie_charte(o, 2000, 1400, mesure).teintes.empty());
}

// Two tints closer than a line's height: the second rises above the first, on its own mark;
// a name longer than 40 % of the plot's height is left out rather than cut or overlapping.
TEST(NomsTeintes, NomsProchesEmpilesEtNomTropLongOmis) {
    OptionsCharte o;
    o.mineraux.clear();
    o.teintes = {teinte("rouge", 500), teinte("violet", 502), teinte(std::string(200, 'x'), 1500)};
    const GeometrieCharte g = geometrie_charte(o, 1200, 850, mesure);
    ASSERT_EQ(noms(g), (std::vector<std::string>{"rouge", "violet"}));
    const TexteCharte& rouge = g.textes[g.teintes[0].texte];
    const TexteCharte& violet = g.textes[g.teintes[1].texte];
    EXPECT_DOUBLE_EQ(violet.x, x_du_retard(g.cadre, o, 502));
    EXPECT_LT(violet.y + violet.largeur / 2, rouge.y - rouge.largeur / 2);
    verifie_place(g);
}

TEST(NomsTeintes, RaithSorensenLeLongDuHaut) {
    OptionsCharte o = options_completes();
    o.type = TypeCharte::raith_sorensen;
    o.teintes = table();
    o.birefringence_max = 0.03; // 1500 nm at the top right corner: all but the bluish red
    const GeometrieRaithSorensen r = geometrie_raith_sorensen(o, 3508, 2480, mesure);
    const GeometrieCharte& g = r.figure;
    ASSERT_EQ(g.teintes.size(), 22u);
    EXPECT_EQ(g.textes[g.teintes.back().texte].texte, "rouge"); // 1473.2 nm, third order
    const CadreTrace& k = g.cadre;
    for (const NomTeinte& n : g.teintes) {
        const TexteCharte& t = g.textes[n.texte];
        const TraitCharte& m = g.traits[n.trait];
        const double x = x_de_la_birefringence(k, o, o.teintes[n.teinte].retard / (1000 * 50));
        EXPECT_NEAR(t.x, x, t.hauteur / 2) << t.texte;
        EXPECT_DOUBLE_EQ(m.x1, x);
        EXPECT_DOUBLE_EQ(m.y1, k.haut); // from the top edge, hanging down
        EXPECT_GT(m.y2, k.haut);
        EXPECT_GT(t.y - t.largeur / 2, m.y2) << t.texte;
    }
    verifie_place(g);
}

} // namespace
