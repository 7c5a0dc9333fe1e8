// Listing visibility, folding the window down to its lower band and back, and the exit button.
#include "fenetre/unit1.h"

#include <array>

namespace {

// Shows or hides the listing memos, their captions and the save button, in this order.
void montre_tableaux(TForm1& fenetre, bool visible) {
    const std::array<QWidget*, 9> controles{
        fenetre.Memo_fichier, fenetre.Memo_lumiere, fenetre.memo_interferences,
        fenetre.Label1,       fenetre.Label9,       fenetre.Label17,
        fenetre.BitBtn1,      fenetre.Label15,      fenetre.Label21,
    };
    for (QWidget* controle : controles) {
        controle->setVisible(visible);
    }
}

} // namespace

void TForm1::CheckBox1Click(QObject* /*Sender*/) {
    montre_tableaux(*this, CheckBox1->isChecked());
}

void TForm1::BitBtn2Click(QObject* /*Sender*/) {
    const int m = Panel_coul->y() - 20;
    if (!replie) {
        // Everything above the probe band goes; the band moves up to the top of the window.
        for (std::size_t i = 0; i < composants_.size(); ++i) {
            QWidget* controle = composants_[i].controle;
            if (controle == nullptr) {
                continue;
            }
            if (controle->y() < m) {
                controle->hide();
            } else {
                controle->move(controle->x(), tops_initiaux[i] - m);
            }
        }
        resize(width(), hauteur_initiale - m);
        replie = true;
    } else {
        // Back to the layout captured at creation, not to the one before folding.
        resize(width(), hauteur_initiale);
        for (std::size_t i = 0; i < composants_.size(); ++i) {
            QWidget* controle = composants_[i].controle;
            if (controle == nullptr) {
                continue;
            }
            controle->move(controle->x(), tops_initiaux[i]);
            controle->setVisible(visibles_initiaux[i]);
        }
        replie = false;
    }
}

void TForm1::Button2Click(QObject* /*Sender*/) {
    plateforme_.termine(0);
}
