#include "carte/carte_retards.h"

#include "carte/parallele_carte.h"
#include "carte/recherche_carte.h"
#include "colorimetrie/analyse_teinte.h"
#include "colorimetrie/conversions.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace iridomel::carte {

using iridomel::photo::applique_gains;
using iridomel::photo::FormatPixels;
using iridomel::photo::GainsGris;
using iridomel::photo::PixelsPhoto;
using iridomel::photo::srgb8_depuis_lineaire;

using iridomel::colorimetrie::clarte_eteint;
using iridomel::colorimetrie::Lab;
using iridomel::colorimetrie::lab_depuis_srgb8;
using iridomel::colorimetrie::lineaire_depuis_srgb;
using iridomel::colorimetrie::ParametresTeinte;
using iridomel::colorimetrie::RgbLineaire;
using iridomel::colorimetrie::Srgb8;

namespace {

constexpr std::size_t nombre_couleurs = std::size_t{1} << 24;

std::uint32_t indice(Srgb8 c) {
    return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

Srgb8 couleur_d_indice(std::uint32_t i) {
    return {static_cast<std::uint8_t>(i >> 16), static_cast<std::uint8_t>(i >> 8),
            static_cast<std::uint8_t>(i)};
}

// What a pixel's channel value becomes, as iridomel-teinte measures a one-pixel area: decoded
// to linear light, times its gain and clipped, encoded to 8 bits (photo/mesure_photo.h).
struct Correction {
    std::vector<std::uint8_t> r, g, b; // by the channel's code, 256 or 65536 of them
    bool identite = false;             // 8 bits without gains: each code stays as it is
};

Correction correction(FormatPixels format, const std::optional<GainsGris>& gains) {
    Correction c;
    const bool seize = format == FormatPixels::rgba64;
    c.identite = !seize && !gains;
    const std::size_t n = seize ? 65536 : 256;
    const double haut = seize ? 65535.0 : 255.0;
    for (std::size_t v = 0; v < n; ++v) {
        const double l = lineaire_depuis_srgb(static_cast<double>(v) / haut);
        const RgbLineaire lin{l, l, l};
        const Srgb8 s = srgb8_depuis_lineaire(gains ? applique_gains(lin, *gains) : lin);
        c.r.push_back(s.r);
        c.g.push_back(s.g);
        c.b.push_back(s.b);
    }
    return c;
}

const Correction& sans_gains(FormatPixels format) {
    static const Correction huit = correction(FormatPixels::argb32, std::nullopt);
    static const Correction seize = correction(FormatPixels::rgba64, std::nullopt);
    return format == FormatPixels::argb32 ? huit : seize;
}

PixelCarte pixel_corrige(const PixelsPhoto& photo, std::int32_t x, std::int32_t y,
                         const Correction& c) {
    const std::byte* ligne = photo.debut + y * photo.octets_par_ligne;
    if (photo.format == FormatPixels::argb32) {
        std::uint32_t p = 0;
        std::memcpy(&p, ligne + std::ptrdiff_t{x} * 4, 4);
        const auto r = static_cast<std::uint8_t>(p >> 16), g = static_cast<std::uint8_t>(p >> 8),
                   b = static_cast<std::uint8_t>(p);
        return {c.identite ? Srgb8{r, g, b} : Srgb8{c.r[r], c.g[g], c.b[b]}, (p >> 24) != 0};
    }
    std::uint16_t v[4];
    std::memcpy(v, ligne + std::ptrdiff_t{x} * 8, 8);
    return {{c.r[v[0]], c.g[v[1]], c.b[v[2]]}, v[3] != 0};
}

} // namespace

PixelCarte pixel_carte(const PixelsPhoto& photo, std::int32_t x, std::int32_t y,
                       const std::optional<GainsGris>& gains) {
    // Two returns, not one conditional: its common type would copy the shared tables per call.
    if (gains) {
        return pixel_corrige(photo, x, y, correction(photo.format, gains));
    }
    return pixel_corrige(photo, x, y, sans_gains(photo.format));
}

namespace {

// The 24-bit colour of a pixel as searched and whether it is seen; rows of ARGB32 read as
// words.
template <typename Fonction>
void pour_chaque_pixel(const PixelsPhoto& photo, std::int32_t y, const Correction& c,
                       const Fonction& f) {
    const std::byte* ligne = photo.debut + y * photo.octets_par_ligne;
    if (c.identite) {
        for (std::int32_t x = 0; x < photo.largeur; ++x) {
            std::uint32_t p = 0;
            std::memcpy(&p, ligne + std::ptrdiff_t{x} * 4, 4);
            f(x, p & 0xFFFFFFu, (p >> 24) != 0);
        }
    } else {
        for (std::int32_t x = 0; x < photo.largeur; ++x) {
            const PixelCarte p = pixel_corrige(photo, x, y, c);
            f(x, indice(p.couleur), p.visible);
        }
    }
}

void avance(std::atomic<int>* avancement, int millemes) {
    if (avancement) {
        avancement->store(millemes, std::memory_order_relaxed);
    }
}

} // namespace

CarteRetards carte_retards(const PixelsPhoto& photo, std::span<const Srgb8> couleurs,
                           const ParametresCarte& parametres) {
    CarteRetards carte{photo.largeur, photo.hauteur, {}, 0};
    const auto largeur = static_cast<std::size_t>(std::max(photo.largeur, 0));
    const auto hauteur = static_cast<std::size_t>(std::max(photo.hauteur, 0));
    carte.retards.assign(largeur * hauteur, retard_sans_reponse);
    const unsigned fils = parametres.fils;
    const Correction corrige =
        parametres.gains ? correction(photo.format, parametres.gains) : sans_gains(photo.format);
    constexpr std::size_t lignes_par_paquet = 16;

    // The distinct colours seen: one bit each, set by many threads at once (most pixels repeat
    // a colour already marked, which a plain read sees without writing).
    std::vector<std::uint64_t> vues(nombre_couleurs / 64, 0);
    en_parallele(hauteur, lignes_par_paquet, fils, [&](std::size_t debut, std::size_t fin) {
        for (std::size_t y = debut; y < fin; ++y) {
            pour_chaque_pixel(photo, static_cast<std::int32_t>(y), corrige,
                              [&](std::int32_t, std::uint32_t i, bool visible) {
                                  std::atomic_ref<std::uint64_t> mot(vues[i >> 6]);
                                  const std::uint64_t bit = std::uint64_t{1} << (i & 63);
                                  if (visible && (mot.load(std::memory_order_relaxed) & bit) == 0) {
                                      mot.fetch_or(bit, std::memory_order_relaxed);
                                  }
                              });
        }
    });
    std::vector<std::uint32_t> distinctes;
    for (std::size_t m = 0; m < vues.size(); ++m) {
        for (std::uint64_t bits = vues[m]; bits != 0; bits &= bits - 1) {
            distinctes.push_back(static_cast<std::uint32_t>(m * 64) +
                                 static_cast<std::uint32_t>(std::countr_zero(bits)));
        }
    }
    vues = {};
    carte.couleurs_distinctes = static_cast<std::int64_t>(distinctes.size());
    avance(parametres.avancement, 50);

    // Each distinct colour searched once, in the order of their values, so that each packet's
    // colours are neighbours whose answers bound one another.
    const ParametresTeinte& teinte = parametres.teinte;
    const RechercheCarte recherche(couleurs, std::min(teinte.retard_max, retard_max_carte),
                                   teinte.kL, teinte.seuil);
    std::vector<std::uint16_t> par_couleur(nombre_couleurs, retard_sans_reponse);
    std::atomic<std::size_t> faites{0};
    en_parallele(distinctes.size(), 256, fils, [&](std::size_t debut, std::size_t fin) {
        if (parametres.annulation != nullptr && parametres.annulation->load()) {
            return;
        }
        std::size_t depart = recherche.taille();
        for (std::size_t k = debut; k < fin; ++k) {
            const std::uint32_t i = distinctes[k];
            const Lab lab = lab_depuis_srgb8(couleur_d_indice(i));
            if (lab.L < clarte_eteint) {
                continue; // at extinction or isotropic: no retardation to read
            }
            if (const std::optional<std::int32_t> r = recherche.premier(lab, depart)) {
                par_couleur[i] = static_cast<std::uint16_t>(*r);
            }
        }
        const std::size_t n = faites.fetch_add(fin - debut) + (fin - debut);
        avance(parametres.avancement, 50 + static_cast<int>(850 * n / distinctes.size()));
    });
    distinctes = {};

    // The answers by pixel.
    en_parallele(hauteur, lignes_par_paquet, fils, [&](std::size_t debut, std::size_t fin) {
        for (std::size_t y = debut; y < fin; ++y) {
            std::uint16_t* ligne = carte.retards.data() + y * largeur;
            pour_chaque_pixel(photo, static_cast<std::int32_t>(y), corrige,
                              [&](std::int32_t x, std::uint32_t i, bool visible) {
                                  ligne[x] = visible ? par_couleur[i] : retard_sans_reponse;
                              });
        }
    });
    avance(parametres.avancement, 1000);
    return carte;
}

struct LignesCarte::Lecture {
    std::optional<Correction> propre; // with gains; otherwise the shared one
    const Correction* c = nullptr;
};

LignesCarte::LignesCarte(const PixelsPhoto& photo, const std::optional<GainsGris>& gains)
    : photo_(photo) {
    auto l = std::make_shared<Lecture>();
    if (gains) {
        l->propre = correction(photo.format, gains);
        l->c = &*l->propre;
    } else {
        l->c = &sans_gains(photo.format);
    }
    lecture_ = std::move(l);
}

void LignesCarte::lit(std::int32_t y, std::uint32_t* sortie) const {
    pour_chaque_pixel(photo_, y, *lecture_->c, [&](std::int32_t x, std::uint32_t i, bool visible) {
        sortie[x] = visible ? i : pixel_invisible;
    });
}

std::vector<float> birefringences_carte(const CarteRetards& carte, double epaisseur_um) {
    std::vector<float> dn(carte.retards.size());
    std::transform(carte.retards.begin(), carte.retards.end(), dn.begin(), [&](std::uint16_t r) {
        return r == retard_sans_reponse ? std::numeric_limits<float>::quiet_NaN()
                                        : static_cast<float>(r / (1000 * epaisseur_um));
    });
    return dn;
}

std::vector<std::int64_t> histogramme_carte(const CarteRetards& carte) {
    std::vector<std::int64_t> h;
    for (const std::uint16_t r : carte.retards) {
        if (r != retard_sans_reponse) {
            const std::size_t i = r / 10;
            if (i >= h.size()) {
                h.resize(i + 1, 0);
            }
            ++h[i];
        }
    }
    return h;
}

std::string texte_histogramme(std::span<const std::int64_t> histogramme) {
    std::string t = "retard (nm),pixels\n";
    for (std::size_t i = 0; i < histogramme.size(); ++i) {
        t += std::to_string(i * 10) + "," + std::to_string(histogramme[i]) + "\n";
    }
    return t;
}

} // namespace iridomel::carte
