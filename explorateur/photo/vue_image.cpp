#include "explorateur/photo/vue_image.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace iridomel::explorateur {

using iridomel::photo::borne;
using iridomel::photo::deplace;
using iridomel::photo::Disque;
using iridomel::photo::partie_visible;
using iridomel::photo::pas_zoom;
using iridomel::photo::Pixel;
using iridomel::photo::pixel_sous;
using iridomel::photo::Point;
using iridomel::photo::Rect;
using iridomel::photo::Taille;
using iridomel::photo::vue_ajustee;
using iridomel::photo::vue_depuis_image;
using iridomel::photo::Zone;
using iridomel::photo::zoome_autour;

namespace {

// A press and release closer than this (view pixels) is a click.
constexpr double seuil_glisse = 4;

QPointF qt(Point p) {
    return {p.x, p.y};
}

Point plat(QPointF p) {
    return {p.x(), p.y()};
}

} // namespace

VueImage::VueImage(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
}

void VueImage::montre(const QImage& image) {
    image_ = image;
    soulignee_ = std::monostate{};
    ajuste();
}

void VueImage::remplace(const QImage& image) {
    image_ = image;
    update();
}

Taille VueImage::taille_image() const {
    return {static_cast<double>(image_.width()), static_cast<double>(image_.height())};
}

Taille VueImage::taille_vue() const {
    return {static_cast<double>(width()), static_cast<double>(height())};
}

void VueImage::zoome(double facteur) {
    vue_ =
        zoome_autour(vue_, facteur, {width() / 2.0, height() / 2.0}, taille_image(), taille_vue());
    ajustee_ = false;
    update();
}

void VueImage::ajuste() {
    vue_ = vue_ajustee(taille_image(), taille_vue());
    ajustee_ = true;
    update();
}

void VueImage::souligne(std::variant<std::monostate, Disque, Zone> zone) {
    soulignee_ = zone;
    update();
}

void VueImage::met_mode_reference(bool actif) {
    mode_reference_ = actif;
    setCursor(actif ? Qt::CrossCursor : Qt::ArrowCursor);
}

Zone VueImage::zone_entre(QPointF a, QPointF b) const {
    const Pixel p = pixel_sous(vue_, plat(a));
    const Pixel q = pixel_sous(vue_, plat(b));
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::abs(q.x - p.x) + 1,
            std::abs(q.y - p.y) + 1};
}

void VueImage::met_calque(const QImage& calque, double opacite) {
    calque_ = calque;
    opacite_calque_ = std::clamp(opacite, 0.0, 1.0);
    update();
}

void VueImage::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.fillRect(rect(), palette().color(QPalette::Dark));
    if (image_.isNull()) {
        return;
    }
    // Only the visible part, widened to whole pixels, is drawn: enlarged, each pixel is a
    // square; reduced, it is filtered.
    const Rect visible = partie_visible(vue_, taille_image(), taille_vue());
    if (visible.largeur <= 0 || visible.hauteur <= 0) {
        return;
    }
    const double x0 = std::floor(visible.x);
    const double y0 = std::floor(visible.y);
    const double x1 = std::ceil(visible.x + visible.largeur);
    const double y1 = std::ceil(visible.y + visible.hauteur);
    const QRectF source(x0, y0, x1 - x0, y1 - y0);
    const QRectF cible(qt(vue_depuis_image(vue_, {x0, y0})), qt(vue_depuis_image(vue_, {x1, y1})));
    peintre.setRenderHint(QPainter::SmoothPixmapTransform, vue_.zoom < 1);
    peintre.drawImage(cible, image_, source);
    if (!calque_.isNull() && opacite_calque_ > 0) {
        peintre.setOpacity(opacite_calque_);
        peintre.drawImage(cible, calque_, source);
        peintre.setOpacity(1);
    }

    const auto trait = [&peintre](const QColor& couleur, Qt::PenStyle style) {
        QPen stylo(couleur, 1, style);
        stylo.setCosmetic(true);
        peintre.setPen(stylo);
        peintre.setBrush(Qt::NoBrush);
    };
    const auto dessine = [&](auto&& forme) {
        trait(Qt::black, Qt::SolidLine);
        forme();
        trait(mode_reference_ ? QColor(255, 200, 0) : QColor(Qt::white), Qt::DashLine);
        forme();
    };
    if (const auto* d = std::get_if<Disque>(&soulignee_)) {
        const QPointF centre = qt(vue_depuis_image(vue_, {d->x + 0.5, d->y + 0.5}));
        // Never smaller than a few screen pixels, so that a small disc on a reduced photo shows.
        const double r = std::max((d->rayon + 0.5) * vue_.zoom, 4.0);
        peintre.setRenderHint(QPainter::Antialiasing);
        dessine([&] { peintre.drawEllipse(centre, r, r); });
    } else if (const auto* z = std::get_if<Zone>(&soulignee_)) {
        const QRectF r(
            qt(vue_depuis_image(vue_, {double(z->x), double(z->y)})),
            qt(vue_depuis_image(vue_, {double(z->x + z->largeur), double(z->y + z->hauteur)})));
        dessine([&] { peintre.drawRect(r); });
    }
    if (geste_ == Geste::mesure && glisse_) {
        const Zone z = zone_entre(depart_, dernier_);
        const QRectF r(
            qt(vue_depuis_image(vue_, {double(z.x), double(z.y)})),
            qt(vue_depuis_image(vue_, {double(z.x + z.largeur), double(z.y + z.hauteur)})));
        dessine([&] { peintre.drawRect(r); });
    }
}

void VueImage::resizeEvent(QResizeEvent*) {
    vue_ = ajustee_ ? vue_ajustee(taille_image(), taille_vue())
                    : borne(vue_, taille_image(), taille_vue());
}

void VueImage::wheelEvent(QWheelEvent* e) {
    const double crans = e->angleDelta().y() / 120.0;
    if (crans == 0 || image_.isNull()) {
        return;
    }
    vue_ = zoome_autour(vue_, std::pow(pas_zoom, crans), plat(e->position()), taille_image(),
                        taille_vue());
    ajustee_ = false;
    update();
    e->accept();
}

void VueImage::mousePressEvent(QMouseEvent* e) {
    if (image_.isNull() || geste_ != Geste::aucun) {
        return;
    }
    depart_ = dernier_ = e->position();
    glisse_ = false;
    if (e->button() == Qt::MiddleButton || (e->button() == Qt::LeftButton && espace_)) {
        geste_ = Geste::deplacement;
        setCursor(Qt::ClosedHandCursor);
    } else if (e->button() == Qt::LeftButton) {
        geste_ = Geste::mesure;
    }
}

void VueImage::mouseMoveEvent(QMouseEvent* e) {
    const QPointF ici = e->position();
    emit pixel_survole(pixel_sous(vue_, plat(ici)));
    if (geste_ == Geste::aucun) {
        return;
    }
    glisse_ = glisse_ || std::hypot(ici.x() - depart_.x(), ici.y() - depart_.y()) > seuil_glisse;
    if (geste_ == Geste::deplacement) {
        vue_ = deplace(vue_, ici.x() - dernier_.x(), ici.y() - dernier_.y(), taille_image(),
                       taille_vue());
        ajustee_ = false;
    }
    dernier_ = ici;
    update();
}

void VueImage::mouseReleaseEvent(QMouseEvent* e) {
    const Geste geste = geste_;
    if (geste == Geste::aucun || (geste == Geste::mesure && e->button() != Qt::LeftButton)) {
        return;
    }
    geste_ = Geste::aucun;
    dernier_ = e->position();
    if (geste == Geste::deplacement) {
        met_mode_reference(mode_reference_); // the cursor back
        return;
    }
    if (glisse_) {
        emit zone_demandee(zone_entre(depart_, dernier_));
    } else {
        const Pixel p = pixel_sous(vue_, plat(depart_));
        emit disque_demande({p.x, p.y, rayon_});
    }
    update();
}

void VueImage::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space) {
        espace_ = true;
        if (!e->isAutoRepeat()) {
            setCursor(Qt::OpenHandCursor);
        }
        return;
    }
    QWidget::keyPressEvent(e);
}

void VueImage::leaveEvent(QEvent*) {
    emit quitte();
}

void VueImage::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) {
        espace_ = false;
        met_mode_reference(mode_reference_);
        return;
    }
    QWidget::keyReleaseEvent(e);
}

} // namespace iridomel::explorateur
