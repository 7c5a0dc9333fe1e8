#pragma once
// The colour match search on the chart strip: every run of consecutive Michel-Lévy rows whose
// colour lies within a tolerance of a target colour on each RGB channel
// (calcul/plages_tolerance_rgb.h) is outlined on the strip and listed.
#include "affichage/composants/image.h"
#include "affichage/composants/memo.h"
#include "calcul/retard_couleur.h"

#include <span>

namespace iridomel::affichage {

// Memo_coul gets an empty line, the header " retard de    à (nm)     écart" and one line per
// run (retardations in nm, in increasing order). With two rows or more the strip is redrawn
// from the table first (wiping earlier outlines), each run gets a white and a navy frame in its
// lower half, and the brush is left solid. Fewer than two rows: the memo only, nothing drawn.
// r, g, b are 0..255; a channel matches when its rounded value is within tolerance of it.
void cherche_couleur_tolerance_rgb(Image& image,
                                   std::span<const iridomel::calcul::RetardCouleur> table, int r,
                                   int g, int b, int tolerance, Memo& memo_coul);

} // namespace iridomel::affichage
