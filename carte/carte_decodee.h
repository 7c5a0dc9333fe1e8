#pragma once
// The map of a photo searched while it is decoded (photo::PhotoParLignes): the rows decoded on a
// thread of their own, each packet of the map's rows worked on as soon as its rows are there.
#include "carte/carte_retards.h"
#include "photo/chargement_photo.h"

#include "calcul/resultat.h"

#include <span>

namespace iridomel::carte {

// The map, or the French refusal of the photo.
using ResultatCarteDecodee = iridomel::calcul::Resultat<CarteRetards>;

// The map carte_retards gives of the photo decoded whole. When the decoder stops at damaged
// data, the photo is decoded again as charge_photo does, which refuses it with its reason (or,
// if it takes it after all, maps it). parametres.lignes_pretes is this function's own.
ResultatCarteDecodee carte_en_decodant(iridomel::photo::PhotoParLignes& photo,
                                       std::span<const iridomel::colorimetrie::Srgb8> couleurs,
                                       const ParametresCarte& parametres);

} // namespace iridomel::carte
