#include "affichage/composants/image.h"

#include "aides_qt.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t rouge = 0x000000FF;
constexpr std::uint32_t bleu = 0x00FF0000;
constexpr std::uint32_t blanc = 0x00FFFFFF;

TEST(Image, NouvelleImageBlancheALaTailleDuControle) {
    Image image;
    image.resize(40, 12);
    image.largeur_stylo(1);
    image.couleur_stylo(rouge);
    image.ligne(5, 0, 5, 12);
    EXPECT_EQ(image.picture().size(), QSize(40, 12));
    EXPECT_EQ(image.picture().format(), QImage::Format_RGB32);
    EXPECT_EQ(image.pixel(0, 0), blanc);
    EXPECT_EQ(image.pixel(39, 11), blanc);
    EXPECT_EQ(image.pixel(5, 11), rouge);
    EXPECT_EQ(image.pixel(40, 0), 0u);
    EXPECT_EQ(image.pixel(-1, 0), 0u);
}

TEST(Image, TraitVerticalCentreSurX) {
    // Width p covers columns x - p div 2 .. x - p div 2 + p - 1, rows y1 .. y2 - 1.
    const struct {
        int largeur, premiere, derniere;
    } cas[] = {{0, 10, 10}, {1, 10, 10}, {2, 9, 10}, {3, 9, 11}, {4, 8, 11}, {7, 7, 13}};
    for (const auto& c : cas) {
        Image image;
        dimensionne(image, 30, 8);
        image.couleur_stylo(rouge);
        image.largeur_stylo(c.largeur);
        image.ligne(10, 0, 10, 8);
        for (int y = 0; y < 8; ++y) {
            EXPECT_EQ(colonnes_de_couleur(image, y, rouge), intervalle(c.premiere, c.derniere))
                << "largeur " << c.largeur << " ligne " << y;
        }
    }
}

TEST(Image, TraitsCourtsEtHorizontaux) {
    Image image;
    dimensionne(image, 30, 20);
    image.couleur_stylo(rouge);
    image.largeur_stylo(2);
    image.ligne(4, 0, 4, 10); // rows 0..9 only: the end point is not covered (flat cap)
    EXPECT_EQ(image.pixel(4, 9), rouge);
    EXPECT_EQ(image.pixel(3, 9), rouge);
    EXPECT_EQ(image.pixel(4, 10), blanc);
    image.couleur_stylo(bleu);
    image.largeur_stylo(3);
    image.ligne(25, 15, 10, 15); // either direction: columns 10..24, rows 14..16
    for (int y = 0; y < 20; ++y) {
        const auto attendu = (y >= 14 && y <= 16) ? intervalle(10, 24) : std::vector<int>{};
        EXPECT_EQ(colonnes_de_couleur(image, y, bleu), attendu) << y;
    }
    EXPECT_EQ(image.couleur_stylo(), bleu);
    EXPECT_EQ(image.largeur_stylo(), 3);
}

TEST(Image, TraitObliquePasseParSesPoints) {
    Image image;
    dimensionne(image, 20, 20);
    image.couleur_stylo(rouge);
    image.largeur_stylo(1);
    image.ligne(0, 0, 19, 19);
    EXPECT_EQ(image.pixel(10, 10), rouge);
    EXPECT_EQ(image.pixel(10, 2), blanc);
}

TEST(Image, RectangleContourSansPinceau) {
    // The white frame of a matching run, 2 pixels wide, corners (32, 49) and (41, 95).
    Image image;
    image.resize(100, 97);
    image.largeur_stylo(1);
    image.couleur_stylo(rouge);
    image.couleur_pinceau(rouge);
    image.rectangle(0, 0, 100, 97);
    image.pinceau_vide(true);
    image.couleur_stylo(blanc);
    image.largeur_stylo(2);
    image.rectangle(32, 49, 41, 95);
    EXPECT_EQ(colonnes_de_couleur(image, 48, blanc), intervalle(31, 41));
    EXPECT_EQ(colonnes_de_couleur(image, 49, blanc), intervalle(31, 41));
    EXPECT_EQ(colonnes_de_couleur(image, 50, blanc), (std::vector<int>{31, 32, 40, 41}));
    EXPECT_EQ(colonnes_de_couleur(image, 94, blanc), intervalle(31, 41));
    EXPECT_EQ(colonnes_de_couleur(image, 95, blanc), intervalle(31, 41));
    EXPECT_TRUE(colonnes_de_couleur(image, 47, blanc).empty());
    EXPECT_TRUE(colonnes_de_couleur(image, 96, blanc).empty());
    EXPECT_EQ(image.pixel(36, 70), rouge); // the inside is kept
}

TEST(Image, RectanglePleinAvecLePinceau) {
    Image image;
    dimensionne(image, 20, 20);
    image.couleur_pinceau(bleu);
    image.couleur_stylo(rouge);
    image.largeur_stylo(1);
    image.rectangle(12, 14, 2, 4); // corners in any order
    EXPECT_EQ(colonnes_de_couleur(image, 4, rouge), intervalle(2, 12));
    EXPECT_EQ(colonnes_de_couleur(image, 9, rouge), (std::vector<int>{2, 12}));
    EXPECT_EQ(colonnes_de_couleur(image, 9, bleu), intervalle(3, 11));
    EXPECT_EQ(colonnes_de_couleur(image, 14, rouge), intervalle(2, 12));
    EXPECT_TRUE(colonnes_de_couleur(image, 15, rouge).empty());
}

TEST(Image, RedimensionnementEtireLeContenu) {
    Image image;
    dimensionne(image, 10, 4);
    image.couleur_stylo(rouge);
    image.largeur_stylo(5);
    image.ligne(2, 0, 2, 4); // columns 0..4
    image.couleur_stylo(bleu);
    image.ligne(7, 0, 7, 4); // columns 5..9
    image.resize(20, 8);
    EXPECT_EQ(image.picture().size(), QSize(20, 8)); // reading alone follows the new size
    image.couleur_stylo(blanc);
    image.largeur_stylo(1);
    image.ligne(19, 0, 19, 1);
    EXPECT_EQ(colonnes_de_couleur(image, 7, rouge), intervalle(0, 9));
    EXPECT_EQ(colonnes_de_couleur(image, 7, bleu), intervalle(10, 19));
    EXPECT_EQ(image.pixel(19, 0), blanc);
}

TEST(Image, LeControleMontreLImage) {
    Image image;
    dimensionne(image, 30, 10);
    image.couleur_stylo(rouge);
    image.largeur_stylo(4);
    image.ligne(10, 0, 10, 10);
    const QImage vue = image.grab().toImage();
    ASSERT_EQ(vue.size(), QSize(30, 10));
    EXPECT_EQ(vue.pixelColor(9, 5), QColor(255, 0, 0));
    EXPECT_EQ(vue.pixelColor(12, 5), QColor(255, 255, 255));
}

TEST(Image, SourisRelativeAuControle) {
    Image image;
    image.resize(50, 20);
    struct Appel {
        int quoi, x, y;
        Qt::MouseButton bouton;
        Qt::KeyboardModifiers touches;
    };
    std::vector<Appel> appels;
    const auto note = [&appels](int quoi) {
        return [&appels, quoi](Qt::MouseButton b, Qt::MouseButtons, Qt::KeyboardModifiers t, int x,
                               int y) {
            appels.push_back({quoi, x, y, b, t});
        };
    };
    image.sur_appui = note(1);
    image.sur_deplacement = note(2);
    image.sur_relache = note(3);
    const auto envoie = [&image](QEvent::Type type, QPointF pos, Qt::MouseButton b,
                                 Qt::MouseButtons bs) {
        QMouseEvent e(type, pos, image.mapToGlobal(pos), b, bs, Qt::ShiftModifier);
        QApplication::sendEvent(&image, &e);
    };
    envoie(QEvent::MouseButtonPress, {12, 7}, Qt::LeftButton, Qt::LeftButton);
    envoie(QEvent::MouseMove, {-8, 7}, Qt::NoButton, Qt::LeftButton);
    envoie(QEvent::MouseMove, {75, 30}, Qt::NoButton, Qt::LeftButton);
    envoie(QEvent::MouseButtonRelease, {75, 30}, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(appels.size(), 4u);
    const int attendus[4][3] = {{1, 12, 7}, {2, -8, 7}, {2, 75, 30}, {3, 75, 30}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(appels[i].quoi, attendus[i][0]) << i;
        EXPECT_EQ(appels[i].x, attendus[i][1]) << i;
        EXPECT_EQ(appels[i].y, attendus[i][2]) << i;
        EXPECT_EQ(appels[i].touches, Qt::ShiftModifier) << i;
    }
    EXPECT_EQ(appels[0].bouton, Qt::LeftButton);
    EXPECT_EQ(appels[3].bouton, Qt::LeftButton);
}

} // namespace
