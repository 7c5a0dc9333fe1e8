#pragma once
// Interference orders as petrographers count them: each order ends on a sensitive tint, a
// minimum of the luminance between crossed polarisers (the first-order red at 551 nm under D65,
// then 1106, 1666, 2226, 2773 nm). Order k runs from the (k−1)-th minimum, exclusive, to the
// k-th, inclusive; order 1 starts at 0 nm, included.
#include "colorimetrie/couleurs.h"

#include "calcul/retard_birefringence.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace iridomel::colorimetrie {

struct TablesCie;

class OrdresTeintes {
public:
    // No minimum known: orders every 551 nm, the first window's rule.
    OrdresTeintes() = default;
    // minima: increasing, positive, nm. Beyond the last one the orders go on at their mean
    // width there (the last minimum divided by their count).
    explicit OrdresTeintes(std::vector<std::int32_t> minima);

    const std::vector<std::int32_t>& minima() const { return minima_; }

    // Where order k ≥ 1 ends, nm: the k-th minimum (past the list, at the mean width).
    double fin(std::int32_t k) const;
    // Order of a retardation, from 1 (negative retardations count as 0).
    std::int32_t ordre(double retard) const;
    // The ends of the orders below retard_max, nm, increasing: where a figure draws its lines.
    std::vector<double> fins_avant(double retard_max) const;

    friend bool operator==(const OrdresTeintes&, const OrdresTeintes&) = default;

private:
    std::vector<std::int32_t> minima_;
    double largeur_ = iridomel::calcul::largeur_ordre_nm; // nm, of each order past the last minimum
};

// The relative depth below the mean (half the white's luminance) that a minimum of the crossed
// luminance must reach to count as a sensitive tint; past the first that does not, the colours
// have turned to high-order white and the minima found are no longer ones an eye sees.
inline constexpr double profondeur_minimum_teinte = 0.02;

// The sensitive tints of the conditions' illuminant and adaptation, always between crossed
// polarisers (parallel polarisers count their orders by the same tints): the local minima of Y
// over the whole nm 1..6000, each deeper than profondeur_minimum_teinte, up to the first that is
// not. The tables must not be null.
OrdresTeintes ordres_des_conditions(std::shared_ptr<const TablesCie> tables,
                                    const ConditionsCie& conditions);

// The same rule on any table of colours between crossed polarisers, xyz[g] that of whole g nm
// (a dispersive mineral's own, colorimetrie/couleurs_mineral.h), blanc_Y the white's Y: its
// sensitive tints are its own minima.
OrdresTeintes ordres_des_minima(std::span<const Xyz> xyz, double blanc_Y);
// How far the minima are looked for, nm: past every illuminant's last visible one (under
// 3500 nm for all of them).
inline constexpr std::int32_t retard_recherche_minima = 6000;

} // namespace iridomel::colorimetrie
