#pragma once
// The window iridomel-conoscope: a crystal plate in convergent light, its interference figure in
// true colours following every control, the pointer's readout, export and copy.
#include "colorimetrie/tables_cie.h"
#include "conoscope/figure_conoscope.h"
#include "conoscope/reglages_conoscope.h"

#include <QFutureWatcher>
#include <QMainWindow>
#include <QSettings>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;

namespace iridomel::conoscope {

class DialoguesConoscope;
class VueFigure;

// reglages: the program's QSettings, or a file of the tests'. initiaux: the figure the
// command line asked for, in place of the one kept in the settings. Without CIE tables the
// window says so and draws nothing.
class FenetreConoscope final : public QMainWindow {
    Q_OBJECT
public:
    FenetreConoscope(QSettings& reglages, DialoguesConoscope& dialogues,
                     std::shared_ptr<const iridomel::colorimetrie::TablesCie> tables,
                     std::vector<iridomel::calcul::Mineral> mineraux = {},
                     std::optional<ParametresConoscope> initiaux = std::nullopt,
                     QString message_tables = {},
                     std::optional<iridomel::colorimetrie::Vision> vision = std::nullopt,
                     std::optional<std::string> mineral_initial = std::nullopt);
    ~FenetreConoscope() override;

    // What the controls say now.
    ParametresConoscope parametres() const;
    // The controls, by what they set.
    struct Controles {
        QComboBox* mineral; // "Indices libres", then the table's minerals with indices
        QComboBox* cristal;
        QDoubleSpinBox* n1;
        QDoubleSpinBox* n2;
        QDoubleSpinBox* n3;
        QDoubleSpinBox* epaisseur;
        QDoubleSpinBox* ouverture;
        QPushButton* ouverture_065;
        QPushButton* ouverture_085;
        QPushButton* ouverture_095;
        QDoubleSpinBox* inclinaison;
        QComboBox* orientation;
        QDoubleSpinBox* azimut;
        QSlider* rotation;
        QPushButton* lecture;
        QComboBox* polariseurs;
        QComboBox* lame;
        QDoubleSpinBox* coin; // the quartz wedge's retardation, when lame is on the wedge
        QComboBox* illuminant;
        QComboBox* vision; // the picture as a dichromat sees it, in the order of Vision
        QLabel* signe;
        QLabel* releve;
        QAction* exporter;
        QAction* copier;
    };
    const Controles& controles() const { return c_; }
    VueFigure* vue() const { return vue_; }
    // Figures computed and shown since the window opened (tests wait on it).
    int figures_montrees() const { return figures_; }
    // The readout of a point of the shown picture (its pixel coordinates).
    void releve_point(QPointF point_image);

signals:
    void figure_montree();

protected:
    void closeEvent(QCloseEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void construit();
    void applique(const ParametresConoscope&);
    void met_a_jour_cristal();
    void choisit_mineral(int index);
    void demande_figure();
    void lance(const ParametresConoscope&, int taille);
    void figure_calculee();
    void montre_figure();
    void exporte();
    void copie();
    void tourne_platine();
    int taille_figure() const;
    bool mouvement() const;
    void enregistre_reglages();

    QSettings& reglages_;
    DialoguesConoscope& dialogues_;
    std::shared_ptr<const iridomel::colorimetrie::TablesCie> tables_;
    std::vector<iridomel::calcul::Mineral>
        mineraux_; // those of the mineral list, in its order after its first item
    std::unique_ptr<MoteurConoscope> moteur_; // used by one computation at a time
    QFutureWatcher<ImageConoscope> calcul_;
    ParametresConoscope en_calcul_; // what the running computation draws
    ParametresConoscope montres_;   // what the shown picture draws
    ImageConoscope figure_;         // its exact colours, before the vision's
    bool a_refaire_ = false;        // a control changed while computing
    bool remplissage_ = false;      // controls being filled from settings
    int figures_ = 0;
    QString dossier_export_;
    Controles c_{};
    VueFigure* vue_ = nullptr;
    QTimer* rotation_auto_ = nullptr;
};

} // namespace iridomel::conoscope
