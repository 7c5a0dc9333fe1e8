#pragma once
// Where a window restored from the settings goes: within the screen, whatever was saved.
#include <cstdint>
#include <optional>

namespace iridomel::explorateur {

struct RectangleEcran {
    std::int64_t x = 0, y = 0, largeur = 0, hauteur = 0; // pixels
    bool operator==(const RectangleEcran&) const = default;
};

// The window shrunk to the screen's available area where it is larger, then moved the least
// that puts it wholly inside. A window of no size keeps the minimum of one pixel.
RectangleEcran place_dans_ecran(const RectangleEcran& fenetre, const RectangleEcran& ecran);

// What a window manager adds around a window's inside: title bar and borders, in pixels.
struct MargesCadre {
    std::int64_t gauche = 0, haut = 0, droite = 0, bas = 0;
};

// place_dans_ecran for the window with its frame: the inside geometry whose frame lies wholly
// within the screen, so that the title bar stays reachable. The inside keeps at least one pixel.
RectangleEcran place_dans_ecran(const RectangleEcran& interieur, const MargesCadre&,
                                const RectangleEcran& ecran);

// Once the window manager has framed a window: where it goes so that its frame lies within the
// screen, when it lies there itself but its frame does not (its title bar above the top); none
// when nothing is to move, or when the window is larger than the screen on purpose.
std::optional<RectangleEcran> place_au_cadre(const RectangleEcran& interieur, const MargesCadre&,
                                             const RectangleEcran& ecran);

// A new window of the given size (shrunk to the screen first) beside another: to its right where
// there is room, else to its left, top edges aligned; with room on neither side, against the
// screen's right edge, over the other. Always wholly on the screen.
RectangleEcran place_a_cote(const RectangleEcran& voisine, std::int64_t largeur,
                            std::int64_t hauteur, const RectangleEcran& ecran);

} // namespace iridomel::explorateur
