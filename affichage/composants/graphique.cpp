#include "affichage/composants/graphique.h"

#include "affichage/couleur_qt.h"
#include "affichage/reduction_points.h"
#include "geometrie/graduations.h"

#include <QBrush>
#include <QChart>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace iridomel::affichage {

using iridomel::geometrie::multiples_du_pas;
using iridomel::geometrie::pas_par_nombre;

namespace {

// The dynamic property under which a series keeps every point it was given.
constexpr const char* propriete_points = "points_complets";

// The thinned points of a whole list, for the chart's current plot width and bottom range.
QList<QPointF> points_affiches(const QChart* chart, const QValueAxis* axe,
                               const QList<QPointF>& points) {
    if (chart == nullptr || axe == nullptr) {
        return points;
    }
    return reduit_points(points, axe->min(), axe->max(), Graphique::colonnes_reduction(chart));
}

// Hands the series its display points, unless it holds them already.
void affiche(QXYSeries* serie, const QList<QPointF>& points) {
    if (serie->points() != points) {
        serie->replace(points);
    }
}

struct Etendue {
    double minimum = std::numeric_limits<double>::infinity();
    double maximum = -std::numeric_limits<double>::infinity();
    void ajoute(const QList<QPointF>& points) {
        for (const QPointF& p : points) {
            minimum = std::min(minimum, p.x());
            maximum = std::max(maximum, p.x());
        }
    }
};

QValueAxis* axe_horizontal(const QChart* chart) {
    for (QAbstractAxis* a : chart->axes(Qt::Horizontal)) {
        if (auto* axe = qobject_cast<QValueAxis*>(a)) {
            return axe;
        }
    }
    return nullptr;
}

// The range of the bottom axis once serie holds the new points: the x values of every series;
// nothing when no series has a point (the axis keeps its range). A single x value gets one
// unit on each side, as an axis cannot be empty.
std::optional<Etendue> etendue_axe_bas(const QChart* chart, const QXYSeries* serie,
                                       const QList<QPointF>& points) {
    Etendue e;
    e.ajoute(points);
    for (const QAbstractSeries* s : chart->series()) {
        const auto* xy = qobject_cast<const QXYSeries*>(s);
        if (const auto* ligne = qobject_cast<const QLineSeries*>(s);
            ligne != nullptr && xy != serie) {
            e.ajoute(Graphique::points(ligne));
        } else if (xy != nullptr && xy != serie) {
            e.ajoute(xy->points());
        }
    }
    if (!(e.minimum <= e.maximum)) {
        return std::nullopt;
    }
    if (e.minimum == e.maximum) {
        e.minimum -= 1.0;
        e.maximum += 1.0;
    }
    return e;
}

// Ticks, grid lines and labels on the round values of the axis' range, each label the integer
// itself.
void gradue(QCategoryAxis* axe) {
    const std::int64_t pas = pas_par_nombre(axe->min(), axe->max());
    const std::vector<std::int64_t> valeurs = multiples_du_pas(axe->min(), axe->max(), pas);
    QStringList voulues;
    for (const std::int64_t v : valeurs) {
        voulues.append(QString::number(v));
    }
    if (axe->categoriesLabels() == voulues) {
        return;
    }
    for (const QString& texte : axe->categoriesLabels()) {
        axe->remove(texte);
    }
    axe->setStartValue(axe->min());
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        axe->append(voulues[static_cast<qsizetype>(i)], static_cast<double>(valeurs[i]));
    }
}

QList<Graphique::Graduation> graduations_axe(QCategoryAxis* axe) {
    QList<Graphique::Graduation> liste;
    for (const QString& texte : axe->categoriesLabels()) {
        liste.append({axe->endValue(texte), texte});
    }
    return liste;
}

QCategoryAxis* axe_gradue() {
    auto* axe = new QCategoryAxis;
    axe->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    QObject::connect(axe, &QValueAxis::rangeChanged, axe, [axe] { gradue(axe); });
    gradue(axe);
    return axe;
}

} // namespace

Graphique::Graphique(QWidget* parent)
    : QChartView(parent), axe_bas_(axe_gradue()), axe_gauche_(axe_gradue()) {
    QChart* c = new QChart;
    c->legend()->hide();
    c->setTitle(QString());
    c->setAnimationOptions(QChart::NoAnimation);
    c->setBackgroundBrush(Qt::white);
    c->setPlotAreaBackgroundBrush(Qt::white);
    c->setPlotAreaBackgroundVisible(true);
    c->addAxis(axe_bas_, Qt::AlignBottom);
    c->addAxis(axe_gauche_, Qt::AlignLeft);
    // The view owns the chart, the chart its axes; the view's own first chart is handed back
    // to us, and goes.
    const std::unique_ptr<QChart> premier(chart());
    setChart(c);
    connect(c, &QChart::plotAreaChanged, this, &Graphique::reduit_a_nouveau);
    connect(axe_bas_, &QValueAxis::rangeChanged, this, &Graphique::reduit_a_nouveau);
}

int Graphique::colonnes_reduction(const QChart* chart) {
    // Before its first layout a chart has no plot area worth the name: a generous count of
    // columns then, until the layout brings the real width.
    const double largeur = chart->plotArea().width();
    constexpr double largeur_inconnue = 1024.0;
    const double pixels = largeur >= 16.0 ? largeur : largeur_inconnue;
    return static_cast<int>(std::ceil(pixels)) * 2;
}

QList<QPointF> Graphique::points(const QLineSeries* serie) {
    if (serie == nullptr) {
        return {};
    }
    const QVariant complets = serie->property(propriete_points);
    return complets.isValid() ? complets.value<QList<QPointF>>() : serie->points();
}

void Graphique::reduit_a_nouveau() {
    for (QAbstractSeries* s : chart()->series()) {
        auto* ligne = qobject_cast<QLineSeries*>(s);
        if (ligne != nullptr && ligne->property(propriete_points).isValid()) {
            affiche(ligne, points_affiches(chart(), axe_bas_, points(ligne)));
        }
    }
}

void Graphique::repeint_auto(bool actif) {
    setUpdatesEnabled(actif);
}

void Graphique::retire_series() {
    chart()->removeAllSeries();
}

QLineSeries* Graphique::cree_serie() {
    auto* serie = new QLineSeries;
    chart()->addSeries(serie); // the chart takes ownership
    serie->attachAxis(axe_bas_);
    serie->attachAxis(axe_gauche_);
    return serie;
}

void Graphique::stylo_serie(QLineSeries* serie, std::uint32_t couleur, int largeur) {
    if (serie == nullptr) {
        return;
    }
    serie->setPen(QPen(couleur_qt(couleur), largeur));
}

void Graphique::titre_axe_bas(const QString& titre) {
    axe_bas_->setTitleText(titre);
}

QString Graphique::titre_axe_bas() const {
    return axe_bas_->titleText();
}

void Graphique::axe_gauche_fixe(double minimum, double maximum) {
    axe_gauche_->setRange(minimum, maximum);
}

double Graphique::axe_gauche_minimum() const {
    return axe_gauche_->min();
}

double Graphique::axe_gauche_maximum() const {
    return axe_gauche_->max();
}

double Graphique::axe_bas_minimum() const {
    return axe_bas_->min();
}

double Graphique::axe_bas_maximum() const {
    return axe_bas_->max();
}

void Graphique::remplace_points(QLineSeries* serie, const QList<QPointF>& points) {
    if (serie == nullptr) {
        return;
    }
    // Qt Charts lays a series out again, at a cost that grows with its points, whenever its
    // points or its axes change. A new range goes to the axis first, while the series is
    // empty, so that the new points are laid out once.
    serie->setProperty(propriete_points, QVariant::fromValue(points));
    const QChart* c = serie->chart();
    QValueAxis* axe = c != nullptr ? axe_horizontal(c) : nullptr;
    if (axe != nullptr) {
        const std::optional<Etendue> e = etendue_axe_bas(c, serie, points);
        if (e && (axe->min() != e->minimum || axe->max() != e->maximum)) {
            if (serie->count() > 0) {
                serie->clear();
            }
            axe->setRange(e->minimum, e->maximum);
        }
    }
    affiche(serie, points_affiches(c, axe, points));
}

void Graphique::invalide() {
    viewport()->update();
}

QList<Graphique::Graduation> Graphique::graduations_bas() const {
    return graduations_axe(axe_bas_);
}

QList<Graphique::Graduation> Graphique::graduations_gauche() const {
    return graduations_axe(axe_gauche_);
}

QList<QLineSeries*> Graphique::series() const {
    QList<QLineSeries*> liste;
    for (QAbstractSeries* s : chart()->series()) {
        if (auto* ligne = qobject_cast<QLineSeries*>(s)) {
            liste.append(ligne);
        }
    }
    return liste;
}

} // namespace iridomel::affichage
