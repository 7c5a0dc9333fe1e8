#pragma once
// A chart of line series on Qt Charts, with the operations the curve plots need.
#include <QChartView>
#include <QLineSeries>
#include <QList>
#include <QPointF>
#include <QString>

#include <cstdint>

class Graphique : public QChartView {
    Q_OBJECT
public:
    explicit Graphique(QWidget* parent = nullptr);

    // While off, series and point changes do not repaint the chart.
    void repeint_auto(bool actif);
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
    // Replaces every point of a series in one call.
    static void remplace_points(QLineSeries* serie, const QList<QPointF>& points);
    // Repaints the chart once.
    void invalide();

    QList<QLineSeries*> series() const;
};
