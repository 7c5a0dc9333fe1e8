#pragma once
// The colours of a figure's columns for its options, one per whole nm from 0 to retard_max (to
// retard_max_figure's whole nm at or above it for a Raith–Sørensen figure), and
// the line that names how they were made.
#include "calcul/resultat.h"
#include "charte/options_charte.h"
#include "colorimetrie/couleurs.h"

#include <memory>
#include <string>
#include <vector>

namespace iridomel::colorimetrie {
struct TablesCie;
}

namespace iridomel::charte {

struct CouleursColonnes {
    std::vector<iridomel::colorimetrie::Srgb8> couleurs;
    // ordres_des_conditions for cie (with a mineral's own colours, its own, ordres_du_mineral);
    // every 551 nm for the white-light tables
    iridomel::colorimetrie::OrdresTeintes ordres;
};
using ResultatCouleursCharte = iridomel::calcul::Resultat<CouleursColonnes>;

// CouleursCharte::cie: the colorimetric engine under the options' conditions (the mineral's own
// colours with mineral_propre on the classic figure; refused, named, where its birefringence
// vanishes at 589.3 nm), from the given CIE
// tables or, when none are given, those of the system's colord data. fichier: the interference
// table of the rainbow file's white light (options.fichier, else the usual data file); calculs:
// of the computed white light. The message names what could not be read.
ResultatCouleursCharte
couleurs_charte(const OptionsCharte&,
                std::shared_ptr<const iridomel::colorimetrie::TablesCie> tables = nullptr);

// "CIE 1931 2°, illuminant D65, polariseurs croisés" (", sans adaptation" when asked for; then
// ", couleurs propres de quartz (dispersion mesurée, retard à 589,3 nm)" with a mineral's own
// colours), or the white light the table comes from; then the vision when it is not normal, and
// where the tints' names come from when the figure names them.
std::string legende_charte(const OptionsCharte&);

} // namespace iridomel::charte
