#pragma once
// Where a photo sits in its view: view point = image point x zoom + decalage, in pixels of the
// view (view origin at its top left, image origin at the photo's top left). Plain arithmetic,
// shared by the photo window and its tests.
#include <cstdint>

namespace iridomel::photo {

struct Taille {
    double largeur = 0, hauteur = 0;
};

struct Point {
    double x = 0, y = 0;
};

struct Rect {
    double x = 0, y = 0, largeur = 0, hauteur = 0;
};

struct VuePhoto {
    double zoom = 1;
    double decalage_x = 0, decalage_y = 0;
};

inline constexpr double zoom_maximum = 64; // a photo pixel at most 64 view pixels wide
inline constexpr double pas_zoom = 1.25;   // one wheel notch, one Ctrl++

// The zoom that shows the whole photo, as large as the view allows.
double zoom_ajuste(Taille image, Taille vue);
// Zoom is kept between the smaller of the fitted zoom and 1, and zoom_maximum.
double zoom_minimum(Taille image, Taille vue);

// Along each axis a photo narrower than the view is centred; a wider one leaves no empty band
// between its edge and the view's.
VuePhoto borne(const VuePhoto&, Taille image, Taille vue);
// The whole photo, centred.
VuePhoto vue_ajustee(Taille image, Taille vue);
// Zoom times facteur (kept within its bounds); the photo point under pointeur stays under it.
VuePhoto zoome_autour(const VuePhoto&, double facteur, Point pointeur, Taille image, Taille vue);
// Moved by (dx, dy) view pixels, then bounded.
VuePhoto deplace(const VuePhoto&, double dx, double dy, Taille image, Taille vue);

Point image_depuis_vue(const VuePhoto&, Point vue);
Point vue_depuis_image(const VuePhoto&, Point image);
// The photo pixel that covers a view point (may lie outside the photo).
struct Pixel {
    std::int32_t x = 0, y = 0;
};
Pixel pixel_sous(const VuePhoto&, Point vue);
// The part of the photo that the view shows, in photo pixels (empty when none).
Rect partie_visible(const VuePhoto&, Taille image, Taille vue);

} // namespace iridomel::photo
