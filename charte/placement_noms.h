#pragma once
// What both figure types lay out alike: a mineral's name slid along its own line until it finds
// room, the names that found none set in a column right of the frame with a leader from where
// their lines leave, the highlighted thickness and the frame's edges. Plain numbers in the
// figure's pixels, as geometrie_charte.
#include "charte/geometrie_charte.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace iridomel::charte {

inline constexpr iridomel::colorimetrie::Srgb8 encre_charte{25, 25, 25};
inline constexpr iridomel::colorimetrie::Srgb8 blanc_charte{255, 255, 255};

// Whether b overlaps none of the boxes set before.
bool boite_libre(const BoiteTexte& b, const std::vector<BoiteTexte>& prises);

// A box of demi_largeur × demi_hauteur (half sizes), turned by angle degrees, tried along the
// segment from (ax, ay) to its far end (bx, by): from half its width plus marge_bout short of
// the far end back to half its width from (ax, ay), by a third of its height (at least a pixel),
// at decalage from the line on the side of n = (uy, −ux) first (the upper left of a rising line,
// the left of an upright one), then on the other. The first box that accepte takes, or none.
std::optional<BoiteTexte> place_le_long(double ax, double ay, double bx, double by,
                                        double demi_largeur, double demi_hauteur, double decalage,
                                        double marge_bout, double angle,
                                        const std::function<bool(const BoiteTexte&)>& accepte);

// A name set apart: its text (index in textes) and where its line leaves the frame.
struct NomEnMarge {
    std::size_t texte = 0;
    double x_sortie = 0, y_sortie = 0;
};

// The names in the column whose left edge is x_colonne, in the order of where their lines
// leave (ties in the given order), each as near its line's exit as it can, pushed apart
// downward by 0.15 em from no higher than haut, then up again by what runs past bas; a leader of
// width l_trait in the name's colour from the exit to the column. The column's width they need.
double colonne_de_noms(std::vector<TexteCharte>& textes, std::vector<TraitCharte>& traits,
                       std::vector<NomEnMarge> noms, double x_colonne, double haut, double bas,
                       double ecart, double em, double l_trait);

// The highlighted thickness (o.epaisseur_um, at height y) across the frame from x0 to x1, whose
// top is y1: a dark line over a light one, so that it shows on dark colours too; its value is
// set above the line at the left end, below it where the frame's top leaves no room. The value
// placed, or nothing when the thickness is not within the chart's range.
std::optional<TexteCharte> trace_epaisseur(std::vector<TraitCharte>& traits, const OptionsCharte& o,
                                           TexteCharte valeur, double x0, double x1, double y1,
                                           double y, double em);

// The frame's four edges, drawn last over the ends of every line; y0 is the bottom, y1 the top.
void trace_bords(std::vector<TraitCharte>& traits, double x0, double x1, double y0, double y1,
                 double em);

} // namespace iridomel::charte
