#include "charte/format_export.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace iridomel::charte {

TailleExport taille_papier(Papier papier, double dpi) {
    double largeur_mm = 297, hauteur_mm = 210;
    if (papier == Papier::A3) {
        largeur_mm = 420;
        hauteur_mm = 297;
    } else if (papier == Papier::lettre) {
        largeur_mm = 11 * 25.4;
        hauteur_mm = 8.5 * 25.4;
    }
    return {static_cast<int>(std::lround(largeur_mm / 25.4 * dpi)),
            static_cast<int>(std::lround(hauteur_mm / 25.4 * dpi)), dpi};
}

std::optional<FormatExport> format_du_chemin(const std::filesystem::path& chemin) {
    std::string extension = chemin.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".png") {
        return FormatExport::png;
    }
    if (extension == ".svg") {
        return FormatExport::svg;
    }
    if (extension == ".pdf") {
        return FormatExport::pdf;
    }
    return std::nullopt;
}

} // namespace iridomel::charte
