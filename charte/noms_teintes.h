#pragma once
// The names of the tints on a figure of charte/, without Qt: each named tint of the options
// (OptionsCharte::teintes) that the figure shows gets a short mark on an edge of the frame at
// its place, and its name read upward, centred on the mark, from the mark into the plot.
#include "charte/geometrie_charte.h"

#include <functional>
#include <vector>

namespace iridomel::charte {

// Where a tint's retardation (nm) falls across the figure, in pixels; NaN when the figure does
// not show it.
using XDuRetard = std::function<double(double retard)>;

// Sets the names along the bottom edge (depuis_le_haut false: the classic figure, whose bottom
// is the thinnest plate) or hanging from the top edge (the Raith–Sørensen figure's top row holds
// every retardation up to its largest). A name that would overlap a name set before, or a box
// of occupees (what the plot already holds), moves inward past it, and is left out when it would
// reach past 40 % of the frame's height; at a side edge a name moves in by at most half its line
// to stay inside the frame, its mark staying at the tint's place. Each box set joins occupees. The
// marks and texts are appended to g's traits and textes, the names set to g.teintes.
void pose_noms_teintes(GeometrieCharte& g, const OptionsCharte& o, const XDuRetard& x_du_retard,
                       bool depuis_le_haut, const MesureTexte& mesure,
                       std::vector<BoiteTexte>& occupees);

} // namespace iridomel::charte
