#pragma once
// The two waves that a plane wave entering the plate from the air at a given incidence becomes:
// each refracts to its own wave normal (the tangential part of the wave vector, s, is the air's)
// with the index that Fresnel's equation gives that normal, exactly, without a small-angle form.
#include "optique/vecteur3.h"

#include <optional>

namespace iridomel::optique {

// One wave inside the plate.
struct Onde {
    double indice = 0;  // n, from the indicatrix's section across the normal
    Vecteur3 normale;   // unit wave normal, upwards; n sin θ = s
    Vecteur3 vibration; // unit D vector, across the normal
    double q = 0;       // n cos θ = √(n² − s²): the vertical part of the wave vector / k₀
    double azimut_vibration = 0; // the vibration seen from above: its angle in the stage's plane,
                                 // radians in (−π/2, π/2]
};

// The slow wave (the larger index) and the fast one for one incidence.
struct OndesPoint {
    Onde lente;
    Onde rapide;
    double retard_nm = 0; // 1000 d (q_lente − q_rapide), d in µm: never negative
};

// sin_incidence: the sine of the angle of incidence in the air, 0 ≤ s < the smallest index;
// azimut_incidence: the azimuth (radians) towards which the wave leans. eta: the plate's
// impermeability tensor (impermeabilite).
//
// The index of a normal m is 1 / √λ for λ an eigenvalue of η on the plane across m (the
// indicatrix's section, which is Fresnel's equation); the section's axes are the two D vectors.
// Each wave's normal then follows from its own index by Snell's law: the two are solved together
// by a secant iteration to 1e-14.
OndesPoint ondes_point(const Tenseur3& eta, double sin_incidence, double azimut_incidence,
                       double epaisseur_um);
// The same with the azimuth given by its cosine and sine (a unit pair).
OndesPoint ondes_point(const Tenseur3& eta, double sin_incidence, double cos_azimut,
                       double sin_azimut, double epaisseur_um);
// The same, the iteration started from given indices (a neighbouring point's, say): the same
// waves, found sooner from a closer start.
struct IndicesDepart {
    double lent = 0;
    double rapide = 0;
};
OndesPoint ondes_point(const Tenseur3& eta, double sin_incidence, double cos_azimut,
                       double sin_azimut, double epaisseur_um, IndicesDepart depart);

// Only what the colour of a point needs, the same numbers as ondes_point's: the retardation,
// sin 2ψ of the slow vibration's azimuth ψ, and the two indices (to start the next point from).
struct RetardPoint {
    double retard_nm = 0;
    double sin_2psi = 0;
    IndicesDepart indices;
};
RetardPoint retard_point(const Tenseur3& eta, double sin_incidence, double cos_azimut,
                         double sin_azimut, double epaisseur_um,
                         std::optional<IndicesDepart> depart = std::nullopt);

// The same for a uniaxial crystal in closed form: the ordinary wave has q = √(nω² − s²) and D
// across both the normal and the optic axis; the extraordinary one's normal surface
// (k·c)²/nω² + |k × c|²/nε² = 1 is a quadratic in q, and its D lies in the plane of k and c.
// axe: the optic axis c, unit, in the stage's frame.
RetardPoint retard_point_uniaxe(Vecteur3 axe, double n_omega, double n_epsilon,
                                double sin_incidence, double cos_azimut, double sin_azimut,
                                double epaisseur_um);

// The indices of the two waves whose normal is m (unit), slow one first, and their D vectors:
// the indicatrix's section across m.
struct SectionIndicatrice {
    double indice_lent = 0;
    double indice_rapide = 0;
    Vecteur3 vibration_lente;
    Vecteur3 vibration_rapide;
};
SectionIndicatrice section(const Tenseur3& eta, Vecteur3 normale);

} // namespace iridomel::optique
