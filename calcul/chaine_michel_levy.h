#pragma once
// From white light to the Michel-Lévy table. The window runs these steps in its own chains
// (its file branch, its band, its table); iridomel-tableau runs them all at once.
#include "calcul/lecteur_arc_en_ciel.h"
#include "calcul/michel_levy.h"
#include "calcul/retard_couleur.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace iridomel::calcul {

enum class SourceBlanche { fichier, calculs };

// The white light read from a rainbow file into blanc, remade with lignes_spectre_blanc empty
// rows first: a row no line reaches stays black. The file's lines go to lignes, as
// lit_arc_en_ciel leaves them.
ResultatLecture blanc_du_fichier(const std::string& fichier, std::vector<std::string>& lignes,
                                 Tab_Spectre& blanc);

// The computed white light (calcule_arc_en_ciel) into blanc, remade with lignes_spectre_blanc
// rows.
void blanc_calcule(Tab_Spectre& blanc);

// A quasi-monochromatic band: centre and width in nm (see filtre_bande).
struct BandeLumiere {
    std::int32_t centre = 0;
    std::int32_t largeur = 0;
};

struct DemandeMichelLevy {
    SourceBlanche source = SourceBlanche::fichier;
    std::string fichier; // with SourceBlanche::fichier
    std::int32_t retard_max = 0;
    std::int32_t pas_retard = 0;
    std::optional<BandeLumiere> bande; // white light when empty
};

// The table, or the French message of what prevented it: the table size
// first, so that a refused table costs no file read, then the rainbow file (missing,
// unreadable or incompatible, each an error here).
using ResultatMichelLevy = Resultat<Tab_RetardCouleur>;
ResultatMichelLevy tableau_michel_levy(const DemandeMichelLevy& demande);

} // namespace iridomel::calcul
