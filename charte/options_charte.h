#pragma once
// What a Michel-Lévy figure shows: its ranges, its colours and the minerals it names.
#include "calcul/mineraux.h"
#include "calcul/teintes_nommees.h"
#include "colorimetrie/couleurs.h"
#include "colorimetrie/ordres_teintes.h"
#include "colorimetrie/vision.h"

#include <optional>
#include <string>
#include <vector>

namespace iridomel::charte {

// Where the colours of the columns come from: the colorimetric engine, or the interference table
// of the rainbow file's white light or of the computed one.
enum class CouleursCharte { cie, fichier, calculs };

// The classic figure (retardation across, thickness up, lines of birefringence) or the
// Raith–Sørensen one (birefringence across, thickness up, each point in the colour of its
// retardation Γ = 1000 d Δn, curves of equal retardation).
enum class TypeCharte { michel_levy, raith_sorensen };

struct OptionsCharte {
    double retard_max = 2000;     // nm, right edge of the plot
    double epaisseur_max_um = 50; // µm, top edge of the plot
    double epaisseur_um = 30;     // µm, the highlighted section thickness (none when 0 or outside)
    CouleursCharte couleurs = CouleursCharte::cie;
    iridomel::colorimetrie::ConditionsCie conditions; // with CouleursCharte::cie
    std::string fichier;                              // rainbow file with CouleursCharte::fichier
    std::vector<iridomel::calcul::Mineral> mineraux;  // those named on the figure
    // The whole table those come from: a mineral's colour follows its rank there, so that
    // hiding some does not recolour the others. Empty: the rank among those named.
    std::vector<iridomel::calcul::Mineral> table_mineraux;
    std::string titre;   // none when empty
    std::string legende; // the line naming the convention, e.g. "CIE 1931 2°, …"
    iridomel::colorimetrie::OrdresTeintes
        ordres; // where the order lines go (couleurs_charte gives them)
    TypeCharte type = TypeCharte::michel_levy;
    double birefringence_max = 0.05; // right edge of the Raith–Sørensen plot
    // Painted as a dichromat sees it; the colour tables themselves stay exact.
    iridomel::colorimetrie::Vision vision = iridomel::colorimetrie::Vision::normale;
    // The tints named along the plot (calcul/teintes_nommees.h); none when empty.
    std::vector<iridomel::calcul::TeinteNommee> teintes;
    // With CouleursCharte::cie and the classic figure: the columns in this mineral's own colours
    // (colorimetrie/couleurs_mineral.h, by the retardation at 589.3 nm) instead of the common
    // chart's.
    std::optional<iridomel::calcul::Mineral> mineral_propre = std::nullopt;
};

// The largest retardation the figure shows, nm: retard_max for the classic figure,
// 1000 × epaisseur_max_um × birefringence_max at the Raith–Sørensen figure's top right corner.
inline double retard_max_figure(const OptionsCharte& o) {
    return o.type == TypeCharte::raith_sorensen ? 1000 * o.epaisseur_max_um * o.birefringence_max
                                                : o.retard_max;
}

} // namespace iridomel::charte
