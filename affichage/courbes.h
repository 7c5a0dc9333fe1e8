#pragma once
// The red, green and blue curves of a table, plotted against the rows' nm.
#include "affichage/composants/graphique.h"
#include "calcul/retard_couleur.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <span>

namespace iridomel::affichage {

// One point per row for each channel: x = nm; y = channel * 255 (not rounded) for a spectrum,
// the channel as stored for the Michel-Lévy table.
struct PointsCourbes {
    QList<QPointF> rouge;
    QList<QPointF> vert;
    QList<QPointF> bleu;
};
PointsCourbes points_courbes(std::span<const iridomel::calcul::LigneSpectre> lignes);
PointsCourbes points_courbes(std::span<const iridomel::calcul::RetardCouleur> lignes);

// Rebuilds the chart: three new series (red width 3, green width 2, blue width 1, in that
// order), the bottom-axis title, the left axis fixed to -5..260, then the points; the chart
// repaints once at the end. An absent chart or empty rows leave the chart untouched.
void trace_courbes(Graphique* graphique, const QString& titre,
                   std::span<const iridomel::calcul::LigneSpectre> lignes);
void trace_courbes(Graphique* graphique, const QString& titre,
                   std::span<const iridomel::calcul::RetardCouleur> lignes);

} // namespace iridomel::affichage
