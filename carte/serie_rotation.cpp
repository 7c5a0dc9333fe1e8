#include "carte/serie_rotation.h"

#include "calcul/michel_levy_fils.h"
#include "carte/carte_retards.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <thread>

namespace iridomel::carte {

using iridomel::photo::FormatPixels;
using iridomel::photo::PixelsPhoto;

using iridomel::colorimetrie::inverse;
using iridomel::colorimetrie::lineaire_depuis_srgb;
using iridomel::colorimetrie::Matrice3;
using iridomel::colorimetrie::matrice_srgb_vers_xyz;
using iridomel::colorimetrie::Srgb8;

using iridomel::calcul::processeurs_disponibles;

namespace {

constexpr double degres = std::numbers::pi / 180;

// IEC 61966-2-1: the luminance of linear sRGB, the second row of its matrix to XYZ.
constexpr std::array<double, 3> poids_luminance{
    matrice_srgb_vers_xyz[1][0], matrice_srgb_vers_xyz[1][1], matrice_srgb_vers_xyz[1][2]};

// The linear value of every 8-bit and every 16-bit sRGB code, and the linear values where the
// 8-bit code rounds up (IEC 61966-2-1), so that encoding gives exactly octet_srgb: a table by
// steps of the linear value gives the code at the step's start, and the thresholds after it (one
// or two at most, the curve's slope being at most 12.92) finish the count.
struct CourbesSrgb {
    static constexpr std::size_t pas = 4096;
    std::array<float, 256> huit{};
    std::vector<float> seize;
    std::array<double, 256> seuils{}; // seuils[255] = +∞
    std::array<std::uint8_t, pas + 1> depart{};
    CourbesSrgb() : seize(65536) {
        for (std::size_t v = 0; v < huit.size(); ++v) {
            huit[v] = static_cast<float>(lineaire_depuis_srgb(double(v) / 255));
        }
        for (std::size_t v = 0; v < seize.size(); ++v) {
            seize[v] = static_cast<float>(lineaire_depuis_srgb(double(v) / 65535));
        }
        for (std::size_t i = 0; i < 255; ++i) {
            seuils[i] = lineaire_depuis_srgb((double(i) + 0.5) / 255);
        }
        seuils[255] = std::numeric_limits<double>::infinity();
        for (std::size_t j = 0; j <= pas; ++j) {
            depart[j] = static_cast<std::uint8_t>(
                std::upper_bound(seuils.begin(), seuils.end() - 1, double(j) / pas) -
                seuils.begin());
        }
    }
    // round(255 × the encoded value) of a linear value clipped to 0..1.
    std::uint32_t octet(double c) const {
        if (!(c > 0)) {
            return 0;
        }
        if (c >= 1) {
            return 255;
        }
        std::uint32_t v = depart[static_cast<std::size_t>(c * pas)];
        while (c >= seuils[v]) {
            ++v;
        }
        return v;
    }
};

const CourbesSrgb& courbes() {
    static const CourbesSrgb c;
    return c;
}

// One pixel of a photo in linear light, and whether it is seen (alpha above 0).
struct PixelLineaire {
    float r, g, b;
    bool visible;
};

PixelLineaire lit(const PixelsPhoto& photo, const CourbesSrgb& k, std::int32_t x,
                  const std::byte* ligne) {
    if (photo.format == FormatPixels::argb32) {
        std::uint32_t p = 0;
        std::memcpy(&p, ligne + std::ptrdiff_t{x} * 4, 4);
        return {k.huit[(p >> 16) & 0xff], k.huit[(p >> 8) & 0xff], k.huit[p & 0xff],
                (p >> 24) != 0};
    }
    std::uint16_t c[4];
    std::memcpy(c, ligne + std::ptrdiff_t{x} * 8, 8);
    return {k.seize[c[0]], k.seize[c[1]], k.seize[c[2]], c[3] != 0};
}

// Rows shared out by packets among threads; travail(y) does one row.
template <typename Travail>
void par_lignes(std::int32_t hauteur, const ConduiteSerie& conduite, const Travail& travail) {
    constexpr std::int32_t paquet = 8;
    std::atomic<std::int32_t> suivante{0};
    std::atomic<std::int32_t> faites{0};
    const auto boucle = [&] {
        for (std::int32_t debut = suivante.fetch_add(paquet); debut < hauteur;
             debut = suivante.fetch_add(paquet)) {
            if (conduite.annulation != nullptr && conduite.annulation->load()) {
                return;
            }
            const std::int32_t fin = std::min(debut + paquet, hauteur);
            for (std::int32_t y = debut; y < fin; ++y) {
                travail(y);
            }
            const std::int32_t total = faites.fetch_add(fin - debut) + (fin - debut);
            if (conduite.avancement != nullptr) {
                conduite.avancement->store(
                    static_cast<int>(std::int64_t{total} * 1000 / std::max(hauteur, 1)));
            }
        }
    };
    const unsigned voulus = conduite.fils != 0 ? conduite.fils : processeurs_disponibles();
    const unsigned fils =
        std::max(1u, std::min(voulus, static_cast<unsigned>(hauteur / paquet + 1)));
    std::vector<std::jthread> autres;
    for (unsigned f = 1; f < fils; ++f) {
        autres.emplace_back(boucle);
    }
    boucle();
}

std::uint32_t mot_argb(Srgb8 c, bool visible) {
    return (visible ? 0xff000000u : 0u) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) |
           c.b;
}

} // namespace

std::optional<ModeleRotation> ModeleRotation::des_angles(std::span<const double> angles_deg) {
    ModeleRotation m;
    std::vector<double> positions; // 4φ modulo 360°
    for (const double a : angles_deg) {
        if (!std::isfinite(a)) {
            return std::nullopt;
        }
        m.cos4_.push_back(std::cos(4 * a * degres));
        m.sin4_.push_back(std::sin(4 * a * degres));
        const double p = std::fmod(std::fmod(4 * a, 360.0) + 360.0, 360.0);
        const bool vue = std::any_of(positions.begin(), positions.end(), [&](double q) {
            const double e = std::abs(p - q);
            return std::min(e, 360 - e) < 1e-6;
        });
        if (!vue) {
            positions.push_back(p);
        }
    }
    if (positions.size() < angles_min_serie) {
        return std::nullopt;
    }
    m.n_ = double(m.cos4_.size());
    for (std::size_t i = 0; i < m.cos4_.size(); ++i) {
        const double c = m.cos4_[i], s = m.sin4_[i];
        m.somme_c_ += c;
        m.somme_s_ += s;
        m.somme_cc_ += c * c;
        m.somme_cs_ += c * s;
        m.somme_ss_ += s * s;
    }
    m.inverse_ = inverse(Matrice3{{{m.n_, m.somme_c_, m.somme_s_},
                                   {m.somme_c_, m.somme_cc_, m.somme_cs_},
                                   {m.somme_s_, m.somme_cs_, m.somme_ss_}}});
    return m;
}

ModeleRotation::Ajustement ModeleRotation::ajuste(const Sommes& s) const {
    // The luminance's fit m + c cos 4φ + s sin 4φ gives the angle: c = −a cos 4θ, s = −a sin 4θ.
    std::array<double, 3> y{};
    for (std::size_t k = 0; k < 3; ++k) {
        y[0] += poids_luminance[k] * s.i[k];
        y[1] += poids_luminance[k] * s.ic[k];
        y[2] += poids_luminance[k] * s.is[k];
    }
    const auto ligne = [&](std::size_t r) {
        return inverse_[r][0] * y[0] + inverse_[r][1] * y[1] + inverse_[r][2] * y[2];
    };
    const double cy = ligne(1), sy = ligne(2);
    const double amplitude = std::sqrt(cy * cy + sy * sy);
    const double inverse_amplitude = amplitude > 0 ? 1 / amplitude : 0;
    const double c4 = amplitude > 0 ? -cy * inverse_amplitude : 1.0;
    const double s4 = -sy * inverse_amplitude;

    // θ shared, each channel is least squares in (1, u) with u = cos 4(φ − θ) = c4 cos + s4 sin.
    const double su = c4 * somme_c_ + s4 * somme_s_;
    const double suu = c4 * c4 * somme_cc_ + 2 * c4 * s4 * somme_cs_ + s4 * s4 * somme_ss_;
    const double inverse_det = 1 / (n_ * suu - su * su);
    std::array<double, 3> m{}, a{};
    for (std::size_t k = 0; k < 3; ++k) {
        const double siu = c4 * s.ic[k] + s4 * s.is[k];
        m[k] = (suu * s.i[k] - su * siu) * inverse_det;
        a[k] = (su * s.i[k] - n_ * siu) * inverse_det;
    }
    Ajustement r;
    r.m = {m[0], m[1], m[2]};
    r.a = {a[0], a[1], a[2]};
    r.couleur = {std::clamp(m[0] + a[0], 0.0, 1.0), std::clamp(m[1] + a[1], 0.0, 1.0),
                 std::clamp(m[2] + a[2], 0.0, 1.0)};
    r.amplitude = amplitude;
    if (amplitude >= amplitude_min_extinction) {
        double theta = std::atan2(s4, c4) / degres / 4;
        if (theta < 0) {
            theta += 90;
        }
        r.extinction = theta >= 90 ? 0.0 : theta;
    }
    return r;
}

std::optional<std::size_t> photo_d_autre_taille(std::span<const PixelsPhoto> photos) {
    for (std::size_t i = 1; i < photos.size(); ++i) {
        if (photos[i].largeur != photos[0].largeur || photos[i].hauteur != photos[0].hauteur) {
            return i;
        }
    }
    return std::nullopt;
}

ImageSerie plus_lumineuse(std::span<const PixelsPhoto> photos, const ConduiteSerie& conduite) {
    if (photos.empty()) {
        return {};
    }
    const std::int32_t largeur = photos[0].largeur, hauteur = photos[0].hauteur;
    ImageSerie image{largeur, hauteur, {}};
    image.pixels.resize(std::size_t(largeur) * std::size_t(hauteur));
    const CourbesSrgb& k = courbes();
    par_lignes(hauteur, conduite, [&](std::int32_t y) {
        std::uint32_t* sortie = image.pixels.data() + std::size_t(y) * std::size_t(largeur);
        for (std::int32_t x = 0; x < largeur; ++x) {
            std::size_t meilleure = 0;
            double plus_haute = -1;
            bool visible = true;
            for (std::size_t i = 0; i < photos.size(); ++i) {
                const PixelLineaire p =
                    lit(photos[i], k, x, photos[i].debut + y * photos[i].octets_par_ligne);
                visible = visible && p.visible;
                const double l =
                    poids_luminance[0] * p.r + poids_luminance[1] * p.g + poids_luminance[2] * p.b;
                if (l > plus_haute) {
                    plus_haute = l;
                    meilleure = i;
                }
            }
            sortie[x] = mot_argb(pixel_carte(photos[meilleure], x, y).couleur, visible);
        }
    });
    return image;
}

SerieAjustee ajuste_serie(std::span<const PixelsPhoto> photos, const ModeleRotation& modele,
                          const ConduiteSerie& conduite) {
    if (photos.empty()) {
        return {};
    }
    const std::int32_t largeur = photos[0].largeur, hauteur = photos[0].hauteur;
    const std::size_t n = std::size_t(largeur) * std::size_t(hauteur);
    SerieAjustee r{{largeur, hauteur, std::vector<std::uint32_t>(n)},
                   std::vector<float>(n, std::numeric_limits<float>::quiet_NaN())};
    const CourbesSrgb& k = courbes();
    par_lignes(hauteur, conduite, [&](std::int32_t y) {
        const std::size_t debut = std::size_t(y) * std::size_t(largeur);
        for (std::int32_t x = 0; x < largeur; ++x) {
            ModeleRotation::Sommes s;
            bool visible = true;
            for (std::size_t i = 0; i < photos.size(); ++i) {
                const PixelLineaire p =
                    lit(photos[i], k, x, photos[i].debut + y * photos[i].octets_par_ligne);
                visible = visible && p.visible;
                const double c = modele.cos4(i), sn = modele.sin4(i);
                const std::array<double, 3> v{p.r, p.g, p.b};
                for (std::size_t j = 0; j < 3; ++j) {
                    s.i[j] += v[j];
                    s.ic[j] += v[j] * c;
                    s.is[j] += v[j] * sn;
                }
            }
            const ModeleRotation::Ajustement a = modele.ajuste(s);
            const Srgb8 couleur{static_cast<std::uint8_t>(k.octet(a.couleur.r)),
                                static_cast<std::uint8_t>(k.octet(a.couleur.g)),
                                static_cast<std::uint8_t>(k.octet(a.couleur.b))};
            r.image.pixels[debut + std::size_t(x)] = mot_argb(couleur, visible);
            if (visible && a.extinction) {
                r.extinction[debut + std::size_t(x)] = static_cast<float>(*a.extinction);
            }
        }
    });
    return r;
}

} // namespace iridomel::carte
