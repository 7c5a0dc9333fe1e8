// The view arithmetic of the photo window: fit, zoom around the pointer, panning, mappings.
#include "photo/vue_photo.h"

#include <gtest/gtest.h>

#include <cmath>

using iridomel::photo::deplace;
using iridomel::photo::image_depuis_vue;
using iridomel::photo::partie_visible;
using iridomel::photo::pas_zoom;
using iridomel::photo::Pixel;
using iridomel::photo::pixel_sous;
using iridomel::photo::Point;
using iridomel::photo::Rect;
using iridomel::photo::Taille;
using iridomel::photo::vue_ajustee;
using iridomel::photo::vue_depuis_image;
using iridomel::photo::VuePhoto;
using iridomel::photo::zoom_maximum;
using iridomel::photo::zoom_minimum;
using iridomel::photo::zoome_autour;

namespace {

constexpr Taille photo{6000, 4000};
constexpr Taille fenetre{1000, 800};

TEST(VuePhoto, ajustee_la_photo_entiere_centree) {
    const VuePhoto v = vue_ajustee(photo, fenetre);
    EXPECT_DOUBLE_EQ(v.zoom, 1.0 / 6);
    EXPECT_DOUBLE_EQ(v.decalage_x, 0);
    EXPECT_DOUBLE_EQ(v.decalage_y, (800 - 4000.0 / 6) / 2);
    // A small photo is enlarged to the view.
    const VuePhoto petite = vue_ajustee({100, 50}, fenetre);
    EXPECT_DOUBLE_EQ(petite.zoom, 10);
    EXPECT_DOUBLE_EQ(petite.decalage_x, 0);
    EXPECT_DOUBLE_EQ(petite.decalage_y, 150);
    EXPECT_DOUBLE_EQ(zoom_minimum({100, 50}, fenetre), 1);
    EXPECT_DOUBLE_EQ(zoom_minimum(photo, fenetre), 1.0 / 6);
}

TEST(VuePhoto, le_point_sous_le_pointeur_reste_sous_lui) {
    VuePhoto v = vue_ajustee(photo, fenetre);
    const Point pointeur{700, 400}; // where no edge of the photo stops the zoom
    const Point sous = image_depuis_vue(v, pointeur);
    for (int cran = 0; cran < 12; ++cran) {
        v = zoome_autour(v, pas_zoom, pointeur, photo, fenetre);
        const Point apres = image_depuis_vue(v, pointeur);
        EXPECT_NEAR(apres.x, sous.x, 1e-9) << cran;
        EXPECT_NEAR(apres.y, sous.y, 1e-9) << cran;
    }
    EXPECT_DOUBLE_EQ(v.zoom, std::pow(pas_zoom, 12) / 6);
}

TEST(VuePhoto, zoom_borne_et_photo_jamais_perdue) {
    VuePhoto v = vue_ajustee(photo, fenetre);
    // Out past the fit: the fitted view again.
    const VuePhoto loin = zoome_autour(v, 0.1, {900, 700}, photo, fenetre);
    EXPECT_DOUBLE_EQ(loin.zoom, 1.0 / 6);
    EXPECT_DOUBLE_EQ(loin.decalage_x, v.decalage_x);
    EXPECT_DOUBLE_EQ(loin.decalage_y, v.decalage_y);
    // In past the largest squares.
    EXPECT_DOUBLE_EQ(zoome_autour(v, 1e6, {0, 0}, photo, fenetre).zoom, zoom_maximum);
    // Near a corner the photo's edge stops at the view's edge.
    v = zoome_autour(v, 6, {0, 0}, photo, fenetre);
    EXPECT_DOUBLE_EQ(v.zoom, 1);
    EXPECT_DOUBLE_EQ(v.decalage_x, 0);
    EXPECT_DOUBLE_EQ(v.decalage_y, 0);
    const VuePhoto tire = deplace(v, 250, -300, photo, fenetre);
    EXPECT_DOUBLE_EQ(tire.decalage_x, 0);
    EXPECT_DOUBLE_EQ(tire.decalage_y, -300);
    const VuePhoto au_bout = deplace(v, -1e7, -1e7, photo, fenetre);
    EXPECT_DOUBLE_EQ(au_bout.decalage_x, 1000 - 6000);
    EXPECT_DOUBLE_EQ(au_bout.decalage_y, 800 - 4000);
}

TEST(VuePhoto, correspondances_image_et_vue) {
    const VuePhoto v{8, -40, 12};
    EXPECT_DOUBLE_EQ(vue_depuis_image(v, {10.5, 2}).x, 44);
    EXPECT_DOUBLE_EQ(vue_depuis_image(v, {10.5, 2}).y, 28);
    EXPECT_DOUBLE_EQ(image_depuis_vue(v, {44, 28}).x, 10.5);
    struct Cas {
        Point vue;
        Pixel pixel;
    };
    // Each photo pixel is an 8 x 8 square; left of the photo is pixel -1, not 0.
    const Cas cas[] = {{{-40, 12}, {0, 0}},
                       {{-33, 19.99}, {0, 0}},
                       {{-32, 20}, {1, 1}},
                       {{-41, 11}, {-1, -1}},
                       {{44, 28}, {10, 2}}};
    for (const Cas& c : cas) {
        const Pixel p = pixel_sous(v, c.vue);
        EXPECT_EQ(p.x, c.pixel.x) << c.vue.x;
        EXPECT_EQ(p.y, c.pixel.y) << c.vue.y;
    }
    const Rect r = partie_visible(v, {100, 10}, {200, 100});
    EXPECT_DOUBLE_EQ(r.x, 5);
    EXPECT_DOUBLE_EQ(r.y, 0);
    EXPECT_DOUBLE_EQ(r.largeur, 25);
    EXPECT_DOUBLE_EQ(r.hauteur, 10);
}

} // namespace
