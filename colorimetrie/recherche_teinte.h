#pragma once
// From an interference colour back to the retardations that show it, their birefringence at a
// section's thickness and the minerals that fit.
#include "colorimetrie/couleurs.h"
#include "colorimetrie/ordres_teintes.h"

#include "calcul/mineraux.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace iridomel::colorimetrie {

// One answer: a retardation whose colour is near the one asked.
struct CandidatTeinte {
    std::int32_t retard = 0;  // nm
    double distance = 0;      // CIEDE2000 between the two colours
    std::int32_t ordre = 0;   // interference order: ordres.ordre(retard)
    double birefringence = 0; // retard / (1000 × epaisseur_um)
    std::vector<const iridomel::calcul::Mineral*> mineraux; // see ParametresTeinte::tous_mineraux
    // The contiguous retardations around retard whose distance stays within distance + 1, nm.
    std::int32_t plage_min = 0, plage_max = 0;
    // With a compensator plate: distance is √(ΔE₁² + ΔE₂²), ΔE₁ the grain's colour against the
    // chart at retard, ΔE₂ the colour with the plate against the chart at retard ± the plate.
    double distance_sans_lame = 0, distance_avec_lame = 0;
    bool addition = true; // the position that fits: Γ + plate, else |Γ − plate|
};

// Where the compensator's slow direction lies against the grain's: parallel adds its
// retardation, crossed subtracts it; inconnue tries both for each retardation.
enum class PositionLame { addition, soustraction, inconnue };

// The same grain seen again with a compensator plate inserted.
struct LameTeinte {
    Srgb8 couleur{};           // the grain's colour with the plate
    std::int32_t retard = 530; // the plate's, nm (gypsum: 530)
    PositionLame position = PositionLame::inconnue;
};

// With a plate, the colour with it is compared at a grain retardation g's two compensated ones,
// indices of a chart whose last index is dernier (past it the chart is white: its last colour
// stands for it).
struct RetardsLame {
    std::size_t plus = 0, moins = 0; // min(g + plate, dernier), min(|g − plate|, dernier)
};
RetardsLame retards_lame(std::int64_t g, std::int32_t retard_lame, std::int64_t dernier);
// Whether the colour with the plate is taken at Γ + plate: the position given, or for inconnue
// the nearer of the two distances, addition on a tie.
bool en_addition(double plus, double moins, PositionLame position);
// The distance a plate's candidates are ranked by, √(ΔE₁² + ΔE₂²).
double distance_jointe(double sans_lame, double avec_lame);

struct ParametresTeinte {
    double epaisseur_um = 30;       // section thickness, > 0
    std::int32_t retard_max = 3000; // nm, largest retardation searched
    int nombre = 5;                 // candidates wanted
    double kL = 1;                  // CIEDE2000 lightness weight, > 0
    double seuil = 5;               // CIEDE2000 past which no chart colour is near
    // false: the minerals whose highest colour at the thickness is the candidate's
    // (mineraux_pour(table, birefringence, 0.002)); true: every mineral that can show it (its
    // largest birefringence at least the candidate's less 0.002), smallest first.
    bool tous_mineraux = false;
    std::optional<LameTeinte> lame = std::nullopt; // candidates ranked on both colours when set
};

// The margin on birefringences when minerals are matched to a candidate.
inline constexpr double marge_mineraux = 0.002;
// How far above a candidate's own distance its range of retardations reaches.
inline constexpr double marge_plage = 1.0;

// The smallest retardation apart between two candidates, nm.
inline constexpr std::int32_t ecart_min_candidats = 60;

// couleurs[g] is the colour of whole retardation g nm (MoteurCie::table_srgb8(max, 1)); the
// retardations searched are 0..min(retard_max, couleurs.size() - 1). Both colours are taken to
// CIELAB from their 8-bit values and compared with CIEDE2000 (Sharma, Wu and Dalal 2005).
// The first candidate is the nearest retardation; each next one the nearest of those at least
// ecart_min_candidats from every candidate taken; ties go to the smaller retardation. Best
// first; fewer than nombre when the range runs out, none when it is empty or nombre < 1. The
// minerals point into mineraux. ordres: the orders of the conditions the colours are of.
std::vector<CandidatTeinte> cherche_teinte_ciede2000(
    Srgb8 couleur, std::span<const Srgb8> couleurs, const ParametresTeinte& parametres,
    const std::vector<iridomel::calcul::Mineral>& mineraux, const OrdresTeintes& ordres);

// The two halves of that search. distances_teinte: CIEDE2000 (kL) from the colour to every
// colour given, index by index. candidats_des_distances: the candidates among distances[0..n),
// n = min(retard_max + 1, size), as cherche_teinte_ciede2000 takes them.
// labs: the colours' CIELAB values (labs_des_couleurs), read instead of converting each colour
// when at least as many are given; the same distances to the last bit either way.
std::vector<double> distances_teinte(Srgb8 couleur, std::span<const Srgb8> couleurs, double kL,
                                     std::span<const Lab> labs = {});
std::vector<CandidatTeinte>
candidats_des_distances(std::span<const double> distances, const ParametresTeinte& parametres,
                        const std::vector<iridomel::calcul::Mineral>& mineraux,
                        const OrdresTeintes& ordres);

// labs[g] = lab_depuis_srgb8(couleurs[g]): made once for the many searches in one table (the
// photo windows of a program share theirs).
std::vector<Lab> labs_des_couleurs(std::span<const Srgb8> couleurs);

// Every mineral whose largest birefringence is at least dn less marge, by that birefringence,
// smallest first (then in table order). The pointers point into table.
std::vector<const iridomel::calcul::Mineral*>
mineraux_possibles(const std::vector<iridomel::calcul::Mineral>& table, double dn,
                   double marge = marge_mineraux);

} // namespace iridomel::colorimetrie
