#pragma once
// The explorer window: the Michel-Lévy chart to point at, with the readout under the pointer,
// the strip along the thickness line (and through a compensator plate), and a side panel for the
// thickness, the ranges, the colours, the compensator and the minerals. Its settings are read
// from and written to a store at every change.
#include "calcul/mineraux.h"
#include "charte/options_charte.h"
#include "colorimetrie/teintes_mineral.h"
#include "explorateur/fenetre/dialogues.h"
#include "explorateur/reglages.h"
#include "explorateur/releve.h"

#include <QMainWindow>

#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace iridomel::colorimetrie {
struct CandidatTeinte;
struct TablesCie;
} // namespace iridomel::colorimetrie

namespace iridomel::explorateur {

class BandeCouleurs;
class BarreLecture;
struct DonneesPhoto;
class FenetrePhoto;
struct ReglagesTeinte;
class VueCharte;

class FenetreExplorateur : public QMainWindow {
    Q_OBJECT
public:
    // tables: the CIE tables (none: the colorimetric colours cannot be computed, which the window
    // says); mineraux: the mineral table (empty when it could not be read, message_mineraux then
    // says why).
    FenetreExplorateur(StockageReglages& stockage, Dialogues& dialogues,
                       std::shared_ptr<const iridomel::colorimetrie::TablesCie> tables,
                       std::vector<iridomel::calcul::Mineral> mineraux,
                       const QString& message_mineraux = {}, QWidget* parent = nullptr);
    ~FenetreExplorateur() override;

    const ReglagesExplorateur& reglages() const { return reglages_; }
    // The figure's options as the window shows them (and exports them).
    iridomel::charte::OptionsCharte options_figure() const;
    // The colours computed for the current settings, couleurs[g] for g = 0 up to the largest
    // retardation the compensator reaches: the chart's as shown, a mineral's own when the chart
    // is in its colours.
    const std::vector<iridomel::colorimetrie::Srgb8>& couleurs() const { return *couleurs_; }
    // The mineral whose own colours the chart shows ("Couleurs du minéral", one with a
    // dispersion, colorimetric colours, classic chart); null: the common chart.
    const iridomel::calcul::Mineral* mineral_de_la_charte() const;
    // What the readout shows, none when nothing is read.
    const std::optional<Releve>& releve() const { return releve_; }
    const std::vector<Lecture>& epingles() const { return epingles_; }

    // The readout of a point of the chart (retardation nm, thickness µm), as the bar shows it.
    Releve releve_de(const Lecture&) const;
    // The readout of a point of the chosen mineral's strip: its colours, and for a mineral in
    // its own colours the retardation at 589.3 nm on its own chart, said as such.
    Releve releve_du_mineral(const Lecture&) const;
    // The named tints (calcul/teintes_nommees.h): the readout names the one under the pointer,
    // and the chart shows them all when the setting asks. None: neither.
    void change_teintes(std::vector<iridomel::calcul::TeinteNommee> teintes);

    // Menu commands, also reached from the menus and their shortcuts.
    void exporte();
    void copie_image();
    // The view as shown (pins, highlighted mineral, candidates, strips), beside the plain figure.
    QImage image_vue() const;
    void exporte_vue();
    void copie_vue();
    void copie_lecture();
    void reinitialise();
    void a_propos();
    // Marks retardations on the chart and the strip (a photo's candidates), numbered in order;
    // the chart names the photo they come from. non_marques: why a photo's candidates are not
    // marked (searched on another chart than the one shown), which the chart says in their place.
    void marque_candidats(const std::vector<std::int32_t>& retards, const QString& photo = {},
                          const QString& non_marques = {});
    // Opens a photo in a window of its own, which follows the explorer's settings and whose
    // candidates are marked on the chart.
    FenetrePhoto* ouvre_photo(const QString& chemin);
    // A rotation series asked for from a photo window, in a photo window of its own.
    FenetrePhoto* ouvre_serie(const QStringList& chemins, const std::vector<double>& angles);
    void ouvre_photos();
    // What the photos' colour search takes from the window's settings.
    ReglagesTeinte reglages_teinte() const;
    // The photo windows still open.
    std::vector<FenetrePhoto*> photos() const;
    // The photo whose candidates the chart marks: the one measured last; none when no photo is
    // measured.
    const FenetrePhoto* photo_marquee() const;

    // Controls, for tests that drive the window as a user does.
    VueCharte* vue() const { return vue_; }
    BandeCouleurs* bande() const { return bande_; }
    BandeCouleurs* bande_mineral() const { return bande_mineral_; }
    BarreLecture* barre() const { return barre_; }
    QDoubleSpinBox* champ_epaisseur() const { return epaisseur_; }
    QSpinBox* champ_retard_max() const { return retard_max_; }
    QSpinBox* champ_epaisseur_max() const { return epaisseur_max_; }
    QComboBox* choix_couleurs() const { return couleurs_choix_; }
    // "Couleurs du minéral": the chart in a mineral's own colours (first entry: the common chart).
    QComboBox* choix_couleurs_mineral() const { return choix_mineral_; }
    QComboBox* choix_type_charte() const { return type_charte_; }
    QComboBox* choix_vision() const { return vision_; }
    QComboBox* choix_illuminant() const { return illuminant_; }
    QComboBox* choix_polariseurs() const { return polariseurs_; }
    QCheckBox* case_adaptation() const { return adaptation_; }
    QComboBox* choix_compensateur() const { return compensateur_; }
    QSpinBox* champ_retard_lame() const { return retard_lame_; }
    QComboBox* choix_position() const { return position_; }
    QCheckBox* case_exposition() const { return exposition_; }
    QCheckBox* case_noms_teintes() const { return noms_teintes_; }
    QLineEdit* filtre_mineraux() const { return filtre_; }
    QListWidget* liste_mineraux() const { return liste_; }
    // "Épaisseur d'après un minéral": the mineral chosen (first entry: none); each click on the
    // chart is then the tint of one of its grains. What the window says of the grains.
    QComboBox* mineral_epaisseur() const { return mineral_epaisseur_; }
    QString texte_grains() const;
    QLabel* legende_mineral() const { return legende_mineral_; }
    QAction* action_ouvrir_photo() const { return ouvrir_photo_; }
    // What the status bar says when the thickness lies above the chart's range (else empty).
    QString texte_epaisseur_hors_charte() const;

protected:
    void closeEvent(QCloseEvent*) override;
    void showEvent(QShowEvent*) override;
    void dragEnterEvent(QDragEnterEvent*) override;
    void dropEvent(QDropEvent*) override;

private:
    void construit_panneau(QWidget* panneau);
    void construit_menus();
    void remplit_mineraux();
    void montre_epaisseur_mineral();
    void montre_reglages();
    void lit_controles();
    void change_reglages(bool couleurs_a_refaire);
    void calcule_couleurs();
    void montre_figure();
    void montre_retard_lame();
    void place_photo(FenetrePhoto& photo) const;
    // A photo window made, followed as every other and shown.
    FenetrePhoto* accueille_photo(FenetrePhoto* photo);
    void montre_bande();
    void montre_mineral_choisi();
    void montre_releve();
    void aligne_bande();
    void ajuste_a_l_ecran();
    void ajuste_au_cadre();
    bool encadree() const;
    void attends_le_cadre();
    void enregistre();

    void survol(double retard, double epaisseur_um);
    void clic(double retard, double epaisseur_um);
    void deplace_epingle(int pas);
    // The readout of a point of a table of colours: the common chart's (propre null) or the
    // mineral propre's own, whose orders are ordres.
    Releve releve_sur(const Lecture&, std::span<const iridomel::colorimetrie::Srgb8> couleurs,
                      const iridomel::calcul::Mineral* propre,
                      const iridomel::colorimetrie::OrdresTeintes& ordres) const;
    // The common chart as the colour search reads it.
    iridomel::colorimetrie::TeintesConditions teintes_communes() const;

    StockageReglages& stockage_;
    Dialogues& dialogues_;
    std::shared_ptr<const iridomel::colorimetrie::TablesCie> tables_;
    std::vector<iridomel::calcul::Mineral> mineraux_;
    std::vector<iridomel::calcul::TeinteNommee>
        teintes_; // named by the readout, and on the chart by the setting
    ReglagesExplorateur reglages_;
    std::shared_ptr<const std::vector<iridomel::colorimetrie::Srgb8>> couleurs_;
    // The common chart's colours, those of couleurs_ unless the chart is in a mineral's own;
    // what the photos search.
    std::shared_ptr<const std::vector<iridomel::colorimetrie::Srgb8>> couleurs_communes_;
    iridomel::colorimetrie::OrdresTeintes ordres_; // of the colours' conditions
    // The table index of the mineral whose own colours couleurs_ holds, and their orders.
    std::optional<std::size_t> charte_propre_;
    iridomel::colorimetrie::OrdresTeintes ordres_propres_;
    QString message_couleurs_;
    std::optional<Lecture> survol_;
    std::optional<Lecture> survol_mineral_; // the pointer over the chosen mineral's strip
    // That strip's colours (the mineral's own when propre), its largest retardation, nm.
    std::vector<iridomel::colorimetrie::Srgb8> couleurs_mineral_;
    std::int32_t retard_max_mineral_ = 0;
    bool mineral_propre_ = false;
    iridomel::colorimetrie::OrdresTeintes ordres_mineral_; // its own orders when propre
    std::vector<Lecture> epingles_;
    // The chart's colours clicked while a mineral is chosen, each a grain's tint.
    std::vector<iridomel::colorimetrie::Srgb8> grains_;
    // The chosen mineral's own chart, on which the grains are searched, made once per mineral and
    // colours.
    std::shared_ptr<const iridomel::colorimetrie::TeintesMineral> teintes_epaisseur_;
    int mineral_teintes_epaisseur_ = -1;
    std::vector<std::int32_t> candidats_;
    std::optional<Releve> releve_;
    bool en_lecture_ = false; // controls being filled from the settings
    // Each open photo window, with its address as a QObject for the moment it is destroyed (when
    // it is no longer a FenetrePhoto).
    std::vector<std::pair<const QObject*, FenetrePhoto*>> photos_;
    const QObject* photo_marquee_ = nullptr;
    bool photos_en_changement_ = false; // the photos answering a change of settings
    bool montree_ = false;              // shown once: the frame is known
    // The tables the photo windows share, made once.
    std::shared_ptr<const DonneesPhoto> donnees_photo_;
    // The CIELAB values of couleurs_, made once per change for all the photos' searches, and
    // only when a photo is open.
    mutable std::shared_ptr<const std::vector<iridomel::colorimetrie::Lab>> labs_;
    QString dossier_photos_;

    VueCharte* vue_ = nullptr;
    BandeCouleurs* bande_ = nullptr;
    BarreLecture* barre_ = nullptr;
    QDoubleSpinBox* epaisseur_ = nullptr;
    QSpinBox* retard_max_ = nullptr;
    QSpinBox* epaisseur_max_ = nullptr;
    QComboBox* couleurs_choix_ = nullptr;
    QComboBox* choix_mineral_ = nullptr;
    QComboBox* type_charte_ = nullptr;
    QComboBox* vision_ = nullptr;
    QCheckBox* noms_teintes_ = nullptr;
    QComboBox* illuminant_ = nullptr;
    QComboBox* polariseurs_ = nullptr;
    QCheckBox* adaptation_ = nullptr;
    QComboBox* compensateur_ = nullptr;
    QSpinBox* retard_lame_ = nullptr;
    QComboBox* position_ = nullptr;
    QCheckBox* exposition_ = nullptr;
    QLineEdit* filtre_ = nullptr;
    QListWidget* liste_ = nullptr;
    QComboBox* mineral_epaisseur_ = nullptr;
    QPushButton* efface_grains_ = nullptr;
    QLabel* epaisseur_mineral_ = nullptr;
    BandeCouleurs* bande_mineral_ = nullptr;
    QLabel* legende_mineral_ = nullptr;
    QAction* ouvrir_photo_ = nullptr;
};

} // namespace iridomel::explorateur
