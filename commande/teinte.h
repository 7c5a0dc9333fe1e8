#pragma once
// The answer of iridomel-teinte: the data loaded, the colour searched, its report
// (colorimetrie/rapport_teinte.h).
#include "calcul/resultat.h"
#include "colorimetrie/couleurs.h"
#include "colorimetrie/recherche_teinte.h"
#include "colorimetrie/teintes_mineral.h"

#include "calcul/mineraux.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace iridomel::commande {

// Where the data come from: the CIE tables' folder and the mineral table.
struct SourcesTeinte {
    std::filesystem::path dossier_cie;
    std::filesystem::path table_mineraux; // empty: found as calcul/dossiers_donnees.h says
    // Where the conditions' colours are kept between runs (colorimetrie/cache_teintes.h); empty:
    // computed at each run.
    std::filesystem::path cache{};
};
// colord-data's folder, the mineral table found from anywhere, the user's cache folder.
SourcesTeinte sources_par_defaut();

// The report for the colour, ending with the notes given (what was measured), or the French
// message of what prevented it (CIE tables or mineral table missing or unreadable, a mineral not
// in the table or of no birefringence). mineral, when not empty,
// names the grain's mineral (case and accents ignored): the report then gives each candidate's
// thickness for it.
using ResultatTeinte = iridomel::calcul::Resultat<std::string>;
ResultatTeinte reponse_teinte(iridomel::colorimetrie::Srgb8 couleur,
                              const iridomel::colorimetrie::ConditionsCie& conditions,
                              const iridomel::colorimetrie::ParametresTeinte& parametres,
                              const SourcesTeinte& sources = sources_par_defaut(),
                              std::string_view mineral = {},
                              std::span<const std::string> notes = {});

// The grain's mineral of --mineral in the table (case and accents ignored), or the French refusal
// of a name not in the table or of a mineral without birefringence.
using ResultatMineralOption = iridomel::calcul::Resultat<const iridomel::calcul::Mineral*>;
ResultatMineralOption mineral_de_l_option(const std::vector<iridomel::calcul::Mineral>& table,
                                          std::string_view nom);
// The chart a grain of that mineral is searched on (teintes_du_mineral: its own with a
// dispersion, communes without), or the French refusal when its birefringence vanishes at
// 589.3 nm.
iridomel::colorimetrie::TeintesMineral
teintes_de_l_option(const iridomel::colorimetrie::MoteurCie& moteur,
                    const iridomel::calcul::Mineral& grain,
                    const iridomel::colorimetrie::TeintesConditions& communes);

} // namespace iridomel::commande
