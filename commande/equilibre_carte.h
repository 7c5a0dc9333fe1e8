#pragma once
// The balance iridomel-carte applies to every pixel before its search, as iridomel-teinte
// applies it to what it measures: the gains of a grey reference zone (--gris) or of the bright
// field (--blanc, in --image-blanc or in the photo itself).
#include "commande/gains_photo.h"
#include "commande/options_carte.h"

#include "calcul/resultat.h"
#include "photo/mesure_photo.h"
#include "photo/pixels_photo.h"

#include <optional>
#include <string>

namespace iridomel::commande {

// The gains, none when neither option is given; or the French refusal, beginning with the option.
using GainsCarte = GainsPhoto;

// photo: the image searched (the photo, or the series made one).
GainsCarte gains_carte(const OptionsCarte& options, const iridomel::photo::PixelsPhoto& photo);

} // namespace iridomel::commande
