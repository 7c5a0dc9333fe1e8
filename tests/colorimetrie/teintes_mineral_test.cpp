// A section's thickness from grains of a mineral with a dispersion: searched on its own chart
// and counted by its Δn at 589.3 nm, or on the common chart by the table's largest Δn. The
// fixture's minerals (tests/commun/mineraux_dispersifs.h) give Δn(λ) in closed form.
#include "colorimetrie/teintes_mineral.h"

#include "colorimetrie/couleurs_mineral.h"

#include "colorimetrie/tables_cie.h"
#include "tests/commun/mineraux_dispersifs.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::echantillons_cie;
using iridomel::colorimetrie::epaisseur_des_grains;
using iridomel::colorimetrie::EpaisseurMineral;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::nm_min_cie;
using iridomel::colorimetrie::ordres_des_conditions;
using iridomel::colorimetrie::ordres_du_mineral;
using iridomel::colorimetrie::OrdresTeintes;
using iridomel::colorimetrie::ParametresTeinte;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::teintes_des_conditions;
using iridomel::colorimetrie::teintes_du_mineral;
using iridomel::colorimetrie::TeintesConditions;
using iridomel::colorimetrie::TeintesMineral;

using iridomel::calcul::lit_lignes_mineraux;
using iridomel::calcul::Mineral;
using iridomel::calcul::mineral_nomme;
using iridomel::calcul::ResultatMineraux;

namespace {

TEST(EpaisseurDesGrains, SurLaChartePropreParSonDeltaNA589nm) {
    const std::vector<std::string> lignes = mineraux_dispersifs::lignes();
    const ResultatMineraux table = lit_lignes_mineraux("essai", lignes);
    ASSERT_TRUE(table.ok()) << table.erreur();
    const ResultatTablesCie tables = charge_tables_cie();
    ASSERT_TRUE(tables.ok()) << tables.erreur();
    const TeintesConditions communes = teintes_des_conditions(*tables, {});
    const MoteurCie moteur(*tables, {});
    const ParametresTeinte parametres;

    struct Cas {
        const char* nom;
        std::vector<std::size_t> retards; // of the grains on the mineral's own chart, nm
        std::int32_t plus_haut;
        mineraux_dispersifs::Dispersion dispersion;
    };
    for (const Cas& c : {Cas{"dispersif", {120, 250, 200}, 250, mineraux_dispersifs::dispersif},
                         Cas{"anormal", {20, 40}, 40, mineraux_dispersifs::anormal}}) {
        const Mineral* m = mineral_nomme(*table, c.nom);
        ASSERT_NE(m, nullptr);
        const TeintesMineral propres = teintes_du_mineral(moteur, *m, communes);
        ASSERT_TRUE(propres.ok()) << propres.erreur();
        ASSERT_TRUE(propres->labs);
        std::vector<Srgb8> grains;
        for (const std::size_t g : c.retards) {
            grains.push_back((*propres->couleurs)[g]);
        }
        const EpaisseurMineral e =
            epaisseur_des_grains(grains, *m, communes, &*propres, parametres, *table);
        EXPECT_EQ(e.grains, c.retards.size()) << c.nom;
        EXPECT_EQ(e.grains_retenus, c.retards.size()) << c.nom;
        EXPECT_EQ(e.retard, c.plus_haut) << c.nom;
        ASSERT_TRUE(e.epaisseur_um) << c.nom;
        const double dn = std::fabs(c.dispersion.delta_n(589.3));
        EXPECT_NEAR(*e.epaisseur_um, c.plus_haut / (1000 * dn), 1e-9) << c.nom;

        // The same colours on the common chart, counted by the table's Δn: the quartz-like
        // mineral's first-order colours are first-order there too.
        const EpaisseurMineral commune =
            epaisseur_des_grains(grains, *m, communes, nullptr, parametres, *table);
        EXPECT_EQ(commune.epaisseur_um.has_value(), std::string(c.nom) == "dispersif") << c.nom;
        if (commune.epaisseur_um) {
            EXPECT_NEAR(*commune.epaisseur_um, commune.retard / (1000 * m->birefringence_max),
                        1e-9);
        }
    }
}

} // namespace

namespace {

std::vector<Mineral> table_dispersive() {
    const std::vector<std::string> lignes = mineraux_dispersifs::lignes();
    const ResultatMineraux table = lit_lignes_mineraux("essai", lignes);
    EXPECT_TRUE(table.ok()) << table.erreur();
    return table.ok() ? table.valeur() : std::vector<Mineral>{};
}

// A dispersive mineral's orders end on its own sensitive tints: the minima of its crossed
// luminance, here computed apart from the fast sums, from the transmission
// sin²(π Γ Δn(λ) / (Δn(589.3) λ)) of the fixture's closed-form Δn through the engine's sum of a
// spectrum. The quartz-like mineral's first-order red comes a few nm before the common chart's
// 551 nm. Without dispersion, or with none at 589.3 nm, the conditions' own orders.
TEST(OrdresDuMineral, SesPropresTeintesSensibles) {
    const std::vector<Mineral> table = table_dispersive();
    const ResultatTablesCie tables = charge_tables_cie();
    ASSERT_TRUE(tables.ok()) << tables.erreur();
    const MoteurCie moteur(*tables, {});
    const OrdresTeintes communes = ordres_des_conditions(*tables, {});
    for (const char* nom : {"normal", "nul"}) {
        const Mineral* m = mineral_nomme(table, nom);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(ordres_du_mineral(moteur, *m), communes) << nom;
    }

    const Mineral* m = mineral_nomme(table, "dispersif");
    ASSERT_NE(m, nullptr);
    const OrdresTeintes propres = ordres_du_mineral(moteur, *m);
    const mineraux_dispersifs::Dispersion& d = mineraux_dispersifs::dispersif;
    std::vector<double> y;
    for (int g = 0; g <= 1800; ++g) {
        std::array<double, echantillons_cie> t{};
        for (std::size_t i = 0; i < t.size(); ++i) {
            const double l = nm_min_cie + static_cast<double>(i);
            const double s = std::sin(std::numbers::pi * g * d.delta_n(l) / (d.delta_n(589.3) * l));
            t[i] = s * s;
        }
        y.push_back(moteur.xyz_spectre(t).Y);
    }
    std::vector<std::int32_t> minima;
    for (std::size_t g = 2; g + 1 < y.size(); ++g) {
        if (y[g] < y[g - 1] && y[g] <= y[g + 1]) {
            minima.push_back(static_cast<std::int32_t>(g));
        }
    }
    ASSERT_EQ(minima.size(), 3u);
    ASSERT_GE(propres.minima().size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(propres.minima()[k], minima[k]) << k;
    }
    EXPECT_LT(propres.fin(1), communes.fin(1));
    EXPECT_GT(propres.fin(1), communes.fin(1) - 10);
    // Between the two first-order reds, the mineral's plate is already in its second order.
    EXPECT_EQ(propres.ordre(propres.fin(1) + 1), 2);
    EXPECT_EQ(communes.ordre(propres.fin(1) + 1), 1);
}

} // namespace
