#include "photo/vue_photo.h"

#include <algorithm>
#include <cmath>

namespace iridomel::photo {

double zoom_ajuste(Taille image, Taille vue) {
    if (image.largeur <= 0 || image.hauteur <= 0 || vue.largeur <= 0 || vue.hauteur <= 0) {
        return 1;
    }
    return std::min(vue.largeur / image.largeur, vue.hauteur / image.hauteur);
}

double zoom_minimum(Taille image, Taille vue) {
    return std::min(zoom_ajuste(image, vue), 1.0);
}

namespace {

double borne_axe(double decalage, double zoom, double image, double vue) {
    const double etendue = image * zoom;
    if (etendue <= vue) {
        return (vue - etendue) / 2;
    }
    return std::clamp(decalage, vue - etendue, 0.0);
}

} // namespace

VuePhoto borne(const VuePhoto& v, Taille image, Taille vue) {
    return {v.zoom, borne_axe(v.decalage_x, v.zoom, image.largeur, vue.largeur),
            borne_axe(v.decalage_y, v.zoom, image.hauteur, vue.hauteur)};
}

VuePhoto vue_ajustee(Taille image, Taille vue) {
    return borne({zoom_ajuste(image, vue), 0, 0}, image, vue);
}

VuePhoto zoome_autour(const VuePhoto& v, double facteur, Point pointeur, Taille image, Taille vue) {
    const double zoom =
        std::clamp(v.zoom * facteur, zoom_minimum(image, vue), std::max(zoom_maximum, v.zoom));
    const Point sous = image_depuis_vue(v, pointeur);
    return borne({zoom, pointeur.x - sous.x * zoom, pointeur.y - sous.y * zoom}, image, vue);
}

VuePhoto deplace(const VuePhoto& v, double dx, double dy, Taille image, Taille vue) {
    return borne({v.zoom, v.decalage_x + dx, v.decalage_y + dy}, image, vue);
}

Point image_depuis_vue(const VuePhoto& v, Point p) {
    return {(p.x - v.decalage_x) / v.zoom, (p.y - v.decalage_y) / v.zoom};
}

Point vue_depuis_image(const VuePhoto& v, Point p) {
    return {p.x * v.zoom + v.decalage_x, p.y * v.zoom + v.decalage_y};
}

Pixel pixel_sous(const VuePhoto& v, Point p) {
    const Point i = image_depuis_vue(v, p);
    const auto entier = [](double c) {
        return static_cast<std::int32_t>(std::clamp(std::floor(c), -2.0e9, 2.0e9));
    };
    return {entier(i.x), entier(i.y)};
}

Rect partie_visible(const VuePhoto& v, Taille image, Taille vue) {
    const Point a = image_depuis_vue(v, {0, 0});
    const Point b = image_depuis_vue(v, {vue.largeur, vue.hauteur});
    const double x0 = std::clamp(a.x, 0.0, image.largeur);
    const double y0 = std::clamp(a.y, 0.0, image.hauteur);
    const double x1 = std::clamp(b.x, 0.0, image.largeur);
    const double y1 = std::clamp(b.y, 0.0, image.hauteur);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace iridomel::photo
