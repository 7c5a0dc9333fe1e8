#pragma once
// The files of a retardation map, formed in memory first and then written through the safe
// writer, for iridomel-carte and the photo window's export alike.
#include "carte/carte_retards.h"

#include "calcul/ecriture_sure.h"
#include "calcul/resultat.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace iridomel::carte {

// The names of the files to write; an empty name is not written.
struct NomsFichiersCarte {
    std::string sortie;        // the 16-bit retardations
    std::string birefringence; // the float birefringences
    std::string extinction;    // the float extinction angles (needs them)
    std::string histogramme;   // "retard (nm),pixels" by 10 nm
};

// Each file's name and bytes, in that order.
using ContenusCarte = std::vector<std::pair<std::string, std::string>>;
// The files formed, or the French message of a TIFF libtiff could not form.
using FichiersCarte = iridomel::calcul::Resultat<ContenusCarte>;

// extinction: per pixel, NaN where there is none; may be empty when noms.extinction is.
FichiersCarte forme_fichiers_carte(const CarteRetards& carte, double epaisseur_um,
                                   std::span<const float> extinction,
                                   const NomsFichiersCarte& noms);

// Every file written, or none (calcul/ecriture_sure.h's EcrituresSures): the French message of
// the first failure, empty when every one was written.
std::string ecrit_fichiers_carte(const ContenusCarte& fichiers);

// The same files formed one after the other, each handed to ecritures (and let go) before the
// next is formed, so that no more than one is held at a time; the caller validates. The French
// message of the first failure (a TIFF libtiff could not form, a file the writer refuses),
// empty when every one was added.
std::string ajoute_fichiers_carte(iridomel::calcul::EcrituresSures& ecritures,
                                  const CarteRetards& carte, double epaisseur_um,
                                  std::span<const float> extinction, const NomsFichiersCarte& noms);

} // namespace iridomel::carte
