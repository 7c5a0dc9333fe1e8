// Binds each control's events to the window's handlers. Events that the user or the timer
// starts run as handlers of their own (execute_gestionnaire); the components do so for their
// own user notifications, showing failures in the window's error box, and call their handler
// directly when the change comes from code.
#include "fenetre/composants/gestionnaire.h"
#include "fenetre/unit1.h"

#include <memory>
#include <utility>

using iridomel::affichage::Image;

void TForm1::relie_gestionnaires() {
    for (Saisie* edit : {Edit1, Edit2, Edit3, Edit4}) {
        edit->montre_erreur = montre_erreur();
    }
    TrackBar1->montre_erreur = montre_erreur();
    for (GroupeRadio* groupe : {RadioGroup1, RadioGroup2, RadioGroup_n, RadioGroup_tol}) {
        groupe->montre_erreur = montre_erreur();
    }

    // Image_lumiere_blanche and Image_lumiere_incidente share one set of handlers.
    for (Image* bande : {Image_lumiere_blanche, Image_lumiere_incidente}) {
        // A box opened by the press (a refused table) takes the button's release: the release
        // is handled at once, within the same action, and the one that may still come is not.
        const auto relache_faite = std::make_shared<bool>(false);
        bande->sur_appui = [this, bande,
                            relache_faite](Qt::MouseButton bouton, Qt::MouseButtons boutons,
                                           Qt::KeyboardModifiers touches, int x, int y) {
            *relache_faite = false;
            execute_gestionnaire([&] {
                const int boites = boites_modales();
                Image_lumiere_blancheMouseDown(bande, bouton, boutons, touches, x, y);
                if (boites_modales() != boites) {
                    *relache_faite = true;
                    Image_lumiere_blancheMouseUp(bande, bouton, boutons & ~bouton, touches, x, y);
                }
            });
        };
        bande->sur_deplacement = [this, bande](Qt::MouseButton, Qt::MouseButtons boutons,
                                               Qt::KeyboardModifiers touches, int x, int y) {
            execute_gestionnaire(
                [&] { Image_lumiere_blancheMouseMove(bande, boutons, touches, x, y); });
        };
        bande->sur_relache = [this, bande,
                              relache_faite](Qt::MouseButton bouton, Qt::MouseButtons boutons,
                                             Qt::KeyboardModifiers touches, int x, int y) {
            if (std::exchange(*relache_faite, false)) {
                return;
            }
            execute_gestionnaire(
                [&] { Image_lumiere_blancheMouseUp(bande, bouton, boutons, touches, x, y); });
        };
    }
    Image_michel_levy->sur_appui = [this](Qt::MouseButton bouton, Qt::MouseButtons boutons,
                                          Qt::KeyboardModifiers touches, int x, int y) {
        execute_gestionnaire(
            [&] { Image_michel_levyMouseDown(Image_michel_levy, bouton, boutons, touches, x, y); });
    };
    Image_michel_levy->sur_deplacement = [this](Qt::MouseButton, Qt::MouseButtons boutons,
                                                Qt::KeyboardModifiers touches, int x, int y) {
        execute_gestionnaire(
            [&] { Image_michel_levyMouseMove(Image_michel_levy, boutons, touches, x, y); });
    };

    // The edits run their handler themselves, before handling the key.
    Edit1->sur_touche = [this](int t, Qt::KeyboardModifiers m) { Edit1KeyDown(Edit1, t, m); };
    Edit2->sur_touche = [this](int t, Qt::KeyboardModifiers m) { Edit2KeyDown(Edit2, t, m); };
    Edit3->sur_touche = [this](int t, Qt::KeyboardModifiers m) { Edit3KeyDown(Edit3, t, m); };
    Edit4->sur_touche = [this](int t, Qt::KeyboardModifiers m) { Edit4KeyDown(Edit4, t, m); };

    TrackBar1->sur_change = [this] { TrackBar1Change(TrackBar1); };
    RadioGroup1->sur_clic = [this] { RadioGroup1Click(RadioGroup1); };
    RadioGroup2->sur_clic = [this] { RadioGroup2Click(RadioGroup2); };

    auto clic = [this](QPushButton* b, void (TForm1::*gestionnaire)(QObject*)) {
        connect(b, &QPushButton::clicked, this, [this, b, gestionnaire] {
            execute_gestionnaire([&] { (this->*gestionnaire)(b); });
        });
    };
    clic(Button1, &TForm1::Button1Click);
    clic(Button2, &TForm1::Button2Click);
    clic(BitBtn1, &TForm1::BitBtn1Click);
    clic(BitBtn_blanche, &TForm1::BitBtn_blancheClick);
    clic(BitBtn_laser, &TForm1::BitBtn_laserClick);
    clic(BitBtn2, &TForm1::BitBtn2Click);
    clic(BitBtn3, &TForm1::BitBtn3Click);
    connect(CheckBox1, &QCheckBox::clicked, this,
            [this] { execute_gestionnaire([this] { CheckBox1Click(CheckBox1); }); });

    connect(Timer1, &QTimer::timeout, this,
            [this] { execute_gestionnaire([this] { Timer1Timer(Timer1); }); });
}
