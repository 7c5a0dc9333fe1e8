#pragma once
// A decoded photo seen without Qt: its size and where its scanlines are. The pixels belong to
// whoever decoded them (a QImage); this view only reads them, and lives no longer than they do.
#include <cstddef>
#include <cstdint>

namespace iridomel::photo {

enum class FormatPixels {
    argb32, // one 32-bit word per pixel, 0xAARRGGBB in the machine's byte order
    rgba64, // four 16-bit words per pixel: R, G, B, A
};

struct PixelsPhoto {
    std::int32_t largeur = 0;
    std::int32_t hauteur = 0;
    const std::byte* debut = nullptr; // first byte of the top scanline
    std::ptrdiff_t octets_par_ligne = 0;
    FormatPixels format = FormatPixels::argb32;
};

} // namespace iridomel::photo
