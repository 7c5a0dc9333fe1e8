#pragma once
// The files of a retardation map, each formed and handed to the safe writer in turn, for
// iridomel-carte and the photo window's export alike.
#include "carte/carte_retards.h"

#include "calcul/ecriture_sure.h"

#include <span>
#include <string>

namespace iridomel::carte {

// The names of the files to write; an empty name is not written.
struct NomsFichiersCarte {
    std::string sortie;        // the 16-bit retardations
    std::string birefringence; // the float birefringences
    std::string extinction;    // the float extinction angles (needs them)
    std::string histogramme;   // "retard (nm),pixels" by 10 nm
};

// The named files (sortie always, and first) formed one after the other, each handed to
// ecritures (and let go) before the next is formed, so that no more than one is held at a time;
// the caller validates. extinction: per pixel, NaN where there is none; may be empty when
// noms.extinction is. The French message of the first failure (a TIFF libtiff could not form, a
// file the writer refuses), empty when every one was added.
std::string ajoute_fichiers_carte(iridomel::calcul::EcrituresSures& ecritures,
                                  const CarteRetards& carte, double epaisseur_um,
                                  std::span<const float> extinction, const NomsFichiersCarte& noms);

} // namespace iridomel::carte
