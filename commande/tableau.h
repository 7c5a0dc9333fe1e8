#pragma once
// The table of iridomel-tableau: white light, optional band, Michel-Lévy table, listing.
#include "calcul/resultat.h"
#include "commande/options.h"

#include <string>
#include <vector>

namespace iridomel::commande {

// The interference listing (header, then one line per row, every line ended by CR LF), or the
// French message of what prevented it: the table size (step of 0, no row, too many rows), the
// rainbow file (missing, unreadable, incompatible header) or, for the CIE colours, the CIE
// tables.
using ResultatTableau = iridomel::calcul::Resultat<std::string>;
ResultatTableau calcule_tableau(const OptionsTableau& options);

// The refusal of a --sortie that names a data file the options read (the rainbow file, the
// mineral table), which the listing would replace; empty when it names none of them.
std::string sortie_sur_une_donnee(const OptionsTableau& options);

} // namespace iridomel::commande
