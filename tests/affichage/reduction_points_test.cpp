#include "affichage/courbes.h"
#include "affichage/reduction_points.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using iridomel::affichage::Graphique;
using iridomel::affichage::points_courbes;
using iridomel::affichage::PointsCourbes;
using iridomel::affichage::reduit_points;
using iridomel::affichage::trace_courbes;

using iridomel::calcul::RetardCouleur;

using namespace Qt::StringLiterals;

namespace {

// A curve that swings hard within each column: a fast sine over a slow one, plus spikes.
QList<QPointF> courbe(int n) {
    QList<QPointF> p;
    for (int i = 0; i < n; ++i) {
        double y = 127.5 + 100.0 * std::sin(i * 0.002) + 25.0 * std::sin(i * 1.7);
        if (i % 997 == 0) {
            y = i % 2 == 0 ? 300.0 : -40.0;
        }
        p.append(QPointF(i, y));
    }
    return p;
}

// The points of each column of [x_min, x_max], split as the reduction splits them.
std::vector<QList<QPointF>> par_colonne(const QList<QPointF>& points, double x_min, double x_max,
                                        int colonnes) {
    std::vector<QList<QPointF>> c(static_cast<std::size_t>(colonnes));
    for (const QPointF& p : points) {
        const double k = std::floor((p.x() - x_min) / (x_max - x_min) * colonnes);
        c[static_cast<std::size_t>(std::clamp(k, 0.0, colonnes - 1.0))].append(p);
    }
    return c;
}

TEST(ReductionPoints, GardeParColonnePremierMinMaxDernierDansLOrdre) {
    const struct {
        int points;
        double x_min, x_max;
        int colonnes;
    } cas[] = {
        {50001, 0, 50000, 660}, // the Michel-Lévy table at its largest, a 330-pixel plot
        {50001, 0, 50000, 7},
        {20000, 5000, 15000, 100}, // points on both sides of the range go to the end columns
        {10000, 0, 9999, 2000},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.colonnes);
        const QList<QPointF> tous = courbe(c.points);
        const QList<QPointF> gardes = reduit_points(tous, c.x_min, c.x_max, c.colonnes);
        ASSERT_LE(gardes.size(), 4 * c.colonnes);
        EXPECT_EQ(gardes.front(), tous.front());
        EXPECT_EQ(gardes.back(), tous.back());
        // A subsequence of the input: every kept point is one of the input, in order.
        qsizetype j = 0;
        for (const QPointF& g : gardes) {
            while (j < tous.size() && tous[j] != g) {
                ++j;
            }
            ASSERT_LT(j, tous.size());
            ++j;
        }
        const auto avant = par_colonne(tous, c.x_min, c.x_max, c.colonnes);
        const auto apres = par_colonne(gardes, c.x_min, c.x_max, c.colonnes);
        const auto y_plus_petit = [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); };
        for (std::size_t k = 0; k < avant.size(); ++k) {
            ASSERT_EQ(avant[k].isEmpty(), apres[k].isEmpty()) << k;
            if (avant[k].isEmpty()) {
                continue;
            }
            EXPECT_EQ(apres[k].front(), avant[k].front()) << k;
            EXPECT_EQ(apres[k].back(), avant[k].back()) << k;
            EXPECT_EQ(std::ranges::min_element(apres[k], y_plus_petit)->y(),
                      std::ranges::min_element(avant[k], y_plus_petit)->y())
                << k;
            EXPECT_EQ(std::ranges::max_element(apres[k], y_plus_petit)->y(),
                      std::ranges::max_element(avant[k], y_plus_petit)->y())
                << k;
            EXPECT_LE(apres[k].size(), 4) << k;
        }
    }
}

TEST(ReductionPoints, RendEntiereUneCourbeQuiNeSeReduitPas) {
    const QList<QPointF> peu = courbe(301);
    QList<QPointF> recule = courbe(5000);
    recule[2500].setX(10.0);
    QList<QPointF> infini = courbe(5000);
    infini[7].setX(std::numeric_limits<double>::infinity());
    const struct {
        const char* nom;
        QList<QPointF> points;
        double x_min, x_max;
        int colonnes;
    } cas[] = {
        {"moins de 4 points par colonne", peu, 0, 300, 660},
        {"x qui recule", recule, 0, 4999, 100},
        {"x infini", infini, 0, 4999, 100},
        {"étendue vide", courbe(5000), 3, 3, 100},
        {"aucune colonne", courbe(5000), 0, 4999, 0},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(reduit_points(c.points, c.x_min, c.x_max, c.colonnes), c.points) << c.nom;
    }
    EXPECT_TRUE(reduit_points({}, 0, 1, 10).isEmpty());
}

// The polyline through the points, painted at the given pen width across a w x h picture
// whose x spans [x_min, x_max] and y spans [-5, 260].
QImage peint(const QList<QPointF>& points, double x_min, double x_max, int w, int h, int largeur) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::red, largeur));
    QPainterPath chemin;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF q((points[i].x() - x_min) / (x_max - x_min) * w,
                        (260.0 - points[i].y()) / 265.0 * h);
        i == 0 ? chemin.moveTo(q) : chemin.lineTo(q);
    }
    p.drawPath(chemin);
    return image;
}

TEST(ReductionPoints, MemeImageQueLaCourbeEntiere) {
    // Two columns per pixel, as the charts use, at the three pen widths of the curves, drawn
    // without antialiasing as a chart view draws them.
    const QList<QPointF> tous = courbe(50001);
    const int w = 330;
    const int h = 200;
    const QList<QPointF> gardes = reduit_points(tous, 0, 50000, 2 * w);
    ASSERT_LT(gardes.size(), tous.size() / 10);
    for (const int largeur : {1, 2, 3}) {
        const QImage a = peint(tous, 0, 50000, w, h, largeur);
        const QImage b = peint(gardes, 0, 50000, w, h, largeur);
        int encres = 0;
        int differents = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                encres += a.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
                differents += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
            }
        }
        ASSERT_GT(encres, w * 10);
        // Where two strokes meet a pixel may fall on the other side; nothing else differs.
        EXPECT_LE(differents, encres / 1000) << "largeur " << largeur;
    }
}

TEST(ReductionPoints, LaSerieGardeTousSesPointsEtNAfficheQueLaReduction) {
    QWidget fenetre;
    auto* chart = new Graphique(&fenetre);
    chart->setGeometry(0, 0, 400, 250);
    fenetre.show();
    std::vector<RetardCouleur> table;
    for (int nm = 0; nm <= 50000; ++nm) {
        table.push_back({nm, 127.5 + 127.5 * std::sin(nm * 0.3), 10.0, nm % 2 == 0 ? 0.0 : 255.0});
    }
    trace_courbes(chart, u"retard en nm 50001 valeurs"_s, table);
    QApplication::processEvents(); // the layout brings the real plot width
    const PointsCourbes attendus = points_courbes(table);
    const QList<QPointF>* points[] = {&attendus.rouge, &attendus.vert, &attendus.bleu};
    const QList<QLineSeries*> series = chart->series();
    ASSERT_EQ(series.size(), 3);
    const int colonnes = Graphique::colonnes_reduction(chart->chart());
    EXPECT_EQ(colonnes, 2 * static_cast<int>(std::ceil(chart->chart()->plotArea().width())));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Graphique::points(series[i]), *points[i]) << i;
        EXPECT_EQ(series[i]->points(), reduit_points(*points[i], 0, 50000, colonnes)) << i;
        EXPECT_LE(series[i]->count(), 4 * colonnes) << i;
    }
    EXPECT_EQ(chart->axe_bas_minimum(), 0.0);
    EXPECT_EQ(chart->axe_bas_maximum(), 50000.0);

    // A wider chart thins again from the whole list, to its new width.
    chart->setGeometry(0, 0, 800, 250);
    QApplication::processEvents();
    const int plus = Graphique::colonnes_reduction(chart->chart());
    ASSERT_GT(plus, colonnes);
    EXPECT_EQ(series[0]->points(), reduit_points(attendus.rouge, 0, 50000, plus));
    EXPECT_EQ(Graphique::points(series[0]), attendus.rouge);
}

} // namespace
