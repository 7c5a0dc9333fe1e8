#pragma once
// Strips of colours by retardation, one row each, drawn between two x positions of the widget
// (those of the chart's plot frame when the strip sits under the chart), with marks at given
// retardations. The pixels are laid out once per change of size or content, not per paint.
#include "colorimetrie/couleurs.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <vector>

namespace iridomel::explorateur {

struct RangeeBande {
    QString titre; // written left of the strip
    std::vector<iridomel::colorimetrie::Srgb8>
        couleurs; // couleurs[g]: the colour of whole retardation g nm
};

struct MarqueBande {
    double retard = 0; // nm
    QString texte;     // above the mark, may be empty
    QColor couleur;
};

class BandeCouleurs : public QWidget {
    Q_OBJECT
public:
    explicit BandeCouleurs(QWidget* parent = nullptr);

    // The rows span retardations 0..retard_max from x = gauche to gauche + largeur.
    void change_rangees(std::vector<RangeeBande>, double retard_max);
    // The height kept for at least n rows, so that showing fewer does not move what lies around.
    void reserve_rangees(int n);
    // A negative width spans the whole widget.
    void change_cadre(double gauche, double largeur);
    void change_marques(std::vector<MarqueBande>);
    const std::vector<MarqueBande>& marques() const { return marques_; }

    int nombre_rangees() const { return static_cast<int>(rangees_.size()); }
    QString titre_rangee(int rangee) const {
        return rangees_.at(static_cast<std::size_t>(rangee)).titre;
    }
    // The strip's top-left corner and size in the widget for a row.
    QRect rectangle_rangee(int rangee) const;
    // The laid-out pixels of the rows (what paint draws), for tests and grabs.
    const QImage& image() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The pointer over the strips, at the retardation of its column (that column's whole nm, as
    // the pixels show it); quitte: off them.
    void survole(double retard);
    void quitte();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    double gauche() const;
    double largeur() const;
    void refait_image() const;

    std::vector<RangeeBande> rangees_;
    std::vector<MarqueBande> marques_;
    double retard_max_ = 0;
    int rangees_reservees_ = 0;
    double gauche_ = 0;
    double largeur_ = -1;
    mutable QImage image_;
    mutable bool a_refaire_ = true;
};

} // namespace iridomel::explorateur
