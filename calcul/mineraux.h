#pragma once
// The mineral table: for each mineral its French name, the range of its maximum birefringence
// (nγ − nα, or |nε − nω| for a uniaxial mineral) over its usual compositions, its optical
// character, its principal refractive indices at 589.3 nm for one usual composition, whether
// its birefringence is dispersed, the two published sources of the values and a remark.
//
// The file is UTF-8 text, lines ended by LF, CR LF or CR. Lines starting with '#' are comments.
// The first other line is the header
//   nom  birefringence_min  birefringence_max  caractere  indices_589  dispersion  source_1
//   source_2  remarque
// (single tabs between the words); each following line is one mineral with those nine fields,
// separated by single tabs. Fields are not empty, hold no control character and no space at
// either end; empty lines are refused.
// The companion section, after the minerals, begins with the header
//   nom  indice  formule  coefficients  lambda_min_nm  lambda_max_nm  source
// and gives one principal index per line (calcul/dispersion_indices.h): the mineral (named above,
// its dispersion not "absente"), the index ("n"; "nω", "nε"; "nα", "nβ", "nγ" as its character
// has them, each once), the formula, its coefficients (λ in µm), its range in nm (covering 360 to
// 830 nm) and its source. At 589.3 nm it gives the line's index to 0.002. A mineral whose
// dispersion is given has all its indices there.
//   nom: unique in the table.
//   birefringence_min, birefringence_max: decimal numbers written with a point (digits,
//     optionally a point and more digits: "0.009", "0"), 0 <= min <= max <= 1.
//   caractere: "isotrope", or "uniaxe" or "biaxe" followed by the optic sign "+", "-" or "±"
//     (the sign changes with the composition): "uniaxe+", "biaxe±".
//   indices_589: "-" when unpublished, else the principal indices at 589.3 nm separated by
//     single spaces, each a decimal number from 1 to 4: "n" (isotrope), "nω nε" (uniaxe),
//     "nα nβ nγ" with nα <= nβ <= nγ (biaxe). They must agree with the character (nε > nω for
//     "uniaxe+"; for "biaxe+", 2Vz < 90°) and their birefringence must lie within the range,
//     0.001 around it for the indices' rounding.
//   dispersion: "absente" (the birefringence is the same at every wavelength), "mesurée" or
//     "modélée" (a model reproducing a published description): the line then gives its indices
//     and the companion section below gives each of them as a function of the wavelength.
//   source_1, source_2: short names of the sources spelt out in the file's heading; source_2 is
//     "-" when no second published value was found (the remark then says so).
//   remarque: "-", or a free text (where the sources disagree, what was taken).
#include "calcul/dispersion_indices.h"
#include "calcul/resultat.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace iridomel::calcul {

inline constexpr const char* nom_fichier_mineraux = "mineraux.tsv";

// The largest mineral table read: far above any real table (a few tens of kB), small enough that
// a wrong file is refused before it costs memory.
inline constexpr std::uintmax_t taille_max_mineraux = std::uintmax_t{1} << 20; // bytes

enum class Caractere { isotrope, uniaxe, biaxe };
// The optic sign; "sans" for an isotropic mineral, "variable" when it depends on the composition.
enum class Signe { sans, positif, negatif, variable };
enum class Dispersion { absente, mesuree, modelee };

struct Mineral {
    std::string nom;
    double birefringence_min = 0;
    double birefringence_max = 0;
    std::string source;     // the first source
    std::string source_2{}; // the second one; empty when none was found
    Caractere caractere = Caractere::biaxe;
    Signe signe = Signe::variable;
    // At 589.3 nm: {n} (isotrope), {nω, nε} (uniaxe), {nα, nβ, nγ} (biaxe); empty when unpublished.
    std::vector<double> indices{};
    Dispersion dispersion = Dispersion::absente;
    // With a dispersion: one formula per principal index, in the order of indices.
    std::vector<FormuleIndice> formules{};
    std::string remarque{}; // empty when none
};

// The indicatrix's three principal indices nα <= nβ <= nγ at 589.3 nm: (n, n, n) for an
// isotropic mineral, (nω, nω, nε) or (nε, nω, nω) for a uniaxial one; none when the table gives
// no indices.
std::optional<std::array<double, 3>> indices_principaux(const Mineral& m);

// The character as written in the file ("isotrope", "uniaxe+", "biaxe±"…).
std::string texte_caractere(const Mineral& m);

// The minerals in file order, or the French message of the first problem met (file missing or
// unreadable, bad header, bad line named with its number, no mineral at all); on a problem the
// table is empty, never half-read.
using ResultatMineraux = Resultat<std::vector<Mineral>>;

ResultatMineraux lit_mineraux(const std::filesystem::path& chemin);

// The reading of the file's lines alone; nom names the file in the messages.
ResultatMineraux lit_lignes_mineraux(std::string_view nom, const std::vector<std::string>& lignes);

// The header line, and one mineral written as a line of the file (numbers in the shortest form
// that reads back the same): the reader reads it back equal.
std::string entete_mineraux();
std::string ligne_mineral(const Mineral& m);
// "absente", "mesurée" or "modélée".
std::string texte_dispersion(Dispersion d);
// The companion section's header, and the lines of a mineral's formulas (none without).
std::string entete_dispersion();
std::vector<std::string> lignes_dispersion(const Mineral& m);

// The mineral of the table named nom, case and accents ignored ("Epidote" names "épidote"), blanks
// around nom ignored; none when the table has no such mineral. The pointer points into table.
const Mineral* mineral_nomme(const std::vector<Mineral>& table, std::string_view nom);

// The names of the table's minerals, separated by ", ", as a message lists them.
std::string noms_mineraux(const std::vector<Mineral>& table);

// "de quartz", "d'olivine", "d'épidote": the preposition before a mineral's name, elided before
// a vowel (an h is left alone: "de hornblende").
std::string de_mineral(std::string_view nom);

// The principal indices at lambda_nm in the order of indices: the formulas' values with a
// dispersion, else the indices at 589.3 nm; empty when the table gives no indices.
std::vector<double> indices_a(const Mineral& m, double lambda_nm);

// The birefringence a plate of the mineral shows at lambda_nm, as its interference colours take
// it: with a dispersion, nε − nω (uniaxial; signed, so that a birefringence that changes sign
// within the visible range keeps its sign on each side) or nγ − nα (biaxial) of the formulas;
// without, birefringence_max at every wavelength.
double birefringence_a(const Mineral& m, double lambda_nm);

// The mineral's principal indices from 360 to 830 nm every 10 nm, as iridomel-tableau --indices
// lists them: a header "λ (nm)", the indices' names ("nω", "nε"…), "Δn", then one line per
// wavelength, six decimals, tab-separated, LF. Δn is nε − nω for a uniaxial mineral (its sign is
// the optic sign), nγ − nα for a biaxial one, 0 for an isotropic one. Without dispersion the
// indices are those at 589.3 nm. Empty when the table gives no indices.
std::string liste_indices(const Mineral& m);

// The minerals whose range widened by marge on each side holds dn, the nearest range first:
// by the distance from dn to [min, max] (0 inside), then by the distance to the range's middle,
// both to 1e-9, then in table order. 1e-12 more on the margin absorbs the binary rounding of the
// bounds, so that a birefringence that falls on a widened bound on paper is held.
// The pointers point into table.
std::vector<const Mineral*> mineraux_pour(const std::vector<Mineral>& table, double dn,
                                          double marge = 0.002);

} // namespace iridomel::calcul
