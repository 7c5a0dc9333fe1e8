// A photo window's place beside the chart, number by number, on a 1280 × 800 screen whose
// available area starts below a 30-pixel panel.
#include "explorateur/place_fenetre.h"

#include <gtest/gtest.h>

using iridomel::explorateur::MargesCadre;
using iridomel::explorateur::place_a_cote;
using iridomel::explorateur::place_au_cadre;
using iridomel::explorateur::place_dans_ecran;
using iridomel::explorateur::RectangleEcran;

namespace {

struct CasACote {
    const char* nom;
    RectangleEcran voisine;
    std::int64_t largeur, hauteur;
    RectangleEcran attendu;
};

const RectangleEcran ecran{0, 30, 1280, 770};

const CasACote cas_a_cote[] = {
    {"a droite", {0, 30, 700, 700}, 500, 400, {700, 30, 500, 400}},
    {"tout juste a droite", {0, 30, 780, 700}, 500, 400, {780, 30, 500, 400}},
    {"a gauche", {600, 100, 680, 600}, 500, 400, {100, 100, 500, 400}},
    {"ni l'un ni l'autre : contre le bord droit",
     {200, 30, 900, 770},
     500,
     400,
     {780, 30, 500, 400}},
    {"trop grande : reduite a l'ecran", {0, 30, 1280, 770}, 2000, 1200, {0, 30, 1280, 770}},
    {"bas de la voisine : remontee dans l'ecran",
     {0, 600, 600, 200},
     500,
     400,
     {600, 400, 500, 400}},
};

TEST(PlaceACote, AcoteDeLaCharteDansLEcran) {
    for (const CasACote& c : cas_a_cote) {
        EXPECT_EQ(place_a_cote(c.voisine, c.largeur, c.hauteur, ecran), c.attendu) << c.nom;
    }
}

} // namespace

namespace {

// A window manager's frame of 1-pixel borders under a 28-pixel title bar: the inside is placed
// so that the whole frame, title bar included, lies within the available area.
TEST(PlaceFenetre, DansLEcranAvecSonCadre) {
    const MargesCadre cadre{1, 28, 1, 1};
    struct Cas {
        const char* nom;
        RectangleEcran interieur, attendu;
    };
    const Cas cas[] = {
        {"deja dedans", {100, 100, 800, 600}, {100, 100, 800, 600}},
        {"taille par defaut de l'ecran : reduite du cadre", {0, 30, 1280, 800}, {1, 58, 1278, 741}},
        {"barre de titre au-dessus de l'ecran", {200, 40, 800, 600}, {200, 58, 800, 600}},
        {"contre le bord droit", {700, 100, 800, 600}, {479, 100, 800, 600}},
        {"aucune taille", {10, 40, 0, 0}, {10, 58, 1, 1}},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(place_dans_ecran(c.interieur, cadre, ecran), c.attendu) << c.nom;
    }
    // Once framed: the window that fits but whose title bar is above the screen moves and
    // shrinks by its frame; one whose frame fits, or one larger than the screen on purpose (a
    // test's 1200 × 800 on an 800 × 600 screen), stays.
    EXPECT_EQ(place_au_cadre({0, 30, 1280, 770}, cadre, ecran), (RectangleEcran{1, 58, 1278, 741}));
    EXPECT_EQ(place_au_cadre({100, 100, 800, 600}, cadre, ecran), std::nullopt);
    EXPECT_EQ(place_au_cadre({0, 0, 1200, 800}, cadre, {0, 0, 800, 600}), std::nullopt);

    // Without a frame, the same as the inside alone.
    EXPECT_EQ(place_dans_ecran({0, 0, 2000, 900}, MargesCadre{}, ecran),
              place_dans_ecran({0, 0, 2000, 900}, ecran));
}

} // namespace
