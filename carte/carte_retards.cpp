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
#include <future>
#include <limits>
#include <memory>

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

namespace {

// Waits until the rows before fin are decoded; false when the decoding failed (a count below 0).
bool attend_lignes(const std::atomic<std::int32_t>* pretes, std::size_t fin) {
    if (pretes == nullptr) {
        return true;
    }
    for (std::int32_t n = pretes->load(std::memory_order_acquire);;
         n = pretes->load(std::memory_order_acquire)) {
        if (n < 0) {
            return false;
        }
        if (static_cast<std::size_t>(n) >= fin) {
            return true;
        }
        pretes->wait(n, std::memory_order_acquire);
    }
}

} // namespace

CarteRetards carte_retards(const PixelsPhoto& photo, std::span<const Srgb8> couleurs,
                           const ParametresCarte& parametres) {
    CarteRetards carte{photo.largeur, photo.hauteur, {}, 0};
    const auto largeur = static_cast<std::size_t>(std::max(photo.largeur, 0));
    const auto hauteur = static_cast<std::size_t>(std::max(photo.hauteur, 0));
    const unsigned fils = parametres.fils;
    const Correction corrige =
        parametres.gains ? correction(photo.format, parametres.gains) : sans_gains(photo.format);
    constexpr std::size_t lignes_par_paquet = 16;
    const ParametresTeinte& teinte = parametres.teinte;
    const RechercheCarte recherche(couleurs, std::min(teinte.retard_max, retard_max_carte),
                                   teinte.kL, teinte.seuil);

    // Each packet of rows, once decoded: the colours it is the first to show, one bit each in
    // vues, set by many threads at once (most pixels repeat a colour already marked, which a
    // plain read sees without writing), searched at once by the thread that marked them. Each
    // colour's answer is written by that thread only, and read once every packet is done; a
    // colour never marked is never read.
    std::vector<std::uint64_t> vues(nombre_couleurs / 64, 0);
    // The search tries first the chart colour last found for a colour of the same small cube of
    // RGB (4 codes a side): most often the answer, whose distance then rules out most others. A
    // hint only, whichever thread wrote it last.
    const auto cube = [](std::uint32_t i) {
        return ((i >> 6) & 0x3F000u) | ((i >> 4) & 0xFC0u) | ((i >> 2) & 0x3Fu);
    };
    std::vector<std::uint32_t> voisins(std::size_t{1} << 18,
                                       static_cast<std::uint32_t>(recherche.taille()));
    const auto par_couleur = std::make_unique_for_overwrite<std::uint16_t[]>(nombre_couleurs);
    std::atomic<std::size_t> faites{0};
    std::atomic<std::int64_t> distinctes{0};
    std::atomic<bool> interrompue{false};
    // The map's own buffer (48 MB at 24 megapixels) is filled on a thread of its own meanwhile,
    // off the search's way; the packets never touch it.
    auto remplie = std::async(
        std::launch::async, [&] { carte.retards.assign(largeur * hauteur, retard_sans_reponse); });
    en_parallele(hauteur, lignes_par_paquet, fils, [&](std::size_t debut, std::size_t fin) {
        if ((parametres.annulation != nullptr && parametres.annulation->load()) ||
            !attend_lignes(parametres.lignes_pretes, fin)) {
            interrompue.store(true);
            return;
        }
        thread_local std::vector<std::uint32_t> nouvelles;
        nouvelles.clear();
        for (std::size_t y = debut; y < fin; ++y) {
            pour_chaque_pixel(photo, static_cast<std::int32_t>(y), corrige,
                              [&](std::int32_t, std::uint32_t i, bool visible) {
                                  std::atomic_ref<std::uint64_t> mot(vues[i >> 6]);
                                  const std::uint64_t bit = std::uint64_t{1} << (i & 63);
                                  if (visible && (mot.load(std::memory_order_relaxed) & bit) == 0 &&
                                      (mot.fetch_or(bit, std::memory_order_relaxed) & bit) == 0) {
                                      nouvelles.push_back(i);
                                  }
                              });
        }
        for (const std::uint32_t i : nouvelles) {
            par_couleur[i] = retard_sans_reponse;
            const Lab lab = lab_depuis_srgb8(couleur_d_indice(i));
            if (lab.L < clarte_eteint) {
                continue; // at extinction or isotropic: no retardation to read
            }
            std::atomic_ref<std::uint32_t> voisin(voisins[cube(i)]);
            std::size_t depart = voisin.load(std::memory_order_relaxed);
            if (const std::optional<std::int32_t> r = recherche.premier(lab, depart)) {
                par_couleur[i] = static_cast<std::uint16_t>(*r);
                voisin.store(static_cast<std::uint32_t>(depart), std::memory_order_relaxed);
            }
        }
        distinctes.fetch_add(static_cast<std::int64_t>(nouvelles.size()));
        const std::size_t n = faites.fetch_add(fin - debut) + (fin - debut);
        avance(parametres.avancement, static_cast<int>(900 * n / hauteur));
    });
    vues = {};
    carte.couleurs_distinctes = distinctes.load();

    // The answers by pixel; none for any when a packet was not searched.
    remplie.get();
    if (!interrompue.load()) {
        en_parallele(hauteur, lignes_par_paquet, fils, [&](std::size_t debut, std::size_t fin) {
            for (std::size_t y = debut; y < fin; ++y) {
                std::uint16_t* ligne = carte.retards.data() + y * largeur;
                pour_chaque_pixel(photo, static_cast<std::int32_t>(y), corrige,
                                  [&](std::int32_t x, std::uint32_t i, bool visible) {
                                      if (visible) {
                                          ligne[x] = par_couleur[i];
                                      }
                                  });
            }
        });
    }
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
