#pragma once
// Tab stops for a listing in columns: plain arithmetic, no Qt.
#include <span>
#include <vector>

namespace iridomel::affichage {

// The tab positions, in pixels from the start of a line, that give each column the width of
// its widest text followed by a gap: the stop after column k stands at the widths of columns
// 0 to k plus k + 1 gaps. One stop per width given (the last column needs none).
std::vector<double> tabulations_colonnes(std::span<const double> largeurs, double ecart);

} // namespace iridomel::affichage
