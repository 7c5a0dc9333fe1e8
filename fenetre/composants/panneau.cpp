#include "fenetre/composants/panneau.h"

#include <QColor>
#include <QPalette>

Panneau::Panneau(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    couleur(couleur_initiale);
}

void Panneau::couleur(std::uint32_t c) {
    couleur_ = c;
    QPalette p = palette();
    p.setColor(QPalette::Window,
               QColor(static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu),
                      static_cast<int>((c >> 16) & 0xFFu)));
    setPalette(p);
    update();
}
