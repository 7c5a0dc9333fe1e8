#pragma once
// Thinning of a polyline for display. A curve of many more points than the plot has pixel
// columns paints the same picture from a few points per column: within a column the line
// covers the span between its lowest and highest point, and it enters and leaves the column
// at its first and last point. Only that much is kept, in the original order.
#include <QList>
#include <QPointF>

namespace iridomel::affichage {

// The points of a curve whose x values never decrease, cut into `colonnes` equal columns of
// [x_min, x_max]: per column its first point, its lowest and highest points and its last one,
// each once, in the order of the input. Points outside [x_min, x_max] fall into the first or
// the last column. Input with fewer than 4 points per column on average, an x going back, an
// empty range or fewer than one column comes back whole.
QList<QPointF> reduit_points(const QList<QPointF>& points, double x_min, double x_max,
                             int colonnes);

} // namespace iridomel::affichage
