#pragma once
// The strip seen through a compensator plate, as a plain colour list.
#include "colorimetrie/couleurs.h"
#include "explorateur/lecture.h"

#include <cstdint>
#include <span>
#include <vector>

namespace iridomel::explorateur {

// couleurs[g] is the colour of whole retardation g nm. The colour each retardation 0..retard_max
// shows through the plate: couleurs[retard_compense(g)], the last colour when the table is short.
// The line (0, 1, …, lignes − 1) of each of the labels of a strip's marks, label i centred at
// x[i] and largeurs[i] wide: taken in the order of x, each goes on the first line where it
// clears the labels already there by ecart; when none is clear, on the line whose last label
// ends first.
std::vector<int> lignes_etiquettes(std::span<const double> x, std::span<const double> largeurs,
                                   int lignes, double ecart);

// Tops of labels all largeur wide whose left edges are x: lignes_etiquettes's line of each,
// counted down from haut by pas, so that close labels are drawn one under the other.
std::vector<double> hauts_etiquettes(std::span<const double> x, double largeur, double haut,
                                     double pas, int lignes);

std::vector<iridomel::colorimetrie::Srgb8>
couleurs_compensees(std::span<const iridomel::colorimetrie::Srgb8> couleurs,
                    std::int32_t retard_max, std::int32_t lame, PositionCompensateur);

} // namespace iridomel::explorateur
