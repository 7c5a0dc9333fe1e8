#include "colorimetrie/recherche_teinte.h"

#include "colorimetrie/conversions.h"

#include "calcul/retard_birefringence.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace iridomel::colorimetrie {

using iridomel::calcul::birefringence_du_retard;
using iridomel::calcul::Mineral;
using iridomel::calcul::mineraux_pour;

std::vector<double> distances_teinte(Srgb8 couleur, std::span<const Srgb8> couleurs, double kL,
                                     std::span<const Lab> labs) {
    // Neighbouring retardations often share their 8-bit colour (all of the high-order white
    // does): a run of equal colours needs one conversion and one difference.
    const Lab cible = lab_depuis_srgb8(couleur);
    const bool avec_labs = labs.size() >= couleurs.size();
    std::vector<double> distances(couleurs.size());
    for (std::size_t g = 0; g < couleurs.size(); ++g) {
        distances[g] =
            g > 0 && couleurs[g] == couleurs[g - 1]
                ? distances[g - 1]
                : ciede2000(cible, avec_labs ? labs[g] : lab_depuis_srgb8(couleurs[g]), kL);
    }
    return distances;
}

std::vector<Lab> labs_des_couleurs(std::span<const Srgb8> couleurs) {
    std::vector<Lab> labs;
    labs.reserve(couleurs.size());
    for (std::size_t g = 0; g < couleurs.size(); ++g) {
        labs.push_back(g > 0 && couleurs[g] == couleurs[g - 1] ? labs.back()
                                                               : lab_depuis_srgb8(couleurs[g]));
    }
    return labs;
}

RetardsLame retards_lame(std::int64_t g, std::int32_t retard_lame, std::int64_t dernier) {
    return {static_cast<std::size_t>(std::min(g + retard_lame, dernier)),
            static_cast<std::size_t>(std::min(std::abs(g - retard_lame), dernier))};
}

bool en_addition(double plus, double moins, PositionLame position) {
    return position == PositionLame::addition ||
           (position == PositionLame::inconnue && plus <= moins);
}

double distance_jointe(double sans_lame, double avec_lame) {
    return std::hypot(sans_lame, avec_lame);
}

std::vector<const Mineral*> mineraux_possibles(const std::vector<Mineral>& table, double dn,
                                               double marge) {
    std::vector<const Mineral*> r;
    for (const Mineral& m : table) {
        if (m.birefringence_max >= dn - marge - 1e-12) {
            r.push_back(&m);
        }
    }
    std::stable_sort(r.begin(), r.end(), [](const Mineral* a, const Mineral* b) {
        return a->birefringence_max < b->birefringence_max;
    });
    return r;
}

std::vector<CandidatTeinte> candidats_des_distances(std::span<const double> distances,
                                                    const ParametresTeinte& parametres,
                                                    const std::vector<Mineral>& mineraux,
                                                    const OrdresTeintes& ordres) {
    if (distances.empty() || parametres.nombre < 1 || parametres.retard_max < 0) {
        return {};
    }
    const std::size_t n =
        std::min(static_cast<std::size_t>(parametres.retard_max) + 1, distances.size());

    std::vector<CandidatTeinte> candidats;
    std::vector<bool> exclus(n, false); // within ecart_min_candidats - 1 of a candidate taken
    while (candidats.size() < static_cast<std::size_t>(parametres.nombre)) {
        std::size_t meilleur = n;
        for (std::size_t g = 0; g < n; ++g) {
            // Strictly nearer only: an equal distance keeps the smaller retardation.
            if (!exclus[g] && (meilleur == n || distances[g] < distances[meilleur])) {
                meilleur = g;
            }
        }
        if (meilleur == n) {
            break;
        }
        const auto proche = static_cast<std::size_t>(ecart_min_candidats - 1);
        std::fill(
            exclus.begin() + static_cast<std::ptrdiff_t>(meilleur - std::min(meilleur, proche)),
            exclus.begin() + static_cast<std::ptrdiff_t>(std::min(n, meilleur + proche + 1)), true);

        CandidatTeinte c;
        c.retard = static_cast<std::int32_t>(meilleur);
        c.distance = distances[meilleur];
        c.ordre = ordres.ordre(c.retard);
        c.birefringence = birefringence_du_retard(c.retard, parametres.epaisseur_um);
        c.mineraux = parametres.tous_mineraux
                         ? mineraux_possibles(mineraux, c.birefringence)
                         : mineraux_pour(mineraux, c.birefringence, marge_mineraux);
        const double limite = c.distance + marge_plage;
        std::size_t bas = meilleur, haut = meilleur;
        while (bas > 0 && distances[bas - 1] <= limite) {
            --bas;
        }
        while (haut + 1 < n && distances[haut + 1] <= limite) {
            ++haut;
        }
        c.plage_min = static_cast<std::int32_t>(bas);
        c.plage_max = static_cast<std::int32_t>(haut);
        candidats.push_back(std::move(c));
    }
    return candidats;
}

std::vector<CandidatTeinte> cherche_teinte_ciede2000(Srgb8 couleur, std::span<const Srgb8> couleurs,
                                                     const ParametresTeinte& parametres,
                                                     const std::vector<Mineral>& mineraux,
                                                     const OrdresTeintes& ordres) {
    if (couleurs.empty() || parametres.nombre < 1 || parametres.retard_max < 0) {
        return {};
    }
    const std::size_t n =
        std::min(static_cast<std::size_t>(parametres.retard_max) + 1, couleurs.size());
    return candidats_des_distances(distances_teinte(couleur, couleurs.first(n), parametres.kL),
                                   parametres, mineraux, ordres);
}

} // namespace iridomel::colorimetrie
