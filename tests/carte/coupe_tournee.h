#pragma once
// A synthetic thin section turned on the stage, made from the engine's own colours: grains side
// by side with known retardations and extinction angles, dark boundaries and noise. Between
// crossed polarisers a grain at φ − θ from extinction transmits sin² 2(φ − θ) of its diagonal
// spectrum at every wavelength, so its linear sRGB is that fraction of the colour at 45°.
#include "colorimetrie/conversions.h"
#include "colorimetrie/couleurs.h"
#include "photo/pixels_photo.h"
#include "tests/carte/image_argb.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <span>
#include <vector>

struct GrainTourne {
    std::int32_t retard; // nm
    double extinction;   // degrees, 0..90
};

// Grains of cote × cote pixels in a row, each framed by a dark boundary of bord pixels, seen at
// the stage angle phi (degrees); bruit: ± that many 8-bit levels on each channel, drawn from
// graine.
inline ImageArgb coupe_tournee(std::span<const GrainTourne> grains,
                               std::span<const iridomel::colorimetrie::Srgb8> couleurs, double phi,
                               std::int32_t cote, std::int32_t bord, int bruit, unsigned graine) {
    const std::int32_t pas = cote + bord;
    ImageArgb image{static_cast<std::int32_t>(grains.size()) * pas + bord, cote + 2 * bord, {}};
    image.pixels.assign(std::size_t(image.largeur) * std::size_t(image.hauteur), 0xff060606u);
    std::mt19937 alea(graine);
    std::uniform_int_distribution<int> ecart(-bruit, bruit);
    for (std::size_t g = 0; g < grains.size(); ++g) {
        const iridomel::colorimetrie::Srgb8 c45 = couleurs[std::size_t(grains[g].retard)];
        const double s = std::sin(2 * (phi - grains[g].extinction) * std::numbers::pi / 180);
        const auto canal = [&](std::uint8_t v) {
            const int o = iridomel::colorimetrie::octet_srgb(
                              s * s * iridomel::colorimetrie::lineaire_depuis_srgb(v / 255.0)) +
                          ecart(alea);
            return static_cast<std::uint32_t>(std::clamp(o, 0, 255));
        };
        for (std::int32_t y = bord; y < bord + cote; ++y) {
            for (std::int32_t x = bord + std::int32_t(g) * pas; x < std::int32_t(g + 1) * pas;
                 ++x) {
                image.pixels[std::size_t(y) * std::size_t(image.largeur) + std::size_t(x)] =
                    0xff000000u | canal(c45.r) << 16 | canal(c45.g) << 8 | canal(c45.b);
            }
        }
    }
    return image;
}
