#include "colorimetrie/epaisseur_mineral.h"

#include "colorimetrie/moteur_cie.h"
#include "colorimetrie/ordres_teintes.h"
#include "colorimetrie/tables_cie.h"

#include "calcul/retard_birefringence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using iridomel::colorimetrie::CandidatTeinte;
using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::cherche_teinte_ciede2000;
using iridomel::colorimetrie::ConditionsCie;
using iridomel::colorimetrie::epaisseur_candidat;
using iridomel::colorimetrie::epaisseur_d_apres_grains;
using iridomel::colorimetrie::EpaisseurMineral;
using iridomel::colorimetrie::Illuminant;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::ordres_des_conditions;
using iridomel::colorimetrie::OrdresTeintes;
using iridomel::colorimetrie::ParametresTeinte;
using iridomel::colorimetrie::Polariseurs;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::texte_epaisseur_mineral;

using iridomel::calcul::Mineral;
using iridomel::calcul::retard_de;

namespace {

CandidatTeinte candidat(std::int32_t retard, std::int32_t ordre) {
    return {retard, 1.0, ordre, 0.0, {}};
}

// Each grain counts; a grain whose best candidate is of the 1st order gives that retardation, the
// highest over the grains gives the thickness.
TEST(EpaisseurDApresGrains, PlusHautRetardDuPremierOrdre) {
    const std::vector<std::vector<CandidatTeinte>> grains{
        {candidat(250, 1), candidat(1106, 2), candidat(400, 1)}, // 250, not the worse 400
        {candidat(120, 1)},
        {candidat(1106, 2), candidat(530, 1)}, // best of the 2nd order: measured, not kept
        {},
    };
    const EpaisseurMineral e = epaisseur_d_apres_grains(grains, 0.009);
    EXPECT_EQ(e.grains, 4u);
    EXPECT_EQ(e.grains_retenus, 2u);
    EXPECT_EQ(e.retard, 250);
    ASSERT_TRUE(e.epaisseur_um);
    EXPECT_NEAR(*e.epaisseur_um, 250 / 9.0, 1e-12);

    EXPECT_FALSE(epaisseur_d_apres_grains(grains, 0).epaisseur_um);
    const std::vector<std::vector<CandidatTeinte>> sans_premier{{candidat(1700, 4)}};
    const EpaisseurMineral rien = epaisseur_d_apres_grains(sans_premier, 0.009);
    EXPECT_FALSE(rien.epaisseur_um);
    EXPECT_EQ(rien.grains, 1u);
    EXPECT_FALSE(epaisseur_d_apres_grains({}, 0.009).epaisseur_um);
}

TEST(EpaisseurDApresGrains, Texte) {
    const Mineral quartz{"quartz", 0.009, 0.009, "s"};
    EXPECT_EQ(texte_epaisseur_mineral({}, quartz),
              "Épaisseur (quartz) : cliquez sur 10 à 20 grains");
    EXPECT_EQ(texte_epaisseur_mineral({std::nullopt, 0, 3, 0}, quartz),
              "Épaisseur (quartz) : aucun des 3 grains mesurés n'est du 1er ordre");
    EXPECT_EQ(texte_epaisseur_mineral({std::nullopt, 0, 1, 0}, quartz),
              "Épaisseur (quartz) : le grain mesuré n'est pas du 1er ordre");
    EXPECT_EQ(texte_epaisseur_mineral({268 / 9.0, 268, 15, 12}, quartz),
              "Épaisseur (quartz) : 29,8 µm (268 nm, 12 grains sur 15)");
    EXPECT_EQ(texte_epaisseur_mineral({268 / 9.0, 268, 1, 1}, quartz),
              "Épaisseur (quartz) : 29,8 µm (268 nm, 1 grain)");
}

TEST(EpaisseurCandidat, EpaisseurEtAuDela) {
    // Quartz (0.009) at 30 µm shows at most 270 nm.
    EXPECT_NEAR(epaisseur_candidat(270, 0.009, 30).epaisseur_um, 30, 1e-12);
    EXPECT_FALSE(epaisseur_candidat(270, 0.009, 30).au_dela);
    EXPECT_TRUE(epaisseur_candidat(271, 0.009, 30).au_dela);
    EXPECT_NEAR(epaisseur_candidat(551, 0.009, 30).epaisseur_um, 61.222, 1e-3);
}

// A 30 µm section of quartz (Δn 0.009): fifteen grains cut at random to the optic axis show
// retardations from near 0 to 270 nm; each grain's colour is the engine's own, searched on the
// engine's chart as iridomel-teinte does, and the highest first-order answer gives the thickness.
TEST(EpaisseurDApresGrains, EpaisseurDUneLameDeQuartz) {
    const ResultatTablesCie tables = charge_tables_cie();
    ASSERT_TRUE(tables.ok()) << tables.erreur();
    const ConditionsCie conditions{Illuminant::D65, Polariseurs::croises, true};
    const MoteurCie moteur(tables.valeur(), conditions);
    const std::vector<Srgb8> couleurs = moteur.table_srgb8(3000, 1);
    const OrdresTeintes ordres = ordres_des_conditions(tables.valeur(), conditions);
    const ParametresTeinte p{.epaisseur_um = 30, .retard_max = 3000, .nombre = 5, .kL = 1};

    // 1000 × 30 × 0.009 sin²θ for θ from 10° to 85°; the largest, 268 nm, is the grain cut
    // nearest parallel to the axis.
    std::vector<std::vector<CandidatTeinte>> grains;
    std::int32_t plus_haut = 0;
    for (int i = 0; i < 15; ++i) {
        const double theta = (10 + 75.0 * i / 14) * 3.14159265358979323846 / 180;
        const double sinus = std::sin(theta);
        const auto retard =
            static_cast<std::int32_t>(std::lround(retard_de(0.009 * sinus * sinus, 30)));
        plus_haut = std::max(plus_haut, retard);
        grains.push_back(cherche_teinte_ciede2000(couleurs[static_cast<std::size_t>(retard)],
                                                  couleurs, p, {}, ordres));
    }
    const EpaisseurMineral e = epaisseur_d_apres_grains(grains, 0.009);
    EXPECT_EQ(e.grains, 15u);
    EXPECT_EQ(plus_haut, 268);
    ASSERT_TRUE(e.epaisseur_um);
    // Within the search's own 1 nm of 268 nm, that is 0.1 µm of 29.8 µm.
    EXPECT_NEAR(*e.epaisseur_um, 268 / 9.0, 0.12);
}

} // namespace
