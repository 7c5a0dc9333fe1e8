#pragma once
// The preview picture of a map, laid out without Qt: the map at the photo's size in the colour
// scale (carte/echelle_carte.h), and under it a band with the scale's bar, its ticks in nm and
// the conditions of the search written out, in French with a decimal comma. A photo narrower
// than largeur_min_apercu keeps its map at the top left of a picture that wide, so that the bar
// and the conditions stay readable.
#include "colorimetrie/couleurs.h"
#include "colorimetrie/recherche_teinte.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace iridomel::carte {

// The picture's least width, pixels: room for a bar with a few ticks and the conditions a few
// words a line at the smallest text.
inline constexpr std::int32_t largeur_min_apercu = 300;

// The colour of the pixels without an answer in the picture.
inline constexpr iridomel::colorimetrie::Srgb8 gris_sans_reponse{48, 48, 48};

struct GraduationApercu {
    std::int32_t x = 0;  // the tick's pixel column
    std::int32_t retard; // nm
};

struct MiseEnPageApercu {
    std::int32_t largeur = 0, hauteur = 0; // the whole picture
    std::int32_t hauteur_carte = 0;        // the map's rows, from the top
    std::int32_t taille_texte = 0;         // the text's height in pixels
    // The bar: columns x0..x1 − 1 show 0..haut nm from left to right, rows y0..y1 − 1.
    std::int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    std::vector<GraduationApercu> graduations; // under the bar, with their numbers
    std::int32_t y_nombres = 0;                // the numbers' baseline
    std::int32_t y_unite = 0;                  // the baseline of "retard (nm)", centred
    std::int32_t y_legende = 0;                // the first line of the conditions' baseline
    std::int32_t interligne = 0;               // from one line of the conditions to the next
};

// For a map of largeur × hauteur pixels whose scale tops at haut nm, and conditions written on
// lignes lines: the picture as wide as the map, largeur_min_apercu at least, the text a
// fiftieth of its width (12 to 40 pixels), under the map the bar one
// text high across it with a margin of two texts, the numbers and the unit under it, then the
// conditions, a text and a half from line to line; ticks on the 1, 2, 5 steps at least six
// texts apart, from 0.
MiseEnPageApercu mise_en_page_apercu(std::int32_t largeur, std::int32_t hauteur, std::int32_t haut,
                                     std::int32_t lignes);

// "CIE 1931 2°, illuminant D65, polariseurs croisés ; épaisseur 30 µm ; 0 à 3000 nm ;
// CIEDE2000 ≤ 5,0 (kL 1) ; gris foncé : pas de réponse", with what else was said of the
// search (the balance, the plate) before the last part.
std::string legende_apercu(const iridomel::colorimetrie::ConditionsCie& conditions,
                           const iridomel::colorimetrie::ParametresTeinte& parametres,
                           const std::vector<std::string>& autres = {});

// What else the legend says of a search, as legende_apercu's autres: the balance, the plate
// ("lame de 530 nm, position inconnue"), the mineral whose chart was searched ("charte propre de
// quartz, retards à 589,3 nm", or "minéral calcite, charte commune" without a dispersion).
enum class EquilibreApercu { aucun, gris, blanc };
std::vector<std::string>
autres_apercu(EquilibreApercu equilibre,
              const std::optional<iridomel::colorimetrie::LameTeinte>& lame = std::nullopt,
              const std::string& mineral = {}, bool charte_propre = false);

} // namespace iridomel::carte
