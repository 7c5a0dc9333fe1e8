#pragma once
// The command line of iridomel-tableau, read into options by a pure function.
#include "calcul/chaine_michel_levy.h"
#include "calcul/resultat.h"
#include "colorimetrie/couleurs.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace iridomel::commande {

// What one run asks for. The defaults are those of a run without options: the rainbow file of
// the current directory, else the installed one, 0 to 3000 nm in steps of 10 nm, white light,
// standard output. --couleurs fichier and calculs are --source under another name.
struct OptionsTableau {
    enum class Action { tableau, aide, version };
    Action action = Action::tableau;
    iridomel::calcul::SourceBlanche source = iridomel::calcul::SourceBlanche::fichier;
    std::optional<std::string> fichier; // the rainbow file named by --fichier
    std::int32_t retard_max = 3000;     // nm
    std::int32_t pas_retard = 10;       // nm
    bool monochromatique = false;
    std::int32_t centre = 550;         // nm, with --mono only
    std::int32_t largeur = 2;          // nm, with --mono only
    std::optional<std::string> sortie; // standard output when empty
    // --couleurs cie: the colorimetric colours of the conditions instead of the white light's.
    bool cie = false;
    iridomel::colorimetrie::ConditionsCie conditions;
    bool lab = false; // L, a, b of each listed colour after R, G, B
    // --indices NOM: that mineral's principal indices from 360 to 830 nm instead of the table.
    std::optional<std::string> indices;
    // --mineral NOM (with --couleurs cie): that mineral's own colours, rows by its retardation
    // at 589.3 nm; with --epaisseur-max, rows by thickness from 0 in steps of pas_epaisseur_um.
    std::optional<std::string> mineral;
    std::optional<double> epaisseur_max_um;
    double pas_epaisseur_um = 0.1;
};

// The options, or the French message of the first problem met. Arguments are
// read from left to right, a later option overriding an earlier one; --help and --version end the
// reading at once. Numbers are strict integer texts.
using ResultatOptions = iridomel::calcul::Resultat<OptionsTableau>;
ResultatOptions analyse_options(std::span<const std::string_view> arguments);

// The French usage text printed by --help, lines ended by "\n". It names the installed data
// folder.
std::string texte_aide();

} // namespace iridomel::commande
