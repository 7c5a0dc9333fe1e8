#include "fenetre/composants/panneau.h"

#include "affichage/couleur_qt.h"

#include <QColor>
#include <QPalette>

using iridomel::affichage::couleur_qt;

Panneau::Panneau(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    couleur(couleur_initiale);
}

void Panneau::couleur(std::uint32_t c) {
    couleur_ = c;
    QPalette p = palette();
    p.setColor(QPalette::Window, couleur_qt(c));
    setPalette(p);
    update();
}
