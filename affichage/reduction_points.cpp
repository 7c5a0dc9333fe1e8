#include "affichage/reduction_points.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace iridomel::affichage {

namespace {

bool x_finis_croissants(const QList<QPointF>& points) {
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (!std::isfinite(points[i].x()) || (i > 0 && points[i].x() < points[i - 1].x())) {
            return false;
        }
    }
    return true;
}

// Appends the kept points of points[debut, fin): the first, the lowest, the highest and the
// last, in index order and without repeating an index.
void garde_colonne(const QList<QPointF>& points, qsizetype debut, qsizetype fin,
                   QList<QPointF>& sortie) {
    qsizetype bas = debut;
    qsizetype haut = debut;
    for (qsizetype i = debut + 1; i < fin; ++i) {
        const double y = points[i].y();
        if (y < points[bas].y()) {
            bas = i;
        }
        if (y > points[haut].y()) {
            haut = i;
        }
    }
    const qsizetype dernier = fin - 1;
    qsizetype gardes[4] = {debut, std::min(bas, haut), std::max(bas, haut), dernier};
    qsizetype precedent = -1;
    for (const qsizetype i : gardes) {
        if (i != precedent) {
            sortie.append(points[i]);
            precedent = i;
        }
    }
}

} // namespace

QList<QPointF> reduit_points(const QList<QPointF>& points, double x_min, double x_max,
                             int colonnes) {
    const bool reductible = colonnes >= 1 && x_min < x_max && std::isfinite(x_max - x_min) &&
                            points.size() > 4 * static_cast<qsizetype>(colonnes);
    if (!reductible || !x_finis_croissants(points)) {
        return points;
    }
    const double etendue = x_max - x_min;
    const auto colonne = [&](double x) {
        const double c = std::floor((x - x_min) / etendue * colonnes);
        return static_cast<std::int64_t>(std::clamp(c, 0.0, static_cast<double>(colonnes - 1)));
    };
    QList<QPointF> sortie;
    sortie.reserve(4 * static_cast<qsizetype>(colonnes));
    qsizetype debut = 0;
    std::int64_t courante = colonne(points.front().x());
    for (qsizetype i = 1; i < points.size(); ++i) {
        const std::int64_t c = colonne(points[i].x());
        if (c != courante) {
            garde_colonne(points, debut, i, sortie);
            debut = i;
            courante = c;
        }
    }
    garde_colonne(points, debut, points.size(), sortie);
    return sortie;
}

} // namespace iridomel::affichage
