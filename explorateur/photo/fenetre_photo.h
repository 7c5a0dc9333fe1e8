#pragma once
// One photo in a window of its own, titled with the file name: the photo is decoded in a worker
// thread while the window answers, then shown; a click or a drag measures a colour, which the
// answer panel shows with the retardations whose colours are nearest, for the explorer's
// settings. A grey reference balances every later measure of the photo. The window deletes
// itself when it is closed, and when its photo cannot be read (after saying why).
#include "explorateur/photo/donnees_photo.h"
#include "explorateur/photo/lecture_photo.h"
#include "explorateur/photo/reglages_teinte.h"

#include "photo/chargement_photo.h"
#include "photo/reponse_photo.h"

#include "calcul/mineraux.h"
#include "colorimetrie/tables_cie.h"
#include "colorimetrie/teintes_mineral.h"

#include <QFutureWatcher>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QTimer;

namespace iridomel::explorateur {

class CarteDeLaPhoto;
class DialoguesPhoto;
class VueImage;

class FenetrePhoto : public QMainWindow {
    Q_OBJECT
public:
    // The tables read once for the whole program (donnees_photo_du_systeme).
    explicit FenetrePhoto(const QString& chemin, const ReglagesTeinte& reglages,
                          QWidget* parent = nullptr);
    // The tables given, shared with the other windows.
    FenetrePhoto(const QString& chemin, const ReglagesTeinte& reglages,
                 std::shared_ptr<const DonneesPhoto> donnees, QWidget* parent = nullptr);
    // Registered photos of one field made one (carte/photos_serie.h): each pixel its brightest,
    // or with the stage's angles its colour at 45° from extinction, its angle in the readout.
    FenetrePhoto(const QStringList& serie, const std::vector<double>& angles,
                 const ReglagesTeinte& reglages, std::shared_ptr<const DonneesPhoto> donnees,
                 QWidget* parent = nullptr);
    ~FenetrePhoto() override;

    // Colours, thickness and range from the explorer; the answer follows. "tolérer l'exposition"
    // follows only a change of the explorer's own: otherwise it stays as set here.
    void change_reglages(const ReglagesTeinte& reglages);
    // The colours compared with, couleurs()[g] for whole g nm.
    const std::vector<iridomel::colorimetrie::Srgb8>& couleurs() const { return *couleurs_; }
    // The range searched, nm (retard_recherche_photo of the chart's).
    std::int32_t retard_recherche() const;
    // The conditions the answer is for, as the panel shows them.
    QString texte_conditions() const;

    // The search's parameters as the window answers: thickness, range, lightness weight.
    iridomel::colorimetrie::ParametresTeinte parametres_recherche() const;
    const iridomel::colorimetrie::ConditionsCie& conditions() const { return reglages_.conditions; }
    std::shared_ptr<const std::vector<iridomel::colorimetrie::Srgb8>> table_couleurs() const {
        return couleurs_;
    }
    const iridomel::colorimetrie::OrdresTeintes& ordres() const { return ordres_; }
    // "Carte des retards": the map of the photo, its panel and its export.
    CarteDeLaPhoto* carte() const { return carte_; }
    // What the map searches, as iridomel-carte would for the same settings: the chart (the
    // engine's to retard_max_blanc with the plate, the mineral's own for a mineral chosen with a
    // dispersion), the parameters with the plate's retardation and position when its photo is
    // open, that photo, and the mineral's name.
    struct RechercheCarte {
        std::shared_ptr<const std::vector<iridomel::colorimetrie::Srgb8>> couleurs;
        iridomel::colorimetrie::ParametresTeinte parametres;
        QImage lame; // null without the plate's photo
        std::string mineral;
        bool charte_propre = false;
    };
    RechercheCarte recherche_carte();
    // Fichier > Exporter la carte… and Ouvrir une série de rotation…, through their dialogs.
    void demande_export_carte();
    void demande_serie();
    // The file dialogs and boxes this window asks through (DialoguesPhotoQt at first), passed on
    // to the windows it opens.
    void met_dialogues(std::shared_ptr<DialoguesPhoto> dialogues);

    const QString& chemin() const { return chemin_; }
    // The photo once loaded (null before).
    const QImage& image() const;
    VueImage* vue() const { return vue_; }
    // The status bar's two parts.
    QString texte_pixel() const;
    QString texte_description() const;
    const std::optional<iridomel::photo::ReponsePhoto>& reponse() const { return reponse_; }
    // A grey reference or a bright field balances the measures.
    bool balance_appliquee() const { return gains_.has_value(); }
    // The grey reference's or the bright field's gains in force, which the map applies too.
    const std::optional<iridomel::photo::GainsGris>& gains() const { return gains_; }
    bool blanc_applique() const { return gains_.has_value() && blanc_; }
    // What the panel says of the balance ("balance des gris : appliquée", "champ clair : …").
    QString texte_balance() const;
    // "Épaisseur d'après un minéral": the mineral chosen (first entry: none), the grains measured
    // since, and what the window says of them.
    QComboBox* mineral_epaisseur() const { return mineral_epaisseur_; }
    std::size_t grains_mesures() const { return grains_.size(); }
    QString texte_grains() const;
    // The mineral whose own chart the last answer was searched on (the one chosen here, or else
    // the one in whose colours the explorer shows its chart); empty: the common chart.
    std::string charte_de_la_reponse() const;

    // The same as the controls: a disc or zone measure, the grey reference from a zone.
    void mesure(const std::variant<iridomel::photo::Disque, iridomel::photo::Zone>& zone);
    void prend_reference(const iridomel::photo::Zone& zone);
    void retire_balance();
    void copie_candidats() const;
    // "Référence de blanc…": the bright field from a zone of this photo, or of the photo opened
    // by ouvre_photo_blanc (the same view, the same size), until another reference is taken. The
    // gains make the zone white; refused, the message panel says why.
    void prend_blanc(const iridomel::photo::Zone& zone);
    // Reads the bright field's photo in the background; once read, the next drag takes the white
    // in it. Refused (unreadable, another size), the message panel says why. photo_associee_lue
    // tells either way.
    void ouvre_photo_blanc(const QString& chemin);
    // "Photo avec la lame…": the same field with the compensator in (same size), read in the
    // background; each measure then measures both, and the answer ranks on both colours.
    // Refused, the message panel says why; photo_associee_lue tells either way.
    void ouvre_photo_lame(const QString& chemin);
    void retire_lame();
    bool avec_lame() const { return !photo_lame_.image.isNull(); }
    // Which of the two photos the view shows.
    void montre_photo_lame(bool lame);

signals:
    void candidats_changes(const std::vector<iridomel::colorimetrie::CandidatTeinte>& candidats);
    void photo_affichee();
    // A file dropped on the window; when nothing listens, the window opens it itself.
    void photo_deposee(const QString& chemin);
    // Fichier > Ouvrir une photo… and Exporter la charte…, which the explorer answers as its own
    // (alone, the window asks for photos itself and has no chart to export).
    void ouverture_demandee();
    // Ouvrir une série de rotation…, its files and angles chosen; when nothing listens, the
    // window opens the series itself.
    void serie_demandee(const QStringList& chemins, const std::vector<double>& angles);
    void export_demande();
    // A bright field's or the plate's photo read and taken (refus empty), or refused (why). Of
    // two readings of the same kind, only the last asked is taken or said.
    void photo_associee_lue(const QString& refus);
    // The window is closing at this size, which the explorer keeps for the next one.
    void fermee(QSize taille);

protected:
    void dragEnterEvent(QDragEnterEvent*) override;
    void dropEvent(QDropEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    // What the loading gives: the photo, and a series' extinction angles.
    struct PhotoOuverte {
        iridomel::photo::PhotoChargee photo;
        std::vector<float> extinction;
    };
    using Chargement = std::function<PhotoOuverte(std::atomic<int>* avancement,
                                                  const std::atomic<bool>* annulation)>;
    FenetrePhoto(const QString& chemin, const QString& titre, const ReglagesTeinte& reglages,
                 std::shared_ptr<const DonneesPhoto> donnees, QWidget* parent,
                 const Chargement& chargement);
    void construit();
    void ouvre_autres();
    void photo_chargee();
    void calcule_couleurs();
    void repond();
    void montre_reponse();
    double kL() const;
    void remplit_mineraux_epaisseur();
    void montre_epaisseur_mineral();
    // The chart of mineral i of the table (teintes_du_mineral), kept until the colours change.
    const iridomel::colorimetrie::TeintesMineral& teintes_mineral(int i);
    // The index in the table of the mineral chosen for the thickness, -1 for none.
    int mineral_choisi() const;
    // The mineral whose chart the answer searches (mineral_de_la_photo: the one chosen here, or
    // else the explorer's), -1 for none.
    int mineral_cherche() const;
    // Mineral i's own chart, on which its grains and the answer are searched: when it has a
    // dispersion, the colours are the engine's and its birefringence does not vanish at 589.3
    // nm; null otherwise (and for i < 0).
    const iridomel::colorimetrie::TeintesConditions* charte_propre(int i);
    void montre_balance();
    // Another photo of the same view read by lecture; prend receives it once it is known to be
    // of this photo's size.
    void lit_meme_vue(LecturePhoto& lecture, const QString& chemin,
                      std::function<void(iridomel::photo::PhotoDecodee&&)> prend);
    void refuse_photo_associee(const QString& refus);
    void refait_carte();

    // Opened by this window, with its dialogs.
    void ouvre_fenetre(FenetrePhoto* f);

    QString chemin_;
    ReglagesTeinte reglages_;
    std::shared_ptr<DialoguesPhoto> dialogues_;

    std::shared_ptr<const DonneesPhoto> donnees_;
    // Colour of each whole nm 0..at least retard_recherche(): the explorer's, or made here.
    std::shared_ptr<const std::vector<iridomel::colorimetrie::Srgb8>> couleurs_;
    iridomel::colorimetrie::OrdresTeintes ordres_; // of the same colours
    QString legende_couleurs_;
    QString probleme_; // why there are no candidates, when there are none
    // The colours and orders searched, as the verdicts take them.
    iridomel::colorimetrie::TeintesConditions teintes_;
    // The engine's colours to retard_max_blanc under the conditions, shared by the program's
    // windows, on which the high-order white is judged; none for the colours of a file.
    std::shared_ptr<const iridomel::colorimetrie::TeintesConditions> teintes_blanc_;
    std::string note_mesure_; // what was measured, when the photo's edge clipped it

    iridomel::photo::PhotoDecodee photo_;
    std::shared_ptr<std::atomic<int>> avancement_;
    std::shared_ptr<std::atomic<bool>> annulation_;
    QFutureWatcher<PhotoOuverte> chargement_;
    CarteDeLaPhoto* carte_ = nullptr;

    std::optional<iridomel::photo::GainsGris> gains_;
    bool blanc_ = false;        // the gains are a bright field's, not a grey's
    QString texte_blanc_;       // where the bright field was taken
    bool attend_blanc_ = false; // the next drag takes the bright field
    iridomel::photo::PhotoDecodee
        photo_blanc_; // the bright field's own photo, when it is another one
    iridomel::photo::PhotoDecodee photo_lame_; // the same field with the compensator in
    std::optional<iridomel::colorimetrie::RgbLineaire>
        moyenne_; // of the last measure, before the balance
    std::optional<iridomel::colorimetrie::RgbLineaire>
        moyenne_lame_; // the same area in photo_lame_
    std::optional<std::variant<iridomel::photo::Disque, iridomel::photo::Zone>>
        zone_mesuree_;          // by the last measure
    QString texte_photo_blanc_; // the bright field's own photo
    std::optional<iridomel::photo::ReponsePhoto> reponse_;
    // The measures taken while a mineral is chosen, answered again when the settings change.
    struct GrainMesure {
        iridomel::colorimetrie::RgbLineaire moyenne;
        std::optional<iridomel::photo::GainsGris> gains;
    };
    std::vector<GrainMesure> grains_;
    std::shared_ptr<const iridomel::colorimetrie::TeintesMineral> teintes_mineral_;
    int mineral_des_teintes_ = -1;
    int mineral_reponse_ = -1;    // the mineral whose chart the answer searched, -1: none named
    bool propre_reponse_ = false; // that chart was the mineral's own

    QStackedWidget* pages_ = nullptr;
    QProgressBar* progression_ = nullptr;
    QTimer* minuterie_ = nullptr;
    VueImage* vue_ = nullptr;
    QSpinBox* rayon_ = nullptr;
    QPushButton* reference_ = nullptr;
    QLabel* balance_ = nullptr;
    QPushButton* retire_ = nullptr;
    QPushButton* blanc_bouton_ = nullptr;
    QWidget* lame_ = nullptr; // the plate's controls, shown with its photo
    QLabel* lame_photo_ = nullptr;
    QCheckBox* montre_lame_ = nullptr;
    QSpinBox* retard_lame_ = nullptr;
    QComboBox* position_lame_ = nullptr;
    QLabel* nuancier_ = nullptr;
    QLabel* srgb_ = nullptr;
    QLabel* lab_ = nullptr;
    QLabel* zone_ = nullptr;
    QLabel* conditions_ = nullptr;
    QCheckBox* exposition_ = nullptr;
    QLabel* verdicts_ = nullptr;
    QTableWidget* candidats_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* pixel_ = nullptr;       // under the pointer, in the status bar
    QLabel* description_ = nullptr; // the photo's size, depth and profile, in the status bar
    QComboBox* mineral_epaisseur_ = nullptr;
    QPushButton* efface_grains_ = nullptr;
    QLabel* epaisseur_mineral_ = nullptr;

    // Last, so that they go first: what they give back touches the members above.
    LecturePhoto lecture_blanc_;
    LecturePhoto lecture_lame_;
};

} // namespace iridomel::explorateur
