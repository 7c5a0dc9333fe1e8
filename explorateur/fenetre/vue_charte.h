#pragma once
// The chart to point at: the Michel-Lévy figure for the widget's size, laid out and painted into
// a pixmap once per change of options, colours or size; the pointer's cross, the pinned points,
// a mineral's line and the photo's candidates are drawn over that pixmap, so that following the
// pointer repaints only the few pixels around it.
#include "charte/geometrie_charte.h"
#include "explorateur/lecture.h"

#include <QFontMetricsF>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace iridomel::explorateur {

class VueCharte : public QWidget {
    Q_OBJECT
public:
    explicit VueCharte(QWidget* parent = nullptr);

    // couleurs[g] for g = 0 .. at least retard_max. Lays the figure out again at the next paint.
    void change_figure(const iridomel::charte::OptionsCharte&,
                       std::shared_ptr<const std::vector<iridomel::colorimetrie::Srgb8>> couleurs);
    const iridomel::charte::OptionsCharte& options() const { return options_; }
    // The plot frame of the figure at the widget's current size.
    iridomel::charte::CadreTrace cadre() const;

    // Points pinned on the chart (numbered 1, 2 in this order).
    void change_epingles(const std::vector<Lecture>&);
    // Retardations marked by vertical numbered lines (a photo's candidates), and the photo they
    // come from, named over the plot.
    // non_marques: why the photo's candidates are not drawn, said in their place.
    void change_candidats(const std::vector<std::int32_t>&, const QString& photo = {},
                          const QString& non_marques = {});
    const std::vector<std::int32_t>& candidats() const { return candidats_; }
    // "candidats de « photo.png »", "candidats de « photo.png » : cherchés sur …, non marqués
    // ici", empty without either.
    QString texte_candidats() const;
    // The line of a birefringence drawn thick over the figure (a selected mineral), or none.
    void change_evidence(std::optional<double> birefringence);

    // The figure alone, without anything drawn over it, at the widget's size.
    QImage image_figure();
    // How many times the figure was laid out and painted into its pixmap.
    int nombre_rendus() const { return rendus_; }
    // The boxes of the numbers and names drawn over the figure at the last paint.
    const std::vector<QRectF>& etiquettes_peintes() const { return etiquettes_peintes_; }

    QSize sizeHint() const override { return {900, 620}; }
    QSize minimumSizeHint() const override { return {320, 240}; }

signals:
    // Over the plot frame: the retardation (nm) and thickness (µm) under the pointer.
    void survole(double retard, double epaisseur_um);
    // The pointer left the plot frame.
    void quitte();
    // A left click in the plot frame.
    void clique(double retard, double epaisseur_um);
    // Arrow keys: ±1 nm, with Shift ±10 nm.
    void deplace(int pas);
    // Escape.
    void efface();
    // The figure was laid out again (its plot frame may have moved).
    void cadre_change();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    struct Etiquettes {
        std::vector<QPointF> epingles; // the pins shown, their rings' centres
        std::vector<std::pair<QRectF, QString>> textes;
    };
    Etiquettes etiquettes(const QFontMetricsF&) const;
    void refait_figure();
    QPointF point_de(double retard, double epaisseur_um) const;
    QRect zone_croix(QPointF) const;
    QRect zone_epingle(const Lecture&) const;
    std::optional<QPointF> dans_le_cadre(QPointF) const;

    iridomel::charte::OptionsCharte options_;
    std::shared_ptr<const std::vector<iridomel::colorimetrie::Srgb8>> couleurs_;
    iridomel::charte::GeometrieCharte geometrie_;
    QPixmap figure_;
    bool a_refaire_ = true;
    int rendus_ = 0;
    std::optional<QPointF> croix_;
    std::vector<Lecture> epingles_;
    std::vector<std::int32_t> candidats_;
    QString photo_candidats_;
    QString non_marques_;
    std::optional<double> evidence_;
    std::vector<QRectF> etiquettes_peintes_;
};

} // namespace iridomel::explorateur
