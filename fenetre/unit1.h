#pragma once
// The program's single window and every control it owns, in creation order.
#include "affichage/composants/graphique.h"
#include "affichage/composants/image.h"
#include "affichage/composants/memo.h"
#include "fenetre/composants/barre_piste.h"
#include "fenetre/composants/groupe_radio.h"
#include "fenetre/composants/panneau.h"
#include "fenetre/composants/saisie.h"
#include "fenetre/globaux_fenetre.h"
#include "fenetre/plateforme.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineSeries>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <vector>

// One entry of the window's component list: every component has an object; controls also
// have a widget (the chart series, the save dialog and the timer have none). The list keeps its
// 62 entries for the window's life; the entry of an object deleted meanwhile (Chart1's design
// series, which the first plot removes from the chart) holds no object rather than a stale one.
struct Composant {
    QPointer<QObject> objet;
    QWidget* controle = nullptr;
};

// The save dialog is a component without a widget: its settings live between saves.
class DialogueEnregistrement : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ReglagesEnregistrement reglages;
};

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // The client area designed at 96 dpi: the outer size 1301 x 858 less a sizeable frame of
    // 8 pixels on each side and a 23-pixel title bar (Windows 10 and later at 96 dpi).
    static constexpr int largeur_client = 1285;
    static constexpr int hauteur_client = 819;

    explicit TForm1(Plateforme& plateforme, QWidget* parent = nullptr);
    ~TForm1() override;

    Plateforme& plateforme() { return plateforme_; }
    const std::vector<Composant>& composants() const { return composants_; }
    // How many times the activation has run FormActivate: once, after the window is first shown.
    int activations() const { return activations_; }

    // Controls, in component order (0 to 61).
    QFrame* Bevel2;
    QFrame* Bevel1;
    iridomel::affichage::Image* Image_lumiere_blanche;
    iridomel::affichage::Image* Image_michel_levy;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    QLabel* Label14;
    iridomel::affichage::Image* Image_lumiere_incidente;
    QLabel* Label16;
    QLabel* Label17;
    QLabel* Label15;
    QLabel* Label18;
    QLabel* Label19;
    QLabel* Label20;
    QLabel* Label21;
    QLabel* Label22;
    QLabel* Label_xy;
    QLabel* Label_coul;
    QLabel* Label23;
    QLabel* Label24;
    QLabel* Label25;
    QLabel* Label7;
    QPushButton* Button1;
    QPushButton* Button2;
    iridomel::affichage::Memo* Memo_lumiere;
    iridomel::affichage::Memo* memo_interferences;
    iridomel::affichage::Graphique* Chart1;
    // Chart1's design series: null once the first plot has removed and deleted them.
    QPointer<QLineSeries> Series1;
    QPointer<QLineSeries> Series2;
    QPointer<QLineSeries> Series3;
    iridomel::affichage::Graphique* Chart2;
    iridomel::affichage::Memo* Memo_fichier;
    Saisie* Edit1;
    Saisie* Edit2;
    GroupeRadio* RadioGroup1;
    Saisie* Edit3;
    Saisie* Edit4;
    QPushButton* BitBtn1;
    BarrePiste* TrackBar1;
    QPushButton* BitBtn_blanche;
    QPushButton* BitBtn_laser;
    QCheckBox* CheckBox1;
    Panneau* Panel_coul;
    GroupeRadio* RadioGroup2;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    Panneau* Panel1;
    iridomel::affichage::Memo* Memo_coul;
    GroupeRadio* RadioGroup_n;
    GroupeRadio* RadioGroup_tol;
    DialogueEnregistrement* SaveDialog1;
    QTimer* Timer1;

    // Captured at creation for folding.
    std::int32_t hauteur_initiale = 0;
    bool replie = false;
    std::vector<bool> visibles_initiaux;
    std::vector<std::int32_t> tops_initiaux;

    // Handlers, named after the control and the event. Sender is the control (or the window).
    void FormCreate(QObject* Sender);
    void FormActivate(QObject* Sender);
    void Edit1KeyDown(QObject* Sender, int touche, Qt::KeyboardModifiers modificateurs);
    void Edit2KeyDown(QObject* Sender, int touche, Qt::KeyboardModifiers modificateurs);
    void Edit3KeyDown(QObject* Sender, int touche, Qt::KeyboardModifiers modificateurs);
    void Edit4KeyDown(QObject* Sender, int touche, Qt::KeyboardModifiers modificateurs);
    void TrackBar1Change(QObject* Sender);
    void Image_lumiere_blancheMouseDown(QObject* Sender, Qt::MouseButton bouton,
                                        Qt::MouseButtons boutons, Qt::KeyboardModifiers touches,
                                        int x, int y);
    void Image_lumiere_blancheMouseMove(QObject* Sender, Qt::MouseButtons boutons,
                                        Qt::KeyboardModifiers touches, int x, int y);
    void Image_lumiere_blancheMouseUp(QObject* Sender, Qt::MouseButton bouton,
                                      Qt::MouseButtons boutons, Qt::KeyboardModifiers touches,
                                      int x, int y);
    void Image_michel_levyMouseDown(QObject* Sender, Qt::MouseButton bouton,
                                    Qt::MouseButtons boutons, Qt::KeyboardModifiers touches, int x,
                                    int y);
    void Image_michel_levyMouseMove(QObject* Sender, Qt::MouseButtons boutons,
                                    Qt::KeyboardModifiers touches, int x, int y);
    void RadioGroup1Click(QObject* Sender);
    void RadioGroup2Click(QObject* Sender);
    void BitBtn_blancheClick(QObject* Sender);
    void BitBtn_laserClick(QObject* Sender);
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void BitBtn1Click(QObject* Sender);
    void BitBtn2Click(QObject* Sender);
    void BitBtn3Click(QObject* Sender);
    void CheckBox1Click(QObject* Sender);
    void Timer1Timer(QObject* Sender);

    // Routines that are methods of the window.
    void choisit_lumiere(const QString& mot_cle);
    std::uint32_t pixel_ecran(int x, int y);

protected:
    // Activation: runs FormActivate once, when the window is first shown.
    bool event(QEvent* event) override;

private:
    void cree_composants();
    void relie_gestionnaires();
    // The window's error box: the standard error box of its platform, over the window.
    MontreErreur montre_erreur();
    // Entry point of every handler that the platform starts (a user action, a timer tick): a
    // failure raised inside ends it there and goes to the error box, and the program goes on.
    // Handlers run from code (a selection changed by a routine) are called directly, so that a
    // failure inside them ends the outer handler too.
    void execute_gestionnaire(const std::function<void()>& gestionnaire);
    // Labels size themselves to their caption, never below their design size.
    void ajuste_etiquettes();
    // Image_michel_levy keeps its left and right margins when the window is resized.
    void ancre_michel_levy();

    Plateforme& plateforme_;
    std::vector<Composant> composants_;
    bool active_ = false;
    int activations_ = 0;
};
