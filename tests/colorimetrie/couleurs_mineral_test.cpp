// A mineral's own colours: its table against the transmission formula computed here, by the
// retardation at 589.3 nm and by thickness; a mineral without dispersion on the common chart to
// the last bit; the anomalous tint of a birefringence that changes sign in the visible range.
#include "colorimetrie/couleurs_mineral.h"

#include "colorimetrie/conversions.h"
#include "tests/commun/couleur_formule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::ConditionsCie;
using iridomel::colorimetrie::EcritureNombres;
using iridomel::colorimetrie::facteurs_par_retard;
using iridomel::colorimetrie::FacteursDispersion;
using iridomel::colorimetrie::Illuminant;
using iridomel::colorimetrie::Lab;
using iridomel::colorimetrie::lab_depuis_srgb8;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::Polariseurs;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::sans_charte_par_retard;
using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::table_mineral_par_epaisseur;
using iridomel::colorimetrie::table_mineral_par_retard;
using iridomel::colorimetrie::TableMineral;
using iridomel::colorimetrie::TablesCie;

using iridomel::calcul::Caractere;
using iridomel::calcul::Dispersion;
using iridomel::calcul::FormuleIndice;
using iridomel::calcul::lit_mineraux;
using iridomel::calcul::Mineral;
using iridomel::calcul::mineral_nomme;
using iridomel::calcul::ResultatMineraux;
using iridomel::calcul::Signe;

namespace {

std::shared_ptr<const TablesCie> tables() {
    static const ResultatTablesCie r = charge_tables_cie();
    EXPECT_TRUE(r.ok()) << r.erreur();
    return *r;
}

FormuleIndice cauchy(double a, double b) {
    return {FormuleIndice::Genre::cauchy, {a, b}, 360, 830, "essai"};
}

// Test minerals, uniaxial, each index A + B / λ² (λ in µm), so that Δn(λ) = a + b / λ² is
// written here apart from the table's code.
struct Essai {
    Mineral m;
    double a, b; // Δn = a + b / λ²
    double delta_n(double lambda_nm) const {
        const double l = lambda_nm / 1000;
        return a + b / (l * l);
    }
};

Essai essai(const char* nom, double a, double b, Dispersion d) {
    Essai e{{}, a, b};
    e.m.nom = nom;
    e.m.caractere = Caractere::uniaxe;
    e.m.signe = Signe::positif;
    e.m.dispersion = d;
    const double nw = 1.6, bw = 0.008;
    e.m.formules = {cauchy(nw, bw), cauchy(nw + a, bw + b)};
    const double l2 = 0.5893 * 0.5893;
    e.m.indices = {nw + bw / l2, nw + a + (bw + b) / l2};
    e.m.birefringence_min = e.m.birefringence_max = std::fabs(e.delta_n(589.3));
    return e;
}

// Quartz-like: Δn from 0.0097 at 400 nm to 0.0090 at 700 nm.
const Essai normal = essai("normal", 0.00878, 0.000147, Dispersion::mesuree);
// An iron chlorite's model: Δn 0 at 620 nm, −0.004 at 450 nm, +0.00096 at 700 nm.
const Essai anormal = essai("anormal", 0.004452, -0.001711, Dispersion::modelee);
// Δn(589.3) within 1e-5 of 0.
const Essai nul = essai("nul", 0.004927, -0.001711, Dispersion::modelee);

TEST(CouleursMineral, sans_dispersion_le_mode_colorimetrique_au_bit_pres) {
    Essai sans = normal;
    sans.m.dispersion = Dispersion::absente;
    for (const ConditionsCie c :
         {ConditionsCie{}, ConditionsCie{Illuminant::A, Polariseurs::paralleles, true}}) {
        const MoteurCie moteur(tables(), c);
        const TableMineral t = table_mineral_par_retard(moteur, sans.m, 50000, 1);
        ASSERT_TRUE(t.ok()) << t.erreur();
        EXPECT_EQ((*t), moteur.table_srgb8(50000, 1));
        // The dispersive path with its factors, all 1, as well.
        const std::optional<FacteursDispersion> f = facteurs_par_retard(sans.m);
        ASSERT_TRUE(f);
        EXPECT_EQ(moteur.table_srgb8(50000, 1, *f), moteur.table_srgb8(50000, 1));
    }
}

TEST(CouleursMineral, par_retard_comme_la_formule) {
    for (const Polariseurs p : {Polariseurs::croises, Polariseurs::paralleles}) {
        const MoteurCie moteur(tables(), {Illuminant::D65, p, true});
        for (const Essai* e : {&normal, &anormal}) {
            SCOPED_TRACE(e->m.nom);
            const TableMineral t = table_mineral_par_retard(moteur, e->m, 20000, 5);
            ASSERT_TRUE(t.ok()) << t.erreur();
            ASSERT_EQ((*t).size(), 4001u);
            const double reference = e->delta_n(589.3);
            int differentes = 0;
            for (std::size_t i = 0; i < (*t).size(); ++i) {
                const double g = 5.0 * static_cast<double>(i);
                const Srgb8 attendue = couleur_formule(
                    moteur, [&](double l) { return g * e->delta_n(l) / reference; });
                // Sums in another order may step a channel at a rounding edge, no more.
                ASSERT_LE(ecart_srgb8((*t)[i], attendue), 1) << g << " nm";
                differentes += (*t)[i] != attendue;
            }
            EXPECT_LE(differentes, 40);
        }
    }
}

TEST(CouleursMineral, par_epaisseur_comme_la_formule) {
    const MoteurCie moteur(tables(), {});
    for (const Essai* e : {&normal, &anormal, &nul}) {
        SCOPED_TRACE(e->m.nom);
        const TableMineral t = table_mineral_par_epaisseur(moteur, e->m, 30, 0.1);
        ASSERT_TRUE(t.ok()) << t.erreur();
        ASSERT_EQ((*t).size(), 301u); // 30 in steps of 0.1 ends on 30
        int differentes = 0;
        for (std::size_t i = 0; i < (*t).size(); ++i) {
            const double d = 0.1 * static_cast<double>(i);
            const Srgb8 attendue =
                couleur_formule(moteur, [&](double l) { return 1000 * d * e->delta_n(l); });
            ASSERT_LE(ecart_srgb8((*t)[i], attendue), 1) << d << " µm";
            differentes += (*t)[i] != attendue;
        }
        EXPECT_LE(differentes, 5);
    }
    // A mineral without dispersion by thickness is the common chart at 1000 d Δn max.
    Essai sans = normal;
    sans.m.dispersion = Dispersion::absente;
    sans.m.birefringence_max = 0.01;
    const TableMineral t = table_mineral_par_epaisseur(moteur, sans.m, 50, 1);
    ASSERT_TRUE(t.ok());
    const std::vector<Srgb8> commune = moteur.table_srgb8(500, 10);
    ASSERT_EQ((*t).size(), commune.size());
    for (std::size_t i = 0; i < commune.size(); ++i) {
        EXPECT_LE(ecart_srgb8((*t)[i], commune[i]), 1) << i;
    }
}

// A birefringence that changes sign inside the visible range (the modelled iron chlorite):
// at 30 µm its plate is a dark, saturated blue to violet, where a mineral without dispersion of
// the same lightness is a nearly neutral grey of the first order.
TEST(CouleursMineral, changement_de_signe_bleu_sombre_sature) {
    const MoteurCie moteur(tables(), {});
    const TableMineral t = table_mineral_par_epaisseur(moteur, anormal.m, 30, 0.1);
    ASSERT_TRUE(t.ok());
    const Lab bleu = lab_depuis_srgb8((*t).back());
    EXPECT_LT(bleu.L, 40);
    const double chroma = std::hypot(bleu.a, bleu.b);
    const double teinte = std::atan2(bleu.b, bleu.a) * 180 / std::numbers::pi + 360;
    EXPECT_GT(chroma, 50) << bleu.L << " " << bleu.a << " " << bleu.b;
    EXPECT_GE(std::fmod(teinte, 360), 250) << bleu.a << " " << bleu.b; // blue to violet
    EXPECT_LE(std::fmod(teinte, 360), 320) << bleu.a << " " << bleu.b;
    // The common chart's colour of the same lightness (first order, rising from black).
    const std::vector<Srgb8> commune = moteur.table_srgb8(300, 1);
    for (const Srgb8 c : commune) {
        const Lab gris = lab_depuis_srgb8(c);
        if (gris.L >= bleu.L) {
            // CIELAB chroma 11 (D65, crossed): a grey with a touch of blue, 90 for the
            // anomalous plate's violet blue.
            EXPECT_LT(std::hypot(gris.a, gris.b), 15) << gris.a << " " << gris.b;
            EXPECT_LT(std::hypot(gris.a, gris.b), chroma / 5);
            break;
        }
    }
}

// The same on the shipped table's modelled iron chlorite, chamosite (its Δn changes sign at
// 680 nm): a 30 µm plate is a dark saturated blue, the common chart's colour of its lightness a
// grey.
TEST(CouleursMineral, chamosite_bleu_de_berlin_a_30_um) {
    const ResultatMineraux table = lit_mineraux(IRIDOMEL_DONNEES "/mineraux.tsv");
    ASSERT_TRUE(table.ok()) << table.erreur();
    const Mineral* chamosite = mineral_nomme(*table, "chamosite");
    ASSERT_NE(chamosite, nullptr);
    ASSERT_NE(chamosite->dispersion, Dispersion::absente);
    const MoteurCie moteur(tables(), {});
    const TableMineral t = table_mineral_par_epaisseur(moteur, *chamosite, 30, 0.1);
    ASSERT_TRUE(t.ok()) << t.erreur();
    const Lab bleu = lab_depuis_srgb8(t->back());
    const double chroma = std::hypot(bleu.a, bleu.b);
    const double teinte = std::fmod(std::atan2(bleu.b, bleu.a) * 180 / std::numbers::pi + 360, 360);
    EXPECT_LT(bleu.L, 45);
    EXPECT_GT(chroma, 50) << bleu.a << " " << bleu.b;
    EXPECT_GE(teinte, 250);
    EXPECT_LE(teinte, 320);
    for (const Srgb8 c : moteur.table_srgb8(300, 1)) {
        const Lab gris = lab_depuis_srgb8(c);
        if (gris.L >= bleu.L) {
            EXPECT_LT(std::hypot(gris.a, gris.b), chroma / 5);
            break;
        }
    }
}

TEST(CouleursMineral, refus) {
    const MoteurCie moteur(tables(), {});
    const TableMineral r = table_mineral_par_retard(moteur, nul.m, 3000, 1);
    EXPECT_TRUE((*r).empty());
    // For a person, with decimal commas; the programs say the same with points.
    EXPECT_EQ(r.erreur(), "la biréfringence de nul s'annule presque à 589,3 nm (|Δn| < 0,0001) : "
                          "le retard à 589,3 nm ne peut pas compter les lignes de sa charte");
    EXPECT_EQ(sans_charte_par_retard(nul.m, EcritureNombres::francaise), r.erreur());
    EXPECT_EQ(sans_charte_par_retard(nul.m, EcritureNombres::point),
              "la biréfringence de nul s'annule presque à 589.3 nm (|Δn| < 0.0001) : le retard à "
              "589.3 nm ne peut pas compter les lignes de sa charte");
    EXPECT_EQ(sans_charte_par_retard(normal.m, EcritureNombres::point), "");
    EXPECT_EQ(sans_charte_par_retard(anormal.m, EcritureNombres::francaise), "");
    // An isotropic mineral has no dispersion and a Δn of 0: no plate to count by retardation,
    // where the common chart would claim colours it never shows.
    Mineral isotrope;
    isotrope.nom = "verre";
    isotrope.caractere = Caractere::isotrope;
    isotrope.signe = Signe::sans;
    isotrope.dispersion = Dispersion::absente;
    const TableMineral i = table_mineral_par_retard(moteur, isotrope, 3000, 1);
    EXPECT_EQ(i.erreur(), "verre est isotrope : sans biréfringence, le retard à 589,3 nm ne peut "
                          "pas compter les lignes de sa charte");
    EXPECT_EQ(sans_charte_par_retard(isotrope, EcritureNombres::point),
              "verre est isotrope : sans biréfringence, le retard à 589.3 nm ne peut pas compter "
              "les lignes de sa charte");
    EXPECT_FALSE(facteurs_par_retard(isotrope));
    // By thickness it is a chart: black at every thickness between crossed polarisers.
    const TableMineral noire = table_mineral_par_epaisseur(moteur, isotrope, 30, 1);
    ASSERT_TRUE(noire.ok()) << noire.erreur();
    EXPECT_EQ(std::count((*noire).begin(), (*noire).end(), Srgb8{0, 0, 0}), 31);
    EXPECT_NE(table_mineral_par_retard(moteur, normal.m, 3000, 0).erreur(), "");
    for (const auto& [max, pas] : {std::pair{30.0, 0.0}, {30.0, -0.1}, {-1.0, 0.1}, {1e6, 0.1}}) {
        const TableMineral e = table_mineral_par_epaisseur(moteur, normal.m, max, pas);
        EXPECT_FALSE(e.ok()) << max << " " << pas;
        EXPECT_TRUE((*e).empty());
    }
}

} // namespace
