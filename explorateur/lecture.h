#pragma once
// What the explorer reads at a point of the chart: the retardation Γ (nm), the thickness d (µm),
// the birefringence Δn = Γ / (1000 d), and the retardation a compensator plate gives (the order
// of each is the conditions' own, colorimetrie/ordres_teintes.h). Plain arithmetic, no Qt.
#include "calcul/retard_birefringence.h"

#include <cstdint>
#include <optional>
#include <string>

namespace iridomel::explorateur {

// Retardations of the usual accessory plates, nm.
inline constexpr double retard_lame_onde = 530.0;
inline constexpr double retard_lame_quart_onde = 147.0;

struct Lecture {
    std::int32_t retard = 0; // nm, whole
    double epaisseur_um = 0; // µm, to 0.1
    // Γ / (1000 d); none when the thickness reads 0.
    std::optional<double> birefringence;
    friend bool operator==(const Lecture&, const Lecture&) = default;
};

// Δn = Γ / (1000 d), Γ in nm and d in µm; none for d <= 0.
std::optional<double> birefringence_de(double retard, double epaisseur_um);

// The readout at a point of the figure: Γ rounded to the whole nm and kept in 0..retard_max, d
// rounded to 0.1 µm and kept at 0 or more, Δn from those rounded values, so that the numbers
// shown agree with each other.
Lecture lecture_au_point(double retard, double epaisseur_um, std::int32_t retard_max);

// The same reading with Γ moved by pas nm (kept in 0..retard_max), d unchanged.
Lecture deplace_lecture(const Lecture&, std::int32_t pas, std::int32_t retard_max);

// Whether a reading lies on a chart of these ranges. A pinned point keeps its values when the
// ranges shrink: outside, it is hidden, and shows again when they grow back.
bool dans_la_charte(const Lecture&, double retard_max, double epaisseur_max_um);

enum class Compensateur { aucun, onde, quart_onde, saisi };
// addition: slow directions parallel, Γ + Γp; soustraction: crossed, |Γ − Γp|.
enum class PositionCompensateur { addition, soustraction };

// Γp of the plate; the typed value for saisi (negative values count as 0), 0 for aucun.
double retard_lame(Compensateur, double retard_saisi);

// The retardation seen through the plate, nm.
std::int32_t retard_compense(std::int32_t retard, std::int32_t lame, PositionCompensateur);

// Largest retardation a compensated reading can reach with retardations up to retard_max.
std::int32_t retard_compense_max(std::int32_t retard_max, std::int32_t lame, PositionCompensateur);

// Difference of retardation from the first pinned point to the second, nm (signed).
std::int32_t ecart_retards(const Lecture& premier, const Lecture& second);

// Texts of the readout: Δn with four decimals in French ("0,0090", "—" when there is none), a
// signed difference ("+260 nm", "−260 nm", "0 nm"); the order's is texte_ordre of the core's order
// rule.
std::string texte_birefringence(const std::optional<double>&);
std::string texte_ecart(std::int32_t ecart);

} // namespace iridomel::explorateur
