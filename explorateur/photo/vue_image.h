#pragma once
// The photo on screen: fitted at first, zoomed around the pointer by the wheel, panned by a
// middle-button drag or a drag with Space held, pixels drawn as squares once enlarged. A click
// asks for a disc measure, a drag for a zone; the last measured area stays outlined.
#include "photo/mesure_photo.h"
#include "photo/vue_photo.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <optional>
#include <variant>

namespace iridomel::explorateur {

class VueImage : public QWidget {
    Q_OBJECT
public:
    explicit VueImage(QWidget* parent = nullptr);

    // The image is shared, not copied (QImage is implicitly shared).
    void montre(const QImage& image);
    // Another photo of the same size in its place, the view and the outline kept (the same field
    // with a compensator in).
    void remplace(const QImage& image);
    const QImage& image() const { return image_; }
    const iridomel::photo::VuePhoto& vue() const { return vue_; }

    void zoome(double facteur); // around the middle of the view
    void ajuste();              // the whole photo
    void met_rayon(std::int32_t rayon) { rayon_ = rayon; }
    std::int32_t rayon() const { return rayon_; }
    // The area outlined: a disc, a zone or nothing.
    void
    souligne(std::variant<std::monostate, iridomel::photo::Disque, iridomel::photo::Zone> zone);
    // While set, a drag outlines the grey reference in another colour.
    void met_mode_reference(bool actif);
    // An image of the photo's size painted over it at that opacity (0..1), pixel for pixel; a
    // null image: none.
    void met_calque(const QImage& calque, double opacite);
    const QImage& calque() const { return calque_; }
    double opacite_calque() const { return opacite_calque_; }

signals:
    void disque_demande(iridomel::photo::Disque disque);
    void zone_demandee(iridomel::photo::Zone zone);
    void pixel_survole(iridomel::photo::Pixel pixel);
    // The pointer left the view.
    void quitte();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    iridomel::photo::Taille taille_image() const;
    iridomel::photo::Taille taille_vue() const;
    // The zone between two view points, in whole photo pixels.
    iridomel::photo::Zone zone_entre(QPointF a, QPointF b) const;

    QImage image_;
    iridomel::photo::VuePhoto vue_;
    bool ajustee_ = true; // follows the view's size until the user zooms or pans
    std::int32_t rayon_ = iridomel::photo::rayon_mesure_defaut;
    std::variant<std::monostate, iridomel::photo::Disque, iridomel::photo::Zone> soulignee_;
    bool mode_reference_ = false;
    QImage calque_;
    double opacite_calque_ = 0;

    enum class Geste { aucun, mesure, deplacement };
    Geste geste_ = Geste::aucun;
    QPointF depart_;
    QPointF dernier_;
    bool glisse_ = false; // the pointer went far enough for a drag
    bool espace_ = false;
};

} // namespace iridomel::explorateur
