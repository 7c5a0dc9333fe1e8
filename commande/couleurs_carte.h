#pragma once
// The chart iridomel-carte searches for its options: the engine's colours of the conditions, or
// with --mineral that mineral's own (iridomel-teinte --mineral's chart).
#include "colorimetrie/couleurs.h"
#include "colorimetrie/moteur_cie.h"
#include "commande/options_carte.h"

#include "calcul/resultat.h"

#include <filesystem>
#include <string>
#include <vector>

namespace iridomel::commande {

struct CouleursCarte {
    // The colour of every whole nm from 0 to --max and, with the plate, on to where it
    // compensates (--max + the plate, retard_max_blanc at most), as iridomel-teinte's table.
    std::vector<iridomel::colorimetrie::Srgb8> couleurs;
    std::string mineral;        // the table's name of --mineral's mineral, empty without it
    bool charte_propre = false; // its own chart (a dispersion): retardations at 589.3 nm
};
// Or the French refusal iridomel-teinte gives for the mineral (not in the table, isotropic, its
// birefringence vanishing at 589.3 nm) or of the mineral table. table_mineraux: empty, found as
// calcul/dossiers_donnees.h says; read only for --mineral.
using ResultatCouleursCarte = iridomel::calcul::Resultat<CouleursCarte>;
ResultatCouleursCarte couleurs_carte(const iridomel::colorimetrie::MoteurCie& moteur,
                                     const OptionsCarte& options,
                                     const std::filesystem::path& table_mineraux = {});

} // namespace iridomel::commande
