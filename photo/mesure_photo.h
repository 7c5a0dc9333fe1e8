#pragma once
// Colour measures on a photo whose pixels are sRGB: means taken in linear light (each channel
// decoded with the sRGB curve, averaged, encoded again), and the grey balance that makes a
// reference area neutral. Coordinates are pixels of the photo, origin at the top left; a pixel
// (i, j) covers [i, i + 1) x [j, j + 1).
#include "photo/pixels_photo.h"

#include "calcul/resultat.h"
#include "colorimetrie/conversions.h"
#include "colorimetrie/couleurs.h"

#include <cstdint>
#include <string>
#include <variant>

namespace iridomel::photo {

inline constexpr std::int32_t rayon_mesure_defaut = 3;

// The pixels whose centre lies within rayon of the centre of pixel (x, y); rayon 0 is that one
// pixel.
struct Disque {
    std::int32_t x = 0, y = 0;
    std::int32_t rayon = rayon_mesure_defaut;
};

// The pixels x .. x + largeur - 1 by y .. y + hauteur - 1.
struct Zone {
    std::int32_t x = 0, y = 0;
    std::int32_t largeur = 0, hauteur = 0;
};

// The part of a zone inside a photo of that size; empty (largeur or hauteur 0) when none is.
Zone zone_dans_photo(const Zone&, std::int32_t largeur, std::int32_t hauteur);

// A mean and the number of pixels it took, or the French message of why nothing was measured
// (the area is outside the photo, or wholly transparent).
//
// Pixels are measured as they are seen over whatever lies behind the photo: each counts in
// proportion to its opacity, so that a fully transparent pixel, which shows only the background,
// is left out of the mean (and counted in transparents) whatever colour it hides.
struct MesureCouleur {
    iridomel::colorimetrie::RgbLineaire couleur;
    std::int64_t pixels = 0;       // those that count, not wholly transparent
    std::int64_t transparents = 0; // wholly transparent ones left out
};
using ResultatMesure = iridomel::calcul::Resultat<MesureCouleur>;

// The disc is clipped to the photo; its centre must lie inside it.
ResultatMesure moyenne_disque(const PixelsPhoto&, const Disque&);
// The zone is clipped to the photo; some of it must lie inside it.
ResultatMesure moyenne_zone(const PixelsPhoto&, const Zone&);

// Either of the two, as the area asks.
ResultatMesure moyenne_de(const PixelsPhoto&, const std::variant<Disque, Zone>&);

// What was measured when the photo's edge clipped the area asked for, in French ("zone réduite à
// 40 × 30 pixels en (600, 370) : le reste sort de la photo", "disque réduit à 113 pixels : le
// bord de la photo le coupe"); empty when the whole area was measured. pixels: the measure's.
std::string note_mesure(const std::variant<Disque, Zone>&, std::int32_t largeur,
                        std::int32_t hauteur, std::int64_t pixels);

// Gains per linear channel that turn the reference colour into the grey of the same luminance.
struct GainsGris {
    double r = 1, g = 1, b = 1;
};

using ResultatGains = iridomel::calcul::Resultat<GainsGris>;

// IEC 61966-2-1: luminance Y of linear sRGB (the second row of its RGB to XYZ matrix).
double luminance(const iridomel::colorimetrie::RgbLineaire&);
// Refused when a channel of the reference is black: no gain could bring it to grey.
ResultatGains gains_gris(const iridomel::colorimetrie::RgbLineaire& reference);
// Each channel times its gain, clipped to 0..1.
iridomel::colorimetrie::RgbLineaire applique_gains(const iridomel::colorimetrie::RgbLineaire&,
                                                   const GainsGris&);

// IEC 61966-2-1: each channel clipped, encoded with the sRGB curve, round(255 v).
iridomel::colorimetrie::Srgb8 srgb8_depuis_lineaire(const iridomel::colorimetrie::RgbLineaire&);

} // namespace iridomel::photo
