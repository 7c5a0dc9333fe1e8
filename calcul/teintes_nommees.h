#pragma once
// The classic names of the interference colours at their retardations, read from the table of
// Newton's colours (donnees/teintes-newton.tsv, whose heading gives the source).
//
// The file is UTF-8 text, lines ended by LF, CR LF or CR. Lines starting with '#' are comments.
// The first other line is the header
//   ordre  nom  nom_newton  epaisseur_air
// (single tabs between the words); each following line is one tint with those four fields,
// separated by single tabs, none empty, none with a control character or a space at either end;
// empty lines are refused.
//   ordre: 1, 2 or 3; the first line is of order 1 and each next one of the same order or the
//     next.
//   nom, nom_newton: the French name and the source's own; one name once within an order.
//   epaisseur_air: the thickness of air showing the colour, in millionths of an inch, as the
//     source writes it: a whole number "9", a fraction "1/2" or a mixed number "7-1/9"
//     (fraction below 1, denominator not 0); it grows strictly from line to line.
#include "calcul/resultat.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace iridomel::calcul {

inline constexpr const char* nom_fichier_teintes = "teintes-newton.tsv";

// Far above the real table (a few kB), small enough that a wrong file costs nothing.
inline constexpr std::uintmax_t taille_max_teintes = std::uintmax_t{64} << 10; // bytes

inline constexpr std::int32_t ordre_max_teintes = 3;

struct TeinteNommee {
    std::int32_t ordre = 1;
    std::string nom;          // French
    std::string nom_source;   // as the source writes it
    double epaisseur_air = 0; // millionths of an inch
    double retard = 0;        // nm, retard_lame_air(epaisseur_air)
};

// The retardation between crossed polarisers showing the colour that an air plate of that
// thickness (millionths of an inch) reflects at normal incidence: twice the thickness, with
// 1 inch = 25.4 mm, so 50.8 nm per millionth of an inch.
double retard_lame_air(double millioniemes_de_pouce);

// The tints in file order, or the French message of the first problem met (file missing or
// unreadable, bad header, bad line named with its number, no tint at all); on a problem the
// list is empty, never half-read.
using ResultatTeintes = Resultat<std::vector<TeinteNommee>>;
ResultatTeintes lit_teintes(const std::filesystem::path& chemin);
// The reading of the file's lines alone; nom names the file in the messages.
ResultatTeintes lit_lignes_teintes(std::string_view nom, const std::vector<std::string>& lignes);

// The named tint of that order nearest the retardation (the first of two as near); none when
// the list has no tint of that order. The pointer points into teintes.
const TeinteNommee* teinte_nommee(const std::vector<TeinteNommee>& teintes, double retard,
                                  std::int32_t ordre);

} // namespace iridomel::calcul
