#include "conoscope/fenetre/vue_figure.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace iridomel::conoscope {

VueFigure::VueFigure(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setMinimumSize(240, 240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void VueFigure::montre(const QImage& image) {
    image_ = image;
    update();
}

QRectF VueFigure::carre() const {
    const double cote = std::min(width(), height());
    return {(width() - cote) / 2, (height() - cote) / 2, cote, cote};
}

std::optional<QPointF> VueFigure::point_image(QPointF widget) const {
    const QRectF c = carre();
    if (image_.isNull() || c.width() <= 0 || !c.contains(widget)) {
        return std::nullopt;
    }
    const double echelle = image_.width() / c.width();
    return QPointF((widget.x() - c.left()) * echelle, (widget.y() - c.top()) * echelle);
}

void VueFigure::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (!image_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(carre(), image_);
    }
}

void VueFigure::mouseMoveEvent(QMouseEvent* e) {
    if (const std::optional<QPointF> point = point_image(e->position())) {
        emit survol(*point);
    } else {
        emit sortie();
    }
}

void VueFigure::leaveEvent(QEvent*) {
    emit sortie();
}

} // namespace iridomel::conoscope
