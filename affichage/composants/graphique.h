#pragma once
// A chart of line series on Qt Charts, with the operations the curve plots need: 2D, no title,
// no legend, a white plot area, a bottom axis that scales itself to the data and a left axis
// set by the caller. Every series is attached to both axes. Both axes put their ticks and
// labels on whole multiples of a round step (see pas_par_nombre), whatever their range.
//
// A series keeps the whole list of points it was given; what Qt Charts lays out and paints is
// that list thinned to a few points per pixel column of the plot (see reduit_points), which
// draws the same lines. The thinning follows the plot's width and the bottom axis' range.
#include <QCategoryAxis>
#include <QChartView>
#include <QLineSeries>
#include <QList>
#include <QPointF>
#include <QString>
#include <QValueAxis>

#include <cstdint>

namespace iridomel::affichage {

class Graphique : public QChartView {
    Q_OBJECT
public:
    explicit Graphique(QWidget* parent = nullptr);

    // While off, series and point changes do not repaint the chart.
    void repeint_auto(bool actif);
    bool repeint_auto() const { return updatesEnabled(); }
    // Removes every series; removed series are not shown nor used again.
    void retire_series();
    // Creates a line series owned by the chart and adds it last (drawn in order of addition).
    QLineSeries* cree_serie();
    // Pen colour 0x00BBGGRR and width of a series' line.
    static void stylo_serie(QLineSeries* serie, std::uint32_t couleur, int largeur);
    void titre_axe_bas(const QString& titre);
    QString titre_axe_bas() const;
    // Fixed scaling of the left axis.
    void axe_gauche_fixe(double minimum, double maximum);
    double axe_gauche_minimum() const;
    double axe_gauche_maximum() const;
    // The bottom axis' range, which follows the x values of every series.
    double axe_bas_minimum() const;
    double axe_bas_maximum() const;
    // Each tick of an axis, in increasing order: where it stands and the label it shows.
    struct Graduation {
        double valeur = 0.0;
        QString texte;
        friend bool operator==(const Graduation&, const Graduation&) = default;
    };
    QList<Graduation> graduations_bas() const;
    QList<Graduation> graduations_gauche() const;
    // Replaces every point of a series in one call; the bottom axis of the series' chart
    // rescales to the data.
    static void remplace_points(QLineSeries* serie, const QList<QPointF>& points);
    // Every point last given to the series by remplace_points (or the points it holds if it
    // was never given any); the series itself may hold fewer for display.
    static QList<QPointF> points(const QLineSeries* serie);
    // Columns of the thinning: two per pixel of the plot's width.
    static int colonnes_reduction(const QChart* chart);
    // Repaints the chart once.
    void invalide();

    QList<QLineSeries*> series() const;

private:
    // Thins every series again from its whole list, after the plot or the range changed.
    void reduit_a_nouveau();

    QCategoryAxis* axe_bas_;
    QCategoryAxis* axe_gauche_;
};

} // namespace iridomel::affichage
