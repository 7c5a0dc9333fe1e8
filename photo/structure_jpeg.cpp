#include "photo/structure_jpeg.h"

#include <algorithm>
#include <cstring>

namespace iridomel::photo {

std::int64_t nombre_balayages_jpeg(const unsigned char* o, std::size_t taille) {
    if (taille < 2 || o[0] != 0xFF || o[1] != 0xD8) {
        return 0;
    }
    std::int64_t balayages = 0;
    std::size_t i = 2;
    while (i + 1 < taille) {
        if (o[i] != 0xFF) {
            ++i; // garbage between segments: the decoder skips it too
            continue;
        }
        const unsigned char marqueur = o[i + 1];
        if (marqueur == 0xFF) {
            ++i; // fill byte
            continue;
        }
        i += 2;
        if (marqueur == 0xD9) {
            break; // end of image
        }
        if (marqueur == 0x00 || marqueur == 0x01 || (marqueur >= 0xD0 && marqueur <= 0xD7)) {
            continue; // no length
        }
        if (i + 1 >= taille) {
            break;
        }
        const std::size_t longueur = (std::size_t{o[i]} << 8) | o[i + 1];
        if (longueur < 2) {
            break;
        }
        i += longueur;
        if (marqueur == 0xDA) {
            ++balayages;
            // Entropy-coded data: a 0xFF in it is followed by 0x00 or a restart marker. From one
            // 0xFF to the next (memchr), which are rare in the data.
            while (i + 1 < taille) {
                const auto* p =
                    static_cast<const unsigned char*>(std::memchr(o + i, 0xFF, taille - 1 - i));
                if (p == nullptr) {
                    i = taille - 1;
                    break;
                }
                i = static_cast<std::size_t>(p - o);
                if (p[1] != 0x00 && !(p[1] >= 0xD0 && p[1] <= 0xD7)) {
                    break;
                }
                ++i;
            }
        }
    }
    return balayages;
}

std::int64_t balayages_permis(std::int64_t pixels) {
    constexpr std::int64_t travail = 2'500'000'000; // pixels × scans
    return std::clamp<std::int64_t>(travail / std::max<std::int64_t>(pixels, 1), 12, 100);
}

} // namespace iridomel::photo
