#pragma once
// Where the numbers drawn over the explorer's chart go (the photo's candidates and the pinned
// points), so that none overprints another: plain boxes in the chart's pixels, x to the right
// and y downward, laid out before anything is painted.
#include <span>
#include <vector>

namespace iridomel::explorateur {

struct BoiteEtiquette {
    double gauche = 0, haut = 0, largeur = 0, hauteur = 0;
    bool operator==(const BoiteEtiquette&) const = default;
};
// Whether two boxes share some area (touching edges do not).
bool se_recouvrent(const BoiteEtiquette&, const BoiteEtiquette&);

struct PointEtiquette {
    double x = 0, y = 0;
};

// The numbers of vertical candidate lines at x (frame cadre): each largeur × hauteur box just
// right of its line, or just left of it where the right would leave the frame, on
// lignes_etiquettes's lines counted down from the frame's top by pas, so that close numbers are
// drawn one under the other.
std::vector<BoiteEtiquette> etiquettes_verticales(std::span<const double> x,
                                                  const BoiteEtiquette& cadre, double largeur,
                                                  double hauteur, double pas, int lignes);

// The numbers of curves that end on the frame's right edge at heights y: each box just left of
// the edge and above its curve's end, kept within the frame; numbers whose heights would meet go
// one column further left by pas (lignes_etiquettes on the heights), up to colonnes columns.
std::vector<BoiteEtiquette> etiquettes_bord_droit(std::span<const double> y,
                                                  const BoiteEtiquette& cadre, double largeur,
                                                  double hauteur, double pas, int colonnes);

// The numbers of points drawn as rings of rayon at centres, in this order: each box goes to the
// first place around its ring that lies within the frame and clears the obstacles, every ring
// and the numbers placed before it. The places, nearest first: above right, above left, below
// right, below left of the ring, then the same moved out by up to three box heights and two box
// widths. Where none clears, the place that covers them least.
std::vector<BoiteEtiquette> etiquettes_points(std::span<const PointEtiquette> centres, double rayon,
                                              double largeur, double hauteur,
                                              const BoiteEtiquette& cadre,
                                              std::span<const BoiteEtiquette> obstacles);

} // namespace iridomel::explorateur
