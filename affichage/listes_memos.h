#pragma once
// The value listings in the memos. Each listing builds its whole text first and hands it to the
// memo in one call, with the memo's repainting suspended meanwhile. When lister is false they
// do nothing at all: the memo and the label keep what they show.
#include "affichage/composants/memo.h"
#include "calcul/retard_couleur.h"

#include <span>

class QLabel;

namespace iridomel::affichage {

// Suspends (true) or resumes (false, with one repaint) the repainting of a memo; nothing for
// a hidden memo.
void gele_memo(Memo& memo, bool geler);

// "lambda\tR\tG\tB", then "<lambda_min + i>\t<r>\t<g>\t<b>" per row of the white spectrum.
void liste_fichier(Memo& memo, std::span<const iridomel::calcul::LigneSpectre> spectre_blanc,
                   int lambda_min, bool lister);
// "i =<i>  <r>  <g>  <b>" per row of the incident spectrum, no header.
void liste_lumiere(Memo& memo, std::span<const iridomel::calcul::LigneSpectre> spectre_incident,
                   bool lister);
// "i\tretard(nm)\tR\tG\tB", then "<i>\t<nm>\t<R>\t<G>\t<B>" per row ("%.0f" channels);
// label12, when given, shows the row count followed by " valeurs".
void liste_interferences(Memo& memo, std::span<const iridomel::calcul::RetardCouleur> table,
                         QLabel* label12, bool lister);

} // namespace iridomel::affichage
