#include "photo/reference_blanc.h"

#include "colorimetrie/conversions.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace iridomel::photo {

using iridomel::calcul::Echec;
using iridomel::colorimetrie::octet_srgb;

namespace {

// The zone's pixels, not wholly transparent, with a channel at its top code.
std::int64_t pixels_satures(const PixelsPhoto& p, const Zone& z) {
    std::int64_t n = 0;
    for (std::int32_t j = z.y; j < z.y + z.hauteur; ++j) {
        const std::byte* ligne = p.debut + static_cast<std::ptrdiff_t>(j) * p.octets_par_ligne;
        for (std::int32_t i = z.x; i < z.x + z.largeur; ++i) {
            if (p.format == FormatPixels::argb32) {
                std::uint32_t v = 0;
                std::memcpy(&v, ligne + static_cast<std::ptrdiff_t>(i) * 4, sizeof v);
                n += (v >> 24) != 0 && ((v >> 16 & 0xffu) == 0xffu || (v >> 8 & 0xffu) == 0xffu ||
                                        (v & 0xffu) == 0xffu);
            } else {
                std::array<std::uint16_t, 4> v{};
                std::memcpy(v.data(), ligne + static_cast<std::ptrdiff_t>(i) * 8, sizeof v);
                n += v[3] != 0 && (v[0] == 0xffff || v[1] == 0xffff || v[2] == 0xffff);
            }
        }
    }
    return n;
}

} // namespace

ResultatBlanc gains_blanc(const PixelsPhoto& p, const Zone& zone) {
    const ResultatMesure m = moyenne_zone(p, zone);
    if (!m.ok()) {
        return Echec{m.erreur()};
    }
    BlancReference r;
    r.blanc = m->couleur;
    r.pixels = m->pixels;
    r.satures = pixels_satures(p, zone_dans_photo(zone, p.largeur, p.hauteur));
    const double plus_sombre = std::min({m->couleur.r, m->couleur.g, m->couleur.b});
    if (!(plus_sombre >= blanc_canal_min)) {
        // In 8-bit sRGB codes, which a user reads in any image tool.
        return Echec{"le blanc de référence est sombre (un canal à " +
                     std::to_string(octet_srgb(std::max(plus_sombre, 0.0))) + " sur 255, " +
                     std::to_string(octet_srgb(blanc_canal_min)) +
                     " au moins) : une zone du champ clair, analyseur retiré ou polariseurs "
                     "parallèles, est attendue"};
    }
    if (static_cast<double>(r.satures) > blanc_part_saturee_max * static_cast<double>(r.pixels)) {
        return Echec{"le blanc de référence est saturé (" + std::to_string(r.satures) + " pixel" +
                     (r.satures > 1 ? "s" : "") + " sur " + std::to_string(r.pixels) +
                     " au maximum d'un canal) : son niveau vrai est inconnu, une photo moins "
                     "exposée est attendue"};
    }
    r.gains = {1 / m->couleur.r, 1 / m->couleur.g, 1 / m->couleur.b};
    return r;
}

std::string taille_differente(std::string_view quelle, std::int32_t largeur, std::int32_t hauteur,
                              std::int32_t largeur_mesuree, std::int32_t hauteur_mesuree) {
    if (largeur == largeur_mesuree && hauteur == hauteur_mesuree) {
        return {};
    }
    return std::string(quelle) + " fait " + std::to_string(largeur) + " × " +
           std::to_string(hauteur) + " pixels, la photo mesurée " +
           std::to_string(largeur_mesuree) + " × " + std::to_string(hauteur_mesuree) +
           " : le même cadrage, à la même taille, est attendu";
}

} // namespace iridomel::photo
