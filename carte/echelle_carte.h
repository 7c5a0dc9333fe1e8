#pragma once
// The colour scale a retardation map is shown in: Green's cubehelix (D. A. Green 2011, "A colour
// scheme for the display of astronomical intensity images", Bull. Astr. Soc. India 39, 289),
// start 0.5, −1.5 rotations, hue 1, γ 1: black to white through blue, green and red, its
// perceived brightness rising evenly, so that the order of the retardations reads in grey and
// to colour-blind eyes alike. The window's map and the preview picture share it.
#include "carte/carte_retards.h"
#include "colorimetrie/couleurs.h"

#include <cstdint>
#include <vector>

namespace iridomel::carte {

// The scale at lambda, 0..1 (clipped), as 8-bit sRGB values.
iridomel::colorimetrie::Srgb8 couleur_cubehelix(double lambda);

// The retardation at the top of the scale: the largest one mapped, at least 1 nm.
std::int32_t haut_echelle(const CarteRetards& carte);

// The colour of a retardation on a scale from 0 to haut nm.
iridomel::colorimetrie::Srgb8 couleur_retard(std::int32_t retard, std::int32_t haut);

// The opaque 0xAARRGGBB colour of each whole nm from 0 to haut.
std::vector<std::uint32_t> palette_echelle(std::int32_t haut);

// The map in the scale, one 0xAARRGGBB word per pixel, row by row from the top: opaque where
// there is an answer, wholly transparent where there is none.
std::vector<std::uint32_t> image_echelle(const CarteRetards& carte, std::int32_t haut);

} // namespace iridomel::carte
