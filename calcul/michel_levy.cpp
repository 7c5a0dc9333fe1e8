#include "michel_levy.h"

#include "formats.h"

#include <algorithm>
#include <cmath>
#include <numbers>

SommeCanaux somme_interferences(std::int32_t retard, std::span<const RetardCouleur> spectre,
                                ModeLumiere mode) {
    SommeCanaux s;
    for (const RetardCouleur& ligne : spectre) {
        if (ligne.nm == 0) {
            continue;
        }
        double phi = static_cast<double>(retard) * 2.0 * std::numbers::pi / ligne.nm;
        if (mode == ModeLumiere::monochromatique) {
            phi = std::numbers::pi + phi;
        }
        const double w = (std::cos(phi) + 1.0) * 0.5;
        s.R += ligne.R * w;
        s.G += ligne.G * w;
        s.B += ligne.B * w;
    }
    return s;
}

namespace {

// Balance and scale the raw sums of rows 0..n in place; the maxima are those of the raw sums.
void normalise(Tab_RetardCouleur& table, std::size_t n, ModeLumiere mode, double maxR,
               double maxG, double maxB) {
    const RetardCouleur ligne0 = table[0];
    if (mode == ModeLumiere::monochromatique) {
        const double t = std::max({maxR, maxG, maxB});
        if (t > 0) {
            for (std::size_t i = 0; i <= n; ++i) {
                table[i].R = table[i].R / t * 255;
                table[i].G = table[i].G / t * 255;
                table[i].B = table[i].B / t * 255;
            }
        }
        return;
    }
    if (ligne0.R != 0) {
        const double kG = ligne0.G != 0 ? ligne0.R / ligne0.G : 1.0;
        const double kB = ligne0.B != 0 ? ligne0.R / ligne0.B : 1.0;
        for (std::size_t i = 0; i <= n; ++i) {
            table[i].G *= kG;
            table[i].B *= kB;
        }
    }
    if (maxR != 0) {
        for (std::size_t i = 0; i <= n; ++i) {
            table[i].R = 255 - table[i].R / maxR * 255;
            table[i].G = 255 - table[i].G / maxR * 255;
            table[i].B = 255 - table[i].B / maxR * 255;
        }
    }
}

std::size_t derniere_ligne(const Tab_RetardCouleur& table, std::int32_t retard_max,
                           std::int32_t pas_retard) {
    const std::int64_t voulu =
        pas_retard != 0 ? std::int64_t{retard_max} / pas_retard + 1 : std::int64_t{0};
    const auto dernier = static_cast<std::int64_t>(table.size()) - 1;
    return static_cast<std::size_t>(std::max<std::int64_t>(0, std::min(dernier, voulu)));
}

} // namespace

void calcule_michel_levy_direct(std::int32_t retard_max, std::int32_t pas_retard,
                                std::span<const RetardCouleur> spectre, Tab_RetardCouleur& table,
                                ModeLumiere mode) {
    if (table.empty()) {
        return;
    }
    const std::size_t n = derniere_ligne(table, retard_max, pas_retard);
    double maxR = 0.0, maxG = 0.0, maxB = 0.0;
    for (std::size_t i = 0; i <= n; ++i) {
        RetardCouleur& ligne = table[i];
        ligne.nm = static_cast<std::int32_t>(static_cast<std::int64_t>(i) * pas_retard);
        const SommeCanaux s = somme_interferences(ligne.nm, spectre, mode);
        ligne.R = s.R;
        ligne.G = s.G;
        ligne.B = s.B;
        maxR = std::max(maxR, s.R);
        maxG = std::max(maxG, s.G);
        maxB = std::max(maxB, s.B);
    }
    normalise(table, n, mode, maxR, maxG, maxB);
}

void calcule_michel_levy(std::int32_t retard_max, std::int32_t pas_retard,
                         std::span<const RetardCouleur> spectre, Tab_RetardCouleur& table,
                         ModeLumiere mode) {
    calcule_michel_levy_direct(retard_max, pas_retard, spectre, table, mode);
}

TailleMichelLevy taille_michel_levy(std::int32_t retard_max, std::int32_t pas_retard) {
    TailleMichelLevy t;
    if (pas_retard < 1) {
        t.erreur = "Le pas de retard doit être d'au moins 1 nm (pas demandé : " +
                   texte_entier(pas_retard) + " nm).";
        return t;
    }
    t.lignes = std::int64_t{retard_max} / pas_retard + 1;
    if (t.lignes < 1) {
        t.erreur = "Le retard maximum " + texte_entier(retard_max) +
                   " nm ne donne aucune ligne de tableau.";
    } else if (t.lignes > lignes_max_michel_levy) {
        t.erreur = "Tableau trop grand : " + texte_entier(t.lignes) +
                   " lignes demandées, au plus " + texte_entier(lignes_max_michel_levy) +
                   " (augmenter le pas ou diminuer le retard maximum).";
    }
    return t;
}
