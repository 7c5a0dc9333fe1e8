#include "explorateur/fenetre/pastille.h"

#include <QPainter>

namespace iridomel::explorateur {

using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::texte_hex;

Pastille::Pastille(QWidget* parent) : QWidget(parent) {
    setMinimumSize(28, 20);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Pastille::change_couleur(std::optional<Srgb8> couleur) {
    if (couleur == couleur_) {
        return;
    }
    couleur_ = couleur;
    setAccessibleName(couleur ? QString::fromStdString(texte_hex(*couleur)) : QString());
    update();
}

void Pastille::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, palette().window());
    if (couleur_) {
        p.fillRect(r.adjusted(1, 1, -1, -1), QColor(couleur_->r, couleur_->g, couleur_->b));
    } else {
        p.fillRect(r.adjusted(1, 1, -1, -1), QBrush(palette().mid().color(), Qt::BDiagPattern));
    }
    p.setPen(palette().dark().color());
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

} // namespace iridomel::explorateur
