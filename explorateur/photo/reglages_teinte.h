#pragma once
// What the colour search of a photo takes from the explorer: how the colours are made (and the
// explorer's own table of them, shared), the section's thickness, the chart's range and the
// lightness weight.
#include "charte/options_charte.h"
#include "colorimetrie/couleurs.h"
#include "colorimetrie/ordres_teintes.h"
#include "colorimetrie/recherche_teinte.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace iridomel::explorateur {

// The range a photo searches when the chart's is smaller, nm.
inline constexpr std::int32_t retard_recherche_photo_defaut = 3000;

struct ReglagesTeinte {
    iridomel::charte::CouleursCharte couleurs = iridomel::charte::CouleursCharte::cie;
    iridomel::colorimetrie::ConditionsCie conditions;
    // retard_max: the chart's range; the photo searches retard_recherche_photo of it.
    iridomel::colorimetrie::ParametresTeinte parametres;
    // The explorer's colours, table[g] for whole g nm, shared by every photo window; none, or
    // too short for the range searched: the window makes its own.
    std::shared_ptr<const std::vector<iridomel::colorimetrie::Srgb8>> table;
    iridomel::colorimetrie::OrdresTeintes ordres; // of that table's colours
    // The table's CIELAB values (labs_des_couleurs), shared too; none: the window makes them.
    std::shared_ptr<const std::vector<iridomel::colorimetrie::Lab>> labs;
    // The mineral in whose own colours the explorer shows its chart, empty for the common chart:
    // a photo window with no mineral of its own answers on that mineral's chart.
    std::string mineral_charte;
};

// A photo's colour may lie beyond the chart: it is searched up to 3000 nm, or to the chart's
// range when larger.
constexpr std::int32_t retard_recherche_photo(std::int32_t retard_max_charte) {
    return std::max(retard_recherche_photo_defaut, retard_max_charte);
}

} // namespace iridomel::explorateur
