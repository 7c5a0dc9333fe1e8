#include "carte/echelle_carte.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace iridomel::carte {

using iridomel::colorimetrie::Srgb8;

namespace {

// Green 2011, equation 2: the start colour (0.5: purple), the turns about the grey diagonal
// from black to white (−1.5: R → G → B backwards), the saturation and the lightness exponent.
constexpr double debut = 0.5, rotations = -1.5, teinte = 1.0, exposant = 1.0;

std::uint8_t octet(double v) {
    return static_cast<std::uint8_t>(std::lround(255 * std::clamp(v, 0.0, 1.0)));
}

} // namespace

Srgb8 couleur_cubehelix(double lambda) {
    const double l = std::pow(std::clamp(lambda, 0.0, 1.0), exposant);
    const double phi = 2 * std::numbers::pi * (debut / 3 + rotations * l);
    const double a = teinte * l * (1 - l) / 2;
    const double c = std::cos(phi), s = std::sin(phi);
    return {octet(l + a * (-0.14861 * c + 1.78277 * s)),
            octet(l + a * (-0.29227 * c - 0.90649 * s)), octet(l + a * (1.97294 * c))};
}

std::int32_t haut_echelle(const CarteRetards& carte) {
    std::int32_t haut = 1;
    for (const std::uint16_t r : carte.retards) {
        if (r != retard_sans_reponse) {
            haut = std::max<std::int32_t>(haut, r);
        }
    }
    return haut;
}

Srgb8 couleur_retard(std::int32_t retard, std::int32_t haut) {
    return couleur_cubehelix(double(retard) / std::max(haut, 1));
}

std::vector<std::uint32_t> palette_echelle(std::int32_t haut) {
    std::vector<std::uint32_t> palette(std::size_t(std::max(haut, 0)) + 1);
    for (std::size_t g = 0; g < palette.size(); ++g) {
        const Srgb8 c = couleur_retard(std::int32_t(g), haut);
        palette[g] = 0xff000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
    }
    return palette;
}

std::vector<std::uint32_t> image_echelle(const CarteRetards& carte, std::int32_t haut) {
    // One colour per whole nm, looked up by pixel.
    const std::vector<std::uint32_t> palette = palette_echelle(haut);
    std::vector<std::uint32_t> image(carte.retards.size());
    std::transform(carte.retards.begin(), carte.retards.end(), image.begin(), [&](std::uint16_t r) {
        return r == retard_sans_reponse ? 0u
                                        : palette[std::min<std::size_t>(r, palette.size() - 1)];
    });
    return image;
}

} // namespace iridomel::carte
