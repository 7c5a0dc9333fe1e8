#pragma once
// The figure as the window shows it: the picture scaled into the largest centred square, and the
// pointer's place given back in the picture's own pixels.
#include <QImage>
#include <QPointF>
#include <QWidget>

#include <optional>

namespace iridomel::conoscope {

class VueFigure final : public QWidget {
    Q_OBJECT
public:
    explicit VueFigure(QWidget* parent = nullptr);

    void montre(const QImage& image);
    const QImage& image() const { return image_; }
    // The square the picture fills, in the widget's coordinates.
    QRectF carre() const;
    // The picture's pixel coordinates under a point of the widget; nothing outside the square.
    std::optional<QPointF> point_image(QPointF widget) const;

signals:
    void survol(QPointF point_image); // the pointer over the picture
    void sortie();                    // the pointer left it

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    QImage image_;
};

} // namespace iridomel::conoscope
