#pragma once
// The colour strips: one vertical line per table row, left to right, across the whole height.
// Nothing is erased first; every column is overdrawn. The image's pen is left as last set.
#include "affichage/composants/image.h"
#include "affichage/composants/memo.h"
#include "calcul/retard_couleur.h"

#include <span>

class QLabel;

namespace iridomel::affichage {

// A spectrum (channels 0..1) as a W x H strip; label10, when given, shows the row count
// followed by " valeurs" (an empty spectrum draws nothing and shows 0).
void dessine_spectre(Image& image, std::span<const iridomel::calcul::LigneSpectre> lignes, int W,
                     int H, QLabel* label10);

// As dessine_spectre; when lister is true the memo is cleared, frozen, filled with one line
// per row in the spectrum-strip layout and released. When false the memo is not touched.
void dessine_spectre_liste(Image& image, std::span<const iridomel::calcul::LigneSpectre> lignes,
                           int W, int H, Memo& memo, bool lister, QLabel* label10);

// The Michel-Lévy table (channels 0..255) as the chart strip, with a short yellow order tick
// every further 551 nm of retardation. An empty table draws nothing.
void dessine_michel_levy(Image& image, std::span<const iridomel::calcul::RetardCouleur> table,
                         int W, int H);

} // namespace iridomel::affichage
