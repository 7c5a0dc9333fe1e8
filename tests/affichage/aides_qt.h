#pragma once
// Small helpers shared by the widget tests.
#include "affichage/composants/image.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// An image control of a fixed size, its picture white.
inline void dimensionne(iridomel::affichage::Image& image, int W, int H) {
    image.resize(W, H);
    image.couleur_stylo(0x00FFFFFF);
    image.largeur_stylo(1);
    image.rectangle(0, 0, W, H);
}

// The columns of row y whose pixel has the given colour.
inline std::vector<int> colonnes_de_couleur(const iridomel::affichage::Image& image, int y,
                                            std::uint32_t couleur) {
    std::vector<int> colonnes;
    for (int x = 0; x < image.picture().width(); ++x) {
        if (image.pixel(x, y) == couleur) {
            colonnes.push_back(x);
        }
    }
    return colonnes;
}

inline std::vector<int> intervalle(int premier, int dernier) {
    std::vector<int> v;
    for (int i = premier; i <= dernier; ++i) {
        v.push_back(i);
    }
    return v;
}
