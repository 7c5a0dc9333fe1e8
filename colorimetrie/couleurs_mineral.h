#pragma once
// A mineral's own interference colours: its plate's phase at each wavelength follows its
// birefringence there (calcul/mineraux.h, birefringence_a), so that a dispersive mineral shows
// colours of its own, and one whose birefringence changes sign in the visible range its
// anomalous tints. A plate of thickness d is counted by its retardation at 589.3 nm,
// Γ = 1000 d Δn(589.3), and transmits sin²(π Γ Δn(λ) / (Δn(589.3) λ)) between crossed polarisers
// (cos² between parallel ones).
#include "colorimetrie/moteur_cie.h"
#include "colorimetrie/ordres_teintes.h"

#include "calcul/mineraux.h"
#include "calcul/resultat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace iridomel::colorimetrie {

inline constexpr double lambda_reference_nm = 589.3;

// Below this |Δn(589.3 nm)| a retardation at 589.3 nm no longer says how thick a plate is nor
// what it shows (a nanometre of it would be tens of micrometres): rows go by thickness instead.
inline constexpr double birefringence_reference_min = 1e-4;

// The birefringence by which the mineral's chart (table_mineral_par_retard) counts a plate's
// thickness, Γ = 1000 d |Δn|: with a dispersion, |Δn(589.3)| of its own indices, the one its
// colours are computed from (for a modelled variety far from the table's range: chamosite 0.0010
// against 0.015; for a measured mineral the measured value, quartz 0.0091 where the table rounds
// to 0.009); without, the table's maximum, as on the common chart.
double birefringence_de_reference(const iridomel::calcul::Mineral& m);

// The factors by the retardation at 589.3 nm, Δn(λ) / Δn(589.3); exactly 1 everywhere without
// dispersion. None when |Δn(589.3)| < birefringence_reference_min, an isotropic mineral's 0 too.
std::optional<FacteursDispersion> facteurs_par_retard(const iridomel::calcul::Mineral& m);

// The factors by rows of pas_um µm of thickness: row i is a plate of i pas_um µm, its phase at
// λ that of 1000 i pas_um Δn(λ) nm.
FacteursDispersion facteurs_par_epaisseur(const iridomel::calcul::Mineral& m, double pas_um);

// How the numbers of a message are written: for a person (a window, a figure: a decimal comma)
// or on the command line (a point).
enum class EcritureNombres { francaise, point };

// Why the mineral has no chart by the retardation at 589.3 nm, in French: it is isotropic, or
// its |Δn(589.3)| is below birefringence_reference_min; empty when it has one.
std::string sans_charte_par_retard(const iridomel::calcul::Mineral& m, EcritureNombres ecriture);

// The mineral's colours at the retardations 0, pas, … retard_max nm at 589.3 nm (rows as
// MoteurCie::table_srgb8), or the French reason there are none: the table's size, or
// sans_charte_par_retard's for a person.
using TableMineral = iridomel::calcul::Resultat<std::vector<Srgb8>>;
TableMineral table_mineral_par_retard(const MoteurCie& moteur, const iridomel::calcul::Mineral& m,
                                      std::int32_t retard_max, std::int32_t pas,
                                      const iridomel::calcul::OptionsMichelLevy& options = {});

// The rows 0, pas_um, 2 pas_um, … up to epaisseur_max_um µm (a thousandth of a step of slack, so
// that 30 in steps of 0.1 ends on 30), or the French reason there are none: a step that is not
// positive, a maximum below 0, too many rows.
TableMineral table_mineral_par_epaisseur(const MoteurCie& moteur,
                                         const iridomel::calcul::Mineral& m,
                                         double epaisseur_max_um, double pas_um,
                                         const iridomel::calcul::OptionsMichelLevy& options = {});

// The orders of the mineral's own chart, by its own sensitive tints: the minima of its luminance
// between crossed polarisers by the retardation at 589.3 nm (ordres_des_minima), under the
// engine's illuminant and adaptation. Without dispersion, or where its birefringence vanishes at
// 589.3 nm, the conditions' own (ordres_des_conditions).
OrdresTeintes ordres_du_mineral(const MoteurCie& moteur, const iridomel::calcul::Mineral& m);

// The mineral's dispersion as a person reads it: "dispersion mesurée", "dispersion modélée" or
// "sans dispersion".
std::string texte_dispersion_mineral(const iridomel::calcul::Mineral& m);

} // namespace iridomel::colorimetrie
