#include "carte/carte_lame.h"

#include "carte/parallele_carte.h"
#include "carte/recherche_carte.h"
#include "colorimetrie/analyse_teinte.h"
#include "colorimetrie/conversions.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>

namespace iridomel::carte {

using iridomel::photo::PixelsPhoto;

using iridomel::colorimetrie::ciede2000;
using iridomel::colorimetrie::clarte_eteint;
using iridomel::colorimetrie::distance_jointe;
using iridomel::colorimetrie::en_addition;
using iridomel::colorimetrie::Lab;
using iridomel::colorimetrie::lab_depuis_srgb8;
using iridomel::colorimetrie::labs_des_couleurs;
using iridomel::colorimetrie::ParametresTeinte;
using iridomel::colorimetrie::PositionLame;
using iridomel::colorimetrie::retards_lame;
using iridomel::colorimetrie::RetardsLame;
using iridomel::colorimetrie::Srgb8;

namespace {

// Room for rounding: a bound computed in floating point may come out a little above the
// distance computed the same way; a retardation is ruled out only when clearly beyond.
bool au_dela(double borne_carre, double distance) {
    return borne_carre > distance * distance * (1 + 1e-6) + 1e-9;
}

// CIEDE2000's lightness term squared, (ΔL / (S_L kL))² (Sharma, Wu and Dalal 2005). For a given
// colour it only grows as the other's L moves away from it (S_L grows by at most 0.017 per unit
// of L, far slower than ΔL): a scan of colours by lightness stops at the first beyond reach.
double terme_clarte_carre(double la, double lb, double kL) {
    const double m = (la + lb) / 2 - 50;
    const double sl = 1 + 0.015 * m * m / std::sqrt(20 + m * m);
    const double l = (lb - la) / (sl * kL);
    return l * l;
}

} // namespace

// A quicker and looser lower bound of CIEDE2000 squared (Sharma, Wu and Dalal 2005), checked
// before the map's own bound: ΔE² = l² + x² + y² + R_T x y with l the lightness term,
// x = ΔC′/S_C, y = ΔH′/S_H. S_H ≤ S_C, so x² + y² ≥ (ΔC′² + ΔH′²) / S_C² = (Δa′² + Δb²) / S_C² ≥
// (Δa² + Δb²) / S_C², a′ = (1 + G) a with G in 0..0.5, and S_C = 1 + 0.045 C̄′ at most
// 1 + 0.03375 (C₁ + C₂). R_T x y ≥ −|R_T| (x² + y²) / 2 with |R_T| ≤ 2 sin 60°; with both b ≥ 0
// the hues' mean lies 95° at least from 275° and |R_T| < 10⁻⁶.
double borne_rapide_ciede2000_carre(const Lab& a, double ca, const Lab& b, double cb, double kL) {
    const double da = a.a - b.a, db = a.b - b.b;
    const double sc = 1 + 0.03375 * (ca + cb);
    const double part = a.b >= 0 && b.b >= 0 ? 1 - 1e-5 : 0.13;
    return terme_clarte_carre(a.L, b.L, kL) + part * (da * da + db * db) / (sc * sc);
}

namespace {

// CIEDE2000's lightness term alone, ΔL / (S_L kL), bounds it from below, and S_L =
// 1 + 0.015 (L̄ − 50)² / √(20 + (L̄ − 50)²) is at most 1.747 for lightnesses in 0..100: colours
// whose lightnesses are further apart than this times kL are beyond that distance.
double ecart_clarte_max(double distance, double kL) {
    return distance * 1.75 * kL * (1 + 1e-6) + 1e-9;
}

Srgb8 couleur_d_indice(std::uint32_t i) {
    return {static_cast<std::uint8_t>(i >> 16), static_cast<std::uint8_t>(i >> 8),
            static_cast<std::uint8_t>(i)};
}

} // namespace

RechercheLame::RechercheLame(std::span<const Srgb8> couleurs, const ParametresTeinte& parametres)
    : labs_(labs_des_couleurs(couleurs)), kL_(parametres.kL), seuil_(parametres.seuil),
      lame_(parametres.lame.value_or(iridomel::colorimetrie::LameTeinte{})) {
    chromas_.reserve(labs_.size());
    for (const Lab& l : labs_) {
        chromas_.push_back(std::hypot(l.a, l.b));
    }
    retard_max_ = static_cast<std::int32_t>(
        std::min<std::int64_t>(parametres.retard_max, std::int64_t(labs_.size()) - 1));
    par_clarte_.resize(static_cast<std::size_t>(std::max(retard_max_ + 1, 0)));
    std::iota(par_clarte_.begin(), par_clarte_.end(), 0);
    std::stable_sort(par_clarte_.begin(), par_clarte_.end(), [&](std::int32_t a, std::int32_t b) {
        return labs_[std::size_t(a)].L < labs_[std::size_t(b)].L;
    });
    for (const std::int32_t g : par_clarte_) {
        clartes_.push_back(labs_[std::size_t(g)].L);
    }
}

void RechercheLame::proches(const Lab& sans_lame, Proches& p, bool large) const {
    p.retards.clear();
    p.distances.clear();
    // Slightly wider than asked, so that rounding never leaves out a candidate that counts.
    p.rayon = seuil_ * (large ? std::sqrt(2.0) : 1.0) * (1 + 1e-9);
    const double chroma = std::hypot(sans_lame.a, sans_lame.b);
    std::vector<std::pair<double, std::int32_t>> gardes;
    const auto essaie = [&](std::size_t k) {
        const std::int32_t g = par_clarte_[k];
        const auto i = static_cast<std::size_t>(g);
        if (au_dela(terme_clarte_carre(sans_lame.L, clartes_[k], kL_), p.rayon)) {
            return false; // and so is every colour further in lightness on this side
        }
        if (!au_dela(borne_rapide_ciede2000_carre(sans_lame, chroma, labs_[i], chromas_[i], kL_),
                     p.rayon) &&
            !au_dela(borne_ciede2000_carre(sans_lame, chroma, labs_[i], chromas_[i], kL_),
                     p.rayon)) {
            // The argument order of the tint search's own distances, for the same bits.
            const double d = ciede2000(sans_lame, labs_[i], kL_);
            if (d <= p.rayon) {
                gardes.emplace_back(d, g);
            }
        }
        return true;
    };
    const auto milieu = static_cast<std::size_t>(
        std::lower_bound(clartes_.begin(), clartes_.end(), sans_lame.L) - clartes_.begin());
    for (std::size_t k = milieu; k < clartes_.size() && essaie(k); ++k) {
    }
    for (std::size_t k = milieu; k > 0 && essaie(k - 1); --k) {
    }
    std::sort(gardes.begin(), gardes.end());
    for (const auto& [d, g] : gardes) {
        p.distances.push_back(d);
        p.retards.push_back(g);
    }
}

std::optional<std::int32_t> RechercheLame::premier(const Proches& p, const Lab& avec_lame,
                                                   bool* complet) const {
    const auto dernier = static_cast<std::int64_t>(labs_.size()) - 1;
    const double chroma = std::hypot(avec_lame.a, avec_lame.b);
    // The distance of the colour with the plate at a chart index, none when it is sure to be
    // beyond limite.
    const auto distance = [&](std::size_t i, double limite) -> std::optional<double> {
        if (std::abs(labs_[i].L - avec_lame.L) > ecart_clarte_max(limite, kL_) ||
            au_dela(borne_rapide_ciede2000_carre(avec_lame, chroma, labs_[i], chromas_[i], kL_),
                    limite) ||
            au_dela(borne_ciede2000_carre(avec_lame, chroma, labs_[i], chromas_[i], kL_), limite)) {
            return std::nullopt;
        }
        return ciede2000(avec_lame, labs_[i], kL_);
    };
    double meilleure = seuil_ * std::sqrt(2.0) * (1 + 1e-9);
    std::optional<std::int32_t> choisi;
    double sans_choisi = 0, avec_choisi = 0;
    for (std::size_t k = 0; k < p.retards.size(); ++k) {
        const double sans = p.distances[k];
        // The joint distance is never below the colour without the plate's.
        if (sans > meilleure) {
            break;
        }
        const std::int32_t g = p.retards[k];
        const RetardsLame r = retards_lame(g, lame_.retard, dernier);
        const std::optional<double> plus = lame_.position == PositionLame::soustraction
                                               ? std::nullopt
                                               : distance(r.plus, meilleure);
        const std::optional<double> moins =
            lame_.position == PositionLame::addition ? std::nullopt : distance(r.moins, meilleure);
        if (!plus && !moins) {
            continue;
        }
        // A distance ruled out is beyond the best one, so beyond the other kept.
        const double avec = !moins                                       ? *plus
                            : !plus                                      ? *moins
                            : en_addition(*plus, *moins, lame_.position) ? *plus
                                                                         : *moins;
        const double jointe = distance_jointe(sans, avec);
        // Ties go to the smaller retardation, as in the tint search.
        if (!choisi ? jointe <= meilleure
                    : jointe < meilleure || (jointe == meilleure && g < *choisi)) {
            meilleure = jointe;
            choisi = g;
            sans_choisi = sans;
            avec_choisi = avec;
        }
    }
    if (!choisi || std::max(sans_choisi, avec_choisi) > seuil_) {
        return std::nullopt;
    }
    // A retardation beyond the list's reach may be nearer still.
    if (complet != nullptr) {
        *complet = meilleure <= p.rayon;
    }
    return choisi;
}

namespace {

// A pixel seen in both photos, put with the others of its colour without the plate.
struct PixelPaire {
    std::uint32_t pixel;     // its index, row by row
    std::uint32_t avec_lame; // its colour with the plate, 0xRRGGBB
};

void avance(std::atomic<int>* avancement, int millemes) {
    if (avancement) {
        avancement->store(millemes, std::memory_order_relaxed);
    }
}

} // namespace

CarteRetards carte_retards_lame(const PixelsPhoto& photo, const PixelsPhoto& lame,
                                std::span<const Srgb8> couleurs,
                                const ParametresCarte& parametres) {
    CarteRetards carte{photo.largeur, photo.hauteur, {}, 0};
    const auto largeur = static_cast<std::size_t>(std::max(photo.largeur, 0));
    const auto hauteur = static_cast<std::size_t>(std::max(photo.hauteur, 0));
    carte.retards.assign(largeur * hauteur, retard_sans_reponse);
    if (lame.largeur != photo.largeur || lame.hauteur != photo.hauteur || largeur == 0 ||
        hauteur == 0) {
        return carte;
    }
    const unsigned fils = parametres.fils;
    const LignesCarte sans(photo, parametres.gains), avec(lame, parametres.gains);
    constexpr std::size_t lignes_par_paquet = 16;
    const auto pour_chaque_paire = [&](std::size_t debut, std::size_t fin, const auto& f) {
        std::vector<std::uint32_t> a(largeur), b(largeur);
        for (std::size_t y = debut; y < fin; ++y) {
            sans.lit(static_cast<std::int32_t>(y), a.data());
            avec.lit(static_cast<std::int32_t>(y), b.data());
            for (std::size_t x = 0; x < largeur; ++x) {
                if (a[x] != pixel_invisible && b[x] != pixel_invisible) {
                    f(static_cast<std::uint32_t>(y * largeur + x), a[x], b[x]);
                }
            }
        }
    };

    // The pixels grouped by their colour without the plate, a counting sort: the count of each
    // colour, then each pixel put in its colour's place.
    std::vector<std::uint32_t> places(std::size_t{1} << 24, 0);
    en_parallele(hauteur, lignes_par_paquet, fils, [&](std::size_t debut, std::size_t fin) {
        pour_chaque_paire(debut, fin, [&](std::uint32_t, std::uint32_t a, std::uint32_t) {
            std::atomic_ref<std::uint32_t>(places[a]).fetch_add(1, std::memory_order_relaxed);
        });
    });
    std::vector<std::uint32_t> sans_lame; // the distinct colours without the plate
    std::vector<std::uint64_t> debuts{0}; // sans_lame[k]'s pixels from debuts[k] on
    for (std::uint32_t c = 0; c < places.size(); ++c) {
        if (places[c] != 0) {
            sans_lame.push_back(c);
            const std::uint64_t debut = debuts.back();
            debuts.push_back(debut + places[c]);
            places[c] = static_cast<std::uint32_t>(debut);
        }
    }
    std::vector<PixelPaire> paires(debuts.back());
    en_parallele(hauteur, lignes_par_paquet, fils, [&](std::size_t debut, std::size_t fin) {
        pour_chaque_paire(debut, fin, [&](std::uint32_t pixel, std::uint32_t a, std::uint32_t b) {
            const std::uint32_t i =
                std::atomic_ref<std::uint32_t>(places[a]).fetch_add(1, std::memory_order_relaxed);
            paires[i] = {pixel, b};
        });
    });
    places = {};
    avance(parametres.avancement, 50);

    // Each colour without the plate: its near retardations once, then each distinct colour with
    // the plate it is paired with.
    const RechercheLame recherche(couleurs, parametres.teinte);
    std::atomic<std::size_t> faites{0};
    std::atomic<std::int64_t> distinctes{0};
    en_parallele(sans_lame.size(), 64, fils, [&](std::size_t debut, std::size_t fin) {
        if (parametres.annulation != nullptr && parametres.annulation->load()) {
            return;
        }
        RechercheLame::Proches proches, larges;
        std::int64_t vues = 0;
        for (std::size_t k = debut; k < fin; ++k) {
            const auto premiere = paires.begin() + static_cast<std::ptrdiff_t>(debuts[k]);
            const auto derniere = paires.begin() + static_cast<std::ptrdiff_t>(debuts[k + 1]);
            std::sort(premiere, derniere, [](const PixelPaire& x, const PixelPaire& y) {
                return x.avec_lame < y.avec_lame;
            });
            const Lab lab = lab_depuis_srgb8(couleur_d_indice(sans_lame[k]));
            const bool eteint = lab.L < clarte_eteint; // no retardation to read
            if (!eteint) {
                recherche.proches(lab, proches, false);
            }
            bool larges_faites = false;
            for (auto i = premiere; i != derniere;) {
                const std::uint32_t b = i->avec_lame;
                std::optional<std::int32_t> r;
                if (!eteint) {
                    // Most answers lie within the threshold of both colours; the others need
                    // the retardations up to √2 times it.
                    const Lab avec_lame = lab_depuis_srgb8(couleur_d_indice(b));
                    bool complet = true;
                    r = recherche.premier(proches, avec_lame, &complet);
                    if (!complet) {
                        if (!larges_faites) {
                            recherche.proches(lab, larges, true);
                            larges_faites = true;
                        }
                        r = recherche.premier(larges, avec_lame);
                    }
                }
                const std::uint16_t valeur =
                    r ? static_cast<std::uint16_t>(std::min(*r, retard_max_carte))
                      : retard_sans_reponse;
                for (; i != derniere && i->avec_lame == b; ++i) {
                    carte.retards[i->pixel] = valeur;
                }
                ++vues;
            }
        }
        distinctes.fetch_add(vues, std::memory_order_relaxed);
        const std::size_t n = faites.fetch_add(fin - debut) + (fin - debut);
        avance(parametres.avancement, 50 + static_cast<int>(940 * n / sans_lame.size()));
    });
    carte.couleurs_distinctes = distinctes.load();
    avance(parametres.avancement, 1000);
    return carte;
}

} // namespace iridomel::carte
