#include "affichage/composants/image.h"

#include "affichage/couleur_qt.h"
#include "geometrie/geometrie_bandes.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPen>
#include <QResizeEvent>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace iridomel::affichage {

using iridomel::geometrie::debut_trait;

Image::Image(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves are reported with or without a button held, as the strips' readouts need.
    setMouseTracking(true);
}

Image::~Image() = default;

void Image::couleur_stylo(std::uint32_t couleur) {
    couleur_ = couleur & 0x00FFFFFFu;
}

void Image::largeur_stylo(int largeur) {
    largeur_ = largeur;
}

void Image::pinceau_vide(bool vide) {
    pinceau_vide_ = vide;
}

void Image::accorde_taille() const {
    const QSize taille = size();
    if (picture_.size() == taille) {
        return;
    }
    acheve_dessin();
    if (taille.isEmpty()) {
        picture_ = QImage();
    } else if (picture_.isNull()) {
        picture_ = QImage(taille, QImage::Format_RGB32);
        picture_.fill(Qt::white);
    } else {
        // The picture is stretched to the control, so its content widens and narrows with it.
        picture_ = picture_.scaled(taille, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                       .convertToFormat(QImage::Format_RGB32);
    }
}

QPainter& Image::peintre() {
    accorde_taille();
    if (!peintre_) {
        peintre_ = std::make_unique<QPainter>();
        if (!picture_.isNull()) {
            peintre_->begin(&picture_);
        }
    }
    return *peintre_;
}

void Image::acheve_dessin() const {
    if (peintre_) {
        if (peintre_->isActive()) {
            peintre_->end();
        }
        peintre_.reset();
    }
}

void Image::marque_modifie() {
    if (!repeint_demande_) {
        repeint_demande_ = true;
        update();
    }
}

void Image::remplit(int x, int y, int largeur, int hauteur, std::uint32_t couleur) {
    // Bounds in 64 bits: x + largeur may leave the int range for a far-off line.
    const std::int64_t gauche = std::max<std::int64_t>(x, 0);
    const std::int64_t droite = std::min<std::int64_t>(std::int64_t{x} + largeur, picture_.width());
    const std::int64_t haut = std::max<std::int64_t>(y, 0);
    const std::int64_t bas = std::min<std::int64_t>(std::int64_t{y} + hauteur, picture_.height());
    if (gauche >= droite || haut >= bas) {
        return;
    }
    // The painter writes into the same buffer; ending it first keeps its writes and these in
    // order. bits() detaches the picture, so a copy handed out earlier keeps its pixels.
    acheve_dessin();
    Q_ASSERT(picture_.format() == QImage::Format_RGB32);
    const QRgb valeur = pixel_rgb32(couleur);
    // Format_RGB32 scanlines are whole pixels long.
    const auto pas = static_cast<std::ptrdiff_t>(picture_.bytesPerLine()) /
                     static_cast<std::ptrdiff_t>(sizeof(QRgb));
    QRgb* const coin = reinterpret_cast<QRgb*>(picture_.bits()) +
                       static_cast<std::ptrdiff_t>(haut) * pas +
                       static_cast<std::ptrdiff_t>(gauche);
    const auto colonnes = static_cast<std::ptrdiff_t>(droite - gauche);
    const auto rangs = static_cast<std::ptrdiff_t>(bas - haut);
    if (colonnes <= 4) {
        // An upright line of a few pixels: down each column, one store a row.
        for (std::ptrdiff_t c = 0; c < colonnes; ++c) {
            QRgb* p = coin + c;
            std::ptrdiff_t r = rangs;
            for (; r >= 4; r -= 4, p += 4 * pas) {
                p[0] = valeur;
                p[pas] = valeur;
                p[2 * pas] = valeur;
                p[3 * pas] = valeur;
            }
            for (; r > 0; --r, p += pas) {
                *p = valeur;
            }
        }
        return;
    }
    for (std::ptrdiff_t r = 0; r < rangs; ++r) {
        std::fill_n(coin + r * pas, colonnes, valeur);
    }
}

void Image::ligne(int x1, int y1, int x2, int y2) {
    accorde_taille();
    if (picture_.isNull()) {
        return;
    }
    const int largeur = std::max(1, largeur_);
    if (x1 == x2) {
        remplit(debut_trait(x1, largeur), std::min(y1, y2), largeur, std::abs(y2 - y1), couleur_);
    } else if (y1 == y2) {
        remplit(std::min(x1, x2), debut_trait(y1, largeur), std::abs(x2 - x1), largeur, couleur_);
    } else {
        QPainter& p = peintre();
        p.setPen(QPen(couleur_qt(couleur_), largeur, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.drawLine(x1, y1, x2, y2);
    }
    marque_modifie();
}

void Image::rectangle(int x1, int y1, int x2, int y2) {
    accorde_taille();
    if (picture_.isNull()) {
        return;
    }
    if (x1 > x2) {
        std::swap(x1, x2);
    }
    if (y1 > y2) {
        std::swap(y1, y2);
    }
    if (!pinceau_vide_) {
        remplit(x1, y1, x2 - x1, y2 - y1, couleur_pinceau_);
    }
    const int largeur = std::max(1, largeur_);
    const int gauche = debut_trait(x1, largeur);
    const int haut = debut_trait(y1, largeur);
    const int largeur_totale = x2 - x1 + largeur;
    const int hauteur_totale = y2 - y1 + largeur;
    remplit(gauche, haut, largeur_totale, largeur, couleur_);
    remplit(gauche, debut_trait(y2, largeur), largeur_totale, largeur, couleur_);
    remplit(gauche, haut, largeur, hauteur_totale, couleur_);
    remplit(debut_trait(x2, largeur), haut, largeur, hauteur_totale, couleur_);
    marque_modifie();
}

const QImage& Image::picture() const {
    accorde_taille();
    acheve_dessin();
    return picture_;
}

std::uint32_t Image::pixel(int x, int y) const {
    accorde_taille();
    acheve_dessin();
    if (!picture_.valid(x, y)) {
        return 0;
    }
    return couleur_du_pixel(picture_.pixel(x, y));
}

void Image::paintEvent(QPaintEvent* event) {
    repeint_demande_ = false;
    accorde_taille();
    acheve_dessin();
    QPainter p(this);
    if (picture_.isNull()) {
        p.fillRect(event->rect(), Qt::white);
        return;
    }
    p.drawImage(event->rect().topLeft(), picture_, event->rect());
}

void Image::resizeEvent(QResizeEvent* event) {
    accorde_taille();
    QWidget::resizeEvent(event);
}

void Image::mousePressEvent(QMouseEvent* event) {
    if (sur_appui) {
        const QPoint pos = event->position().toPoint();
        sur_appui(event->button(), event->buttons(), event->modifiers(), pos.x(), pos.y());
    }
}

void Image::mouseMoveEvent(QMouseEvent* event) {
    if (sur_deplacement) {
        const QPoint pos = event->position().toPoint();
        sur_deplacement(event->button(), event->buttons(), event->modifiers(), pos.x(), pos.y());
    }
}

void Image::mouseReleaseEvent(QMouseEvent* event) {
    if (sur_relache) {
        const QPoint pos = event->position().toPoint();
        sur_relache(event->button(), event->buttons(), event->modifiers(), pos.x(), pos.y());
    }
}

} // namespace iridomel::affichage
