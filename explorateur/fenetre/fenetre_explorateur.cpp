#include "explorateur/fenetre/fenetre_explorateur.h"

#include "affichage/champ_decimal.h"
#include "calcul/ecriture_sure.h"
#include "calcul/retard_birefringence.h"
#include "calcul/textes_decimaux.h"
#include "calcul/version.h"
#include "charte/couleurs_charte.h"
#include "charte/export_charte.h"
#include "colorimetrie/couleurs_mineral.h"
#include "colorimetrie/epaisseur_mineral.h"
#include "explorateur/bandes_lecture.h"
#include "explorateur/charte_photo.h"
#include "explorateur/fenetre/bande_couleurs.h"
#include "explorateur/fenetre/barre_lecture.h"
#include "explorateur/fenetre/vue_charte.h"
#include "explorateur/filtre_mineraux.h"
#include "explorateur/photo/fenetre_photo.h"
#include "explorateur/phrases.h"
#include "explorateur/place_fenetre.h"

#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <set>

namespace iridomel::explorateur {

using iridomel::charte::CadreTrace;
using iridomel::charte::couleurs_charte;
using iridomel::charte::CouleursCharte;
using iridomel::charte::exporte_charte;
using iridomel::charte::legende_charte;
using iridomel::charte::OptionsCharte;
using iridomel::charte::ResultatCouleursCharte;
using iridomel::charte::TailleExport;
using iridomel::charte::TypeCharte;

using iridomel::affichage::ChampDecimal;

using iridomel::colorimetrie::CandidatTeinte;
using iridomel::colorimetrie::epaisseur_des_grains;
using iridomel::colorimetrie::IlluminantPropose;
using iridomel::colorimetrie::illuminants_proposes;
using iridomel::colorimetrie::Lab;
using iridomel::colorimetrie::labs_des_couleurs;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::OrdresTeintes;
using iridomel::colorimetrie::ParametresTeinte;
using iridomel::colorimetrie::Polariseurs;
using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::TablesCie;
using iridomel::colorimetrie::teintes_du_mineral;
using iridomel::colorimetrie::TeintesConditions;
using iridomel::colorimetrie::TeintesMineral;
using iridomel::colorimetrie::texte_dispersion_mineral;
using iridomel::colorimetrie::texte_epaisseur_mineral;
using iridomel::colorimetrie::Vision;

using iridomel::calcul::Dispersion;

using iridomel::calcul::ecrit_fichier_sur;
using iridomel::calcul::Mineral;
using iridomel::calcul::mineraux_pour;
using iridomel::calcul::nombre_francais;
using iridomel::calcul::retard_de;
using iridomel::calcul::teinte_nommee;
using iridomel::calcul::TeinteNommee;

namespace {

QString qt(const std::string& texte) {
    return QString::fromStdString(texte);
}

// Items of the choices, in the order of their enums.
const QStringList textes_couleurs = {QStringLiteral("colorimétriques (CIE)"),
                                     QStringLiteral("fichier arc-en-ciel"),
                                     QStringLiteral("calculs")};
const QStringList textes_types = {QStringLiteral("Michel-Lévy"), QStringLiteral("Raith–Sørensen")};
const QStringList textes_visions = {QStringLiteral("normale"), QStringLiteral("deutéranope"),
                                    QStringLiteral("protanope"), QStringLiteral("tritanope")};
const QStringList textes_polariseurs = {QStringLiteral("croisés"), QStringLiteral("parallèles")};
const QStringList textes_compensateurs = {
    QStringLiteral("aucun"), QStringLiteral("lame onde (530 nm)"),
    QStringLiteral("lame quart d'onde (147 nm)"), QStringLiteral("retard saisi")};
const QStringList textes_positions = {QStringLiteral("addition"), QStringLiteral("soustraction")};

QComboBox* choix(QWidget* parent, const QStringList& textes) {
    auto* c = new QComboBox(parent);
    c->addItems(textes);
    return c;
}

// A submenu of exclusive entries that mirrors a choice box both ways.
void menu_du_choix(QMenu* menu, const QString& titre, QComboBox* choix_) {
    QMenu* sous_menu = menu->addMenu(titre);
    auto* groupe = new QActionGroup(sous_menu);
    for (int i = 0; i < choix_->count(); ++i) {
        QAction* a = sous_menu->addAction(choix_->itemText(i));
        a->setCheckable(true);
        a->setChecked(i == choix_->currentIndex());
        groupe->addAction(a);
        QObject::connect(a, &QAction::triggered, choix_,
                         [choix_, i] { choix_->setCurrentIndex(i); });
    }
    QObject::connect(choix_, &QComboBox::currentIndexChanged, groupe, [groupe](int i) {
        const QList<QAction*> actions = groupe->actions();
        if (i >= 0 && i < actions.size()) {
            actions[i]->setChecked(true);
        }
    });
    // The entries follow the box being enabled (the illuminant only means something with CIE).
    QObject::connect(menu, &QMenu::aboutToShow, sous_menu,
                     [sous_menu, choix_] { sous_menu->setEnabled(choix_->isEnabled()); });
}

QString texte_nombre(double valeur) {
    return QString::fromStdString(nombre_francais(valeur));
}

} // namespace

FenetreExplorateur::FenetreExplorateur(StockageReglages& stockage, Dialogues& dialogues,
                                       std::shared_ptr<const TablesCie> tables,
                                       std::vector<Mineral> mineraux,
                                       const QString& message_mineraux, QWidget* parent)
    : QMainWindow(parent), stockage_(stockage), dialogues_(dialogues), tables_(std::move(tables)),
      mineraux_(std::move(mineraux)), reglages_(lit_reglages(stockage)),
      couleurs_(std::make_shared<const std::vector<Srgb8>>()) {
    auto donnees = std::make_shared<DonneesPhoto>();
    donnees->tables = tables_;
    donnees->mineraux = mineraux_;
    donnees->message_mineraux = message_mineraux.toStdString();
    donnees_photo_ = std::move(donnees);
    setWindowTitle(QStringLiteral("Iridomel — charte de Michel-Lévy"));
    setAcceptDrops(true);

    auto* centre = new QWidget(this);
    auto* rangee = new QHBoxLayout(centre);
    rangee->setContentsMargins(4, 4, 4, 4);
    auto* gauche = new QVBoxLayout;
    gauche->setSpacing(2);
    vue_ = new VueCharte(centre);
    bande_ = new BandeCouleurs(centre);
    bande_->setToolTip(QStringLiteral(
        "Les couleurs le long de la ligne d'épaisseur : celle d'un grain de chaque biréfringence "
        "à cette épaisseur ; dessous, les mêmes avec la lame compensatrice."));
    // Room for the plate's row whether or not a plate is chosen: the chart keeps its size.
    bande_->reserve_rangees(2);
    barre_ = new BarreLecture(centre);
    gauche->addWidget(vue_, 1);
    gauche->addWidget(bande_);
    gauche->addWidget(barre_);
    rangee->addLayout(gauche, 1);
    auto* panneau = new QWidget(centre); // in the window already: its tab order is set below
    panneau->setFixedWidth(290);
    construit_panneau(panneau);
    // The panel scrolls on a low screen: its full height would push the readout bar off it.
    auto* defile = new QScrollArea(centre);
    defile->setWidget(panneau);
    defile->setWidgetResizable(true);
    defile->setFrameShape(QFrame::NoFrame);
    defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defile->setFixedWidth(290 + defile->verticalScrollBar()->sizeHint().width());
    rangee->addWidget(defile);
    setCentralWidget(centre);
    construit_menus();
    remplit_mineraux();

    connect(vue_, &VueCharte::survole, this, &FenetreExplorateur::survol);
    connect(vue_, &VueCharte::quitte, this, [this] {
        survol_.reset();
        montre_releve();
    });
    connect(vue_, &VueCharte::clique, this, &FenetreExplorateur::clic);
    connect(vue_, &VueCharte::deplace, this, &FenetreExplorateur::deplace_epingle);
    connect(vue_, &VueCharte::efface, this, [this] {
        epingles_.clear();
        montre_releve();
    });
    connect(vue_, &VueCharte::cadre_change, this, &FenetreExplorateur::aligne_bande);
    connect(bande_mineral_, &BandeCouleurs::survole, this, [this](double retard) {
        survol_mineral_ = lecture_au_point(retard, reglages_.epaisseur_um, retard_max_mineral_);
        montre_releve();
    });
    connect(bande_mineral_, &BandeCouleurs::quitte, this, [this] {
        if (survol_mineral_) {
            survol_mineral_.reset();
            montre_releve();
        }
    });

    montre_reglages();
    if (reglages_.geometrie.empty() ||
        !restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(reglages_.geometrie)))) {
        resize(1280, 860);
    }
    ajuste_a_l_ecran();
    calcule_couleurs();
    montre_figure();
    if (!message_mineraux.isEmpty()) {
        statusBar()->showMessage(message_mineraux);
    }
}

// The photo windows are children, deleted after this object's own members: they must not call
// back into it then.
FenetreExplorateur::~FenetreExplorateur() {
    for (const auto& [objet, photo] : photos_) {
        disconnect(photo, nullptr, this, nullptr);
    }
}

void FenetreExplorateur::construit_panneau(QWidget* panneau) {
    auto* colonne = new QVBoxLayout(panneau);
    colonne->setContentsMargins(0, 0, 0, 0);

    auto* charte = new QGroupBox(QStringLiteral("Charte"), panneau);
    auto* f1 = new QFormLayout(charte);
    epaisseur_ = new ChampDecimal(charte);
    epaisseur_->setRange(epaisseur_min_permise, epaisseur_max_permise);
    epaisseur_->setDecimals(1);
    epaisseur_->setSingleStep(1);
    retard_max_ = new QSpinBox(charte);
    retard_max_->setRange(static_cast<int>(retard_max_min), static_cast<int>(retard_max_permis));
    retard_max_->setSingleStep(100);
    epaisseur_max_ = new QSpinBox(charte);
    epaisseur_max_->setRange(static_cast<int>(epaisseur_max_min),
                             static_cast<int>(epaisseur_max_permise_cadre));
    epaisseur_max_->setSingleStep(5);
    type_charte_ = choix(charte, textes_types);
    type_charte_->setToolTip(QStringLiteral(
        "Raith–Sørensen : biréfringence en abscisse, jusqu'au retard maximum au coin supérieur "
        "droit"));
    f1->addRow(QStringLiteral("Charte"), type_charte_);
    f1->addRow(QStringLiteral("Épaisseur (µm)"), epaisseur_);
    f1->addRow(QStringLiteral("Retard maximum (nm)"), retard_max_);
    f1->addRow(QStringLiteral("Épaisseur maximum (µm)"), epaisseur_max_);
    colonne->addWidget(charte);

    auto* couleurs = new QGroupBox(QStringLiteral("Couleurs"), panneau);
    auto* f2 = new QFormLayout(couleurs);
    couleurs_choix_ = choix(couleurs, textes_couleurs);
    illuminant_ = new QComboBox(couleurs);
    for (const IlluminantPropose& p : illuminants_proposes()) {
        illuminant_->addItem(
            QString::fromUtf8(p.texte.data(), static_cast<qsizetype>(p.texte.size())));
    }
    polariseurs_ = choix(couleurs, textes_polariseurs);
    adaptation_ = new QCheckBox(QStringLiteral("adaptation au D65"), couleurs);
    exposition_ = new QCheckBox(QStringLiteral("tolérer l'exposition"), couleurs);
    exposition_->setToolTip(QStringLiteral(
        "Recherche des couleurs des photos : la clarté pèse deux fois moins (CIEDE2000, kL = 2)."));
    f2->addRow(QStringLiteral("Couleurs"), couleurs_choix_);
    choix_mineral_ = new QComboBox(couleurs);
    choix_mineral_->setToolTip(QStringLiteral(
        "La charte dans les couleurs propres d'un minéral, d'après la dispersion de sa "
        "biréfringence, par son retard à 589,3 nm (couleurs colorimétriques, charte de "
        "Michel-Lévy) ; un minéral sans dispersion a les couleurs communes."));
    f2->addRow(QStringLiteral("Couleurs du minéral"), choix_mineral_);
    f2->addRow(QStringLiteral("Illuminant"), illuminant_);
    f2->addRow(QStringLiteral("Polariseurs"), polariseurs_);
    vision_ = choix(couleurs, textes_visions);
    vision_->setToolTip(QStringLiteral(
        "La charte telle qu'un dichromate la voit (Machado, Oliveira et Fernandes 2009) ; la "
        "lecture garde les couleurs exactes."));
    f2->addRow(QStringLiteral("Vision"), vision_);
    noms_teintes_ = new QCheckBox(QStringLiteral("noms des teintes"), couleurs);
    noms_teintes_->setToolTip(QStringLiteral(
        "Les couleurs des trois premiers ordres nommées le long de la charte (table des couleurs "
        "de Newton, Opticks, 1730)."));
    f2->addRow(noms_teintes_);
    f2->addRow(adaptation_);
    f2->addRow(exposition_);
    colonne->addWidget(couleurs);

    auto* lame = new QGroupBox(QStringLiteral("Compensateur"), panneau);
    auto* f3 = new QFormLayout(lame);
    compensateur_ = choix(lame, textes_compensateurs);
    retard_lame_ = new QSpinBox(lame);
    retard_lame_->setRange(0, static_cast<int>(retard_saisi_permis));
    retard_lame_->setSuffix(QStringLiteral(" nm"));
    position_ = choix(lame, textes_positions);
    position_->setToolTip(QStringLiteral(
        "addition : directions lentes parallèles (Γ + Γp) ; soustraction : croisées (|Γ − Γp|)"));
    f3->addRow(QStringLiteral("Lame"), compensateur_);
    f3->addRow(QStringLiteral("Retard saisi"), retard_lame_);
    f3->addRow(QStringLiteral("Position"), position_);
    colonne->addWidget(lame);

    auto* mineraux = new QGroupBox(QStringLiteral("Minéraux"), panneau);
    auto* c4 = new QVBoxLayout(mineraux);
    filtre_ = new QLineEdit(mineraux);
    filtre_->setPlaceholderText(QStringLiteral("filtrer"));
    filtre_->setClearButtonEnabled(true);
    liste_ = new QListWidget(mineraux);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    bande_mineral_ = new BandeCouleurs(mineraux);
    legende_mineral_ = new QLabel(mineraux);
    legende_mineral_->setWordWrap(true);
    c4->addWidget(filtre_);
    c4->addWidget(liste_, 1);
    c4->addWidget(bande_mineral_);
    c4->addWidget(legende_mineral_);
    colonne->addWidget(mineraux, 1);

    auto* epaisseur = new QGroupBox(QStringLiteral("Épaisseur d'après un minéral"), panneau);
    auto* c5 = new QVBoxLayout(epaisseur);
    auto* ligne_epaisseur = new QHBoxLayout;
    mineral_epaisseur_ = new QComboBox(epaisseur);
    mineral_epaisseur_->setToolTip(QStringLiteral(
        "Choisissez le minéral, puis cliquez sur la charte la teinte de 10 à 20 de ses grains : le "
        "plus haut retard du 1er ordre donne l'épaisseur, Γ / (1000 Δn max)."));
    efface_grains_ = new QPushButton(QStringLiteral("Effacer les grains"), epaisseur);
    ligne_epaisseur->addWidget(mineral_epaisseur_, 1);
    ligne_epaisseur->addWidget(efface_grains_);
    c5->addLayout(ligne_epaisseur);
    epaisseur_mineral_ = new QLabel(epaisseur);
    epaisseur_mineral_->setWordWrap(true);
    c5->addWidget(epaisseur_mineral_);
    colonne->addWidget(epaisseur);
    connect(mineral_epaisseur_, &QComboBox::currentIndexChanged, this, [this] {
        grains_.clear();
        montre_epaisseur_mineral();
    });
    connect(efface_grains_, &QPushButton::clicked, this, [this] {
        grains_.clear();
        montre_epaisseur_mineral();
    });

    const auto change = [this](bool couleurs_a_refaire) {
        return [this, couleurs_a_refaire] {
            if (!en_lecture_) {
                lit_controles();
                change_reglages(couleurs_a_refaire);
            }
        };
    };
    connect(epaisseur_, &QDoubleSpinBox::valueChanged, this, change(false));
    connect(retard_max_, &QSpinBox::valueChanged, this, change(true));
    connect(epaisseur_max_, &QSpinBox::valueChanged, this, change(false));
    for (QComboBox* c : {type_charte_, couleurs_choix_, choix_mineral_, illuminant_, polariseurs_,
                         vision_, compensateur_, position_}) {
        connect(c, &QComboBox::currentIndexChanged, this, change(true));
    }
    connect(retard_lame_, &QSpinBox::valueChanged, this, change(true));
    connect(adaptation_, &QCheckBox::toggled, this, change(true));
    connect(exposition_, &QCheckBox::toggled, this, change(false));
    connect(noms_teintes_, &QCheckBox::toggled, this, change(false));
    connect(liste_, &QListWidget::itemChanged, this, change(false));
    connect(liste_, &QListWidget::currentRowChanged, this, [this] { montre_mineral_choisi(); });
    connect(filtre_, &QLineEdit::textChanged, this, [this](const QString& texte) {
        const std::string filtre = texte.toStdString();
        for (int i = 0; i < liste_->count(); ++i) {
            liste_->setRowHidden(i, !nom_correspond(liste_->item(i)->text().toStdString(), filtre));
        }
    });

    // Tab goes from the chart down the panel in reading order.
    QWidget* ordre[] = {
        vue_,           type_charte_,  epaisseur_,   retard_max_, epaisseur_max_, couleurs_choix_,
        choix_mineral_, illuminant_,   polariseurs_, vision_,     noms_teintes_,  adaptation_,
        exposition_,    compensateur_, retard_lame_, position_,   filtre_,        liste_};
    for (std::size_t i = 0; i + 1 < std::size(ordre); ++i) {
        setTabOrder(ordre[i], ordre[i + 1]);
    }
}

void FenetreExplorateur::construit_menus() {
    QMenu* fichier = menuBar()->addMenu(QStringLiteral("&Fichier"));
    ouvrir_photo_ = fichier->addAction(QStringLiteral("Ouvrir une photo…"));
    ouvrir_photo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(ouvrir_photo_, &QAction::triggered, this, &FenetreExplorateur::ouvre_photos);
    QAction* exporter = fichier->addAction(QStringLiteral("Exporter la charte…"));
    exporter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(exporter, &QAction::triggered, this, &FenetreExplorateur::exporte);
    // The view: the chart as shown, with what is drawn over it, and the strips.
    QAction* exporter_vue = fichier->addAction(QStringLiteral("Exporter la vue…"));
    exporter_vue->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    connect(exporter_vue, &QAction::triggered, this, &FenetreExplorateur::exporte_vue);
    QAction* copier = fichier->addAction(QStringLiteral("Copier l'image"));
    copier->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(copier, &QAction::triggered, this, &FenetreExplorateur::copie_image);
    QAction* copier_vue = fichier->addAction(QStringLiteral("Copier la vue"));
    connect(copier_vue, &QAction::triggered, this, &FenetreExplorateur::copie_vue);
    QAction* copier_lecture = fichier->addAction(QStringLiteral("Copier la lecture"));
    copier_lecture->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(copier_lecture, &QAction::triggered, this, &FenetreExplorateur::copie_lecture);
    fichier->addSeparator();
    QAction* quitter = fichier->addAction(QStringLiteral("Quitter"));
    quitter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quitter, &QAction::triggered, this, &QWidget::close);

    QMenu* affichage = menuBar()->addMenu(QStringLiteral("&Affichage"));
    menu_du_choix(affichage, QStringLiteral("Charte"), type_charte_);
    menu_du_choix(affichage, QStringLiteral("Couleurs"), couleurs_choix_);
    menu_du_choix(affichage, QStringLiteral("Illuminant"), illuminant_);
    menu_du_choix(affichage, QStringLiteral("Polariseurs"), polariseurs_);
    QAction* adaptation = affichage->addAction(QStringLiteral("Adaptation au D65"));
    adaptation->setCheckable(true);
    connect(adaptation, &QAction::toggled, adaptation_, &QCheckBox::setChecked);
    connect(adaptation_, &QCheckBox::toggled, adaptation, &QAction::setChecked);
    QAction* noms_teintes = affichage->addAction(QStringLiteral("Noms des teintes"));
    noms_teintes->setCheckable(true);
    connect(noms_teintes, &QAction::toggled, noms_teintes_, &QCheckBox::setChecked);
    connect(noms_teintes_, &QCheckBox::toggled, noms_teintes, &QAction::setChecked);
    menu_du_choix(affichage, QStringLiteral("Compensateur"), compensateur_);
    menu_du_choix(affichage, QStringLiteral("Position de la lame"), position_);
    affichage->addSeparator();
    QAction* reinitialiser = affichage->addAction(QStringLiteral("Réinitialiser"));
    connect(reinitialiser, &QAction::triggered, this, &FenetreExplorateur::reinitialise);

    QMenu* aide = menuBar()->addMenu(QStringLiteral("A&ide"));
    QAction* apropos = aide->addAction(QStringLiteral("À propos"));
    connect(apropos, &QAction::triggered, this, &FenetreExplorateur::a_propos);
}

void FenetreExplorateur::remplit_mineraux() {
    {
        // The minerals that have a birefringence: an isotropic one gives no thickness.
        const QSignalBlocker muet(mineral_epaisseur_);
        const QSignalBlocker muet_couleurs(choix_mineral_);
        mineral_epaisseur_->clear();
        mineral_epaisseur_->addItem(QStringLiteral("—"), -1);
        choix_mineral_->clear();
        choix_mineral_->addItem(QStringLiteral("— (charte commune)"), -1);
        for (std::size_t i = 0; i < mineraux_.size(); ++i) {
            if (mineraux_[i].birefringence_max > 0) {
                mineral_epaisseur_->addItem(qt(mineraux_[i].nom), static_cast<int>(i));
                choix_mineral_->addItem(qt(mineraux_[i].nom), static_cast<int>(i));
            }
        }
        montre_epaisseur_mineral();
    }
    en_lecture_ = true;
    liste_->clear();
    for (const Mineral& m : mineraux_) {
        auto* item = new QListWidgetItem(qt(m.nom), liste_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const std::string sources = m.source_2.empty() ? m.source : m.source + " ; " + m.source_2;
        item->setToolTip(QStringLiteral("Δn %1 à %2 — %3")
                             .arg(texte_nombre(m.birefringence_min),
                                  texte_nombre(m.birefringence_max), qt(sources)));
    }
    en_lecture_ = false;
}

// Settings → controls, without reacting to the controls' own change signals.
void FenetreExplorateur::montre_reglages() {
    en_lecture_ = true;
    const ReglagesExplorateur& r = reglages_;
    epaisseur_->setValue(r.epaisseur_um);
    retard_max_->setValue(static_cast<int>(std::lround(r.retard_max)));
    epaisseur_max_->setValue(static_cast<int>(std::lround(r.epaisseur_max_um)));
    couleurs_choix_->setCurrentIndex(static_cast<int>(r.couleurs));
    // A name the table no longer holds: the common chart.
    choix_mineral_->setCurrentIndex(0);
    for (int i = 1; i < choix_mineral_->count(); ++i) {
        if (mineraux_[static_cast<std::size_t>(choix_mineral_->itemData(i).toInt())].nom ==
            r.couleurs_mineral) {
            choix_mineral_->setCurrentIndex(i);
        }
    }
    type_charte_->setCurrentIndex(static_cast<int>(r.type_charte));
    vision_->setCurrentIndex(static_cast<int>(r.vision));
    noms_teintes_->setChecked(r.noms_teintes);
    const auto proposes = illuminants_proposes();
    for (std::size_t i = 0; i < proposes.size(); ++i) {
        if (proposes[i].illuminant == r.conditions.illuminant) {
            illuminant_->setCurrentIndex(static_cast<int>(i));
        }
    }
    polariseurs_->setCurrentIndex(static_cast<int>(r.conditions.polariseurs));
    adaptation_->setChecked(r.conditions.adaptation);
    exposition_->setChecked(r.tolerer_exposition);
    compensateur_->setCurrentIndex(static_cast<int>(r.compensateur));
    retard_lame_->setValue(static_cast<int>(std::lround(r.retard_saisi)));
    position_->setCurrentIndex(static_cast<int>(r.position));
    const std::set<std::string> caches(r.mineraux_caches.begin(), r.mineraux_caches.end());
    for (int i = 0; i < liste_->count(); ++i) {
        liste_->item(i)->setCheckState(caches.count(mineraux_[static_cast<std::size_t>(i)].nom) != 0
                                           ? Qt::Unchecked
                                           : Qt::Checked);
    }
    en_lecture_ = false;
}

// Controls → settings.
void FenetreExplorateur::lit_controles() {
    ReglagesExplorateur& r = reglages_;
    r.epaisseur_um = epaisseur_->value();
    r.retard_max = retard_max_->value();
    r.epaisseur_max_um = epaisseur_max_->value();
    r.couleurs = static_cast<CouleursCharte>(couleurs_choix_->currentIndex());
    const int mineral_couleurs = choix_mineral_->currentData().toInt();
    r.couleurs_mineral =
        mineral_couleurs >= 0 ? mineraux_[static_cast<std::size_t>(mineral_couleurs)].nom : "";
    r.type_charte = static_cast<TypeCharte>(type_charte_->currentIndex());
    r.vision = static_cast<Vision>(vision_->currentIndex());
    r.noms_teintes = noms_teintes_->isChecked();
    r.conditions.illuminant =
        illuminants_proposes()[static_cast<std::size_t>(illuminant_->currentIndex())].illuminant;
    r.conditions.polariseurs = static_cast<Polariseurs>(polariseurs_->currentIndex());
    r.conditions.adaptation = adaptation_->isChecked();
    r.tolerer_exposition = exposition_->isChecked();
    const Compensateur avant = r.compensateur;
    r.compensateur = static_cast<Compensateur>(compensateur_->currentIndex());
    // Greyed, the box shows the chosen plate's retardation, not the one typed: it is read only
    // while it was the typed one already.
    if (r.compensateur == Compensateur::saisi && avant == Compensateur::saisi) {
        r.retard_saisi = retard_lame_->value();
    }
    r.position = static_cast<PositionCompensateur>(position_->currentIndex());
    r.mineraux_caches.clear();
    for (int i = 0; i < liste_->count(); ++i) {
        if (liste_->item(i)->checkState() != Qt::Checked) {
            r.mineraux_caches.push_back(mineraux_[static_cast<std::size_t>(i)].nom);
        }
    }
}

void FenetreExplorateur::change_reglages(bool couleurs_a_refaire) {
    if (couleurs_a_refaire) {
        calcule_couleurs();
    }
    montre_figure();
    montre_epaisseur_mineral(); // the grains searched again under the new settings
    if (!photos_.empty()) {
        const ReglagesTeinte teinte = reglages_teinte();
        photos_en_changement_ = true;
        for (FenetrePhoto* photo : photos()) {
            photo->change_reglages(teinte);
        }
        photos_en_changement_ = false;
    }
    enregistre();
}

ReglagesTeinte FenetreExplorateur::reglages_teinte() const {
    ReglagesTeinte r;
    r.couleurs = reglages_.couleurs;
    r.conditions = reglages_.conditions;
    r.parametres.epaisseur_um = reglages_.epaisseur_um;
    r.parametres.retard_max = static_cast<std::int32_t>(reglages_.retard_max);
    r.parametres.kL = reglages_.tolerer_exposition ? 2 : 1;
    r.table = couleurs_communes_;
    r.ordres = ordres_;
    if (!labs_) {
        labs_ = std::make_shared<const std::vector<Lab>>(labs_des_couleurs(*couleurs_communes_));
    }
    r.labs = labs_;
    if (const Mineral* m = mineral_de_la_charte()) {
        r.mineral_charte = m->nom;
    }
    return r;
}

TeintesConditions FenetreExplorateur::teintes_communes() const {
    const ReglagesTeinte r = reglages_teinte();
    TeintesConditions t;
    t.couleurs = r.table;
    t.labs = r.labs;
    t.ordres = r.ordres;
    return t;
}

const Mineral* FenetreExplorateur::mineral_de_la_charte() const {
    return charte_propre_ ? &mineraux_[*charte_propre_] : nullptr;
}

const FenetrePhoto* FenetreExplorateur::photo_marquee() const {
    for (const auto& [objet, photo] : photos_) {
        if (objet == photo_marquee_) {
            return photo;
        }
    }
    return nullptr;
}

std::vector<FenetrePhoto*> FenetreExplorateur::photos() const {
    std::vector<FenetrePhoto*> ouvertes;
    for (const auto& [objet, photo] : photos_) {
        ouvertes.push_back(photo);
    }
    return ouvertes;
}

FenetrePhoto* FenetreExplorateur::ouvre_photo(const QString& chemin) {
    return accueille_photo(new FenetrePhoto(chemin, reglages_teinte(), donnees_photo_, this));
}

FenetrePhoto* FenetreExplorateur::ouvre_serie(const QStringList& chemins,
                                              const std::vector<double>& angles) {
    return accueille_photo(
        new FenetrePhoto(chemins, angles, reglages_teinte(), donnees_photo_, this));
}

FenetrePhoto* FenetreExplorateur::accueille_photo(FenetrePhoto* photo) {
    photo->setWindowFlag(Qt::Window, true);
    photos_.emplace_back(photo, photo);
    // The marks are those of the photo measured last; a change of settings, which every photo
    // answers, leaves them with it.
    connect(photo, &FenetrePhoto::candidats_changes, this,
            [this, photo](const std::vector<CandidatTeinte>& candidats) {
                if (photos_en_changement_ && photo != photo_marquee_) {
                    return;
                }
                photo_marquee_ = photo;
                // Searched on another chart than the one shown, they are not marked: the chart
                // says so.
                const Mineral* montre = mineral_de_la_charte();
                const std::string autre = candidats_non_marques(
                    photo->charte_de_la_reponse(), montre != nullptr ? montre->nom : std::string());
                std::vector<std::int32_t> retards;
                for (const CandidatTeinte& c : candidats) {
                    if (autre.empty()) {
                        retards.push_back(c.retard);
                    }
                }
                marque_candidats(retards, photo->windowTitle(), qt(autre));
            });
    // A photo dropped on a photo window opens beside it, as one dropped here.
    connect(photo, &FenetrePhoto::photo_deposee, this,
            [this](const QString& autre) { ouvre_photo(autre); });
    connect(photo, &FenetrePhoto::ouverture_demandee, this, &FenetreExplorateur::ouvre_photos);
    connect(photo, &FenetrePhoto::serie_demandee, this, &FenetreExplorateur::ouvre_serie);
    connect(photo, &FenetrePhoto::fermee, this, [this](QSize taille) {
        reglages_.largeur_photo = taille.width();
        reglages_.hauteur_photo = taille.height();
        enregistre();
    });
    connect(photo, &FenetrePhoto::export_demande, this, &FenetreExplorateur::exporte);
    // Its marks go with it.
    connect(photo, &QObject::destroyed, this, [this](QObject* fermee) {
        std::erase_if(photos_, [fermee](const auto& p) { return p.first == fermee; });
        if (fermee == photo_marquee_) {
            photo_marquee_ = nullptr;
            marque_candidats({});
        }
    });
    place_photo(*photo);
    photo->show();
    return photo;
}

// The size the user last gave a photo window, beside the chart when the screen has room, always
// within the screen.
void FenetreExplorateur::place_photo(FenetrePhoto& photo) const {
    if (reglages_.largeur_photo >= 1 && reglages_.hauteur_photo >= 1) {
        photo.resize(static_cast<int>(reglages_.largeur_photo),
                     static_cast<int>(reglages_.hauteur_photo));
    }
    const QScreen* ecran = screen();
    if (ecran == nullptr) {
        return;
    }
    // Placed by their frames; the photo's, not shown yet, is taken to be the chart's.
    const QRect zone = ecran->availableGeometry();
    const QRect charte = frameGeometry();
    const QRect dedans = geometry();
    const int gauche = dedans.left() - charte.left(), haut = dedans.top() - charte.top();
    const int bords_l = charte.width() - dedans.width(),
              bords_h = charte.height() - dedans.height();
    const RectangleEcran r = place_a_cote({charte.x(), charte.y(), charte.width(), charte.height()},
                                          photo.width() + bords_l, photo.height() + bords_h,
                                          {zone.x(), zone.y(), zone.width(), zone.height()});
    photo.setGeometry(static_cast<int>(r.x) + gauche, static_cast<int>(r.y) + haut,
                      static_cast<int>(r.largeur) - bords_l, static_cast<int>(r.hauteur) - bords_h);
}

void FenetreExplorateur::ouvre_photos() {
    const QString dossier = dossier_photos_.isEmpty() ? QDir::homePath() : dossier_photos_;
    for (const QString& chemin : dialogues_.photos(this, dossier)) {
        dossier_photos_ = QFileInfo(chemin).absolutePath();
        ouvre_photo(chemin);
    }
}

void FenetreExplorateur::dragEnterEvent(QDragEnterEvent* e) {
    for (const QUrl& url : e->mimeData()->urls()) {
        if (url.isLocalFile()) {
            e->acceptProposedAction();
            return;
        }
    }
}

void FenetreExplorateur::dropEvent(QDropEvent* e) {
    for (const QUrl& url : e->mimeData()->urls()) {
        if (url.isLocalFile()) {
            ouvre_photo(url.toLocalFile());
        }
    }
    e->acceptProposedAction();
}

OptionsCharte FenetreExplorateur::options_figure() const {
    OptionsCharte o;
    o.retard_max = reglages_.retard_max;
    o.epaisseur_max_um = reglages_.epaisseur_max_um;
    o.epaisseur_um = reglages_.epaisseur_um;
    o.couleurs = reglages_.couleurs;
    o.conditions = reglages_.conditions;
    // On a mineral's own chart the order lines are at its own sensitive tints.
    o.ordres = charte_propre_ ? ordres_propres_ : ordres_;
    o.type = reglages_.type_charte;
    o.vision = reglages_.vision;
    if (reglages_.noms_teintes) {
        o.teintes = teintes_;
    }
    o.birefringence_max = reglages_.retard_max / (1000 * reglages_.epaisseur_max_um);
    const std::set<std::string> caches(reglages_.mineraux_caches.begin(),
                                       reglages_.mineraux_caches.end());
    for (const Mineral& m : mineraux_) {
        if (caches.count(m.nom) == 0) {
            o.mineraux.push_back(m);
        }
    }
    o.table_mineraux = mineraux_;
    if (charte_propre_) {
        o.mineral_propre = mineraux_[*charte_propre_];
    }
    o.legende = legende_charte(o);
    return o;
}

// Once per change of what the colours depend on, up to the largest retardation the compensator
// reaches, so that the figure, the strips and the readout all read the same table.
void FenetreExplorateur::calcule_couleurs() {
    OptionsCharte o = options_figure();
    o.type = TypeCharte::michel_levy; // the table to o.retard_max, whatever the chart
    o.mineral_propre.reset();
    const auto lame =
        static_cast<std::int32_t>(retard_lame(reglages_.compensateur, reglages_.retard_saisi));
    // Also as far as the photos search, so that their windows share this table.
    const auto retard_max = static_cast<std::int32_t>(reglages_.retard_max);
    o.retard_max = std::max(retard_compense_max(retard_max, lame, reglages_.position),
                            retard_recherche_photo(retard_max));
    ResultatCouleursCharte r = couleurs_charte(o, tables_);
    std::string message = r.erreur();
    couleurs_communes_ = std::make_shared<const std::vector<Srgb8>>(std::move(r->couleurs));
    couleurs_ = couleurs_communes_;
    labs_.reset(); // made again when a photo needs them
    teintes_epaisseur_.reset();
    ordres_ = r->ordres;
    ordres_propres_ = r->ordres;
    charte_propre_.reset();
    // "Couleurs du minéral": a mineral with a dispersion has colours of its own, on the
    // colorimetric classic chart; one whose birefringence vanishes at 589.3 nm has no such chart,
    // which the status bar says.
    const int choisi = choix_mineral_->currentData().toInt();
    const bool propre_possible = r.ok() && reglages_.couleurs == CouleursCharte::cie &&
                                 reglages_.type_charte == TypeCharte::michel_levy;
    if (choisi >= 0 && propre_possible &&
        mineraux_[static_cast<std::size_t>(choisi)].dispersion != Dispersion::absente) {
        o.mineral_propre = mineraux_[static_cast<std::size_t>(choisi)];
        ResultatCouleursCharte p = couleurs_charte(o, tables_);
        if (p.ok()) {
            couleurs_ = std::make_shared<const std::vector<Srgb8>>(std::move(p->couleurs));
            charte_propre_ = static_cast<std::size_t>(choisi);
            ordres_propres_ = p->ordres;
        } else {
            message = QStringLiteral("Couleurs de %1 : %2")
                          .arg(qt(o.mineral_propre->nom),
                               qt(p.erreur()).remove(QStringLiteral("--mineral : ")))
                          .toStdString();
        }
    }
    message_couleurs_ = qt(message);
    if (!message.empty()) {
        statusBar()->showMessage(message_couleurs_);
    } else {
        statusBar()->clearMessage();
    }
    illuminant_->setEnabled(reglages_.couleurs == CouleursCharte::cie);
    choix_mineral_->setEnabled(reglages_.couleurs == CouleursCharte::cie &&
                               reglages_.type_charte == TypeCharte::michel_levy);
    polariseurs_->setEnabled(reglages_.couleurs == CouleursCharte::cie);
    adaptation_->setEnabled(reglages_.couleurs == CouleursCharte::cie);
    retard_lame_->setEnabled(reglages_.compensateur == Compensateur::saisi);
    montre_retard_lame();
    position_->setEnabled(reglages_.compensateur != Compensateur::aucun);
}

void FenetreExplorateur::montre_retard_lame() {
    const bool plaque = reglages_.compensateur == Compensateur::onde ||
                        reglages_.compensateur == Compensateur::quart_onde;
    const double v = plaque ? retard_lame(reglages_.compensateur, reglages_.retard_saisi)
                            : reglages_.retard_saisi;
    const QSignalBlocker muet(retard_lame_);
    retard_lame_->setValue(static_cast<int>(std::lround(v)));
}

// A thickness beyond the thickness range has no line on the chart: said rather than hidden.
QString FenetreExplorateur::texte_epaisseur_hors_charte() const {
    if (reglages_.epaisseur_um <= reglages_.epaisseur_max_um) {
        return {};
    }
    return QStringLiteral("L'épaisseur %1 dépasse l'épaisseur maximum de la charte (%2 µm) : sa "
                          "ligne n'est pas tracée.")
        .arg(qt(texte_epaisseur(reglages_.epaisseur_um)),
             qt(nombre_francais(reglages_.epaisseur_max_um)));
}

void FenetreExplorateur::montre_figure() {
    const QString hors = texte_epaisseur_hors_charte();
    if (!hors.isEmpty()) {
        statusBar()->showMessage(hors);
    } else if (statusBar()->currentMessage().startsWith(QStringLiteral("L'épaisseur "))) {
        statusBar()->clearMessage();
    }
    vue_->change_figure(options_figure(), couleurs_);
    montre_bande();
    montre_mineral_choisi();
    montre_releve();
}

void FenetreExplorateur::aligne_bande() {
    const CadreTrace k = vue_->cadre();
    bande_->change_cadre(k.gauche, k.largeur);
}

void FenetreExplorateur::montre_bande() {
    const auto n = static_cast<std::size_t>(reglages_.retard_max) + 1;
    std::vector<RangeeBande> rangees;
    const std::vector<Srgb8>& c = *couleurs_;
    rangees.push_back({qt(nombre_francais(reglages_.epaisseur_um)) + QStringLiteral(" µm"),
                       std::vector<Srgb8>(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(
                                                                     std::min(n, c.size())))});
    // On a mineral's own chart the plate's retardation does not add to the mineral's at every
    // wavelength alike: no row through it.
    if (reglages_.compensateur != Compensateur::aucun && !charte_propre_) {
        const auto lame =
            static_cast<std::int32_t>(retard_lame(reglages_.compensateur, reglages_.retard_saisi));
        rangees.push_back({reglages_.position == PositionCompensateur::addition
                               ? QStringLiteral("+ lame")
                               : QStringLiteral("− lame"),
                           couleurs_compensees(c, static_cast<std::int32_t>(reglages_.retard_max),
                                               lame, reglages_.position)});
    }
    bande_->change_rangees(std::move(rangees), reglages_.retard_max);
    aligne_bande();
}

void FenetreExplorateur::montre_mineral_choisi() {
    const int i = liste_->currentRow();
    // The strip changes under the pointer: read again at its next move.
    survol_mineral_.reset();
    couleurs_mineral_.clear();
    retard_max_mineral_ = 0;
    mineral_propre_ = false;
    if (i < 0 || i >= static_cast<int>(mineraux_.size())) {
        vue_->change_evidence(std::nullopt);
        bande_mineral_->change_rangees({}, 0);
        legende_mineral_->clear();
        return;
    }
    const Mineral& m = mineraux_[static_cast<std::size_t>(i)];
    vue_->change_evidence(m.birefringence_max);
    // From 0 to its largest birefringence at the section's thickness, which may lie beyond the
    // chart's range: those colours are computed for the strip alone.
    const auto plus_grand = static_cast<std::int32_t>(
        std::lround(retard_de(m.birefringence_max, reglages_.epaisseur_um)));
    // A mineral whose dispersion the table gives shows its own colours, by the retardation at
    // 589.3 nm (colorimetric colours only).
    const bool propres =
        m.dispersion != Dispersion::absente && reglages_.couleurs == CouleursCharte::cie;
    QString note;
    std::vector<Srgb8> couleurs;
    if (!propres && static_cast<std::size_t>(plus_grand) < couleurs_communes_->size()) {
        couleurs.assign(couleurs_communes_->begin(), couleurs_communes_->begin() + plus_grand + 1);
    } else {
        OptionsCharte o = options_figure();
        o.type = TypeCharte::michel_levy;
        o.retard_max = plus_grand;
        o.mineral_propre.reset();
        if (propres) {
            o.mineral_propre = m;
        }
        ResultatCouleursCharte r = couleurs_charte(o, tables_);
        if (propres && !r.ok()) {
            // No chart by the retardation at 589.3 nm: the common colours, and why.
            note = QStringLiteral(" ; ") + qt(r.erreur());
            o.mineral_propre.reset();
            r = couleurs_charte(o, tables_);
        } else if (propres) {
            note = QStringLiteral(" ; couleurs propres (%1), retard à 589,3 nm")
                       .arg(qt(texte_dispersion_mineral(m)));
            mineral_propre_ = true;
            ordres_mineral_ = r->ordres;
        }
        couleurs = std::move(r->couleurs);
    }
    if (plus_grand > 0) {
        couleurs_mineral_ = couleurs;
        retard_max_mineral_ = plus_grand;
        bande_mineral_->change_rangees({RangeeBande{QString(), std::move(couleurs)}}, plus_grand);
    } else {
        bande_mineral_->change_rangees({}, 0);
    }
    legende_mineral_->setText(QStringLiteral("%1 à %2 : de 0 à %3 nm (Δn jusqu'à %4)")
                                  .arg(qt(m.nom), qt(texte_epaisseur(reglages_.epaisseur_um)))
                                  .arg(plus_grand)
                                  .arg(texte_nombre(m.birefringence_max)) +
                              note);
}

Releve FenetreExplorateur::releve_de(const Lecture& lecture) const {
    return releve_sur(lecture, *couleurs_, mineral_de_la_charte(), ordres_propres_);
}

// Over the strip, the strip's own colour.
Releve FenetreExplorateur::releve_du_mineral(const Lecture& lecture) const {
    const Mineral* propre =
        mineral_propre_ ? &mineraux_[static_cast<std::size_t>(liste_->currentRow())] : nullptr;
    return releve_sur(lecture, couleurs_mineral_.empty() ? *couleurs_communes_ : couleurs_mineral_,
                      propre, mineral_propre_ ? ordres_mineral_ : ordres_);
}

// On a mineral's own chart the retardation is the one at 589.3 nm, and the common chart's named
// tints and the compensator are not read there.
Releve FenetreExplorateur::releve_sur(const Lecture& lecture, std::span<const Srgb8> c,
                                      const Mineral* propre, const OrdresTeintes& ordres) const {
    Releve r;
    r.lecture = lecture;
    r.ordre = ordres.ordre(lecture.retard);
    if (!c.empty()) {
        r.couleur = c[std::min(static_cast<std::size_t>(lecture.retard), c.size() - 1)];
    }
    if (lecture.birefringence) {
        for (const Mineral* m : mineraux_pour(mineraux_, *lecture.birefringence)) {
            r.mineraux.push_back(m->nom);
        }
    }
    if (propre != nullptr) {
        r.charte_propre = propre->nom;
        return r;
    }
    if (const TeinteNommee* t = teinte_nommee(teintes_, lecture.retard, r.ordre)) {
        r.teinte = t->nom;
    }
    if (reglages_.compensateur != Compensateur::aucun) {
        const auto lame =
            static_cast<std::int32_t>(retard_lame(reglages_.compensateur, reglages_.retard_saisi));
        r.retard_compense = retard_compense(lecture.retard, lame, reglages_.position);
        r.ordre_compense = ordres.ordre(*r.retard_compense);
        if (!c.empty()) {
            r.couleur_compensee =
                c[std::min(static_cast<std::size_t>(*r.retard_compense), c.size() - 1)];
        }
    }
    return r;
}

// The readout follows the pointer over the chart or the chosen mineral's strip; off them it shows
// the last pinned point.
// Pinned points keep their values whatever the ranges; those off the chart are hidden.
void FenetreExplorateur::montre_releve() {
    const auto retard_max = static_cast<std::int32_t>(reglages_.retard_max);
    std::vector<bool> visibles;
    for (const Lecture& e : epingles_) {
        visibles.push_back(dans_la_charte(e, reglages_.retard_max, reglages_.epaisseur_max_um));
    }
    std::optional<Lecture> lu = survol_;
    if (lu) {
        lu = deplace_lecture(*lu, 0, retard_max);
    } else {
        for (std::size_t i = epingles_.size(); i-- > 0;) {
            if (visibles[i]) {
                lu = epingles_[i];
                break;
            }
        }
    }
    releve_ = survol_mineral_ ? std::optional<Releve>(releve_du_mineral(*survol_mineral_))
              : lu            ? std::optional<Releve>(releve_de(*lu))
                              : std::nullopt;
    bande_mineral_->change_marques(
        survol_mineral_ ? std::vector<MarqueBande>{{static_cast<double>(survol_mineral_->retard),
                                                    QString(), Qt::black}}
                        : std::vector<MarqueBande>{});
    barre_->montre(releve_);
    barre_->montre_epingles(epingles_, visibles);
    vue_->change_epingles(epingles_);

    std::vector<MarqueBande> marques;
    if (survol_) {
        marques.push_back({static_cast<double>(survol_->retard), QString(), Qt::black});
    }
    for (std::size_t i = 0; i < epingles_.size(); ++i) {
        if (visibles[i]) {
            marques.push_back({static_cast<double>(epingles_[i].retard), QString::number(i + 1),
                               QColor(40, 40, 40)});
        }
    }
    for (std::size_t i = 0; i < candidats_.size(); ++i) {
        marques.push_back({static_cast<double>(candidats_[i]), QStringLiteral("c%1").arg(i + 1),
                           QColor(0, 70, 160)});
    }
    bande_->change_marques(std::move(marques));
}

void FenetreExplorateur::survol(double retard, double epaisseur_um) {
    survol_ =
        lecture_au_point(retard, epaisseur_um, static_cast<std::int32_t>(reglages_.retard_max));
    montre_releve();
}

// The first click pins a point, the second a second one; a third starts again from one.
void FenetreExplorateur::clic(double retard, double epaisseur_um) {
    if (epingles_.size() >= 2) {
        epingles_.clear();
    }
    epingles_.push_back(
        lecture_au_point(retard, epaisseur_um, static_cast<std::int32_t>(reglages_.retard_max)));
    if (mineral_epaisseur_->currentIndex() > 0 && !couleurs_->empty()) {
        grains_.push_back((*couleurs_)[std::min(static_cast<std::size_t>(epingles_.back().retard),
                                                couleurs_->size() - 1)]);
        montre_epaisseur_mineral();
    }
    montre_releve();
}

QString FenetreExplorateur::texte_grains() const {
    return epaisseur_mineral_->text();
}

// Each click is a grain's tint read on the chart as shown; each is searched on the mineral's
// chart, its own when it has a dispersion, as the photo window searches its grains, and the
// highest first-order one gives the thickness.
void FenetreExplorateur::montre_epaisseur_mineral() {
    const QVariant donnee = mineral_epaisseur_->currentData();
    const int i = donnee.isValid() ? donnee.toInt() : -1;
    efface_grains_->setEnabled(!grains_.empty());
    if (i < 0 || static_cast<std::size_t>(i) >= mineraux_.size() || !couleurs_communes_ ||
        couleurs_communes_->empty()) {
        epaisseur_mineral_->clear();
        return;
    }
    const Mineral& m = mineraux_[static_cast<std::size_t>(i)];
    const TeintesConditions communes = teintes_communes();
    const TeintesConditions* propres = nullptr;
    if (m.dispersion != Dispersion::absente && reglages_.couleurs == CouleursCharte::cie &&
        tables_) {
        if (!teintes_epaisseur_ || mineral_teintes_epaisseur_ != i) {
            teintes_epaisseur_ = std::make_shared<const TeintesMineral>(
                teintes_du_mineral(MoteurCie(tables_, reglages_.conditions), m, communes));
            mineral_teintes_epaisseur_ = i;
        }
        if (!teintes_epaisseur_->ok()) {
            epaisseur_mineral_->setText(qt(phrase(teintes_epaisseur_->erreur())));
            return;
        }
        propres = &teintes_epaisseur_->valeur();
    }
    ParametresTeinte parametres;
    parametres.epaisseur_um = reglages_.epaisseur_um;
    parametres.retard_max = retard_recherche_photo(static_cast<std::int32_t>(reglages_.retard_max));
    epaisseur_mineral_->setText(qt(texte_epaisseur_mineral(
        epaisseur_des_grains(grains_, m, communes, propres, parametres, mineraux_), m)));
}

void FenetreExplorateur::deplace_epingle(int pas) {
    // A hidden point is not brought back by the keyboard.
    if (epingles_.empty() ||
        !dans_la_charte(epingles_.back(), reglages_.retard_max, reglages_.epaisseur_max_um)) {
        return;
    }
    epingles_.back() =
        deplace_lecture(epingles_.back(), pas, static_cast<std::int32_t>(reglages_.retard_max));
    // The keyboard moves the pinned point; the readout shows it rather than the pointer.
    survol_.reset();
    montre_releve();
}

void FenetreExplorateur::marque_candidats(const std::vector<std::int32_t>& retards,
                                          const QString& photo, const QString& non_marques) {
    candidats_ = retards;
    vue_->change_candidats(candidats_, photo, non_marques);
    montre_releve();
}

void FenetreExplorateur::exporte() {
    const QString dossier =
        reglages_.dossier_export.empty() ? QDir::homePath() : qt(reglages_.dossier_export);
    const QString chemin = dialogues_.chemin_export(this, dossier);
    if (chemin.isEmpty()) {
        return;
    }
    const OptionsCharte o = options_figure();
    const std::vector<Srgb8>& c = *couleurs_;
    const auto n = std::min(c.size(), static_cast<std::size_t>(o.retard_max) + 1);
    const std::string erreur = exporte_charte(chemin.toStdString(), o,
                                              std::span<const Srgb8>(c.data(), n), TailleExport{});
    reglages_.dossier_export = QFileInfo(chemin).absolutePath().toStdString();
    enregistre();
    if (!erreur.empty()) {
        dialogues_.erreur(this, qt(phrase(erreur)));
    } else {
        statusBar()->showMessage(QStringLiteral("Charte exportée : %1").arg(chemin), 5000);
    }
}

// What the window shows, stacked: the chart with its pins, highlighted mineral and candidates,
// the strip under it, then the chosen mineral's legend and strip.
QImage FenetreExplorateur::image_vue() const {
    std::vector<QImage> parties{vue_->grab().toImage(), bande_->grab().toImage()};
    if (bande_mineral_->nombre_rangees() > 0) {
        parties.push_back(legende_mineral_->grab().toImage());
        parties.push_back(bande_mineral_->grab().toImage());
    }
    int largeur = 0, hauteur = 0;
    for (const QImage& p : parties) {
        largeur = std::max(largeur, p.width());
        hauteur += p.height();
    }
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Window));
    QPainter peintre(&image);
    int y = 0;
    for (const QImage& p : parties) {
        peintre.drawImage(0, y, p);
        y += p.height();
    }
    return image;
}

// A picture of the screen, so PNG only; the plain figure's export stays that of iridomel-charte.
void FenetreExplorateur::exporte_vue() {
    const QString dossier =
        reglages_.dossier_export.empty() ? QDir::homePath() : qt(reglages_.dossier_export);
    QString chemin = dialogues_.chemin_export(this, dossier);
    if (chemin.isEmpty()) {
        return;
    }
    if (QFileInfo(chemin).suffix().isEmpty()) {
        chemin += QStringLiteral(".png");
    }
    if (QFileInfo(chemin).suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) != 0) {
        dialogues_.erreur(this, QStringLiteral("La vue s'exporte en PNG : « %1 » n'en est pas un.")
                                    .arg(QFileInfo(chemin).fileName()));
        return;
    }
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image_vue().save(&tampon, "PNG");
    const std::string erreur = ecrit_fichier_sur(
        chemin.toStdString(),
        std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
    reglages_.dossier_export = QFileInfo(chemin).absolutePath().toStdString();
    enregistre();
    if (!erreur.empty()) {
        dialogues_.erreur(this, qt(phrase(erreur)));
    } else {
        statusBar()->showMessage(QStringLiteral("Vue exportée : %1").arg(chemin), 5000);
    }
}

void FenetreExplorateur::copie_vue() {
    QApplication::clipboard()->setImage(image_vue());
}

void FenetreExplorateur::copie_image() {
    QApplication::clipboard()->setImage(vue_->image_figure());
}

void FenetreExplorateur::change_teintes(std::vector<TeinteNommee> teintes) {
    teintes_ = std::move(teintes);
    montre_figure();
}

void FenetreExplorateur::copie_lecture() {
    if (releve_) {
        QApplication::clipboard()->setText(qt(texte_releve(*releve_)));
    }
}

void FenetreExplorateur::reinitialise() {
    reglages_ = reglages_reinitialises(reglages_);
    epingles_.clear();
    montre_reglages();
    change_reglages(true); // the photos follow too
}

void FenetreExplorateur::a_propos() {
    std::set<std::string> sources;
    for (const Mineral& m : mineraux_) {
        sources.insert(m.source);
        if (!m.source_2.empty()) {
            sources.insert(m.source_2);
        }
    }
    QString liste_sources;
    for (const std::string& s : sources) {
        liste_sources += QStringLiteral("<li>%1</li>").arg(qt(s).toHtmlEscaped());
    }
    if (liste_sources.isEmpty()) {
        liste_sources = QStringLiteral("<li>table des minéraux non lue</li>");
    }
    // Which minerals have their own colours, and from what.
    QStringList mesuree, modelee;
    int sans = 0;
    for (const Mineral& m : mineraux_) {
        if (m.dispersion == Dispersion::mesuree) {
            mesuree << qt(m.nom).toHtmlEscaped();
        } else if (m.dispersion == Dispersion::modelee) {
            modelee << qt(m.nom).toHtmlEscaped();
        } else {
            ++sans;
        }
    }
    const auto ou_aucun = [](const QStringList& l) {
        return l.isEmpty() ? QStringLiteral("aucun") : l.join(QStringLiteral(", "));
    };
    const QString dispersion =
        QStringLiteral("<p><b>Dispersion de la biréfringence</b> : la bande d'un minéral choisi, "
                       "et toute la charte avec « Couleurs du minéral », sont dans ses couleurs "
                       "propres, T = sin²(π Γ Δn(λ) / (Δn(589,3) λ)), Γ son retard à 589,3 nm, "
                       "ses ordres comptés par ses propres teintes sensibles. Dispersion mesurée : "
                       "%1. Dispersion modélée "
                       "(modèle reproduisant une description publiée) : %2. Sans dispersion "
                       "(Δn le même à toutes les longueurs d'onde) : %3.</p>")
            .arg(ou_aucun(mesuree), ou_aucun(modelee),
                 sans == 1 ? QStringLiteral("l'autre") : QStringLiteral("les %1 autres").arg(sans));
    const QString texte =
        QStringLiteral(
            "<h3>Iridomel — explorateur %1</h3>"
            "<p>Licence : GPL-3.0-or-later.</p>"
            "<p><b>Couleurs colorimétriques (CIE)</b> : fonctions colorimétriques CIE 1931 2° et "
            "illuminants CIE (données colord), échantillonnés au nm de 360 à 830 nm, ou lampe "
            "halogène, radiateur de Planck (c₂ = 1,4388 × 10⁻² m·K) ; lame à 45° "
            "entre polariseurs croisés, T = sin²(π Γ / λ), ou parallèles, T = cos²(π Γ / λ) ; "
            "blanc de l'illuminant adapté au D65 par la transformation de Bradford (sauf sans "
            "adaptation) ; écran sRGB (IEC 61966-2-1), chaque composante bornée à 0..1.</p>"
            "<p><b>Fichier arc-en-ciel</b> et <b>calculs</b> : le tableau de Michel-Lévy "
            "d'Iridomel, somme des intensités rouge, verte et bleue de la lumière blanche du "
            "fichier arc-en-ciel ou calculée.</p>"
            "<p>Ordres : jusqu'à chaque teinte sensible, minimum de la luminance entre "
            "polariseurs croisés (le rouge du 1er ordre à 551 nm sous D65) ; un tous les 551 nm "
            "pour le fichier arc-en-ciel et les calculs. Biréfringence Δn = Γ / (1000 d), Γ en nm, "
            "d en "
            "µm.</p>"
            "%3<p><b>Biréfringences des minéraux</b> :</p><ul>%2</ul>")
            .arg(QStringLiteral(IRIDOMEL_VERSION), liste_sources, dispersion);
    dialogues_.a_propos(this, QStringLiteral("À propos d'Iridomel — explorateur"), texte);
}

// A saved geometry is whatever the file says: the window is brought back within the screen
// (a saved 2e9-pixel window would otherwise open at Qt's largest size, and be saved back).
void FenetreExplorateur::ajuste_a_l_ecran() {
    const QScreen* ecran = screen();
    if (ecran == nullptr) {
        return;
    }
    // By the frame, as the window system reports it now: before the window manager has framed
    // the window it counts nothing.
    const QRect zone = ecran->availableGeometry();
    const QRect g = geometry();
    const QMargins m = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    const MargesCadre marges{m.left(), m.top(), m.right(), m.bottom()};
    const RectangleEcran r = place_dans_ecran({g.x(), g.y(), g.width(), g.height()}, marges,
                                              {zone.x(), zone.y(), zone.width(), zone.height()});
    if (r != RectangleEcran{g.x(), g.y(), g.width(), g.height()}) {
        setGeometry(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.largeur),
                    static_cast<int>(r.hauteur));
    }
}

// Once framed, by the frame (place_au_cadre).
void FenetreExplorateur::ajuste_au_cadre() {
    const QScreen* ecran = screen();
    if (ecran == nullptr || windowHandle() == nullptr) {
        return;
    }
    const QRect zone = ecran->availableGeometry();
    const QRect g = geometry();
    const QMargins m = windowHandle()->frameMargins();
    if (const std::optional<RectangleEcran> r = place_au_cadre(
            {g.x(), g.y(), g.width(), g.height()}, {m.left(), m.top(), m.right(), m.bottom()},
            {zone.x(), zone.y(), zone.width(), zone.height()})) {
        setGeometry(static_cast<int>(r->x), static_cast<int>(r->y), static_cast<int>(r->largeur),
                    static_cast<int>(r->hauteur));
    }
}

void FenetreExplorateur::enregistre() {
    reglages_.geometrie = saveGeometry().toBase64().toStdString();
    ecrit_reglages(stockage_, reglages_);
}

// Fitted at once by the frame known when it is shown. A window manager frames the window some
// time after, and says so with no event Qt passes on: when no frame is known yet, it is looked
// for every 100 ms for two seconds, and the window fitted again once, by its frame, when it
// appears, so that the title bar is on the screen. A window framed at once is never fitted
// again: a late fit would resize it under whatever was done with it meanwhile.
void FenetreExplorateur::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (montree_) {
        return;
    }
    montree_ = true;
    QTimer::singleShot(0, this, [this] {
        ajuste_a_l_ecran();
        if (!encadree()) {
            attends_le_cadre();
        }
    });
}

bool FenetreExplorateur::encadree() const {
    return windowHandle() != nullptr && !windowHandle()->frameMargins().isNull();
}

void FenetreExplorateur::attends_le_cadre() {
    auto* attente = new QTimer(this);
    attente->setInterval(100);
    connect(attente, &QTimer::timeout, this, [this, attente, essais = 0]() mutable {
        const bool vu = encadree();
        if (vu) {
            ajuste_au_cadre();
        }
        if (vu || ++essais >= 20) {
            attente->deleteLater();
        }
    });
    attente->start();
}

void FenetreExplorateur::closeEvent(QCloseEvent* e) {
    enregistre();
    QMainWindow::closeEvent(e);
}

} // namespace iridomel::explorateur
