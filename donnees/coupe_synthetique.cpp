#include "donnees/coupe_synthetique.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace iridomel::donnees {

using iridomel::colorimetrie::Srgb8;

CoupeSynthetique coupe_synthetique(const ParametresCoupe& p, std::span<const Srgb8> couleurs) {
    CoupeSynthetique c;
    c.largeur = p.largeur;
    c.hauteur = p.hauteur;
    const std::int32_t pas = std::max(p.grain, 2);
    const std::int32_t colonnes = p.largeur / pas + 1, rangees = p.hauteur / pas + 1;
    std::mt19937 alea(p.graine);
    std::uniform_real_distribution<double> decale(0.1, 0.9);
    std::uniform_int_distribution<std::int32_t> retard(p.retard_min, p.retard_max);
    std::vector<double> px, py;
    for (std::int32_t j = 0; j < rangees; ++j) {
        for (std::int32_t i = 0; i < colonnes; ++i) {
            px.push_back((i + decale(alea)) * pas);
            py.push_back((j + decale(alea)) * pas);
            c.retards.push_back(retard(alea));
        }
    }
    std::uniform_int_distribution<std::int32_t> bruit(-p.bruit, p.bruit);
    const auto canal = [&](std::uint8_t v) {
        return static_cast<std::uint32_t>(std::clamp<std::int32_t>(v + bruit(alea), 0, 255));
    };
    const std::size_t n = std::size_t(p.largeur) * std::size_t(p.hauteur);
    c.pixels.resize(n);
    c.grains.resize(n);
    for (std::int32_t y = 0; y < p.hauteur; ++y) {
        for (std::int32_t x = 0; x < p.largeur; ++x) {
            // The nearest two points are among those of the 5 × 5 cells around.
            double d1 = std::numeric_limits<double>::max(), d2 = d1;
            std::int32_t proche = 0;
            const std::int32_t ci = x / pas, cj = y / pas;
            for (std::int32_t j = std::max(cj - 2, 0); j <= std::min(cj + 2, rangees - 1); ++j) {
                for (std::int32_t i = std::max(ci - 2, 0); i <= std::min(ci + 2, colonnes - 1);
                     ++i) {
                    const auto k = static_cast<std::size_t>(j * colonnes + i);
                    const double d = std::hypot(px[k] - x, py[k] - y);
                    if (d < d1) {
                        d2 = d1;
                        d1 = d;
                        proche = static_cast<std::int32_t>(k);
                    } else if (d < d2) {
                        d2 = d;
                    }
                }
            }
            const std::size_t i = std::size_t(y) * std::size_t(p.largeur) + std::size_t(x);
            const bool joint = d2 - d1 < p.joint;
            const Srgb8 s =
                joint ? Srgb8{12, 10, 10}
                      : couleurs[static_cast<std::size_t>(c.retards[std::size_t(proche)])];
            c.grains[i] = joint ? -1 : proche;
            c.pixels[i] = 0xFF000000u | (canal(s.r) << 16) | (canal(s.g) << 8) | canal(s.b);
        }
    }
    return c;
}

} // namespace iridomel::donnees
