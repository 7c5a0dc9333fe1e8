#pragma once
// Where everything of a Raith–Sørensen figure goes: birefringence across from 0 at the left edge
// to birefringence_max at the right one, thickness up from 0 to epaisseur_max_um, each point in the
// colour of its retardation Γ = 1000 d Δn; the curves of equal retardation at the sensitive
// tints, the minerals as vertical lines at their largest birefringence, the highlighted
// thickness. Plain numbers in pixels of the figure, as the classic figure's geometry gives them,
// so that the same painter draws its lines and texts.
#include "charte/geometrie_charte.h"

#include <cstdint>
#include <vector>

namespace iridomel::charte {

double x_de_la_birefringence(const CadreTrace&, const OptionsCharte&, double birefringence);
double birefringence_du_x(const CadreTrace&, const OptionsCharte&, double x);
// Thickness runs as on the classic figure: y_de_l_epaisseur and epaisseur_du_y.

// A point given by its retardation (nm) and thickness (µm), on the figure of either type, and
// back: on the Raith–Sørensen figure x is the birefringence Γ / (1000 d), the left edge at d = 0.
struct PointCharte {
    double x = 0, y = 0;
};
PointCharte point_de_la_charte(const CadreTrace&, const OptionsCharte&, double retard,
                               double epaisseur_um);
struct RetardEpaisseur {
    double retard = 0, epaisseur_um = 0;
};
RetardEpaisseur retard_epaisseur_du_point(const CadreTrace&, const OptionsCharte&, double x,
                                          double y);

struct GeometrieRaithSorensen {
    // Frame, lines (curves as short segments, RoleTrait::ordre) and texts; figure.noms holds the
    // minerals drawn, figure.graduations_epaisseur the thickness ticks, figure.lignes_ordre the
    // retardations of the curves drawn (nm).
    GeometrieCharte figure;
    std::vector<double> graduations_birefringence; // major tick values
    std::vector<std::string> hors_champ;           // minerals past birefringence_max, not drawn
};

// The whole layout for a figure of largeur × hauteur pixels, font sizes as the classic figure's.
// Ranges that are not positive, or a figure too small to hold a plot, give an empty frame and
// nothing else.
GeometrieRaithSorensen geometrie_raith_sorensen(const OptionsCharte&, double largeur,
                                                double hauteur, const MesureTexte&);

// The retardation shown by each pixel of the frame, row after row from the top: the whole nm
// nearest to 1000 d Δn at the pixel's centre, never below 0.
std::vector<std::int32_t> retards_des_pixels(const CadreTrace&, const OptionsCharte&);

} // namespace iridomel::charte
