#include "affichage/courbes.h"

#include <QChildEvent>
#include <QPen>

#include <gtest/gtest.h>

#include <vector>

using iridomel::affichage::Graphique;
using iridomel::affichage::points_courbes;
using iridomel::affichage::PointsCourbes;
using iridomel::affichage::trace_courbes;

using iridomel::calcul::LigneSpectre;
using iridomel::calcul::RetardCouleur;
using iridomel::calcul::Tab_Spectre;

using namespace Qt::StringLiterals;

namespace {

std::vector<RetardCouleur> table_michel_levy(int max, int pas) {
    std::vector<RetardCouleur> t;
    for (int nm = 0; nm <= max; nm += pas) {
        t.push_back({nm, nm * 0.01, 255.0 - nm * 0.01, 127.25});
    }
    return t;
}

// Watches the series a chart takes in (they become children of the chart's data set, an inner
// child of the chart) and notes, at each
// replacement of their points, whether the chart was repainting.
class ObservateurSeries : public QObject {
public:
    explicit ObservateurSeries(Graphique& chart) : chart_(chart) {
        chart.chart()->installEventFilter(this);
        for (QObject* enfant : chart.chart()->children()) {
            enfant->installEventFilter(this);
        }
    }
    int remplacements = 0;
    bool repeint_pendant = false;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() == QEvent::ChildAdded) {
            if (auto* s = qobject_cast<QXYSeries*>(static_cast<QChildEvent*>(evenement)->child())) {
                connect(s, &QXYSeries::pointsReplaced, this, [this] {
                    ++remplacements;
                    repeint_pendant = repeint_pendant || chart_.updatesEnabled();
                });
            }
        }
        return QObject::eventFilter(objet, evenement);
    }

private:
    Graphique& chart_;
};

TEST(PointsCourbes, SpectreFois255TableTelleQuelle) {
    const std::vector<LigneSpectre> spectre = {{400, 1.0, 0.5, 0.0}, {401, 0.0, 0.001, 1.5}};
    const PointsCourbes s = points_courbes(spectre);
    EXPECT_EQ(s.rouge, (QList<QPointF>{{400, 255.0}, {401, 0.0}}));
    EXPECT_EQ(s.vert, (QList<QPointF>{{400, 127.5}, {401, 0.255}}));
    EXPECT_EQ(s.bleu, (QList<QPointF>{{400, 0.0}, {401, 382.5}}));

    const std::vector<RetardCouleur> table = {{0, 12.75, 0.4, 300.0}, {-10, 1.0, 2.0, 3.0}};
    const PointsCourbes m = points_courbes(table);
    EXPECT_EQ(m.rouge, (QList<QPointF>{{0, 12.75}, {-10, 1.0}}));
    EXPECT_EQ(m.vert, (QList<QPointF>{{0, 0.4}, {-10, 2.0}}));
    EXPECT_EQ(m.bleu, (QList<QPointF>{{0, 300.0}, {-10, 3.0}}));
}

TEST(TraceCourbes, TroisSeriesAvecLeursStylosEtLeursPoints) {
    Graphique chart;
    const auto t = table_michel_levy(3000, 10);
    const QString titre = u"retard en nm 301 valeurs"_s;
    // Points are replaced in one call per series, while the chart's repainting is off.
    ObservateurSeries observateur(chart);
    trace_courbes(&chart, u"premier"_s, t);
    trace_courbes(&chart, titre, t);

    EXPECT_EQ(observateur.remplacements, 6);
    EXPECT_FALSE(observateur.repeint_pendant);
    const QList<QLineSeries*> series = chart.series();
    ASSERT_EQ(series.size(), 3);
    const struct {
        QColor couleur;
        int largeur;
    } stylos[] = {{QColor(255, 0, 0), 3}, {QColor(0, 128, 0), 2}, {QColor(0, 0, 255), 1}};
    const PointsCourbes attendus = points_courbes(t);
    const QList<QPointF>* points[] = {&attendus.rouge, &attendus.vert, &attendus.bleu};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(series[i]->pen().color(), stylos[i].couleur) << i;
        EXPECT_EQ(series[i]->pen().width(), stylos[i].largeur) << i;
        EXPECT_EQ(series[i]->points(), *points[i]) << i;
        EXPECT_EQ(series[i]->attachedAxes().size(), 2) << i;
    }
    EXPECT_EQ(series[0]->count(), 301);
    EXPECT_EQ(series[0]->at(0), QPointF(0, 0.0));
    EXPECT_EQ(series[1]->at(300), QPointF(3000, 225.0));
    EXPECT_EQ(chart.titre_axe_bas(), titre);
    EXPECT_EQ(chart.axe_gauche_minimum(), -5.0);
    EXPECT_EQ(chart.axe_gauche_maximum(), 260.0);
    EXPECT_EQ(chart.axe_bas_minimum(), 0.0);
    EXPECT_EQ(chart.axe_bas_maximum(), 3000.0);
    EXPECT_TRUE(chart.repeint_auto());
}

// Ticks on round values with integer labels, on the fixed left axis and on each bottom range.
TEST(TraceCourbes, GraduationsRondesSansDecimales) {
    using G = Graphique::Graduation;
    Graphique chart;
    trace_courbes(&chart, u"retard en nm 334 valeurs"_s, table_michel_levy(2997, 9));
    EXPECT_EQ(chart.graduations_gauche(), (QList<G>{{0, u"0"_s},
                                                    {50, u"50"_s},
                                                    {100, u"100"_s},
                                                    {150, u"150"_s},
                                                    {200, u"200"_s},
                                                    {250, u"250"_s}}));
    EXPECT_EQ(chart.graduations_bas(), (QList<G>{{0, u"0"_s},
                                                 {500, u"500"_s},
                                                 {1000, u"1000"_s},
                                                 {1500, u"1500"_s},
                                                 {2000, u"2000"_s},
                                                 {2500, u"2500"_s}}));

    // A new range brings its own ticks, and the left axis keeps its own.
    trace_courbes(&chart, u"retard en nm 11 valeurs"_s, table_michel_levy(1000, 100));
    EXPECT_EQ(chart.graduations_bas(), (QList<G>{{0, u"0"_s},
                                                 {200, u"200"_s},
                                                 {400, u"400"_s},
                                                 {600, u"600"_s},
                                                 {800, u"800"_s},
                                                 {1000, u"1000"_s}}));
    EXPECT_EQ(chart.graduations_gauche().size(), 6);

    std::vector<LigneSpectre> spectre;
    for (int i = 0; i <= 400; ++i) {
        spectre.push_back({400 + i, 0.5, 0.5, 0.5});
    }
    trace_courbes(&chart, u"Monochromatique 401 valeurs"_s, spectre);
    EXPECT_EQ(
        chart.graduations_bas(),
        (QList<G>{
            {400, u"400"_s}, {500, u"500"_s}, {600, u"600"_s}, {700, u"700"_s}, {800, u"800"_s}}));
}

TEST(TraceCourbes, SpectreALEchelle255EtAxeGaucheFixe) {
    Graphique chart;
    std::vector<LigneSpectre> s;
    for (int i = 0; i <= 400; ++i) {
        s.push_back({400 + i, i == 0 ? 1.0 : 0.0, 0.5, 2.0});
    }
    trace_courbes(&chart, u"Monochromatique 401 valeurs"_s, s);
    const QList<QLineSeries*> series = chart.series();
    ASSERT_EQ(series.size(), 3);
    EXPECT_EQ(series[0]->at(0), QPointF(400, 255.0));
    EXPECT_EQ(series[0]->at(1), QPointF(401, 0.0));
    EXPECT_EQ(series[1]->at(400), QPointF(800, 127.5));
    EXPECT_EQ(series[2]->at(7).y(), 510.0); // not clamped, whatever the left axis shows
    EXPECT_EQ(chart.axe_gauche_minimum(), -5.0);
    EXPECT_EQ(chart.axe_gauche_maximum(), 260.0);
    EXPECT_EQ(chart.axe_bas_minimum(), 400.0);
    EXPECT_EQ(chart.axe_bas_maximum(), 800.0);
}

TEST(TraceCourbes, TableVideOuGraphiqueAbsentNeChangentRien) {
    Graphique chart;
    const auto t = table_michel_levy(100, 10);
    trace_courbes(&chart, u"Monochromatique 11 valeurs"_s, t);
    const QList<QLineSeries*> avant = chart.series();
    trace_courbes(&chart, u"Monochromatique 0 valeurs"_s, Tab_Spectre{});
    EXPECT_EQ(chart.series(), avant);
    EXPECT_EQ(chart.titre_axe_bas(), u"Monochromatique 11 valeurs"_s);
    EXPECT_EQ(chart.series()[0]->count(), 11);
    trace_courbes(nullptr, u"rien"_s, t);
}

TEST(Graphique, RepeintSuspenduEtRetireLesSeries) {
    Graphique chart;
    QLineSeries* propre = chart.cree_serie();
    Graphique::stylo_serie(propre, 0x0000FFFF, 1);
    EXPECT_EQ(propre->pen().color(), QColor(255, 255, 0));
    Graphique::remplace_points(propre, {{5, 1}, {5, 2}});
    // A single x value still gives the axis a range around it.
    EXPECT_LT(chart.axe_bas_minimum(), 5.0);
    EXPECT_GT(chart.axe_bas_maximum(), 5.0);
    chart.repeint_auto(false);
    EXPECT_FALSE(chart.repeint_auto());
    EXPECT_FALSE(chart.viewport()->updatesEnabled());
    chart.retire_series();
    EXPECT_TRUE(chart.series().isEmpty());
    EXPECT_TRUE(chart.chart()->series().isEmpty());
    chart.repeint_auto(true);
    EXPECT_TRUE(chart.viewport()->updatesEnabled());
    EXPECT_FALSE(chart.chart()->legend()->isVisible());
    EXPECT_TRUE(chart.chart()->title().isEmpty());
}

} // namespace
