#pragma once
// The colour search on a mineral's own chart (colorimetrie/couleurs_mineral.h): what
// iridomel-teinte --mineral searches, and the dispersive minerals' charts that a colour near no
// tint of the common chart may be near (an anomalous interference colour).
#include "colorimetrie/analyse_teinte.h"
#include "colorimetrie/epaisseur_mineral.h"
#include "colorimetrie/moteur_cie.h"
#include "colorimetrie/recherche_teinte.h"

#include "calcul/mineraux.h"
#include "calcul/resultat.h"

#include <span>
#include <string>
#include <vector>

namespace iridomel::colorimetrie {

// A mineral's chart as the search reads it: its colours by the retardation at 589.3 nm at every
// whole nm to retard_max_blanc, its high-order white found on them, its orders by its own
// sensitive tints (ordres_du_mineral: where its plate passes through the first-order red and
// the next ones, as a petrographer counts), its CIELAB values made once for every search. Without
// dispersion, the common chart itself. A failure when its birefringence vanishes at 589.3 nm.
using TeintesMineral = iridomel::calcul::Resultat<TeintesConditions>;
TeintesMineral teintes_du_mineral(const MoteurCie& moteur, const iridomel::calcul::Mineral& m,
                                  const TeintesConditions& communes);

// For each mineral of the table with a dispersion, the best candidate for the colour on its own
// chart, kept when within parametres.seuil, nearest first (then in table order). A mineral's
// chart is searched from 0 to what a plate of the section's thickness shows at most,
// 1000 d |Δn(589.3)| (the modelled variety's own birefringence, rounded up to the nm), so that
// a mineral is not named for a colour only an impossibly thick plate of it would show. The
// minerals point into mineraux. ordres: the conditions' orders.
std::vector<TeinteAnormale>
teintes_anormales(Srgb8 couleur, const MoteurCie& moteur,
                  const std::vector<iridomel::calcul::Mineral>& mineraux,
                  const ParametresTeinte& parametres, const OrdresTeintes& ordres);

// A section's thickness from the colours of grains of the mineral m (colorimetrie/
// epaisseur_mineral.h). propres: the mineral's own chart (teintes_du_mineral), when it has a
// dispersion and the colours are the engine's; each grain is then searched there, its high-order
// white judged on those colours, and the thickness counted by its Δn at 589.3 nm
// (birefringence_de_reference). Null: on the common chart, the white judged on blanc (when
// given, as analyse_teinte), counted by the table's largest Δn.
EpaisseurMineral epaisseur_des_grains(std::span<const Srgb8> grains,
                                      const iridomel::calcul::Mineral& m,
                                      const TeintesConditions& communes,
                                      const TeintesConditions* propres,
                                      const ParametresTeinte& parametres,
                                      const std::vector<iridomel::calcul::Mineral>& mineraux,
                                      const TeintesConditions* blanc = nullptr);

} // namespace iridomel::colorimetrie
