#include "geometrie_bandes.h"

#include "calcul/formats.h"

#include <algorithm>
#include <cstdint>

namespace {

// The products below are 32-bit in meaning; they are taken in 64 bits so that an absurd
// strip size cannot overflow, and give the same results for every real strip.
int quotient(std::int64_t a, std::int64_t b) {
    return static_cast<int>(a / b);
}

} // namespace

int largeur_stylo_spectre(int W, int high) {
    if (high == 0) {
        return W;
    }
    return W / high + 1;
}

int x_spectre(int i, int W, int high) {
    if (high == 0) {
        return 0;
    }
    return quotient(static_cast<std::int64_t>(W) * i, high);
}

double pas_colonnes_michel_levy(int W, int high) {
    if (high == 0) {
        return static_cast<double>(W);
    }
    return static_cast<double>(W) / static_cast<double>(high);
}

int largeur_stylo_michel_levy(int W, int high) {
    if (high == 0) {
        return std::max(1, W);
    }
    return std::max(1, arrondi_entier(pas_colonnes_michel_levy(W, high) + 0.5));
}

int x_michel_levy(int i, int W, int high) {
    if (high == 0) {
        return 0;
    }
    return arrondi_entier(static_cast<double>(i) * pas_colonnes_michel_levy(W, high));
}

int x_colonne_unique(int W) {
    return W / 2;
}

std::vector<int> lignes_traits_ordre(std::span<const RetardCouleur> table) {
    constexpr std::int64_t ecart = 551; // nm between two order ticks
    std::vector<int> lignes;
    std::int64_t seuil = ecart;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].nm > seuil) {
            lignes.push_back(static_cast<int>(i));
            seuil += ecart;
        }
    }
    return lignes;
}

CadresPlage cadres_plage(int W, int H, int n_lignes, int premier, int dernier) {
    if (n_lignes <= 0) {
        return {};
    }
    const double n = static_cast<double>(n_lignes);
    const int x1 = arrondi_entier(static_cast<double>(static_cast<std::int64_t>(W) * premier) / n);
    const int x2 =
        arrondi_entier(static_cast<double>(static_cast<std::int64_t>(W) * (dernier + 1)) / n);
    const int m = H / 2;
    CadresPlage c;
    c.blanc = {x1, m + 1, x2, m + H / 2 - 1};
    c.marine = {x1 + 1, m + 2, x2 - 1, m + H / 2 - 2};
    return c;
}
