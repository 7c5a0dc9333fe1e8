#pragma once
// The size and the file format of an exported figure.
#include <filesystem>
#include <optional>

namespace iridomel::charte {

// The figure's size in pixels, and the resolution that gives a vector page its size on paper.
struct TailleExport {
    int largeur = 3508; // A4 landscape at 300 dpi
    int hauteur = 2480;
    double dpi = 300;
};

enum class Papier { A4, A3, lettre };
// A sheet in landscape at a resolution: A4 297 × 210 mm, A3 420 × 297 mm, letter 11 × 8.5 in.
TailleExport taille_papier(Papier, double dpi);

enum class FormatExport { png, svg, pdf };
// From the file name's extension, in any case; none for another one.
std::optional<FormatExport> format_du_chemin(const std::filesystem::path&);

} // namespace iridomel::charte
