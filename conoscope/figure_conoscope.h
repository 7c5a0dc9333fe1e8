#pragma once
// The interference figure of a plate in convergent light, as a square picture in true colours.
// The picture's inscribed disc is the field: its edge is the objective's numerical aperture. x to
// the east (right), y to the north (up), angles anticlockwise from the east; the polariser E–W,
// the analyser N–S (crossed) or E–W (parallel), the compensator's slow direction NE–SW.
#include "calcul/mineraux.h"
#include "colorimetrie/couleurs.h"
#include "colorimetrie/moteur_cie.h"
#include "colorimetrie/vision.h"
#include "optique/indicatrice.h"
#include "optique/ondes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace iridomel::conoscope {

struct ParametresConoscope {
    iridomel::optique::Cristal cristal = iridomel::optique::Uniaxe{1.5443, 1.5534, 0, 0};
    double epaisseur_um = 30;
    double ouverture = 0.85; // the field's edge: the sine of incidence in the air there
    double rotation = 0;     // the stage, degrees anticlockwise
    double lame_nm = 0;      // the compensator's retardation, 0 without one
    iridomel::colorimetrie::ConditionsCie conditions; // illuminant, polarisers, adaptation
};

// The crystal of a mineral of the table, its optic axis or acute bisectrix vertical: nothing
// when the table gives it no indices. An isotropic mineral is a uniaxial one with nω = nε (a
// dark field).
std::optional<iridomel::optique::Cristal> cristal_du_mineral(const iridomel::calcul::Mineral&);

// What the figure shows, in French for a person: "Uniaxe nω 1,5443 ; nε 1,5534, 30 µm,
// ouverture 0,85, platine 0°, polariseurs croisés, D65" (and the compensator when there is one;
// a biaxial crystal with its orientation and 2V).
std::string description_conoscope(const ParametresConoscope&);
// The description, and the vision when it is not normal: "…, D65, vision deutéranope (Machado
// et al. 2009)", the title of an exported figure.
std::string titre_conoscope(const ParametresConoscope&, iridomel::colorimetrie::Vision);

// The numerical apertures a conoscope may have, and the presets of the window.
inline constexpr double ouverture_min = 0.10;
inline constexpr double ouverture_max = 0.95;
// The plates and indices the programs accept.
inline constexpr double epaisseur_max_conoscope_um = 10000;
inline constexpr double indice_min_conoscope = 1.0, indice_max_conoscope = 3.0;
// The quartz wedge's deepest insertion, in nm of retardation (a compensator of any retardation
// from 0 to it).
inline constexpr double coin_max_conoscope_nm = 2000;

// A point of the field: the sine of incidence in the air and the azimuth (radians) the wave
// leans towards.
struct PointChamp {
    double s = 0;
    double azimut = 0;
};

// The point under (x, y) of a picture of taille pixels, (0, 0) its top left corner, a pixel's
// centre at half values; nothing outside the field's disc.
std::optional<PointChamp> point_champ(int taille, double x, double y, double ouverture);

// What a point of the field shows.
struct LecturePoint {
    PointChamp point;
    iridomel::optique::OndesPoint ondes;
    double transmission_551 = 0; // the fraction let through at 551 nm
};
LecturePoint lit_point(const ParametresConoscope&, PointChamp);

// The most retardation the plate can show in its field, compensator included: with every index
// between n_min and n_max, q_lente − q_rapide ≤ (n_max² − n_min²) / (2 √(n_min² − NA²)).
double retard_max_figure(const ParametresConoscope&);

// Beyond this retardation (nm) the spectrum, sampled every nm, no longer resolves the fringes
// (a phase step of several radians from one nm to the next): the plate shows the white of the
// high orders, whose cosine sum C is 0. The table stops there.
inline constexpr double retard_plafond_conoscope = 100000;

// The colours of single retardations for one illuminant: the cosine sums
// C(Γ) = Σ w(λ) cos(2πΓ/λ) of the engine's weights, in linear sRGB, at every whole nm of Γ, from
// the engine's fast table (C = white − 2 × the crossed colour).
class TableConoscope {
public:
    // moteur's polarisers do not matter; retard_max in nm, at least 0, at most
    // retard_plafond_conoscope (a larger one is taken as that).
    TableConoscope(const iridomel::colorimetrie::MoteurCie& moteur, double retard_max);

    double retard_max() const { return retard_max_; }
    const iridomel::colorimetrie::RgbLineaire& blanc() const { return blanc_; }
    // C(Γ), Γ between 0 and retard_max(), interpolated linearly between whole nm; 0 beyond
    // retard_plafond_conoscope.
    iridomel::colorimetrie::RgbLineaire cosinus(double retard_nm) const;

private:
    double retard_max_ = 0;
    iridomel::colorimetrie::RgbLineaire blanc_;
    std::vector<iridomel::colorimetrie::RgbLineaire> valeurs_;
};

// A figure: taille × taille pixels, row by row from the top; the field's outside is black.
struct ImageConoscope {
    int taille = 0;
    std::vector<iridomel::colorimetrie::Srgb8> pixels;
};

// The colour of one point from its waves (with the compensator and polarisers of p).
iridomel::colorimetrie::Srgb8 couleur_point(const ParametresConoscope& p,
                                            const TableConoscope& table,
                                            const iridomel::optique::OndesPoint&);
// The same from the retardation and sin 2ψ of the slow vibration's azimuth ψ.
iridomel::colorimetrie::Srgb8 couleur(const ParametresConoscope& p, const TableConoscope& table,
                                      double retard_nm, double sin_2psi);

// The whole figure, on the calling thread and the worker pool of the colour tables; the table
// must reach retard_max_figure(p). Figures whose indicatrix has a principal direction vertical
// look the same from opposite sides: only half of them is computed.
ImageConoscope calcule_figure(const ParametresConoscope& p, const TableConoscope& table,
                              int taille);

// The figures of one set of CIE tables, keeping the engine and colour table of the last
// conditions so that a change of crystal, stage or compensator reuses them.
class MoteurConoscope {
public:
    explicit MoteurConoscope(std::shared_ptr<const iridomel::colorimetrie::TablesCie> tables);
    ImageConoscope figure(const ParametresConoscope& p, int taille);
    const TableConoscope& table(const ParametresConoscope& p);

private:
    std::shared_ptr<const iridomel::colorimetrie::TablesCie> tables_;
    std::optional<iridomel::colorimetrie::ConditionsCie> conditions_;
    std::optional<iridomel::colorimetrie::MoteurCie> moteur_;
    std::optional<TableConoscope> table_;
};

} // namespace iridomel::conoscope
