#pragma once
// Draws a Raith–Sørensen figure on a QPainter as its geometry says: each pixel of the plot in
// the colour of its retardation, then the lines and texts with the classic figure's painter.
#include "charte/geometrie_raith_sorensen.h"

#include <QPainter>
#include <QSizeF>

#include <span>

namespace iridomel::charte {

// The geometry of a figure of that size, measured with the figure's font.
GeometrieRaithSorensen geometrie_raith_sorensen_qt(const OptionsCharte&, const QSizeF& taille);

// couleurs: one colour per whole nm from 0 up; a retardation past the span takes its last
// colour, an empty span leaves the plot white.
void peint_raith_sorensen(QPainter&, const GeometrieRaithSorensen&, const OptionsCharte&,
                          std::span<const iridomel::colorimetrie::Srgb8> couleurs);

} // namespace iridomel::charte
