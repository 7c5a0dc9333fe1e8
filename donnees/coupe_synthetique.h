#pragma once
// A synthetic thin section, without Qt: grains of known retardations in the engine's colours,
// dark boundaries between them and noise, for the map's benchmark, its trials by hand and the
// README's picture.
#include "colorimetrie/couleurs.h"

#include <cstdint>
#include <span>
#include <vector>

namespace iridomel::donnees {

struct ParametresCoupe {
    std::int32_t largeur = 600, hauteur = 400;
    std::int32_t grain = 60;        // the grains' mean size, pixels
    std::int32_t retard_min = 100;  // nm, the grains' retardations drawn in this range
    std::int32_t retard_max = 1500; //
    std::int32_t bruit = 3;         // ± this on each channel, uniform
    std::int32_t joint = 2;         // boundary width, pixels
    std::uint32_t graine = 1;       // of the random numbers: the same section for the same one
};

struct CoupeSynthetique {
    std::int32_t largeur = 0, hauteur = 0;
    std::vector<std::uint32_t> pixels; // 0xFFRRGGBB, row by row from the top
    // Each pixel's grain (an index into retards), or -1 on a boundary.
    std::vector<std::int32_t> grains;
    std::vector<std::int32_t> retards; // nm, one per grain
};

// Grains are the cells of jittered points on a square grid of the grain's size (each pixel
// belongs to its nearest point); a pixel whose two nearest points are within joint pixels of
// each other's distance is a boundary, near black. couleurs[g]: the colour of g nm, up to at
// least retard_max.
CoupeSynthetique coupe_synthetique(const ParametresCoupe& parametres,
                                   std::span<const iridomel::colorimetrie::Srgb8> couleurs);

} // namespace iridomel::donnees
