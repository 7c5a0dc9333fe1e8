#include "photo/mesure_photo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace iridomel::photo {

using iridomel::calcul::Echec;
using iridomel::colorimetrie::lineaire_depuis_srgb;
using iridomel::colorimetrie::matrice_srgb_vers_xyz;
using iridomel::colorimetrie::octet_srgb;
using iridomel::colorimetrie::RgbLineaire;
using iridomel::colorimetrie::Srgb8;

namespace {

// The sRGB curve once per code value: 256 for 8-bit pixels, 65536 for 16-bit ones.
const std::array<double, 256>& lineaire_8() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (std::size_t v = 0; v < t.size(); ++v) {
            t[v] = lineaire_depuis_srgb(static_cast<double>(v) / 255.0);
        }
        return t;
    }();
    return table;
}

const std::vector<double>& lineaire_16() {
    static const std::vector<double> table = [] {
        std::vector<double> t(65536);
        for (std::size_t v = 0; v < t.size(); ++v) {
            t[v] = lineaire_depuis_srgb(static_cast<double>(v) / 65535.0);
        }
        return t;
    }();
    return table;
}

struct Somme {
    double r = 0, g = 0, b = 0;
    double poids = 0; // the opacities summed
    std::int64_t pixels = 0;
    std::int64_t transparents = 0;
};

// Adds the linear values of pixels premier .. dernier of scanline j.
void ajoute_ligne(const PixelsPhoto& p, std::int32_t j, std::int32_t premier, std::int32_t dernier,
                  Somme& s) {
    const std::byte* ligne = p.debut + static_cast<std::ptrdiff_t>(j) * p.octets_par_ligne;
    if (p.format == FormatPixels::argb32) {
        const auto& t = lineaire_8();
        for (std::int32_t i = premier; i <= dernier; ++i) {
            std::uint32_t v = 0;
            std::memcpy(&v, ligne + static_cast<std::ptrdiff_t>(i) * 4, sizeof v);
            const double a = static_cast<double>(v >> 24) / 255.0;
            s.r += a * t[(v >> 16) & 0xffu];
            s.g += a * t[(v >> 8) & 0xffu];
            s.b += a * t[v & 0xffu];
            s.poids += a;
            s.transparents += (v >> 24) == 0;
        }
    } else {
        const auto& t = lineaire_16();
        for (std::int32_t i = premier; i <= dernier; ++i) {
            std::array<std::uint16_t, 4> v{};
            std::memcpy(v.data(), ligne + static_cast<std::ptrdiff_t>(i) * 8, sizeof v);
            const double a = static_cast<double>(v[3]) / 65535.0;
            s.r += a * t[v[0]];
            s.g += a * t[v[1]];
            s.b += a * t[v[2]];
            s.poids += a;
            s.transparents += v[3] == 0;
        }
    }
    s.pixels += dernier - premier + 1;
}

ResultatMesure moyenne(const Somme& s) {
    if (!(s.poids > 0)) {
        return Echec{"les pixels mesurés sont tous transparents"};
    }
    return MesureCouleur{
        {s.r / s.poids, s.g / s.poids, s.b / s.poids}, s.pixels - s.transparents, s.transparents};
}

std::string taille_texte(const PixelsPhoto& p) {
    return std::to_string(p.largeur) + " × " + std::to_string(p.hauteur) + " pixels";
}

} // namespace

Zone zone_dans_photo(const Zone& z, std::int32_t largeur, std::int32_t hauteur) {
    // In 64 bits: x + largeur may pass the 32-bit range.
    const std::int64_t x0 = std::max<std::int64_t>(z.x, 0);
    const std::int64_t y0 = std::max<std::int64_t>(z.y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{z.x} + z.largeur, largeur);
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{z.y} + z.hauteur, hauteur);
    if (x1 <= x0 || y1 <= y0) {
        return {static_cast<std::int32_t>(std::clamp<std::int64_t>(x0, 0, largeur)),
                static_cast<std::int32_t>(std::clamp<std::int64_t>(y0, 0, hauteur)), 0, 0};
    }
    return {static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0),
            static_cast<std::int32_t>(x1 - x0), static_cast<std::int32_t>(y1 - y0)};
}

std::string note_mesure(const std::variant<Disque, Zone>& aire, std::int32_t largeur,
                        std::int32_t hauteur, std::int64_t pixels) {
    if (const auto* d = std::get_if<Disque>(&aire)) {
        const std::int64_t r = d->rayon;
        if (d->x - r >= 0 && d->y - r >= 0 && d->x + r < largeur && d->y + r < hauteur) {
            return {};
        }
        std::string t = "disque réduit à " + std::to_string(pixels) + " pixels";
        if (pixels == std::int64_t{largeur} * hauteur) {
            t += " (la photo entière)";
        }
        return t + " : le bord de la photo coupe le disque de rayon " + std::to_string(d->rayon) +
               " en (" + std::to_string(d->x) + ", " + std::to_string(d->y) + ")";
    }
    const Zone& z = std::get<Zone>(aire);
    const Zone dedans = zone_dans_photo(z, largeur, hauteur);
    if (dedans.x == z.x && dedans.y == z.y && dedans.largeur == z.largeur &&
        dedans.hauteur == z.hauteur) {
        return {};
    }
    return "zone réduite à " + std::to_string(dedans.largeur) + " × " +
           std::to_string(dedans.hauteur) + " pixels en (" + std::to_string(dedans.x) + ", " +
           std::to_string(dedans.y) + ") : le reste sort de la photo";
}

ResultatMesure moyenne_disque(const PixelsPhoto& p, const Disque& d) {
    if (d.x < 0 || d.y < 0 || d.x >= p.largeur || d.y >= p.hauteur) {
        return Echec{"le point (" + std::to_string(d.x) + ", " + std::to_string(d.y) +
                     ") est hors de la photo (" + taille_texte(p) + ")"};
    }
    if (d.rayon < 0) {
        return Echec{"le rayon " + std::to_string(d.rayon) + " est négatif"};
    }
    const std::int64_t r = d.rayon;
    Somme s;
    const std::int64_t j0 = std::max<std::int64_t>(0, d.y - r);
    const std::int64_t j1 = std::min<std::int64_t>(p.hauteur - 1, d.y + r);
    for (std::int64_t j = j0; j <= j1; ++j) {
        // The widest half-chord e with e^2 + dy^2 <= r^2, in integers.
        const std::int64_t reste = r * r - (j - d.y) * (j - d.y);
        auto e = static_cast<std::int64_t>(std::sqrt(static_cast<double>(reste)));
        while (e * e > reste) {
            --e;
        }
        while ((e + 1) * (e + 1) <= reste) {
            ++e;
        }
        const std::int64_t i0 = std::max<std::int64_t>(0, d.x - e);
        const std::int64_t i1 = std::min<std::int64_t>(p.largeur - 1, d.x + e);
        ajoute_ligne(p, static_cast<std::int32_t>(j), static_cast<std::int32_t>(i0),
                     static_cast<std::int32_t>(i1), s);
    }
    return moyenne(s);
}

ResultatMesure moyenne_zone(const PixelsPhoto& p, const Zone& z) {
    const Zone dedans = zone_dans_photo(z, p.largeur, p.hauteur);
    if (dedans.largeur == 0 || dedans.hauteur == 0) {
        return Echec{"la zone (" + std::to_string(z.x) + ", " + std::to_string(z.y) + ", " +
                     std::to_string(z.largeur) + " × " + std::to_string(z.hauteur) +
                     ") est hors de la photo (" + taille_texte(p) + ")"};
    }
    Somme s;
    for (std::int32_t j = dedans.y; j < dedans.y + dedans.hauteur; ++j) {
        ajoute_ligne(p, j, dedans.x, dedans.x + dedans.largeur - 1, s);
    }
    return moyenne(s);
}

ResultatMesure moyenne_de(const PixelsPhoto& p, const std::variant<Disque, Zone>& zone) {
    if (const auto* d = std::get_if<Disque>(&zone)) {
        return moyenne_disque(p, *d);
    }
    return moyenne_zone(p, std::get<Zone>(zone));
}

double luminance(const RgbLineaire& c) {
    const auto& y = matrice_srgb_vers_xyz[1];
    return y[0] * c.r + y[1] * c.g + y[2] * c.b;
}

ResultatGains gains_gris(const RgbLineaire& reference) {
    if (!(reference.r > 0 && reference.g > 0 && reference.b > 0)) {
        return Echec{"la référence de gris a un canal noir : aucun gain ne la rend neutre"};
    }
    const double y = luminance(reference);
    return GainsGris{y / reference.r, y / reference.g, y / reference.b};
}

RgbLineaire applique_gains(const RgbLineaire& c, const GainsGris& g) {
    return {std::clamp(c.r * g.r, 0.0, 1.0), std::clamp(c.g * g.g, 0.0, 1.0),
            std::clamp(c.b * g.b, 0.0, 1.0)};
}

Srgb8 srgb8_depuis_lineaire(const RgbLineaire& c) {
    return {octet_srgb(c.r), octet_srgb(c.g), octet_srgb(c.b)};
}

} // namespace iridomel::photo
