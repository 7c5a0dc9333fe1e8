#pragma once
// An ARGB32 image held in memory, seen as the photo loader's buffer, for the map's tests.
#include "colorimetrie/couleurs.h"
#include "photo/pixels_photo.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct ImageArgb {
    std::int32_t largeur = 0, hauteur = 0;
    std::vector<std::uint32_t> pixels;
    iridomel::photo::PixelsPhoto vue() const {
        return {largeur, hauteur, reinterpret_cast<const std::byte*>(pixels.data()),
                std::ptrdiff_t{largeur} * 4, iridomel::photo::FormatPixels::argb32};
    }
};

inline std::uint32_t argb(iridomel::colorimetrie::Srgb8 c, std::uint32_t alpha = 255) {
    return (alpha << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}
