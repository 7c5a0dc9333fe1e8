#include "carte/recherche_carte.h"

#include "colorimetrie/conversions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace iridomel::carte {

using iridomel::colorimetrie::ciede2000;
using iridomel::colorimetrie::Lab;
using iridomel::colorimetrie::lab_depuis_srgb8;
using iridomel::colorimetrie::Srgb8;

namespace {

constexpr double vingt_cinq_7 = 6103515625.0; // 25⁷
constexpr double sinus_60 = 0.8660254037844387;

double puissance_7(double x) {
    const double x2 = x * x;
    return x2 * x2 * x2 * x;
}

// 1 + G of CIEDE2000 for the mean chroma c of a pair: 1.5 for greys, towards 1 as c grows.
double etirement(double c) {
    const double c7 = puissance_7(c);
    return 1.5 - 0.5 * std::sqrt(c7 / (c7 + vingt_cinq_7));
}

// S_L of CIEDE2000 at the mean lightness l: 1 at 50, growing on either side.
double s_l(double l) {
    const double m = l - 50;
    return 1 + 0.015 * m * m / std::sqrt(20 + m * m);
}

// CIEDE2000's lightness term squared, (ΔL / (S_L kL))². For a given colour it only grows as
// the other's L moves away from it (S_L grows by at most 0.017 per unit of L, far slower
// than ΔL), so that a scan of colours by L can stop at the first one beyond a distance.
double terme_clarte_carre(double la, double lb, double kL) {
    const double l = (lb - la) / (s_l((la + lb) / 2) * kL);
    return l * l;
}

// Room for rounding: a bound computed in floating point may come out a little above the
// distance computed the same way; an entry is ruled out only when clearly beyond.
double avec_marge(double distance) {
    return distance * distance * (1 + 1e-6) + 1e-12;
}

double radians(double degres) {
    return degres * std::numbers::pi / 180;
}

// T and sin 2Δθ of CIEDE2000 at the mean hue h, degrees within 0..360 as the formula counts
// it (Sharma, Wu and Dalal 2005): S_H = 1 + 0.015 C̄′ T and R_T = −R_C sin 2Δθ. sin 2Δθ grows
// with h up to 275° and falls after it.
double terme_t(double h) {
    return 1 - 0.17 * std::cos(radians(h - 30)) + 0.24 * std::cos(radians(2 * h)) +
           0.32 * std::cos(radians(3 * h + 6)) - 0.2 * std::cos(radians(4 * h - 63));
}
double sinus_rotation(double h) {
    const double u = (h - 275) / 25;
    return std::sin(2 * radians(30 * std::exp(-u * u)));
}

// The largest sin 2Δθ over the mean hues debut..fin, degrees, debut within 0..360 and fin at
// most 360 past it: a span that passes 360° goes on from 0°.
double sinus_max_entre(double debut, double fin) {
    const auto sur = [](double d, double f) {
        return d <= 275 && 275 <= f ? sinus_rotation(275)
                                    : std::max(sinus_rotation(d), sinus_rotation(f));
    };
    return fin <= 360 ? sur(debut, fin)
                      : std::max(sur(debut, 360), sur(0, std::min(fin - 360, 360.0)));
}

// The mean hue's direction in bins by its "diamond angle", which grows with the angle from 0
// to 4 over the turn and takes one division: 1024 bins a quarter turn, each 1/1024 to 2/1024
// rad wide.
constexpr int cases_quadrant = 1024;
constexpr int cases_teinte = 4 * cases_quadrant;

double diamant(double x, double y) {
    if (y >= 0) {
        return x >= 0 ? y / (x + y) : 1 - x / (y - x);
    }
    return x < 0 ? 2 + y / (x + y) : 3 + x / (x - y);
}

// The angle, rad, whose diamond angle is p (0 ≤ p ≤ 4).
double angle_diamant(double p) {
    const double q = std::min(std::floor(p), 3.0), f = p - q;
    return q * std::numbers::pi / 2 + std::atan2(f, 1 - f);
}

// For each bin of the mean hue, the largest T and sin 2Δθ over it and its two neighbours (a
// direction computed a little off its true value may fall in the next bin): the largest of
// samples an eighth of a bin apart, plus what the steepest slope can add between two
// (|dT/dh| ≤ 0.17 + 2·0.24 + 3·0.32 + 4·0.2 = 2.41 and |d sin 2Δθ / dh| ≤ 2·(60/25)·max
// u e^(−u²) < 2.06, per radian); and the largest of each over every hue.
struct TableTeinte {
    std::array<double, cases_teinte> t_max{}, sinus_max{};
    double t_partout = 0;
    TableTeinte() {
        constexpr int echantillons = 8;
        std::array<double, cases_teinte> t{}, s{};
        for (int k = 0; k < cases_teinte; ++k) {
            const double debut = angle_diamant(double(k) / cases_quadrant);
            const double pas =
                (angle_diamant(double(k + 1) / cases_quadrant) - debut) / echantillons;
            double tm = -2, sm = 0;
            for (int j = 0; j <= echantillons; ++j) {
                const double h = (debut + pas * j) * 180 / std::numbers::pi;
                tm = std::max(tm, terme_t(h));
                sm = std::max(sm, sinus_rotation(h));
            }
            t[std::size_t(k)] = tm + 2.41 * pas / 2 + 1e-9;
            s[std::size_t(k)] = std::min(1.0, sm + 2.06 * pas / 2 + 1e-9);
        }
        const auto i = [](int j) { return std::size_t((j + cases_teinte) % cases_teinte); };
        for (int k = 0; k < cases_teinte; ++k) {
            t_max[i(k)] = std::max({t[i(k - 1)], t[i(k)], t[i(k + 1)]});
            sinus_max[i(k)] = std::max({s[i(k - 1)], s[i(k)], s[i(k + 1)]});
            t_partout = std::max(t_partout, t_max[i(k)]);
        }
    }
    static std::size_t case_de(double x, double y) {
        return static_cast<std::size_t>(
            std::clamp(static_cast<int>(diamant(x, y) * cases_quadrant), 0, cases_teinte - 1));
    }
};

// A colour's hue in CIEDE2000, h′ = atan2(b, (1 + G) a), moves with the other colour of the
// pair through G (0 ≤ G ≤ 0.5), towards the a axis, by at most 11.54° (at tan h = √1.5). A
// colour's sector is that of the start, counted counterclockwise, of its span of h′, so that
// h′ is within 12° and a sector past the sector's start. For each two sectors, the largest
// sin 2Δθ at the mean hue of two such hues, or the largest of all where their difference may
// come near 180° (the mean may then be either bisector): R_T x y ≥ −sin 2Δθ (x² + y²) since
// R_C ≤ 2, the room the quick bound leaves for R_T.
constexpr int secteurs = 128;
constexpr double largeur_secteur = 360.0 / secteurs;
constexpr double etendue_secteur = largeur_secteur + 12;

double teinte_degres(double a, double b) {
    const double h = std::atan2(b, a) * 180 / std::numbers::pi;
    return h < 0 ? h + 360 : h;
}

std::uint8_t secteur_teinte(double a, double b) {
    const double h = teinte_degres(a, b), h_etire = teinte_degres(1.5 * a, b);
    const double debut = std::fmod(h_etire - h + 360, 360) < 180 ? h : h_etire;
    return static_cast<std::uint8_t>(
        std::clamp(static_cast<int>(debut / largeur_secteur), 0, secteurs - 1));
}

struct TableSecteurs {
    // 1 − that largest sin 2Δθ, by the first colour's sector then the other's.
    std::array<double, std::size_t(secteurs) * secteurs> facteur{};
    TableSecteurs() {
        for (int p = 0; p < secteurs; ++p) {
            for (int q = 0; q < secteurs; ++q) {
                double ecart = (q - p) * largeur_secteur; // brought within −180..180
                ecart += ecart > 180 ? -360 : ecart <= -180 ? 360 : 0;
                double s = sinus_60;
                if (std::abs(ecart) + etendue_secteur < 179.9) {
                    // The mean hue is within the span from the mean of the two starts, less
                    // a little for rounding.
                    const double debut =
                        std::fmod(p * largeur_secteur + ecart / 2 + 720 - 1e-6, 360);
                    s = sinus_max_entre(debut, debut + etendue_secteur + 2e-6);
                }
                facteur[std::size_t(p * secteurs + q)] = 1 - std::min(1.0, s * (1 + 1e-9) + 1e-12);
            }
        }
    }
};

const TableTeinte& table_teinte() {
    static const TableTeinte table;
    return table;
}

const TableSecteurs& table_secteurs() {
    static const TableSecteurs table;
    return table;
}

} // namespace

double borne_ciede2000_carre(const Lab& a, double ca, const Lab& b, double cb, double kL) {
    // In CIEDE2000, ΔE² = l² + x² + y² + R_T x y with l the lightness term, x = ΔC′/S_C and
    // y = ΔH′/S_H. l and x are computed here as CIEDE2000 has them, and ΔH′² is the squared
    // distance of the two colours in the a′b′ plane less ΔC′². S_H = 1 + 0.015 C̄′ T and R_T =
    // −R_C sin 2Δθ depend on the mean hue, whose direction is that of the sum of the two unit
    // hue vectors: T and sin 2Δθ are taken at their largest over its bin. R_T ≤ 0, so that
    // R_T x y ≥ 0 when ΔC′ and ΔH′ have opposite signs; otherwise x² + y² − r |x| |y| is
    // smallest at |y| = r |x| / 2 when that is allowed, else at the least |y|. Where the mean
    // hue is ill defined (a grey, or a hue difference near 180°, where the formula may take
    // either bisector), T and sin 2Δθ are taken at their largest over every hue.
    const double etire = etirement((ca + cb) / 2); // 1 + G
    const double aa = etire * a.a, ab = etire * b.a;
    const double cpa = std::sqrt(aa * aa + a.b * a.b), cpb = std::sqrt(ab * ab + b.b * b.b);
    const double cp = (cpa + cpb) / 2;
    const double cp7 = puissance_7(cp);
    const double rc = 2 * std::sqrt(cp7 / (cp7 + vingt_cinq_7));
    const double dc = cpb - cpa, da = ab - aa, db = b.b - a.b;
    const TableTeinte& table = table_teinte();
    double t = table.t_partout, sinus = sinus_60;
    if (cpa > 1e-9 && cpb > 1e-9) {
        const double ux = aa / cpa, uy = a.b / cpa, vx = ab / cpb, vy = b.b / cpb;
        if (ux * vx + uy * vy > -1 + 1e-9) {
            const std::size_t k = TableTeinte::case_de(ux + vx, uy + vy);
            t = table.t_max[k];
            sinus = table.sinus_max[k];
            const double sens = ux * vy - uy * vx; // the sign of ΔH′
            if (std::abs(sens) > 1e-9 && std::abs(dc) > 1e-9 * cp && (sens > 0) != (dc > 0)) {
                sinus = 0;
            }
        }
    }
    const double r = rc * sinus;
    const double x = std::abs(dc) / (1 + 0.045 * cp);
    const double y = std::sqrt(std::max(0.0, da * da + db * db - dc * dc)) / (1 + 0.015 * t * cp);
    const double chroma_teinte =
        y >= r * x / 2 ? x * x + y * y - r * x * y : x * x * (1 - r * r / 4);
    return terme_clarte_carre(a.L, b.L, kL) + chroma_teinte;
}

RechercheCarte::RechercheCarte(std::span<const Srgb8> couleurs, std::int32_t retard_max, double kL,
                               double seuil)
    : kL_(kL), seuil_(seuil) {
    const std::size_t n =
        retard_max < 0 ? 0 : std::min(static_cast<std::size_t>(retard_max) + 1, couleurs.size());
    // Each colour once, with its smallest retardation: equal colours are at equal distances,
    // and the search keeps the smaller retardation on a tie.
    std::vector<std::pair<std::uint32_t, std::int32_t>> vues;
    vues.reserve(n);
    for (std::size_t g = 0; g < n; ++g) {
        const Srgb8 s = couleurs[g];
        vues.emplace_back((std::uint32_t{s.r} << 16) | (std::uint32_t{s.g} << 8) | s.b,
                          static_cast<std::int32_t>(g));
    }
    std::sort(vues.begin(), vues.end());
    vues.erase(std::unique(vues.begin(), vues.end(),
                           [](const auto& x, const auto& y) { return x.first == y.first; }),
               vues.end());
    entrees_.reserve(vues.size());
    for (const auto& [cle, retard] : vues) {
        const Lab lab = lab_depuis_srgb8(couleurs[static_cast<std::size_t>(retard)]);
        entrees_.push_back({lab, std::sqrt(lab.a * lab.a + lab.b * lab.b), retard});
    }
    std::sort(entrees_.begin(), entrees_.end(), [](const Entree& x, const Entree& y) {
        return x.lab.L != y.lab.L ? x.lab.L < y.lab.L : x.retard < y.retard;
    });
    for (const Entree& e : entrees_) {
        l_.push_back(e.lab.L);
        a_.push_back(e.lab.a);
        b_.push_back(e.lab.b);
        c_.push_back(e.chroma);
        secteur_.push_back(secteur_teinte(e.lab.a, e.lab.b));
    }
    table_teinte();
    table_secteurs();
}

std::optional<std::int32_t> RechercheCarte::premier(const Lab& lab, std::size_t& depart,
                                                    Comptes* comptes) const {
    const std::size_t n = entrees_.size();
    const double chroma = std::sqrt(lab.a * lab.a + lab.b * lab.b);
    double meilleure = seuil_; // the best distance so far, or the threshold before any
    std::int32_t retard = std::numeric_limits<std::int32_t>::max();
    std::size_t trouve = n;
    Comptes vus;
    const auto essaie = [&](std::size_t i) {
        const Entree& e = entrees_[i];
        // The argument order of distances_teinte, so that the distance is the same to the bit.
        const double d = ciede2000(lab, e.lab, kL_);
        ++vus.distances;
        if (d < meilleure || (d == meilleure && e.retard < retard)) {
            meilleure = d;
            retard = e.retard;
            trouve = i;
        }
    };
    if (depart < n) {
        essaie(depart);
    }
    if (n == 0) {
        return std::nullopt;
    }
    double limite = avec_marge(meilleure);

    // A first bound, quick and looser: ΔE² ≥ l² + (1 − sin 2Δθ)(x² + y²) (see the sectors
    // above), x² + y² ≥ (ΔC′² + ΔH′²) / S_C² since S_H ≤ S_C, and ΔC′² + ΔH′² ≥ Δa² + Δb²
    // since a′ = (1 + G) a. S_C = 1 + 0.045 C̄′ is at most 1 + 0.0225 (1 + G)(C + C_entry),
    // 1 + G at its largest for the smallest mean chroma, C / 2. S_L is taken at its largest
    // over the mean lightnesses of the entries not yet ruled out: first over the whole chart,
    // then over the span of L that leaves. Only the entries it keeps get the exact bound.
    const double sl_partout =
        std::max(s_l((lab.L + l_.front()) / 2), s_l((lab.L + l_.back()) / 2)) * kL_;
    const double demi_fenetre = std::sqrt(limite) * sl_partout / 2;
    const double sl = std::max(s_l(lab.L - demi_fenetre), s_l(lab.L + demi_fenetre)) * kL_;
    const double poids_l = 1 / (sl * sl);
    const double k_c = 0.0225 * etirement(chroma / 2);
    const double sc_couleur = 1 + k_c * chroma;
    const double* facteurs =
        table_secteurs().facteur.data() + std::size_t{secteur_teinte(lab.a, lab.b)} * secteurs;

    // Outwards from the colour's L, a packet up and a packet down in turn, each way until the
    // lightness alone rules out the rest. An entry whose exact bound is well below the best
    // distance so far (under 0.8 of its square) is tried at once: it is most often the answer,
    // and its distance narrows the scan. The others the bound keeps wait, and are tried nearest
    // bound first once the scan is over.
    thread_local std::vector<std::pair<double, std::size_t>> gardees;
    gardees.clear();
    constexpr std::size_t paquet = 32;
    const auto parcourt = [&](std::size_t debut, std::size_t fin) {
        std::array<std::uint32_t, paquet> passes;
        std::size_t m = 0;
        for (std::size_t i = debut; i < fin; ++i) {
            const double dl = l_[i] - lab.L, da = a_[i] - lab.a, db = b_[i] - lab.b;
            const double sc = sc_couleur + k_c * c_[i];
            passes[m] = static_cast<std::uint32_t>(i);
            m += (dl * dl * poids_l - limite) * sc * sc +
                     facteurs[secteur_[i]] * (da * da + db * db) <=
                 0;
        }
        vus.bornes += static_cast<std::int64_t>(fin - debut);
        for (std::size_t j = 0; j < m; ++j) {
            const std::size_t i = passes[j];
            if (i == depart) {
                continue;
            }
            const Entree& e = entrees_[i];
            const double borne = borne_ciede2000_carre(lab, chroma, e.lab, e.chroma, kL_);
            ++vus.exactes;
            if (borne < 0.8 * meilleure * meilleure) {
                essaie(i);
                limite = avec_marge(meilleure);
            } else if (borne <= limite) {
                gardees.emplace_back(borne, i);
            }
        }
    };
    const auto hors_fenetre = [&](std::size_t i) {
        const double dl = l_[i] - lab.L;
        return dl * dl * poids_l > limite;
    };
    const std::size_t milieu =
        static_cast<std::size_t>(std::lower_bound(l_.begin(), l_.end(), lab.L) - l_.begin());
    std::size_t haut = milieu, bas = milieu;
    bool monte = haut<n, descend = bas> 0;
    while (monte || descend) {
        if (monte) {
            const std::size_t fin = std::min(haut + paquet, n);
            parcourt(haut, fin);
            haut = fin;
            monte = haut < n && !hors_fenetre(haut);
        }
        if (descend) {
            const std::size_t debut = bas > paquet ? bas - paquet : 0;
            parcourt(debut, bas);
            bas = debut;
            descend = bas > 0 && !hors_fenetre(bas - 1);
        }
    }
    // Nearest bound first: once a bound passes the best distance, so do all that follow.
    std::sort(gardees.begin(), gardees.end());
    for (const auto& [borne, i] : gardees) {
        if (borne > avec_marge(meilleure)) {
            break;
        }
        essaie(i);
    }
    if (comptes) {
        comptes->bornes += vus.bornes;
        comptes->exactes += vus.exactes;
        comptes->distances += vus.distances;
    }
    if (trouve == n) {
        return std::nullopt;
    }
    depart = trouve;
    return retard;
}

} // namespace iridomel::carte
