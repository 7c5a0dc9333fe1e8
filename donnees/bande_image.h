#pragma once
// The chart strip of the README picture as plain rectangles, painted in order: one column per
// table row across the whole height, plus a short yellow tick each time the retardation passes
// a further multiple of 551 nm. The columns follow the window's chart strip.
#include "calcul/retard_couleur.h"

#include <cstdint>
#include <span>
#include <vector>

// A filled rectangle in pixels (x right, y down from the top-left corner); couleur holds red in
// the low byte, green in the next and blue in the byte above.
struct RectangleColore {
    int x = 0;
    int y = 0;
    int largeur = 0;
    int hauteur = 0;
    std::uint32_t couleur = 0;
};

inline constexpr std::uint32_t jaune_traits_ordre = 0x00FFFFu;
inline constexpr int hauteur_trait_ordre = 10;
inline constexpr int largeur_trait_ordre = 2;
inline constexpr std::int32_t ecart_traits_ordre = 551;

// Column step W / High (High = last row index) as a real; 0 when there is one row.
double pas_colonnes(int W, int high);

// Pen width of the columns: max(1, round_even(W / High + 0.5)); the whole width W for one row.
int largeur_colonne(int W, int high);

// Column position of row i: round_even(i * W / High); row 0 at 0 and row High at W.
int x_colonne(int i, int W, int high);

// Colour of a row: each channel rounded (ties to even), keeping its low 8 bits.
std::uint32_t couleur_ligne(const RetardCouleur& ligne);

// A line of pen width p centred on column x covers x - p div 2 .. x - p div 2 + p - 1.
int gauche_trait(int x, int largeur);

// The rectangles of the whole strip W x H, in painting order. An empty table gives none; a
// single row fills the strip with its colour.
std::vector<RectangleColore> rectangles_bande(std::span<const RetardCouleur> table, int W, int H);
