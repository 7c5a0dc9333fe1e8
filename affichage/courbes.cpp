#include "affichage/courbes.h"

#include <cstdint>

namespace iridomel::affichage {

using iridomel::calcul::LigneSpectre;
using iridomel::calcul::RetardCouleur;

namespace {

constexpr std::uint32_t rouge = 0x000000FFu; // RGB 255, 0, 0
constexpr std::uint32_t vert = 0x00008000u;  // RGB 0, 128, 0
constexpr std::uint32_t bleu = 0x00FF0000u;  // RGB 0, 0, 255
constexpr double gauche_minimum = -5.0;
constexpr double gauche_maximum = 260.0;

template <typename Ligne>
PointsCourbes points_a_l_echelle(std::span<const Ligne> lignes, double echelle) {
    PointsCourbes points;
    const auto n = static_cast<qsizetype>(lignes.size());
    points.rouge.reserve(n);
    points.vert.reserve(n);
    points.bleu.reserve(n);
    for (const Ligne& l : lignes) {
        const double x = static_cast<double>(l.nm);
        points.rouge.append(QPointF(x, l.R * echelle));
        points.vert.append(QPointF(x, l.G * echelle));
        points.bleu.append(QPointF(x, l.B * echelle));
    }
    return points;
}

void trace_points(Graphique* graphique, const QString& titre, const PointsCourbes& points) {
    graphique->repeint_auto(false);
    graphique->retire_series();
    QLineSeries* serie_rouge = graphique->cree_serie();
    QLineSeries* serie_verte = graphique->cree_serie();
    QLineSeries* serie_bleue = graphique->cree_serie();
    Graphique::stylo_serie(serie_rouge, rouge, 3);
    Graphique::stylo_serie(serie_verte, vert, 2);
    Graphique::stylo_serie(serie_bleue, bleu, 1);
    graphique->titre_axe_bas(titre);
    graphique->axe_gauche_fixe(gauche_minimum, gauche_maximum);
    Graphique::remplace_points(serie_rouge, points.rouge);
    Graphique::remplace_points(serie_verte, points.vert);
    Graphique::remplace_points(serie_bleue, points.bleu);
    graphique->repeint_auto(true);
    graphique->invalide();
}

} // namespace

// Spectra hold intensities (1.0 = full scale); the table holds 0..255 already.
PointsCourbes points_courbes(std::span<const LigneSpectre> lignes) {
    return points_a_l_echelle(lignes, 255.0);
}

PointsCourbes points_courbes(std::span<const RetardCouleur> lignes) {
    return points_a_l_echelle(lignes, 1.0);
}

void trace_courbes(Graphique* graphique, const QString& titre,
                   std::span<const LigneSpectre> lignes) {
    if (graphique != nullptr && !lignes.empty()) {
        trace_points(graphique, titre, points_courbes(lignes));
    }
}

void trace_courbes(Graphique* graphique, const QString& titre,
                   std::span<const RetardCouleur> lignes) {
    if (graphique != nullptr && !lignes.empty()) {
        trace_points(graphique, titre, points_courbes(lignes));
    }
}

} // namespace iridomel::affichage
