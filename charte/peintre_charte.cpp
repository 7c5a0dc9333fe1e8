#include "charte/peintre_charte.h"

#include "charte/peintre_raith_sorensen.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace iridomel::charte {

using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::Vision;
using iridomel::colorimetrie::vue_par;

namespace {

QColor qcouleur(Srgb8 c) {
    return QColor(c.r, c.g, c.b);
}

Srgb8 couleur_du_retard(std::span<const Srgb8> couleurs, std::int32_t retard) {
    const auto i = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(retard, 0)), 0,
                                           couleurs.size() - 1);
    return couleurs[i];
}

bool vectoriel(QPainter& p) {
    const QPaintEngine* moteur = p.paintEngine();
    return moteur != nullptr &&
           (moteur->type() == QPaintEngine::SVG || moteur->type() == QPaintEngine::Pdf);
}

bool pdf(QPainter& p) {
    const QPaintEngine* moteur = p.paintEngine();
    return moteur != nullptr && moteur->type() == QPaintEngine::Pdf;
}

// Text at a slant is split into pieces of a few letters by PDF text extraction (and so by the
// viewers' search), which reads lines only across or up and down the page.
bool en_biais(double angle) {
    const double reste = std::fmod(std::abs(angle), 90.0);
    return reste > 0.5 && reste < 89.5;
}

void peint_fond(QPainter& p, const CadreTrace& k, const OptionsCharte& o,
                std::span<const Srgb8> couleurs) {
    const QRectF cadre(k.gauche, k.haut, k.largeur, k.hauteur);
    p.fillRect(cadre, Qt::white);
    if (couleurs.empty() || !(k.largeur > 0)) {
        return;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // One pixel per column of the frame, the colour of the whole nm at its centre.
    const std::vector<std::int32_t> retards = retards_des_colonnes(k, o);
    std::vector<QRgb> ligne(retards.size());
    for (std::size_t x = 0; x < retards.size(); ++x) {
        const Srgb8 c = vue_par(o.vision, couleur_du_retard(couleurs, retards[x]));
        ligne[x] = qRgb(c.r, c.g, c.b);
    }
    const int gauche = static_cast<int>(std::lround(k.gauche));
    const int haut = static_cast<int>(std::lround(k.haut));
    const int largeur = static_cast<int>(ligne.size());
    const int hauteur = static_cast<int>(std::lround(k.hauteur));
    auto* image = dynamic_cast<QImage*>(p.device());
    if (image != nullptr && image->format() == QImage::Format_RGB32 && p.transform().isIdentity() &&
        gauche >= 0 && haut >= 0 && gauche + largeur <= image->width() &&
        haut + hauteur <= image->height()) {
        // Written straight into the picture, the row repeated down the plot.
        for (int y = haut; y < haut + hauteur; ++y) {
            std::memcpy(reinterpret_cast<QRgb*>(image->scanLine(y)) + gauche, ligne.data(),
                        ligne.size() * sizeof(QRgb));
        }
    } else {
        // One row stretched down the plot: in SVG and PDF a single embedded picture, which
        // viewers scale as a whole where abutting rectangles would show seams.
        const QImage rangee(reinterpret_cast<const uchar*>(ligne.data()), largeur, 1,
                            QImage::Format_RGB32);
        p.drawImage(QRectF(k.gauche, k.haut, largeur, k.hauteur), rangee);
    }
    p.restore();
}

void peint_texte(QPainter& p, const TexteCharte& t) {
    const QFont police = police_charte(t.taille, t.gras);
    const QFontMetricsF m(police);
    const QString texte = QString::fromUtf8(t.texte.data(), static_cast<qsizetype>(t.texte.size()));
    const QPointF ligne_de_base(-m.horizontalAdvance(texte) / 2, -m.height() / 2 + m.ascent());
    p.save();
    p.translate(t.x, t.y);
    p.rotate(t.angle);
    if (t.halo && vectoriel(p)) {
        // In SVG and PDF a light plate behind the text: glyph outlines drawn as paths would
        // multiply the file's size and its writing time.
        const double avance = m.horizontalAdvance(texte);
        const double bord = 0.15 * t.taille;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawRoundedRect(
            QRectF(-avance / 2 - bord, -m.height() / 2, avance + 2 * bord, m.height()), bord, bord);
    } else if (t.halo) {
        // The outline is a path drawn under the text; the text itself stays text.
        QPainterPath contour;
        contour.addText(ligne_de_base, police, texte);
        p.setPen(QPen(QColor(255, 255, 255, 230), t.taille * 0.22, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(contour);
    }
    if (en_biais(t.angle) && pdf(p)) {
        // In a PDF a slanted text is drawn as its glyphs' outlines, and written once more level
        // and transparent over its centre, where text extraction and search find it whole.
        QPainterPath glyphes;
        glyphes.addText(ligne_de_base, police, texte);
        p.fillPath(glyphes, qcouleur(t.couleur));
        p.rotate(-t.angle);
        p.setFont(police);
        p.setPen(QColor(0, 0, 0, 0));
        p.drawText(ligne_de_base, texte);
        p.restore();
        return;
    }
    p.setFont(police);
    p.setPen(qcouleur(t.couleur));
    p.drawText(ligne_de_base, texte);
    p.restore();
}

} // namespace

QString familles_css_charte() {
    // Liberation Sans and Arimo share Arial's and Helvetica's widths, which the layout measured.
    return QStringLiteral("'Liberation Sans', Arimo, Arial, Helvetica, 'DejaVu Sans', sans-serif");
}

QFont police_charte(double taille_px, bool gras) {
    QFont police(QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    police.setStyleHint(QFont::SansSerif);
    police.setPixelSize(std::max(1, qRound(taille_px)));
    police.setBold(gras);
    return police;
}

MesureTexte mesure_qt() {
    return [](std::string_view texte, double taille, bool gras) {
        const QFontMetricsF m(police_charte(taille, gras));
        const QString t = QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
        return TailleTexte{m.horizontalAdvance(t), m.height()};
    };
}

GeometrieCharte geometrie_qt(const OptionsCharte& o, const QSizeF& taille) {
    return geometrie_charte(o, taille.width(), taille.height(), mesure_qt());
}

CadreTrace cadre_trace(const OptionsCharte& o, const QSizeF& taille) {
    return geometrie_qt(o, taille).cadre;
}

void peint_geometrie(QPainter& p, const GeometrieCharte& g, const OptionsCharte& o,
                     std::span<const Srgb8> couleurs) {
    p.save();
    p.fillRect(QRectF(0, 0, g.largeur, g.hauteur), Qt::white);
    peint_fond(p, g.cadre, o, couleurs);
    p.restore();
    peint_traits_et_textes(p, g, o.vision);
}

void peint_traits_et_textes(QPainter& p, const GeometrieCharte& g, Vision vision) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const TraitCharte& t : g.traits) {
        const Qt::PenCapStyle bout = t.role == RoleTrait::cadre ? Qt::SquareCap : Qt::FlatCap;
        p.setPen(QPen(qcouleur(vue_par(vision, t.couleur)), t.largeur, Qt::SolidLine, bout));
        p.drawLine(QPointF(t.x1, t.y1), QPointF(t.x2, t.y2));
    }
    for (TexteCharte t : g.textes) {
        t.couleur = vue_par(vision, t.couleur);
        peint_texte(p, t);
    }
    p.restore();
}

void peint_charte(QPainter& p, const QSizeF& taille, const OptionsCharte& o,
                  std::span<const Srgb8> couleurs) {
    if (o.type == TypeCharte::raith_sorensen) {
        peint_raith_sorensen(p, geometrie_raith_sorensen_qt(o, taille), o, couleurs);
        return;
    }
    peint_geometrie(p, geometrie_qt(o, taille), o, couleurs);
}

} // namespace iridomel::charte
