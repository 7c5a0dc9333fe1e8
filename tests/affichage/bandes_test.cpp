#include "affichage/bandes.h"

#include "geometrie/geometrie_bandes.h"
#include "tests/affichage/aides_qt.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using iridomel::affichage::dessine_michel_levy;
using iridomel::affichage::dessine_spectre;
using iridomel::affichage::dessine_spectre_liste;
using iridomel::affichage::Image;
using iridomel::affichage::Memo;

using iridomel::geometrie::largeur_stylo_michel_levy;
using iridomel::geometrie::lignes_traits_ordre;
using iridomel::geometrie::x_michel_levy;

using iridomel::calcul::LigneSpectre;
using iridomel::calcul::RetardCouleur;

using namespace Qt::StringLiterals;

namespace {

constexpr std::uint32_t blanc = 0x00FFFFFF;
constexpr std::uint32_t jaune = 0x0000FFFF;

// A spectrum whose row i has a colour of its own: R = i / 400, G = 1 - i / 400, B = 0.5.
std::vector<LigneSpectre> spectre_degrade(int n) {
    std::vector<LigneSpectre> s;
    for (int i = 0; i < n; ++i) {
        s.push_back({400 + i, i / 400.0, 1.0 - i / 400.0, 0.5});
    }
    return s;
}

std::uint32_t couleur_spectre(const LigneSpectre& l) {
    const auto canal = [](double v) { return static_cast<std::uint32_t>(std::lrint(v * 255.0)); };
    return canal(l.R) | (canal(l.G) << 8) | (canal(l.B) << 16);
}

// A chart table 0..max nm in the given step with grey levels following the row index.
std::vector<RetardCouleur> table_grise(int max, int pas) {
    std::vector<RetardCouleur> t;
    for (int nm = 0; nm <= max; nm += pas) {
        const double v = static_cast<double>(t.size() % 200);
        t.push_back({nm, v, v + 1.0, v + 2.0});
    }
    return t;
}

std::uint32_t gris(std::size_t i) {
    const auto v = static_cast<std::uint32_t>(i % 200);
    return v | ((v + 1) << 8) | ((v + 2) << 16);
}

TEST(BandeSpectre, ColonnesEtCompteDeLignes) {
    // 401 rows on 593 x 65, pen width 2: row i covers x - 1 and x, later rows overdraw.
    Image image;
    dimensionne(image, 593, 65);
    QLabel label10;
    const auto s = spectre_degrade(401);
    dessine_spectre(image, s, 593, 65, &label10);
    const struct {
        int x, ligne;
    } cas[] = {{0, 1}, {1, 2}, {3, 3}, {4, 4}, {590, 399}, {591, 399}, {592, 400}};
    for (const auto& c : cas) {
        for (int y : {0, 32, 64}) {
            EXPECT_EQ(image.pixel(c.x, y), couleur_spectre(s[static_cast<std::size_t>(c.ligne)]))
                << "x " << c.x << " y " << y;
        }
    }
    EXPECT_EQ(label10.text(), u"401 valeurs"_s);
    EXPECT_EQ(image.largeur_stylo(), 2);
    EXPECT_EQ(image.couleur_stylo(), couleur_spectre(s[400]));
}

TEST(BandeSpectre, CanauxArrondisAuPairPuisHuitBits) {
    Image image;
    dimensionne(image, 20, 5);
    // 0.5 * 255 = 127.5 gives 128; 1.0 gives 255; 1.5 gives 382, whose low 8 bits are 126.
    const std::vector<LigneSpectre> s = {{400, 1.0, 0.5, 1.5}, {401, 1.0, 0.5, 1.5}};
    dessine_spectre(image, s, 20, 5, nullptr);
    EXPECT_EQ(image.pixel(10, 2), 255u | (128u << 8) | (126u << 16));
}

TEST(BandeSpectre, UneLigneRemplitLaBande) {
    Image image;
    dimensionne(image, 593, 65);
    QLabel label10;
    const std::vector<LigneSpectre> s = {{400, 0.0, 0.0, 1.0}};
    dessine_spectre(image, s, 593, 65, &label10);
    EXPECT_EQ(colonnes_de_couleur(image, 0, 0x00FF0000), intervalle(0, 592));
    EXPECT_EQ(colonnes_de_couleur(image, 64, 0x00FF0000), intervalle(0, 592));
    EXPECT_EQ(label10.text(), u"1 valeurs"_s);
}

TEST(BandeSpectre, SpectreVideNeDessineRien) {
    Image image;
    dimensionne(image, 50, 10);
    QLabel label10(u"n --"_s);
    dessine_spectre(image, {}, 50, 10, &label10);
    EXPECT_EQ(colonnes_de_couleur(image, 5, blanc), intervalle(0, 49));
    EXPECT_EQ(label10.text(), u"0 valeurs"_s);
}

TEST(BandeSpectreListe, ListeLigneParLigneQuandDemande) {
    Image image;
    dimensionne(image, 593, 65);
    Memo memo;
    memo.remplace_texte(u"Memo_lumiere"_s);
    QLabel label10;
    const std::vector<LigneSpectre> s = {
        {400, 0.5, 1.5, 0.0}, {401, 1.0, -0.002, 0.25}, {402, 0.0, 0.0, 0.0}};
    dessine_spectre_liste(image, s, 593, 65, memo, true, &label10);
    EXPECT_EQ(memo.lignes(),
              (QStringList{u"i =0  400 --- 128  382  0"_s, u"i =1  401 --- 255  -1  64"_s,
                           u"i =2  402 --- 0  0  0"_s}));
    EXPECT_EQ(label10.text(), u"3 valeurs"_s);
    // The strip is the same as without listing.
    Image temoin;
    dimensionne(temoin, 593, 65);
    dessine_spectre(temoin, s, 593, 65, nullptr);
    EXPECT_EQ(image.picture(), temoin.picture());
}

TEST(BandeSpectreListe, SansListeLeMemoResteIntact) {
    Image image;
    dimensionne(image, 593, 65);
    Memo memo;
    memo.remplace_texte(u"Memo_lumiere\nà garder"_s);
    QLabel label10;
    const auto s = spectre_degrade(401);
    dessine_spectre_liste(image, s, 593, 65, memo, false, &label10);
    EXPECT_EQ(memo.lignes(), (QStringList{u"Memo_lumiere"_s, u"à garder"_s}));
    EXPECT_EQ(label10.text(), u"401 valeurs"_s);
    EXPECT_EQ(image.pixel(592, 10), couleur_spectre(s[400]));
}

TEST(BandeSpectreListe, SpectreVideVideLeMemo) {
    Image image;
    dimensionne(image, 50, 10);
    Memo memo;
    memo.remplace_texte(u"Memo_lumiere"_s);
    dessine_spectre_liste(image, {}, 50, 10, memo, true, nullptr);
    EXPECT_EQ(memo.nombre_lignes(), 0);
    EXPECT_TRUE(memo.updatesEnabled());
}

TEST(BandeMichelLevy, ColonnesCouleursEtTraits) {
    // 0..3000 nm in steps of 10: 301 rows on 954 x 97, step 3.18, pen width 4.
    Image image;
    dimensionne(image, 954, 97);
    const auto t = table_grise(3000, 10);
    dessine_michel_levy(image, t, 954, 97);
    const std::vector<int> traits = lignes_traits_ordre(t);
    ASSERT_EQ(traits.size(), 5u);
    for (int i : traits) {
        // A 2-pixel yellow tick over rows 0..9 at the row's column, the row's colour below.
        const int x = x_michel_levy(i, 954, 300);
        for (int xt : {x - 1, x}) {
            EXPECT_EQ(image.pixel(xt, 0), jaune) << i;
            EXPECT_EQ(image.pixel(xt, 9), jaune) << i;
        }
        EXPECT_NE(image.pixel(x - 2, 0), jaune) << i;
        EXPECT_EQ(image.pixel(x, 10), gris(static_cast<std::size_t>(i))) << i;
        EXPECT_EQ(image.pixel(x, 96), gris(static_cast<std::size_t>(i))) << i;
    }
    // Row 0 at x 0 covers columns -2..1; row 1 at x 3 covers 1..4; the last row ends at 954.
    EXPECT_EQ(image.pixel(0, 50), gris(0));
    EXPECT_EQ(image.pixel(1, 50), gris(1));
    EXPECT_EQ(image.pixel(953, 50), gris(300));
    EXPECT_EQ(colonnes_de_couleur(image, 0, jaune).size(), 10u);
}

// The plain drawing: every row's column, then its tick, in row order.
void dessine_chaque_ligne(Image& image, const std::vector<RetardCouleur>& t, int W, int H) {
    const int high = static_cast<int>(t.size() - 1);
    const std::vector<int> traits = lignes_traits_ordre(t);
    for (int i = 0; i <= high; ++i) {
        const RetardCouleur& l = t[static_cast<std::size_t>(i)];
        const int x = x_michel_levy(i, W, high);
        image.couleur_stylo((static_cast<std::uint32_t>(std::lrint(l.R)) & 0xFF) |
                            ((static_cast<std::uint32_t>(std::lrint(l.G)) & 0xFF) << 8) |
                            ((static_cast<std::uint32_t>(std::lrint(l.B)) & 0xFF) << 16));
        image.largeur_stylo(largeur_stylo_michel_levy(W, high));
        image.ligne(x, 0, x, H);
        if (std::find(traits.begin(), traits.end(), i) != traits.end()) {
            image.largeur_stylo(2);
            image.couleur_stylo(jaune);
            image.ligne(x, 0, x, 10);
        }
    }
}

TEST(BandeMichelLevy, PlusDeLignesQueDeColonnesMemeImage) {
    // Rows share columns (step below one pixel); ticks fall on shared columns too.
    const struct {
        int max, pas, W;
    } cas[] = {{50000, 1, 954}, {3000, 2, 954}, {2000, 1, 1500}, {30000, 7, 954}};
    for (const auto& c : cas) {
        const auto t = table_grise(c.max, c.pas);
        Image image, temoin;
        dimensionne(image, c.W, 97);
        dimensionne(temoin, c.W, 97);
        dessine_michel_levy(image, t, c.W, 97);
        dessine_chaque_ligne(temoin, t, c.W, 97);
        EXPECT_EQ(image.picture(), temoin.picture()) << c.max << " " << c.pas;
        EXPECT_EQ(image.couleur_stylo(), temoin.couleur_stylo());
        EXPECT_EQ(image.largeur_stylo(), temoin.largeur_stylo());
    }
}

TEST(BandeMichelLevy, CanauxArrondisAuPairPuisHuitBits) {
    Image image;
    dimensionne(image, 10, 20);
    const std::vector<RetardCouleur> t = {{0, 127.5, 256.0, -1.0}, {10, 127.5, 256.0, -1.0}};
    dessine_michel_levy(image, t, 10, 20);
    EXPECT_EQ(image.pixel(5, 15), 128u | (0u << 8) | (255u << 16));
}

TEST(BandeMichelLevy, DeuxLignesOuUneSeule) {
    Image image;
    dimensionne(image, 954, 97);
    const std::vector<RetardCouleur> deux = {{0, 255, 0, 0}, {10, 0, 0, 255}};
    dessine_michel_levy(image, deux, 954, 97);
    // Width 954 at x 0 and at x 954: columns 0..476 red, 477..953 blue.
    EXPECT_EQ(colonnes_de_couleur(image, 50, 0x000000FF), intervalle(0, 476));
    EXPECT_EQ(colonnes_de_couleur(image, 50, 0x00FF0000), intervalle(477, 953));

    const std::vector<RetardCouleur> une = {{0, 0, 128, 0}};
    dessine_michel_levy(image, une, 954, 97);
    EXPECT_EQ(colonnes_de_couleur(image, 0, 0x00008000), intervalle(0, 953));
    EXPECT_EQ(colonnes_de_couleur(image, 96, 0x00008000), intervalle(0, 953));
}

TEST(BandeMichelLevy, TableVideEtStyloLaisse) {
    Image image;
    dimensionne(image, 100, 20);
    dessine_michel_levy(image, {}, 100, 20);
    EXPECT_EQ(colonnes_de_couleur(image, 10, blanc), intervalle(0, 99));
    EXPECT_EQ(image.couleur_stylo(), blanc);

    // A tick on the last row leaves the tick's pen; otherwise the last column's.
    const std::vector<RetardCouleur> tick_final = {{0, 1, 2, 3}, {1000, 4, 5, 6}};
    dessine_michel_levy(image, tick_final, 100, 20);
    EXPECT_EQ(image.couleur_stylo(), jaune);
    EXPECT_EQ(image.largeur_stylo(), 2);
    const std::vector<RetardCouleur> sans_tick = {{0, 1, 2, 3}, {500, 4, 5, 6}};
    dessine_michel_levy(image, sans_tick, 100, 20);
    EXPECT_EQ(image.couleur_stylo(), 4u | (5u << 8) | (6u << 16));
    EXPECT_EQ(image.largeur_stylo(), 100);
}

} // namespace
