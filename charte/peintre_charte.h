#pragma once
// Draws a Michel-Lévy figure on a QPainter exactly as its geometry says: the colour columns, then
// the lines, then the texts. The colours are one pixel per column of the plot: written straight
// into a picture, or one embedded image stretched down the plot in SVG and PDF.
#include "charte/geometrie_charte.h"

#include <QFont>
#include <QPainter>
#include <QSizeF>

#include <span>

namespace iridomel::charte {

// The figure's sans-serif font at a pixel size.
QFont police_charte(double taille_px, bool gras);
// The same as a CSS font-family list, with fonts of the same widths and the generic family
// after it, for a reader of the SVG that lacks the first.
QString familles_css_charte();

// Text measured with that font (needs a QGuiApplication).
MesureTexte mesure_qt();

// The geometry of a figure of that size, measured with the figure's font.
GeometrieCharte geometrie_qt(const OptionsCharte&, const QSizeF& taille);
// Its plot frame alone, as peint_charte lays it out.
CadreTrace cadre_trace(const OptionsCharte&, const QSizeF& taille);

// couleurs: one colour per whole nm from 0 to retard_max (retard_max_figure); a shorter span
// repeats its last colour, an empty one leaves the plot white. The figure fills (0, 0) to taille
// in the painter's coordinates; options.type chooses the classic or the Raith–Sørensen figure.
void peint_charte(QPainter&, const QSizeF& taille, const OptionsCharte&,
                  std::span<const iridomel::colorimetrie::Srgb8> couleurs);
// The lines and texts of a geometry, over what is already painted (a figure's background).
// Their colours as the vision sees them.
void peint_traits_et_textes(
    QPainter&, const GeometrieCharte&,
    iridomel::colorimetrie::Vision vision = iridomel::colorimetrie::Vision::normale);

// The same from a geometry already laid out (a window that keeps it between repaints).
void peint_geometrie(QPainter&, const GeometrieCharte&, const OptionsCharte&,
                     std::span<const iridomel::colorimetrie::Srgb8> couleurs);

} // namespace iridomel::charte
