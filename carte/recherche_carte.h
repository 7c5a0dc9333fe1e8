#pragma once
// The tint search's first candidate for the many colours of a photo, to the last bit the one of
// cherche_teinte_ciede2000 (colorimetrie/recherche_teinte.h), without comparing each colour with
// the whole chart: the chart's distinct colours sorted by lightness, a quick lower bound of
// CIEDE2000 that rules most of them out, a closer one on the rest, and CIEDE2000 itself on every
// one neither can rule out.
#include "colorimetrie/couleurs.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace iridomel::carte {

class RechercheCarte {
public:
    // couleurs[g] is the colour of retardation g nm, as cherche_teinte_ciede2000 takes them; the
    // retardations searched are 0..min(retard_max, couleurs.size() - 1). kL > 0; seuil: the
    // largest CIEDE2000 answered.
    RechercheCarte(std::span<const iridomel::colorimetrie::Srgb8> couleurs, std::int32_t retard_max,
                   double kL, double seuil);

    // The retardation of cherche_teinte_ciede2000's first candidate for the colour whose CIELAB is
    // lab (lab_depuis_srgb8), when its CIEDE2000 is at most seuil; none otherwise. depart: a chart
    // colour to try first (an index of the sorted table), the answer's own index on return:
    // neighbouring colours of a photo often have the same answer, which then bounds the rest.
    // comptes, when given, adds up the quick bounds, the exact bounds and the CIEDE2000
    // computed (for the benchmark).
    struct Comptes {
        std::int64_t bornes = 0;
        std::int64_t exactes = 0;
        std::int64_t distances = 0;
    };
    std::optional<std::int32_t> premier(const iridomel::colorimetrie::Lab& lab, std::size_t& depart,
                                        Comptes* comptes = nullptr) const;

    std::size_t taille() const { return entrees_.size(); }

private:
    struct Entree {
        iridomel::colorimetrie::Lab lab;
        double chroma = 0;       // √(a² + b²)
        std::int32_t retard = 0; // the smallest retardation of this colour
    };
    std::vector<Entree> entrees_; // one per distinct colour, by L then retardation
    // The same L, a, b and chroma side by side, for the quick first bound, and the sector of
    // the hue.
    std::vector<double> l_, a_, b_, c_;
    std::vector<std::uint8_t> secteur_;
    double kL_ = 1;
    double seuil_ = 0;
};

// A lower bound of ciede2000(a, b, kL) (squared), true for every pair of colours and most often
// within a few per cent of it: the lightness and chroma terms as they are, the hue term with T at
// its largest near the pair's mean hue, less what R_T can take away there. ca, cb: their chromas
// √(a² + b²).
double borne_ciede2000_carre(const iridomel::colorimetrie::Lab& a, double ca,
                             const iridomel::colorimetrie::Lab& b, double cb, double kL);

} // namespace iridomel::carte
