// The figure's layout by number: mappings, where the birefringence lines leave, the order lines,
// the thickness line, and labels and names that never overlap.
#include "charte/geometrie_charte.h"
#include "charte/geometrie_raith_sorensen.h"
#include "tests/charte/mesure_fixe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

using iridomel::charte::boite_de;
using iridomel::charte::BoiteTexte;
using iridomel::charte::CadreTrace;
using iridomel::charte::epaisseur_du_y;
using iridomel::charte::geometrie_charte;
using iridomel::charte::geometrie_raith_sorensen;
using iridomel::charte::GeometrieCharte;
using iridomel::charte::LigneBirefringence;
using iridomel::charte::MesureTexte;
using iridomel::charte::NomMineral;
using iridomel::charte::OptionsCharte;
using iridomel::charte::retard_du_x;
using iridomel::charte::retards_des_colonnes;
using iridomel::charte::RoleTexte;
using iridomel::charte::RoleTrait;
using iridomel::charte::se_chevauchent;
using iridomel::charte::TexteCharte;
using iridomel::charte::TraitCharte;
using iridomel::charte::TypeCharte;
using iridomel::charte::x_du_retard;
using iridomel::charte::y_de_l_epaisseur;

using iridomel::colorimetrie::OrdresTeintes;
using iridomel::colorimetrie::Srgb8;

using iridomel::calcul::Mineral;
using iridomel::calcul::retard_de;
using iridomel::calcul::texte_ordinal;
using iridomel::calcul::texte_ordre;

namespace {

const MesureTexte mesure = mesure_fixe;

// The line of a birefringence, or null (and a failure) when the figure has none.
const LigneBirefringence* ligne(const GeometrieCharte& g, double dn) {
    const auto i = std::find_if(
        g.lignes_birefringence.begin(), g.lignes_birefringence.end(),
        [&](const LigneBirefringence& l) { return std::abs(l.birefringence - dn) < 1e-9; });
    if (i == g.lignes_birefringence.end()) {
        ADD_FAILURE() << "pas de ligne " << dn;
        return nullptr;
    }
    return &*i;
}

// Whether the line of a birefringence is there and keeps its label.
bool etiquetee(const GeometrieCharte& g, double dn) {
    const LigneBirefringence* l = ligne(g, dn);
    return l != nullptr && l->etiquette.has_value();
}

// x of a line's point at the height y.
double x_a_la_hauteur(const TraitCharte& t, double y) {
    return t.x1 + (t.x2 - t.x1) * (y - t.y1) / (t.y2 - t.y1);
}

TEST(Geometrie, ReperesEtLeursInverses) {
    const OptionsCharte o;
    const CadreTrace k{100, 50, 2000, 1000};
    EXPECT_DOUBLE_EQ(x_du_retard(k, o, 0), 100);
    EXPECT_DOUBLE_EQ(x_du_retard(k, o, 2000), 2100);
    EXPECT_DOUBLE_EQ(x_du_retard(k, o, 551), 651);
    EXPECT_DOUBLE_EQ(y_de_l_epaisseur(k, o, 0), 1050); // thickness 0 at the bottom
    EXPECT_DOUBLE_EQ(y_de_l_epaisseur(k, o, 50), 50);
    EXPECT_DOUBLE_EQ(y_de_l_epaisseur(k, o, 30), 450);
    EXPECT_DOUBLE_EQ(retard_du_x(k, o, x_du_retard(k, o, 1234.5)), 1234.5);
    EXPECT_DOUBLE_EQ(epaisseur_du_y(k, o, y_de_l_epaisseur(k, o, 12.5)), 12.5);
}

TEST(Geometrie, QuartzATrenteMicronsA270nm) {
    EXPECT_DOUBLE_EQ(retard_de(0.009, 30), 270);
    OptionsCharte o;
    o.mineraux = {{"quartz", 0.0, 0.009, ""}};
    const GeometrieCharte g = geometrie_charte(o, 3508, 2480, mesure);
    ASSERT_EQ(g.noms.size(), 1U);
    const TraitCharte& t = g.traits[g.noms[0].trait];
    EXPECT_EQ(t.role, RoleTrait::mineral);
    const double y30 = y_de_l_epaisseur(g.cadre, o, 30);
    EXPECT_NEAR(x_a_la_hauteur(t, y30), x_du_retard(g.cadre, o, 270), 1e-9);
    // The line starts at the origin.
    EXPECT_DOUBLE_EQ(t.x1, g.cadre.gauche);
    EXPECT_DOUBLE_EQ(t.y1, g.cadre.haut + g.cadre.hauteur);
}

struct CasSortie {
    const char* nom;
    double retard_max, epaisseur_max_um, birefringence;
    bool par_le_haut;
    double retard, epaisseur_um;
};

void PrintTo(const CasSortie& c, std::ostream* os) {
    *os << c.nom;
}

class SortieBirefringence : public testing::TestWithParam<CasSortie> {};

TEST_P(SortieBirefringence, BordEtPoint) {
    const CasSortie& c = GetParam();
    OptionsCharte o;
    o.retard_max = c.retard_max;
    o.epaisseur_max_um = c.epaisseur_max_um;
    const GeometrieCharte g = geometrie_charte(o, 3508, 2480, mesure);
    const LigneBirefringence* l = ligne(g, c.birefringence);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->par_le_haut, c.par_le_haut);
    EXPECT_NEAR(l->retard_sortie, c.retard, 1e-9);
    EXPECT_NEAR(l->epaisseur_sortie_um, c.epaisseur_um, 1e-9);
    // The drawn line ends on that point.
    const auto t = std::find_if(g.traits.begin(), g.traits.end(), [&](const TraitCharte& x) {
        return x.role == RoleTrait::birefringence &&
               std::abs(x.x2 - x_du_retard(g.cadre, o, c.retard)) < 1e-9 &&
               std::abs(x.y2 - y_de_l_epaisseur(g.cadre, o, c.epaisseur_um)) < 1e-9;
    });
    EXPECT_NE(t, g.traits.end());
}

INSTANTIATE_TEST_SUITE_P(
    Cas, SortieBirefringence,
    testing::Values(CasSortie{"dn_0_010_au_sommet", 2000, 50, 0.010, true, 500, 50},
                    CasSortie{"dn_0_040_au_coin", 2000, 50, 0.040, true, 2000, 50},
                    CasSortie{"dn_0_050_a_droite", 2000, 50, 0.050, false, 2000, 40},
                    CasSortie{"dn_0_200_a_droite", 2000, 50, 0.200, false, 2000, 10},
                    CasSortie{"dn_0_200_au_sommet_si_large", 12000, 50, 0.200, true, 10000, 50},
                    CasSortie{"dn_0_001_a_droite_si_etroit", 20, 50, 0.001, false, 20, 20}),
    [](const testing::TestParamInfo<CasSortie>& i) { return std::string(i.param.nom); });

TEST(Geometrie, LignesEtNomsDesOrdres) {
    // The orders end where the options say: here on D65's sensitive tints.
    OptionsCharte o;
    o.ordres = OrdresTeintes({551, 1106, 1666, 2226, 2773});
    const GeometrieCharte g = geometrie_charte(o, 3508, 2480, mesure);
    EXPECT_EQ(g.lignes_ordre, (std::vector<double>{551, 1106, 1666}));
    std::vector<std::string> noms;
    for (const TexteCharte& t : g.textes) {
        if (t.role == RoleTexte::ordre) {
            noms.push_back(t.texte);
            // Centred in its band, below the frame.
            const double centre = retard_du_x(g.cadre, o, t.x);
            EXPECT_GT(t.y, g.cadre.haut + g.cadre.hauteur);
            const int n = std::stoi(t.texte);
            const double debut = n == 1 ? 0.0 : o.ordres.fin(n - 1);
            const double milieu = (debut + std::min(o.ordres.fin(n), o.retard_max)) / 2;
            EXPECT_NEAR(centre, milieu, 1e-9) << t.texte;
        }
    }
    EXPECT_EQ(noms, (std::vector<std::string>{"1er ordre", "2e ordre", "3e ordre", "4e ordre"}));

    // Without tints, every 551 nm. A line on the right edge is not drawn, and a band too narrow
    // for its name gets none.
    OptionsCharte court;
    court.retard_max = 1102 + 20;
    const GeometrieCharte h = geometrie_charte(court, 3508, 2480, mesure);
    EXPECT_EQ(h.lignes_ordre, (std::vector<double>{551, 1102}));
    const auto n_noms = std::count_if(h.textes.begin(), h.textes.end(), [](const TexteCharte& t) {
        return t.role == RoleTexte::ordre;
    });
    EXPECT_EQ(n_noms, 2);
    court.retard_max = 1102;
    EXPECT_EQ(geometrie_charte(court, 3508, 2480, mesure).lignes_ordre, (std::vector<double>{551}));
}

// Over a wide range the order lines would stand closer than a few millimetres (with
// --retard-max 50000, 90 lines and names skipping from "9e" to "11e"): they thin out to a regular
// step of 2, 5, 10… orders, each group named, and the legend says which step.
TEST(Geometrie, OrdresEclaircisAUnPasRegulier) {
    for (const double retard_max : {6000.0, 20000.0, 50000.0}) {
        OptionsCharte o = options_completes();
        o.retard_max = retard_max;
        o.ordres = OrdresTeintes({551, 1106, 1666, 2226, 2773});
        const double largeur = 3508, hauteur = 2480;
        const double em = std::min(largeur, hauteur) / 55; // the figure's font unit
        const GeometrieCharte g = geometrie_charte(o, largeur, hauteur, mesure);
        ASSERT_GE(g.lignes_ordre.size(), 2U) << retard_max;
        // One step for every line, the first line included.
        const std::vector<double>& lignes = g.lignes_ordre;
        std::int32_t pas = 1;
        while (o.ordres.fin(pas) < lignes[0] - 1e-9) {
            ++pas;
        }
        ASSERT_DOUBLE_EQ(o.ordres.fin(pas), lignes[0]) << retard_max;
        EXPECT_TRUE(pas == 1 || pas == 2 || pas == 5 || pas == 10 || pas == 20 || pas == 50) << pas;
        double avant = 0;
        for (std::size_t i = 0; i < lignes.size(); ++i) {
            const auto n = static_cast<std::int32_t>(i + 1);
            EXPECT_DOUBLE_EQ(lignes[i], o.ordres.fin(n * pas)) << retard_max << " ligne " << n;
            EXPECT_GE(x_du_retard(g.cadre, o, lignes[i]) - x_du_retard(g.cadre, o, avant), em)
                << retard_max << " ligne " << n;
            avant = lignes[i];
        }
        // The groups' names in order, none skipped but perhaps the last, cut by the edge.
        std::vector<std::string> noms;
        std::string legende;
        for (const TexteCharte& t : g.textes) {
            if (t.role == RoleTexte::ordre) {
                noms.push_back(t.texte);
            } else if (t.role == RoleTexte::legende) {
                legende = t.texte;
            }
        }
        ASSERT_GE(noms.size(), lignes.size()) << retard_max;
        for (std::size_t i = 0; i < noms.size(); ++i) {
            const auto n = static_cast<std::int32_t>(i + 1);
            EXPECT_EQ(noms[i],
                      pas == 1 ? texte_ordre(n)
                               : texte_ordinal((n - 1) * pas + 1) + "–" + texte_ordinal(n * pas))
                << retard_max;
        }
        if (pas == 1) {
            EXPECT_EQ(legende, o.legende) << retard_max;
        } else {
            const std::string p = std::to_string(pas);
            EXPECT_EQ(legende, o.legende + " ; lignes d'ordre de " + p + " en " + p) << retard_max;
        }
        if (retard_max == 50000) {
            EXPECT_GT(pas, 1);
        }
    }
    // Without a legend of its own the figure still says it.
    OptionsCharte o;
    o.retard_max = 50000;
    const GeometrieCharte g = geometrie_charte(o, 3508, 2480, mesure);
    EXPECT_TRUE(std::any_of(g.textes.begin(), g.textes.end(), [](const TexteCharte& t) {
        return t.role == RoleTexte::legende && t.texte.starts_with("lignes d'ordre de ");
    }));
}

TEST(Geometrie, LigneDEpaisseurEtSonNom) {
    OptionsCharte o;
    o.epaisseur_um = 30;
    const GeometrieCharte g = geometrie_charte(o, 3508, 2480, mesure);
    const double y30 = y_de_l_epaisseur(g.cadre, o, 30);
    const auto n = std::count_if(g.traits.begin(), g.traits.end(), [&](const TraitCharte& t) {
        return t.role == RoleTrait::epaisseur && t.y1 == y30 && t.y2 == y30 &&
               t.x1 == g.cadre.gauche && t.x2 == g.cadre.gauche + g.cadre.largeur;
    });
    EXPECT_EQ(n, 2); // the light line under the dark one
    const auto nom = std::find_if(g.textes.begin(), g.textes.end(), [](const TexteCharte& t) {
        return t.role == RoleTexte::epaisseur;
    });
    ASSERT_NE(nom, g.textes.end());
    EXPECT_EQ(nom->texte, "30 µm");
    EXPECT_LT(nom->y, y30); // just above the line
    EXPECT_GT(nom->y - nom->hauteur / 2, g.cadre.haut);

    o.epaisseur_um = 12.5;
    const GeometrieCharte h = geometrie_charte(o, 3508, 2480, mesure);
    EXPECT_TRUE(std::any_of(h.textes.begin(), h.textes.end(),
                            [](const TexteCharte& t) { return t.texte == "12,5 µm"; }));
    // Outside the range: no line.
    o.epaisseur_um = 60;
    const GeometrieCharte sans = geometrie_charte(o, 3508, 2480, mesure);
    EXPECT_TRUE(std::none_of(sans.traits.begin(), sans.traits.end(),
                             [](const TraitCharte& t) { return t.role == RoleTrait::epaisseur; }));
}

struct CasFigure {
    const char* nom;
    double largeur, hauteur;
    double retard_max, epaisseur_max_um;
};

void PrintTo(const CasFigure& c, std::ostream* os) {
    *os << c.nom;
}

class FigureLisible : public testing::TestWithParam<CasFigure> {};

// Every text box inside the figure, no two of them overlapping, every mineral named once, a
// leader for each name set apart, and the round birefringences kept.
TEST_P(FigureLisible, AucunTexteNeSeChevauche) {
    const CasFigure& c = GetParam();
    OptionsCharte o = options_completes();
    o.retard_max = c.retard_max;
    o.epaisseur_max_um = c.epaisseur_max_um;
    const GeometrieCharte g = geometrie_charte(o, c.largeur, c.hauteur, mesure);
    ASSERT_GT(g.cadre.largeur, 0);
    for (std::size_t i = 0; i < g.textes.size(); ++i) {
        const BoiteTexte a = boite_de(g.textes[i]);
        const double r = a.angle * 3.14159265358979 / 180;
        const double dx =
            a.demi_largeur * std::abs(std::cos(r)) + a.demi_hauteur * std::abs(std::sin(r));
        const double dy =
            a.demi_largeur * std::abs(std::sin(r)) + a.demi_hauteur * std::abs(std::cos(r));
        EXPECT_GE(a.x - dx, -1e-9) << g.textes[i].texte;
        EXPECT_LE(a.x + dx, c.largeur + 1e-9) << g.textes[i].texte;
        EXPECT_GE(a.y - dy, -1e-9) << g.textes[i].texte;
        EXPECT_LE(a.y + dy, c.hauteur + 1e-9) << g.textes[i].texte;
        for (std::size_t j = i + 1; j < g.textes.size(); ++j) {
            EXPECT_FALSE(se_chevauchent(a, boite_de(g.textes[j])))
                << g.textes[i].texte << " / " << g.textes[j].texte;
        }
    }
    ASSERT_EQ(g.noms.size(), o.mineraux.size());
    const auto renvois = std::count_if(g.traits.begin(), g.traits.end(), [](const TraitCharte& t) {
        return t.role == RoleTrait::renvoi;
    });
    const auto en_marge =
        std::count_if(g.noms.begin(), g.noms.end(), [](const NomMineral& n) { return n.en_marge; });
    EXPECT_EQ(renvois, en_marge);
    for (const NomMineral& n : g.noms) {
        EXPECT_EQ(g.textes[n.texte].texte, n.nom);
        EXPECT_EQ(g.textes[n.texte].couleur, g.traits[n.trait].couleur) << n.nom;
        if (!n.en_marge) {
            // Along its line: turned to the line's slope.
            const TraitCharte& t = g.traits[n.trait];
            const double pente = std::atan2(t.y2 - t.y1, t.x2 - t.x1) * 180 / 3.14159265358979;
            EXPECT_NEAR(g.textes[n.texte].angle, pente, 1e-9) << n.nom;
        }
    }
    // On the default range the round values all keep their labels; on wider ones the small
    // values crowd together and only the rounder of them stay.
    if (c.retard_max == 2000) {
        for (const double rond : {0.010, 0.020, 0.050, 0.100, 0.200}) {
            EXPECT_TRUE(etiquetee(g, rond)) << rond;
        }
    }
    EXPECT_TRUE(std::any_of(g.textes.begin(), g.textes.end(),
                            [](const TexteCharte& t) { return t.texte == "Biréfringence"; }));
}

// Distance from a point to a drawn line.
double distance_au_trait(double x, double y, const TraitCharte& t) {
    const double dx = t.x2 - t.x1, dy = t.y2 - t.y1;
    const double l2 = dx * dx + dy * dy;
    const double u = l2 > 0 ? std::clamp(((x - t.x1) * dx + (y - t.y1) * dy) / l2, 0.0, 1.0) : 0;
    return std::hypot(x - (t.x1 + u * dx), y - (t.y1 + u * dy));
}

// A name along the lines is read as the name of the mineral line nearest to it: that line must
// be its own (a line of the same birefringence is the same line). In the carbonate cluster and
// the muscovite, épidote, talc and olivine stack the names used to sit on their neighbours'.
TEST_P(FigureLisible, ChaqueNomAPourPlusProcheLigneLaSienne) {
    const CasFigure& c = GetParam();
    OptionsCharte o = options_completes();
    o.retard_max = c.retard_max;
    o.epaisseur_max_um = c.epaisseur_max_um;
    const GeometrieCharte g = geometrie_charte(o, c.largeur, c.hauteur, mesure);
    std::size_t le_long = 0;
    for (const NomMineral& n : g.noms) {
        if (n.en_marge) {
            continue;
        }
        ++le_long;
        const TexteCharte& tx = g.textes[n.texte];
        const double propre = distance_au_trait(tx.x, tx.y, g.traits[n.trait]);
        for (const NomMineral& autre : g.noms) {
            if (std::abs(autre.birefringence - n.birefringence) < 1e-12) {
                continue;
            }
            EXPECT_LT(propre, distance_au_trait(tx.x, tx.y, g.traits[autre.trait]))
                << n.nom << " plus près de la ligne de " << autre.nom;
        }
    }
    // Most names still sit on their lines where the lines spread out.
    EXPECT_GT(le_long, c.retard_max <= 6000 ? o.mineraux.size() / 2 : 0) << le_long;
}

// A leader runs from where its line leaves the plot to its name, outside the plot: it never
// crosses it (with --retard-max 50000 they used to run across the whole plot to the right).
TEST_P(FigureLisible, RenvoisHorsDuTrace) {
    const CasFigure& c = GetParam();
    OptionsCharte o = options_completes();
    o.retard_max = c.retard_max;
    o.epaisseur_max_um = c.epaisseur_max_um;
    const GeometrieCharte g = geometrie_charte(o, c.largeur, c.hauteur, mesure);
    const CadreTrace& k = g.cadre;
    const auto dedans = [&](double x, double y) {
        return x > k.gauche + 0.5 && x < k.gauche + k.largeur - 0.5 && y > k.haut + 0.5 &&
               y < k.haut + k.hauteur - 0.5;
    };
    for (const NomMineral& n : g.noms) {
        if (!n.en_marge) {
            continue;
        }
        const TraitCharte& ligne_du_nom = g.traits[n.trait];
        const auto renvoi =
            std::find_if(g.traits.begin(), g.traits.end(), [&](const TraitCharte& t) {
                return t.role == RoleTrait::renvoi && t.x1 == ligne_du_nom.x2 &&
                       t.y1 == ligne_du_nom.y2 && t.couleur == ligne_du_nom.couleur;
            });
        ASSERT_NE(renvoi, g.traits.end()) << n.nom;
        for (double u = 0; u <= 1; u += 0.05) {
            EXPECT_FALSE(dedans(renvoi->x1 + u * (renvoi->x2 - renvoi->x1),
                                renvoi->y1 + u * (renvoi->y2 - renvoi->y1)))
                << n.nom << " à " << u;
        }
        // The leader ends at its name's box.
        const BoiteTexte b = boite_de(g.textes[n.texte]);
        EXPECT_LT(std::hypot(renvoi->x2 - b.x, renvoi->y2 - b.y),
                  b.demi_largeur + b.demi_hauteur + 1)
            << n.nom;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, FigureLisible,
    testing::Values(CasFigure{"a4_paysage", 3508, 2480, 2000, 50},
                    CasFigure{"etroite", 700, 1000, 2000, 50},
                    CasFigure{"ecran", 1200, 800, 2000, 50},
                    CasFigure{"grand_retard", 3508, 2480, 6000, 60},
                    // The small birefringences crowd against the left edge: names set apart.
                    CasFigure{"tres_grand_retard", 3508, 2480, 50000, 50}),
    [](const testing::TestParamInfo<CasFigure>& i) { return std::string(i.param.nom); });

TEST(Geometrie, EtiquettesEclairciesSansChevauchement) {
    // Near the origin of a narrow figure the small birefringences crowd: some labels go, the
    // ones kept lie apart, and a kept label outranks every dropped neighbour it would hit.
    OptionsCharte o;
    const GeometrieCharte g = geometrie_charte(o, 700, 1000, mesure);
    std::size_t gardees = 0;
    for (const LigneBirefringence& l : g.lignes_birefringence) {
        gardees += l.etiquette.has_value();
    }
    EXPECT_LT(gardees, g.lignes_birefringence.size());
    EXPECT_GT(gardees, 5U);
    EXPECT_FALSE(etiquetee(g, 0.003) && etiquetee(g, 0.002) && etiquetee(g, 0.001));
}

TEST(Geometrie, ColonnesDuFond) {
    OptionsCharte o;
    const CadreTrace k{10, 10, 1000, 500};
    const std::vector<std::int32_t> r = retards_des_colonnes(k, o);
    ASSERT_EQ(r.size(), 1000U);
    EXPECT_EQ(r.front(), 1);   // centre at 1 nm
    EXPECT_EQ(r[275], 551);    // centre 275.5 px = 551 nm
    EXPECT_EQ(r.back(), 1999); // centre at 1999 nm

    // A short range: 30 columns per nm, the nearest whole nm up to the last one.
    o.retard_max = 100;
    const std::vector<std::int32_t> court = retards_des_colonnes(CadreTrace{0, 0, 3000, 10}, o);
    ASSERT_EQ(court.size(), 3000U);
    EXPECT_EQ(court[0], 0);
    EXPECT_EQ(court[14], 0); // 14.5 px = 0.48 nm
    EXPECT_EQ(court[15], 1); // 15.5 px = 0.52 nm
    EXPECT_EQ(court.back(), 100);
}

TEST(Geometrie, RiensQuandRienNeTient) {
    OptionsCharte o;
    o.retard_max = 0;
    EXPECT_EQ(geometrie_charte(o, 3508, 2480, mesure).cadre.largeur, 0);
    o = OptionsCharte{};
    o.epaisseur_max_um = -5;
    EXPECT_TRUE(geometrie_charte(o, 3508, 2480, mesure).traits.empty());
    o = OptionsCharte{};
    const GeometrieCharte minuscule = geometrie_charte(o, 40, 30, mesure);
    EXPECT_EQ(minuscule.cadre.largeur, 0);
    EXPECT_TRUE(minuscule.textes.empty());
}

struct CasBoites {
    const char* nom;
    BoiteTexte a, b;
    bool chevauchent;
};

void PrintTo(const CasBoites& c, std::ostream* os) {
    *os << c.nom;
}

class Chevauchement : public testing::TestWithParam<CasBoites> {};

TEST_P(Chevauchement, AxesSeparateurs) {
    const CasBoites& c = GetParam();
    EXPECT_EQ(se_chevauchent(c.a, c.b), c.chevauchent);
    EXPECT_EQ(se_chevauchent(c.b, c.a), c.chevauchent);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, Chevauchement,
    testing::Values(
        CasBoites{"droites_superposees", {0, 0, 10, 5, 0}, {15, 0, 10, 5, 0}, true},
        CasBoites{"droites_qui_se_touchent", {0, 0, 10, 5, 0}, {20, 0, 10, 5, 0}, false},
        CasBoites{"l_une_sur_l_autre", {0, 0, 10, 5, 0}, {0, 9, 10, 5, 0}, true},
        // Two thin boxes along parallel slanted lines: their upright hulls overlap,
        // the boxes themselves do not.
        CasBoites{"inclinees_paralleles", {0, 0, 50, 3, -45}, {10, 10, 50, 3, -45}, false},
        CasBoites{"inclinees_croisees", {0, 0, 50, 3, -45}, {0, 0, 50, 3, 45}, true},
        CasBoites{"inclinee_et_droite", {0, 0, 50, 3, -90}, {0, 60, 10, 5, 0}, false}),
    [](const testing::TestParamInfo<CasBoites>& i) { return std::string(i.param.nom); });

// The colour of each named mineral's line, by name.
std::map<std::string, Srgb8> couleurs_des_noms(const GeometrieCharte& g) {
    std::map<std::string, Srgb8> c;
    for (const NomMineral& n : g.noms) {
        c[n.nom] = g.traits[n.trait].couleur;
    }
    return c;
}

std::map<std::string, Srgb8> couleurs_des_noms(const OptionsCharte& o) {
    return couleurs_des_noms(o.type == TypeCharte::raith_sorensen
                                 ? geometrie_raith_sorensen(o, 3508, 2480, mesure).figure
                                 : geometrie_charte(o, 3508, 2480, mesure));
}

// Hiding a mineral leaves the others' colours as they were; with every mineral shown, the
// colours are those of the rank among the shown ones, as without a table. Calcite lies past the
// Raith–Sørensen figure's right edge (0.05), the garnet at Δn = 0.
TEST(Geometrie, UnMineralCacheNeRecoloriePasLesAutres) {
    const std::vector<Mineral> table = {
        {"calcite", 0.172, 0.172, ""}, {"quartz", 0.009, 0.009, ""},
        {"grenat", 0.0, 0.0, ""},      {"olivine", 0.035, 0.035, ""},
        {"augite", 0.018, 0.024, ""},  {"muscovite", 0.036, 0.036, ""}};
    for (const TypeCharte type : {TypeCharte::michel_levy, TypeCharte::raith_sorensen}) {
        OptionsCharte seul;
        seul.type = type;
        seul.mineraux = table;
        OptionsCharte tous = seul;
        tous.table_mineraux = table;
        const std::map<std::string, Srgb8> avant = couleurs_des_noms(tous);
        EXPECT_EQ(avant.size(), type == TypeCharte::raith_sorensen ? 5U : 6U);
        EXPECT_TRUE(avant == couleurs_des_noms(seul));
        // Three different colours at least: a palette of one would pass everything.
        EXPECT_NE(avant.at("quartz"), avant.at("augite"));
        EXPECT_NE(avant.at("augite"), avant.at("olivine"));
        for (const std::string cache : {"quartz", "grenat", "augite"}) {
            OptionsCharte o = tous;
            std::erase_if(o.mineraux, [&](const Mineral& m) { return m.nom == cache; });
            std::map<std::string, Srgb8> attendu = avant;
            attendu.erase(cache);
            const std::map<std::string, Srgb8> apres = couleurs_des_noms(o);
            ASSERT_EQ(apres.size(), attendu.size()) << cache;
            for (const auto& [nom, couleur] : attendu) {
                EXPECT_EQ(apres.at(nom), couleur) << nom << " sans " << cache;
            }
        }
    }
}

} // namespace
