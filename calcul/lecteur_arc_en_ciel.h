#pragma once
// The rainbow file: a header naming R, G and B with exactly three tabs, then one tab-separated
// line per wavelength (field 1 the wavelength, not read; fields 2 to 4 the intensities 0..255).
#include "calcul/resultat.h"
#include "calcul/retard_couleur.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace iridomel::calcul {

inline constexpr const char* nom_fichier_arc_en_ciel = "rgb-arc-en-ciel.txt";

// The lines of an 8-bit text: CR LF, LF or CR end a line; a final line break opens no line.
std::vector<std::string> decoupe_lignes(std::string_view texte);

// Why a file was not read, which its callers choose by, and the French text to show in a box.
struct ErreurLecture {
    enum class Cause { introuvable, incompatible, illisible };
    Cause cause = Cause::illisible;
    std::string message;
};
// A read writes its lines and rows where it is told; the outcome only says whether it could.
using ResultatLecture = Resultat<void, ErreurLecture>;

// The largest file charge_lignes takes in by default. A rainbow file has a few hundred short
// lines; the bound only keeps a wrong file from eating the memory.
inline constexpr std::uintmax_t taille_max_lignes = std::uintmax_t{256} << 20; // bytes

// Loads a whole file into lines. introuvable when no file of that name exists (a directory does
// not count), illisible ("Impossible d'ouvrir le fichier <nom>") when it cannot be read, is not
// a regular file, or holds more than taille_max bytes (": fichier trop grand" added).
ResultatLecture charge_lignes(const std::string& nom, std::vector<std::string>& lignes,
                              std::uintmax_t taille_max = taille_max_lignes);

// Reads the rainbow file into the table, using memo as the line buffer: the file's lines
// replace memo's content (unless the file is missing or unreadable, when memo is not touched).
// Data line b of N - 1 lands on row round_even((b - 1) / (N - 2) * (lambda_max - lambda_min))
// with nm = lambda_min + k and channels divided by 255 (fields that are not integers read 0).
// The table must hold lambda_max - lambda_min + 1 rows.
ResultatLecture lit_arc_en_ciel(const std::string& nom, std::vector<std::string>& memo,
                                std::int32_t lambda_min, std::int32_t lambda_max,
                                Tab_Spectre& table);

// The reading of the memo's lines alone (the second half of lit_arc_en_ciel).
ResultatLecture lit_lignes_arc_en_ciel(const std::string& nom,
                                       const std::vector<std::string>& lignes,
                                       std::int32_t lambda_min, std::int32_t lambda_max,
                                       Tab_Spectre& table);

} // namespace iridomel::calcul
