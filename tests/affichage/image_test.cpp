#include "affichage/composants/image.h"

#include "tests/affichage/aides_qt.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using iridomel::affichage::Image;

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

// A white Format_RGB32 picture with rectangles filled in turn by QPainter::fillRect, the
// reference for pictures drawn straight into their scanlines.
QImage reference(int W, int H, const std::vector<std::pair<QRect, QColor>>& aplats) {
    QImage ref(W, H, QImage::Format_RGB32);
    ref.fill(Qt::white);
    QPainter p(&ref);
    for (const auto& [rect, couleur] : aplats) {
        p.fillRect(rect, couleur);
    }
    return ref;
}

// How many pixels differ, and the first of them, for a readable failure.
std::string ecarts(const QImage& vue, const QImage& attendue) {
    int n = 0;
    std::string premier;
    for (int y = 0; y < attendue.height(); ++y) {
        for (int x = 0; x < attendue.width(); ++x) {
            if (vue.pixel(x, y) != attendue.pixel(x, y)) {
                if (n++ == 0) {
                    premier = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
        }
    }
    return std::to_string(n) + " pixels differ" + premier;
}

TEST(Image, TraitsDroitsCommeFillRectDeQPainter) {
    // Each line against QPainter::fillRect of the band its pen covers, worked out by hand,
    // on a 16 x 10 picture: QPainter clips that band to the picture.
    const QColor r(255, 0, 0);
    const struct {
        int x1, y1, x2, y2, largeur;
        QRect bande;
    } cas[] = {
        {5, 2, 5, 7, 1, QRect(5, 2, 1, 5)},
        {5, 7, 5, 2, 1, QRect(5, 2, 1, 5)}, // reversed
        {5, 0, 5, 10, 2, QRect(4, 0, 2, 10)},
        {12, 8, 12, 1, 2, QRect(11, 1, 2, 7)},
        {8, 6, 8, 9, 4, QRect(6, 6, 4, 3)},
        {0, 3, 0, 8, 3, QRect(-1, 3, 3, 5)},       // partly left
        {15, -4, 15, 14, 4, QRect(13, -4, 4, 18)}, // past the top, bottom and right
        {-2, 1, -2, 9, 4, QRect(-4, 1, 4, 8)},     // wholly left
        {-1, 9, -1, 1, 4, QRect(-3, 1, 4, 8)},     // column 0 only
        {17, 0, 17, 10, 3, QRect(16, 0, 3, 10)},   // wholly right
        {3, 12, 3, 20, 1, QRect(3, 12, 1, 8)},     // wholly below
        {6, 4, 6, 4, 2, QRect(5, 4, 2, 0)},        // zero length
        {6, 1, 6, 5, 0, QRect(6, 1, 1, 4)},        // width 0 counts as 1
        {2, 3, 10, 3, -3, QRect(2, 3, 8, 1)},      // so does a negative width
        {20, 5, 9, 5, 3, QRect(9, 4, 11, 3)},      // horizontal, reversed, partly right
        {-5, 0, 4, 0, 2, QRect(-5, -1, 9, 2)},     // across the top-left corner
        {0, -2, 16, -2, 2, QRect(0, -3, 16, 2)},   // wholly above
        {-100, 9, 100, 9, 4, QRect(-100, 7, 200, 4)},
        {4, 10, 12, 10, 1, QRect(4, 10, 8, 1)}, // on the row just below
    };
    for (const auto& c : cas) {
        Image image;
        image.resize(16, 10);
        image.couleur_stylo(rouge);
        image.largeur_stylo(c.largeur);
        image.ligne(c.x1, c.y1, c.x2, c.y2);
        const QImage attendue = reference(16, 10, {{c.bande, r}});
        EXPECT_TRUE(image.picture() == attendue)
            << "(" << c.x1 << ", " << c.y1 << ") - (" << c.x2 << ", " << c.y2 << ") largeur "
            << c.largeur << ": " << ecarts(image.picture(), attendue);
    }
}

TEST(Image, RectanglesRognesCommeFillRectDeQPainter) {
    // The brush's fill, then the four edges with their square corners, as QPainter fills
    // them on a 16 x 10 picture.
    const QColor r(255, 0, 0);
    const QColor b(0, 0, 255);
    const struct {
        int x1, y1, x2, y2, largeur;
        bool vide;
        std::vector<std::pair<QRect, QColor>> aplats;
    } cas[] = {
        {-3,
         -2,
         8,
         5,
         1,
         false,
         {{QRect(-3, -2, 11, 7), b},
          {QRect(-3, -2, 12, 1), r},
          {QRect(-3, 5, 12, 1), r},
          {QRect(-3, -2, 1, 8), r},
          {QRect(8, -2, 1, 8), r}}},
        {20,
         12,
         10,
         4,
         3,
         true, // partly right and below, corners reversed
         {{QRect(9, 3, 13, 3), r},
          {QRect(9, 11, 13, 3), r},
          {QRect(9, 3, 3, 11), r},
          {QRect(19, 3, 3, 11), r}}},
        {2,
         3,
         7,
         8,
         2,
         false,
         {{QRect(2, 3, 5, 5), b},
          {QRect(1, 2, 7, 2), r},
          {QRect(1, 7, 7, 2), r},
          {QRect(1, 2, 2, 7), r},
          {QRect(6, 2, 2, 7), r}}},
        {-40,
         -30,
         60,
         50,
         4,
         false, // the fill covers all, the edges are outside
         {{QRect(-40, -30, 100, 80), b}}},
        {18, 11, 30, 30, 1, false, {}}, // wholly outside
        {5, 5, 5, 5, 1, false, {{QRect(5, 5, 1, 1), r}}},
    };
    for (const auto& c : cas) {
        Image image;
        image.resize(16, 10);
        image.couleur_stylo(rouge);
        image.couleur_pinceau(bleu);
        image.largeur_stylo(c.largeur);
        image.pinceau_vide(c.vide);
        image.rectangle(c.x1, c.y1, c.x2, c.y2);
        const QImage attendue = reference(16, 10, c.aplats);
        EXPECT_TRUE(image.picture() == attendue)
            << "(" << c.x1 << ", " << c.y1 << ") - (" << c.x2 << ", " << c.y2 << ") largeur "
            << c.largeur << ": " << ecarts(image.picture(), attendue);
    }
}

TEST(Image, TraitsObliquesEtDroitsDansLOrdreDuDessin) {
    // Slanted lines go through a painter and upright ones straight into the picture: each
    // line must cover the ones drawn before it, whichever way either was drawn.
    Image image;
    image.resize(20, 20);
    image.couleur_stylo(rouge);
    image.largeur_stylo(3);
    image.ligne(0, 0, 19, 19);
    image.couleur_stylo(bleu);
    image.ligne(10, 0, 10, 20);
    image.ligne(0, 12, 20, 12);
    image.couleur_stylo(rouge);
    image.ligne(19, 0, 0, 19);

    QImage attendue(20, 20, QImage::Format_RGB32);
    attendue.fill(Qt::white);
    {
        QPainter p(&attendue);
        const QPen stylo(QColor(255, 0, 0), 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        p.setPen(stylo);
        p.drawLine(0, 0, 19, 19);
        p.fillRect(QRect(9, 0, 3, 20), QColor(0, 0, 255));
        p.fillRect(QRect(0, 11, 20, 3), QColor(0, 0, 255));
        p.drawLine(19, 0, 0, 19);
    }
    EXPECT_TRUE(image.picture() == attendue) << ecarts(image.picture(), attendue);
    EXPECT_EQ(image.pixel(10, 9), rouge); // the last slanted line over the blue ones
    EXPECT_EQ(image.pixel(11, 12), bleu); // the blue line over the first slanted one
    EXPECT_EQ(image.pixel(10, 3), bleu);
}

TEST(Image, UneCopieDeLImageGardeSesPixels) {
    Image image;
    dimensionne(image, 12, 6);
    const QImage copie = image.picture();
    image.couleur_stylo(rouge);
    image.largeur_stylo(2);
    image.ligne(4, 0, 4, 6);
    image.couleur_pinceau(bleu);
    image.rectangle(6, 1, 10, 5);
    EXPECT_EQ(image.pixel(3, 2), rouge);
    EXPECT_EQ(image.pixel(7, 2), bleu);
    EXPECT_EQ(copie.pixelColor(3, 2), QColor(Qt::white));
    EXPECT_EQ(copie.pixelColor(7, 2), QColor(Qt::white));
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
