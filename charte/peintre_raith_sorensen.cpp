#include "charte/peintre_raith_sorensen.h"

#include "charte/peintre_charte.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace iridomel::charte {

using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::vue_par;

GeometrieRaithSorensen geometrie_raith_sorensen_qt(const OptionsCharte& o, const QSizeF& taille) {
    return geometrie_raith_sorensen(o, taille.width(), taille.height(), mesure_qt());
}

void peint_raith_sorensen(QPainter& p, const GeometrieRaithSorensen& g, const OptionsCharte& o,
                          std::span<const Srgb8> couleurs) {
    const CadreTrace& k = g.figure.cadre;
    p.save();
    p.fillRect(QRectF(0, 0, g.figure.largeur, g.figure.hauteur), Qt::white);
    const int largeur = static_cast<int>(std::lround(k.largeur));
    const int hauteur = static_cast<int>(std::lround(k.hauteur));
    if (!couleurs.empty() && largeur > 0 && hauteur > 0) {
        // One picture of the plot, a pixel per pixel of the frame: in SVG and PDF a single
        // embedded image.
        QImage fond(largeur, hauteur, QImage::Format_RGB32);
        const std::vector<std::int32_t> retards = retards_des_pixels(k, o);
        std::vector<Srgb8> vues(couleurs.begin(), couleurs.end());
        for (Srgb8& c : vues) {
            c = vue_par(o.vision, c);
        }
        for (int y = 0; y < hauteur; ++y) {
            auto* ligne = reinterpret_cast<QRgb*>(fond.scanLine(y));
            for (int x = 0; x < largeur; ++x) {
                const auto r = static_cast<std::size_t>(
                    retards[static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur) +
                            static_cast<std::size_t>(x)]);
                const Srgb8 c = vues[std::min(r, vues.size() - 1)];
                ligne[x] = qRgb(c.r, c.g, c.b);
            }
        }
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(QRectF(k.gauche, k.haut, largeur, hauteur), fond);
    } else {
        p.fillRect(QRectF(k.gauche, k.haut, k.largeur, k.hauteur), Qt::white);
    }
    p.restore();
    peint_traits_et_textes(p, g.figure, o.vision);
}

} // namespace iridomel::charte
