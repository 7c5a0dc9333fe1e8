#pragma once
// The bright field: a zone showing the lamp's light at the exposure of the photo measured (the
// analyser out, or parallel polarisers over an empty part of the slide). Per-channel gains in
// linear light that make that zone white (1, 1, 1) correct the exposure and the white balance at
// once, since the chart's colours are those of a plate lit by that white: a photo taken 30 %
// too dark, or under a warm lamp, reads as the chart again.
#include "calcul/resultat.h"
#include "photo/mesure_photo.h"

#include "photo/pixels_photo.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace iridomel::photo {

// A channel of the white darker than this (linear, 0..1) is refused: its gain would pass 50 and
// lift the noise with it; the zone is no bright field (crossed polarisers over an empty area are
// far below).
inline constexpr double blanc_canal_min = 0.02;
// A pixel with a channel at its top code (255, or 65535) is clipped: its true level is unknown.
// Past this share of the zone's pixels the white is refused as saturated.
inline constexpr double blanc_part_saturee_max = 0.01;

struct BlancReference {
    GainsGris gains; // 1 / the white's mean, channel by channel (applique_gains)
    iridomel::colorimetrie::RgbLineaire blanc; // the zone's mean in linear light
    std::int64_t pixels = 0, satures = 0;
};
// The bright field's gains, or the French message of why the zone gives none.
using ResultatBlanc = iridomel::calcul::Resultat<BlancReference>;

// The zone is clipped to the photo, as moyenne_zone does; refused when none of it lies inside,
// when it is wholly transparent, when a channel's mean is below blanc_canal_min or when more than
// blanc_part_saturee_max of its pixels are saturated.
ResultatBlanc gains_blanc(const PixelsPhoto&, const Zone&);

// Another photo of the same view (the bright field's, the plate's) must be the size of the photo
// measured: the same camera and framing. Empty when the sizes agree; else French, beginning with
// quelle ("la photo avec la lame fait 10 × 10 pixels, la photo mesurée 200 × 56 : …").
std::string taille_differente(std::string_view quelle, std::int32_t largeur, std::int32_t hauteur,
                              std::int32_t largeur_mesuree, std::int32_t hauteur_mesuree);

} // namespace iridomel::photo
