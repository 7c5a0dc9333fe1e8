#include "carte/recherche_carte.h"

#include "colorimetrie/conversions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace iridomel::carte {

using iridomel::colorimetrie::ciede2000;
using iridomel::colorimetrie::Lab;
using iridomel::colorimetrie::lab_depuis_srgb8;
using iridomel::colorimetrie::Srgb8;

namespace {

constexpr double vingt_cinq_7 = 6103515625.0; // 25⁷

double puissance_7(double x) {
    const double x2 = x * x;
    return x2 * x2 * x2 * x;
}

// CIEDE2000's lightness term squared, (ΔL / (S_L kL))². For a given colour it only grows as
// the other's L moves away from it (S_L grows by at most 0.017 per unit of L, far slower
// than ΔL), so that a scan of colours by L can stop at the first one beyond a distance.
double terme_clarte_carre(double la, double lb, double kL) {
    const double m = (la + lb) / 2 - 50;
    const double sl = 1 + 0.015 * m * m / std::sqrt(20 + m * m);
    const double l = (lb - la) / (sl * kL);
    return l * l;
}

// Room for rounding: a bound computed in floating point may come out a little above the
// distance computed the same way; an entry is ruled out only when clearly beyond.
double avec_marge(double distance) {
    return distance * distance * (1 + 1e-6) + 1e-12;
}

} // namespace

double borne_ciede2000_carre(const Lab& a, double ca, const Lab& b, double cb, double kL) {
    // In CIEDE2000, ΔE² = l² + x² + y² + R_T x y with l the lightness term, x = ΔC′/S_C and
    // y = ΔH′/S_H. x is computed here as CIEDE2000 has it. ΔH′² is the squared distance of
    // the two colours in the a′b′ plane less ΔC′², and S_H = 1 + 0.015 C̄′ T with T below
    // 1.58 at every hue: y is at least ΔH′ over that largest S_H. R_T ≤ 0 and
    // |R_T| ≤ R_C sin 60° (Δθ ≤ 30°) = r; x² + y² − r |x| |y| is smallest at |y| = r |x| / 2
    // when that is allowed, else at the least |y|.
    const double c = (ca + cb) / 2;
    const double c7 = puissance_7(c);
    const double etire = 1.5 - 0.5 * std::sqrt(c7 / (c7 + vingt_cinq_7)); // 1 + G
    const double aa = etire * a.a, ab = etire * b.a;
    const double cpa = std::sqrt(aa * aa + a.b * a.b), cpb = std::sqrt(ab * ab + b.b * b.b);
    const double cp = (cpa + cpb) / 2;
    const double cp7 = puissance_7(cp);
    const double rc = 2 * std::sqrt(cp7 / (cp7 + vingt_cinq_7));
    // Both hues within 0..180° (b ≥ 0) put their mean at least 95° from 275°, where Δθ is
    // 30° e^(−(95/25)²) < 2·10⁻⁵°: R_T all but vanishes.
    const double r = rc * (a.b >= 0 && b.b >= 0 ? 1e-5 : 0.8660254037844387);
    const double dc = cpb - cpa, da = ab - aa, db = b.b - a.b;
    const double x = std::abs(dc) / (1 + 0.045 * cp);
    const double y = std::sqrt(std::max(0.0, da * da + db * db - dc * dc)) / (1 + 0.0237 * cp);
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
    }
}

std::optional<std::int32_t> RechercheCarte::premier(const Lab& lab, std::size_t& depart,
                                                    Comptes* comptes) const {
    const std::size_t n = entrees_.size();
    const double chroma = std::sqrt(lab.a * lab.a + lab.b * lab.b);
    double meilleure = seuil_; // the best distance so far, or the threshold before any
    std::int32_t retard = std::numeric_limits<std::int32_t>::max();
    std::size_t trouve = n;
    std::int64_t bornes = 0, distances = 0;
    const auto essaie = [&](std::size_t i) {
        const Entree& e = entrees_[i];
        // The argument order of distances_teinte, so that the distance is the same to the bit.
        const double d = ciede2000(lab, e.lab, kL_);
        ++distances;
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
    // A first bound, quick and looser, over the whole range of L the best so far leaves: S_L
    // at its largest over that range, C′ at most 1.5 C (1 + G ≤ 1.5) in S_C, and R_T at its
    // largest unless both hues are within 0..180°. Only the entries it keeps get the exact
    // bound, then CIEDE2000.
    const auto sl_max = [&](double lb) {
        const double m = std::abs((lab.L + lb) / 2 - 50);
        return 1 + 0.015 * m * m / std::sqrt(20 + m * m);
    };
    const double sl = std::max(sl_max(l_.front()), sl_max(l_.back())) * kL_;
    const double poids_l = 1 / (sl * sl);
    const double k_sinus = 1 - 0.8660254037844387, k_teinte = 1 - 1e-5;
    // Outwards from the colour's L, each way until the lightness alone rules out the rest:
    // the entries the bounds keep, by their exact bound.
    // The one of the smallest bound yet is tried at once: it is most often the answer, and
    // its distance narrows the scan.
    thread_local std::vector<std::pair<double, std::size_t>> gardees;
    gardees.clear();
    double limite = avec_marge(meilleure);
    double plus_petite = limite;
    const auto examine = [&](std::size_t i) {
        const double dl = l_[i] - lab.L, da = a_[i] - lab.a, db = b_[i] - lab.b;
        const double l2 = dl * dl * poids_l;
        if (l2 > limite) {
            return false;
        }
        const double sc = 1 + 0.03375 * (chroma + c_[i]);
        const double k = lab.b >= 0 && b_[i] >= 0 ? k_teinte : k_sinus;
        ++bornes;
        if (i != depart && (l2 - limite) * sc * sc + k * (da * da + db * db) <= 0) {
            const Entree& e = entrees_[i];
            const double borne = borne_ciede2000_carre(lab, chroma, e.lab, e.chroma, kL_);
            if (borne < plus_petite) {
                plus_petite = borne;
                essaie(i);
                limite = avec_marge(meilleure);
            } else if (borne <= limite) {
                gardees.emplace_back(borne, i);
            }
        }
        return true;
    };
    const std::size_t milieu =
        static_cast<std::size_t>(std::lower_bound(l_.begin(), l_.end(), lab.L) - l_.begin());
    for (std::size_t i = milieu; i < n && examine(i); ++i) {
    }
    for (std::size_t i = milieu; i > 0 && examine(i - 1); --i) {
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
        comptes->bornes += bornes;
        comptes->distances += distances;
    }
    if (trouve == n) {
        return std::nullopt;
    }
    depart = trouve;
    return retard;
}

} // namespace iridomel::carte
