#pragma once
// Where the strips put their lines: column positions, pen widths, order ticks and the outlines
// of matching runs. Plain integers in pixels, x to the right from 0, y downward from 0.
// High is the index of a table's last row (row count minus 1).
#include "calcul/retard_couleur.h"

#include <span>
#include <vector>

// Spectrum strip pen width W div High + 1. High 0: W (the single row covers the strip).
int largeur_stylo_spectre(int W, int high);
// Spectrum strip column of row i: (W * i) div High; row 0 on 0, row High on W. High 0: 0.
int x_spectre(int i, int W, int high);

// Chart strip column step W / High as a real. High 0: W.
double pas_colonnes_michel_levy(int W, int high);
// Chart strip pen width: the larger of 1 and step + 0.5 rounded (ties to even). High 0: W.
int largeur_stylo_michel_levy(int W, int high);
// Chart strip column of row i: i * step rounded (ties to even). High 0: 0.
int x_michel_levy(int i, int W, int high);

// A table of one row has no column step: its single line is drawn at this column with the
// strip's width as pen width, which covers columns 0..W-1 exactly (see Image::ligne).
int x_colonne_unique(int W);

// Rows that carry an order tick: the threshold starts at 551 nm; a row whose nm is strictly
// above it carries a tick and raises it by 551 nm (one tick per row at most).
std::vector<int> lignes_traits_ordre(std::span<const RetardCouleur> table);

// The outlines of a matching run first..last (row indices) on a W x H chart strip of n_lignes
// rows: cells W / n_lignes wide, both frames in the strip's lower half, the navy one inside
// the white one. n_lignes 0 gives empty frames at 0.
struct CadrePlage {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    friend bool operator==(const CadrePlage&, const CadrePlage&) = default;
};
struct CadresPlage {
    CadrePlage blanc;
    CadrePlage marine;
    friend bool operator==(const CadresPlage&, const CadresPlage&) = default;
};
CadresPlage cadres_plage(int W, int H, int n_lignes, int premier, int dernier);
