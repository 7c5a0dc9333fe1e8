#pragma once
// Which chart a photo window's answer is searched on, beside the chart the explorer shows, and
// whether the explorer may mark that answer's candidates: a retardation of one chart marked on
// another would point at a colour the grain does not have.
#include <string>

namespace iridomel::explorateur {

// The mineral whose chart a photo window searches, by name (empty: none, the common chart): the
// one chosen in the window ("Épaisseur d'après un minéral") holds; without one, the mineral in
// whose own colours the explorer shows its chart (empty when it shows the common one).
std::string mineral_de_la_photo(const std::string& choisi_photo,
                                const std::string& charte_explorateur);

// What the explorer's chart says of candidates searched on charte_reponse while it shows
// charte_montree, each a mineral's own chart by its name, empty for the common chart: empty when
// they are the same chart and the candidates are marked; otherwise why they are not ("cherchés
// sur la charte propre de chamosite, non marqués ici").
std::string candidats_non_marques(const std::string& charte_reponse,
                                  const std::string& charte_montree);

} // namespace iridomel::explorateur
