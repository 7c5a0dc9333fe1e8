#pragma once
// A swatch: a rectangle of one colour with a thin frame. Its accessible name is the colour's
// "#rrggbb".
#include "colorimetrie/couleurs.h"

#include <QWidget>

#include <optional>

namespace iridomel::explorateur {

class Pastille : public QWidget {
    Q_OBJECT
public:
    explicit Pastille(QWidget* parent = nullptr);
    // None shows an empty (hatched) swatch.
    void change_couleur(std::optional<iridomel::colorimetrie::Srgb8>);
    std::optional<iridomel::colorimetrie::Srgb8> couleur() const { return couleur_; }
    QSize sizeHint() const override { return {36, 24}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::optional<iridomel::colorimetrie::Srgb8> couleur_;
};

} // namespace iridomel::explorateur
