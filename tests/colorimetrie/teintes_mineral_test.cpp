// A section's thickness from grains of a mineral with a dispersion: searched on its own chart
// and counted by its Δn at 589.3 nm, or on the common chart by the table's largest Δn. The
// fixture's minerals (tests/commun/mineraux_dispersifs.h) give Δn(λ) in closed form.
#include "colorimetrie/teintes_mineral.h"

#include "colorimetrie/tables_cie.h"
#include "tests/commun/mineraux_dispersifs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::epaisseur_des_grains;
using iridomel::colorimetrie::EpaisseurMineral;
using iridomel::colorimetrie::MoteurCie;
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
    std::vector<std::string> lignes;
    std::istringstream texte(mineraux_dispersifs::table());
    for (std::string l; std::getline(texte, l);) {
        lignes.push_back(l);
    }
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
