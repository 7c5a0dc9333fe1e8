#include "graphique.h"

#include <QBrush>
#include <QChart>
#include <QPen>

#include <algorithm>
#include <limits>

namespace {

// The bottom axis of a chart spans the x values of all its series; an empty chart keeps its
// range and a single x value gets a range of one on each side, as an axis cannot be empty.
void ajuste_axe_bas(QChart* chart) {
    QValueAxis* axe = nullptr;
    for (QAbstractAxis* a : chart->axes(Qt::Horizontal)) {
        axe = qobject_cast<QValueAxis*>(a);
        if (axe != nullptr) {
            break;
        }
    }
    if (axe == nullptr) {
        return;
    }
    double minimum = std::numeric_limits<double>::infinity();
    double maximum = -std::numeric_limits<double>::infinity();
    for (QAbstractSeries* s : chart->series()) {
        const auto* xy = qobject_cast<const QXYSeries*>(s);
        if (xy == nullptr) {
            continue;
        }
        for (const QPointF& p : xy->points()) {
            minimum = std::min(minimum, p.x());
            maximum = std::max(maximum, p.x());
        }
    }
    if (!(minimum <= maximum)) {
        return;
    }
    if (minimum == maximum) {
        minimum -= 1.0;
        maximum += 1.0;
    }
    axe->setRange(minimum, maximum);
}

} // namespace

Graphique::Graphique(QWidget* parent)
    : QChartView(parent), axe_bas_(new QValueAxis), axe_gauche_(new QValueAxis) {
    QChart* c = new QChart;
    c->legend()->hide();
    c->setTitle(QString());
    c->setAnimationOptions(QChart::NoAnimation);
    c->setBackgroundBrush(Qt::white);
    c->setPlotAreaBackgroundBrush(Qt::white);
    c->setPlotAreaBackgroundVisible(true);
    c->addAxis(axe_bas_, Qt::AlignBottom);
    c->addAxis(axe_gauche_, Qt::AlignLeft);
    setChart(c); // the view owns the chart, the chart its axes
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
    const QColor c(static_cast<int>(couleur & 0xFFu), static_cast<int>((couleur >> 8) & 0xFFu),
                   static_cast<int>((couleur >> 16) & 0xFFu));
    serie->setPen(QPen(c, largeur));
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
    serie->replace(points);
    if (QChart* c = serie->chart()) {
        ajuste_axe_bas(c);
    }
}

void Graphique::invalide() {
    viewport()->update();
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
