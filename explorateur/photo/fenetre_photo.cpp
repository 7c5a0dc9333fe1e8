#include "explorateur/photo/fenetre_photo.h"

#include "explorateur/photo/carte_photo.h"
#include "explorateur/photo/dialogues_photo.h"
#include "explorateur/photo/vue_image.h"

#include "explorateur/charte_photo.h"
#include "explorateur/phrases.h"
#include "explorateur/releve.h"

#include "calcul/textes_decimaux.h"
#include "carte/angles_serie.h"
#include "carte/photos_serie.h"
#include "charte/couleurs_charte.h"
#include "colorimetrie/cache_teintes.h"
#include "colorimetrie/couleurs_mineral.h"
#include "colorimetrie/epaisseur_mineral.h"
#include "colorimetrie/ordres_teintes.h"
#include "colorimetrie/rapport_teinte.h"
#include "colorimetrie/teintes_mineral.h"
#include "photo/reference_blanc.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaMethod>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace iridomel::explorateur {

using iridomel::carte::charge_photo_carte;
using iridomel::carte::lit_angles;
using iridomel::carte::PhotoCarteChargee;
using iridomel::carte::refus_serie;

using iridomel::photo::charge_photo;
using iridomel::photo::couleur_equilibree;
using iridomel::photo::Disque;
using iridomel::photo::gains_blanc;
using iridomel::photo::gains_gris;
using iridomel::photo::limite_pixels_photo;
using iridomel::photo::moyenne_de;
using iridomel::photo::moyenne_zone;
using iridomel::photo::note_mesure;
using iridomel::photo::pas_zoom;
using iridomel::photo::PhotoChargee;
using iridomel::photo::PhotoDecodee;
using iridomel::photo::Pixel;
using iridomel::photo::pixels_de;
using iridomel::photo::PixelsPhoto;
using iridomel::photo::rayon_mesure_defaut;
using iridomel::photo::repond_mesure;
using iridomel::photo::ReponsePhoto;
using iridomel::photo::ResultatBlanc;
using iridomel::photo::ResultatGains;
using iridomel::photo::ResultatMesure;
using iridomel::photo::taille_differente;
using iridomel::photo::Zone;
using iridomel::photo::zone_dans_photo;

using iridomel::charte::couleurs_charte;
using iridomel::charte::CouleursCharte;
using iridomel::charte::legende_charte;
using iridomel::charte::OptionsCharte;
using iridomel::charte::ResultatCouleursCharte;

using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::teintes_anormales;
using iridomel::colorimetrie::teintes_du_mineral;
using iridomel::colorimetrie::TeintesConditions;
using iridomel::colorimetrie::TeintesMineral;

using iridomel::colorimetrie::CandidatTeinte;
using iridomel::colorimetrie::epaisseur_des_grains;
using iridomel::colorimetrie::Lab;
using iridomel::colorimetrie::labs_des_couleurs;
using iridomel::colorimetrie::LameTeinte;
using iridomel::colorimetrie::lignes_verdicts;
using iridomel::colorimetrie::ParametresTeinte;
using iridomel::colorimetrie::PositionLame;
using iridomel::colorimetrie::rapport_teinte;
using iridomel::colorimetrie::retard_max_blanc;
using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::teintes_partagees;
using iridomel::colorimetrie::texte_dispersion_mineral;
using iridomel::colorimetrie::texte_epaisseur_mineral;
using iridomel::colorimetrie::texte_hex;

using iridomel::calcul::decimal_francais;
using iridomel::calcul::Dispersion;
using iridomel::calcul::Echec;
using iridomel::calcul::joint_valeurs;
using iridomel::calcul::Mineral;

using namespace Qt::Literals::StringLiterals;

namespace {

QString texte(const std::string& s) {
    return QString::fromStdString(s);
}

QString decimale(double v, int chiffres) {
    return QString::fromStdString(decimal_francais(v, chiffres));
}

// "1 pixel", "2 pixels"
QString texte_pixels(std::int64_t n) {
    return n == 1 ? u"1 pixel"_s : u"%1 pixels"_s.arg(n);
}

constexpr int colonnes_candidats = 7;

// "Série de 3 photos (a.jpg…), 0 ; 30 ; 60°", or "… , la plus lumineuse" without angles.
QString titre_serie(const QStringList& serie, const std::vector<double>& angles) {
    QStringList valeurs;
    for (const double a : angles) {
        valeurs << QString::fromStdString(decimal_francais(a, a == std::round(a) ? 0 : 1));
    }
    return u"Série de %1 photos (%2…), %3"_s.arg(serie.size())
        .arg(QFileInfo(serie.value(0)).fileName(),
             angles.empty() ? u"la plus lumineuse"_s : valeurs.join(u" ; "_s) + u"°"_s);
}

QStringList photos_de(const QMimeData* donnees) {
    QStringList chemins;
    if (donnees != nullptr && donnees->hasUrls()) {
        for (const QUrl& url : donnees->urls()) {
            if (url.isLocalFile()) {
                chemins << url.toLocalFile();
            }
        }
    }
    return chemins;
}

} // namespace

FenetrePhoto::FenetrePhoto(const QString& chemin, const ReglagesTeinte& reglages, QWidget* parent)
    : FenetrePhoto(chemin, reglages, donnees_photo_du_systeme(), parent) {}

FenetrePhoto::FenetrePhoto(const QString& chemin, const ReglagesTeinte& reglages,
                           std::shared_ptr<const DonneesPhoto> donnees, QWidget* parent)
    : FenetrePhoto(chemin, QFileInfo(chemin).fileName(), reglages, std::move(donnees), parent,
                   [chemin](std::atomic<int>* avancement, const std::atomic<bool>* annulation) {
                       return PhotoOuverte{
                           charge_photo(chemin, avancement, limite_pixels_photo, annulation), {}};
                   }) {}

FenetrePhoto::FenetrePhoto(const QStringList& serie, const std::vector<double>& angles,
                           const ReglagesTeinte& reglages,
                           std::shared_ptr<const DonneesPhoto> donnees, QWidget* parent)
    : FenetrePhoto(
          serie.value(0), titre_serie(serie, angles), reglages, std::move(donnees), parent,
          [serie, angles](std::atomic<int>* avancement, const std::atomic<bool>* annulation) {
              PhotoCarteChargee p = charge_photo_carte(serie, angles, avancement, annulation);
              if (!p.ok()) {
                  return PhotoOuverte{Echec{QString::fromStdString(p.erreur())}, {}};
              }
              return PhotoOuverte{std::move(p->photo), std::move(p->extinction)};
          }) {}

FenetrePhoto::FenetrePhoto(const QString& chemin, const QString& titre,
                           const ReglagesTeinte& reglages,
                           std::shared_ptr<const DonneesPhoto> donnees, QWidget* parent,
                           const Chargement& chargement)
    : QMainWindow(parent), chemin_(chemin), reglages_(reglages),
      dialogues_(std::make_shared<DialoguesPhotoQt>()), donnees_(std::move(donnees)),
      avancement_(std::make_shared<std::atomic<int>>(0)),
      annulation_(std::make_shared<std::atomic<bool>>(false)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
    setWindowTitle(titre);
    construit();

    calcule_couleurs();
    remplit_mineraux_epaisseur();

    // Decoded in the pool; the window answers meanwhile and shows how much of the file is read.
    connect(&chargement_, &QFutureWatcher<PhotoOuverte>::finished, this,
            &FenetrePhoto::photo_chargee);
    chargement_.setFuture(
        QtConcurrent::run([chargement, avancement = avancement_, annulation = annulation_] {
            return chargement(avancement.get(), annulation.get());
        }));
    minuterie_->start();
}

// A decoding still running is told to stop: closing the window, or quitting, does not wait for
// it (the pool's thread would otherwise keep the process alive until the decoder is done). A map
// being computed is stopped by its own destructor.
FenetrePhoto::~FenetrePhoto() {
    annulation_->store(true);
}

const QImage& FenetrePhoto::image() const {
    return photo_.image;
}

void FenetrePhoto::construit() {
    pages_ = new QStackedWidget;
    auto* attente = new QWidget;
    auto* colonne_attente = new QVBoxLayout(attente);
    colonne_attente->addStretch();
    auto* annonce = new QLabel(u"Chargement de « %1 »…"_s.arg(QFileInfo(chemin_).fileName()));
    annonce->setAlignment(Qt::AlignCenter);
    colonne_attente->addWidget(annonce);
    progression_ = new QProgressBar;
    progression_->setRange(0, 1000);
    progression_->setTextVisible(false);
    colonne_attente->addWidget(progression_);
    colonne_attente->addStretch();
    pages_->addWidget(attente);
    vue_ = new VueImage;
    pages_->addWidget(vue_);

    minuterie_ = new QTimer(this);
    minuterie_->setInterval(50);
    connect(minuterie_, &QTimer::timeout, this,
            [this] { progression_->setValue(avancement_->load(std::memory_order_relaxed)); });

    auto* panneau = new QWidget;
    panneau->setMinimumWidth(440); // the list's six columns, minerals on two lines at most
    auto* colonne = new QVBoxLayout(panneau);
    auto* reglages = new QFormLayout;
    rayon_ = new QSpinBox;
    rayon_->setRange(0, 100);
    rayon_->setValue(rayon_mesure_defaut);
    rayon_->setToolTip(u"Un clic mesure un disque de ce rayon ; un glissé mesure un rectangle."_s);
    reglages->addRow(u"Rayon (pixels)"_s, rayon_);
    colonne->addLayout(reglages);

    reference_ = new QPushButton(u"Référence de gris"_s);
    reference_->setCheckable(true);
    reference_->setToolTip(u"Puis un glissé sur une zone qui devrait être neutre."_s);
    colonne->addWidget(reference_);
    blanc_bouton_ = new QPushButton(u"Référence de blanc…"_s);
    blanc_bouton_->setToolTip(
        u"Le champ clair à la même exposition (analyseur retiré, ou polariseurs parallèles sur une "
        u"zone vide) : ses gains par canal le rendent blanc, l'exposition et la balance des blancs "
        u"ensemble."_s);
    auto* menu_blanc = new QMenu(blanc_bouton_);
    QAction* blanc_ici = menu_blanc->addAction(u"Une zone de cette photo"_s);
    QAction* blanc_autre = menu_blanc->addAction(u"Une zone d'une autre photo…"_s);
    blanc_bouton_->setMenu(menu_blanc);
    colonne->addWidget(blanc_bouton_);
    auto* ligne_balance = new QHBoxLayout;
    balance_ = new QLabel(u"balance des gris : appliquée"_s);
    balance_->setWordWrap(true);
    retire_ = new QPushButton(u"Retirer"_s);
    ligne_balance->addWidget(balance_);
    ligne_balance->addWidget(retire_);
    colonne->addLayout(ligne_balance);
    balance_->hide();
    retire_->hide();

    auto* ligne_couleur = new QHBoxLayout;
    nuancier_ = new QLabel;
    nuancier_->setFixedSize(56, 56);
    nuancier_->setFrameShape(QFrame::Box);
    nuancier_->setAutoFillBackground(true);
    ligne_couleur->addWidget(nuancier_);
    auto* valeurs = new QVBoxLayout;
    srgb_ = new QLabel;
    lab_ = new QLabel;
    zone_ = new QLabel;
    for (QLabel* l : {srgb_, lab_, zone_}) {
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        valeurs->addWidget(l);
    }
    ligne_couleur->addLayout(valeurs, 1);
    colonne->addLayout(ligne_couleur);
    // What the answer is for: the candidates change with any of these.
    conditions_ = new QLabel;
    conditions_->setWordWrap(true);
    conditions_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    colonne->addWidget(conditions_);

    exposition_ = new QCheckBox(u"tolérer l'exposition"_s);
    exposition_->setToolTip(
        u"Pondère la clarté de CIEDE2000 par 2 : une photo sur- ou sous-exposée garde ses "
        u"retards."_s);
    exposition_->setChecked(reglages_.parametres.kL >= 2);
    colonne->addWidget(exposition_);

    // The compensator: shown once the plate's photo is open.
    auto* lame = new QGroupBox(u"Lame auxiliaire"_s);
    lame_ = lame;
    auto* forme_lame = new QFormLayout(lame);
    lame_photo_ = new QLabel;
    lame_photo_->setWordWrap(true);
    forme_lame->addRow(lame_photo_);
    montre_lame_ = new QCheckBox(u"montrer la photo avec la lame"_s);
    forme_lame->addRow(montre_lame_);
    retard_lame_ = new QSpinBox;
    retard_lame_->setObjectName(u"retard_lame"_s);
    retard_lame_->setRange(1, 5000); // as iridomel-teinte --lame: gypsum 530, mica 147
    retard_lame_->setValue(LameTeinte{}.retard);
    retard_lame_->setSuffix(u" nm"_s);
    forme_lame->addRow(u"Retard de la lame"_s, retard_lame_);
    position_lame_ = new QComboBox;
    position_lame_->setObjectName(u"position_lame"_s);
    position_lame_->addItem(u"inconnue (les deux)"_s, static_cast<int>(PositionLame::inconnue));
    position_lame_->addItem(u"addition (Γ + lame)"_s, static_cast<int>(PositionLame::addition));
    position_lame_->addItem(u"soustraction (|Γ − lame|)"_s,
                            static_cast<int>(PositionLame::soustraction));
    position_lame_->setToolTip(
        u"Grain à 45° de l'extinction : addition quand sa direction lente est parallèle à celle "
        u"de la lame (la teinte monte), soustraction quand elle la croise."_s);
    forme_lame->addRow(u"Position"_s, position_lame_);
    auto* retire_lame = new QPushButton(u"Retirer la lame"_s);
    forme_lame->addRow(retire_lame);
    lame->hide();
    colonne->addWidget(lame);

    verdicts_ = new QLabel;
    verdicts_->setWordWrap(true);
    verdicts_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    verdicts_->setToolTip(
        u"ambigu : un candidat d'un autre ordre est presque aussi proche ; aucune teinte proche : "
        u"pas une teinte de la charte ; éteint ou isotrope : grain sombre ; blanc d'ordre "
        u"supérieur : la teinte la plus proche jusqu'à 50 000 nm est dans le blanc des ordres "
        u"élevés."_s);
    verdicts_->hide();
    colonne->addWidget(verdicts_);
    candidats_ = new QTableWidget(0, colonnes_candidats);
    candidats_->setHorizontalHeaderLabels({u"Rang"_s, u"Retard (nm)"_s, u"Plage (nm)"_s,
                                           u"CIEDE2000"_s, u"Ordre"_s, u"Δn"_s,
                                           u"Minéraux (teinte maximale)"_s});
    candidats_->verticalHeader()->hide();
    candidats_->horizontalHeader()->setStretchLastSection(true);
    candidats_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    candidats_->setSelectionMode(QAbstractItemView::NoSelection);
    // Ctrl+C belongs to the window's action, which copies the whole list.
    candidats_->setFocusPolicy(Qt::NoFocus);
    candidats_->setWordWrap(true);
    colonne->addWidget(candidats_, 1);
    message_ = new QLabel;
    message_->setWordWrap(true);
    colonne->addWidget(message_);

    auto* epaisseur = new QGroupBox(u"Épaisseur d'après un minéral"_s);
    auto* colonne_epaisseur = new QVBoxLayout(epaisseur);
    auto* ligne_epaisseur = new QHBoxLayout;
    mineral_epaisseur_ = new QComboBox;
    mineral_epaisseur_->setToolTip(
        u"Choisissez le minéral, puis cliquez sur 10 à 20 de ses grains : le plus haut retard "
        u"du 1er ordre donne l'épaisseur, Γ / (1000 Δn max)."_s);
    efface_grains_ = new QPushButton(u"Effacer les grains"_s);
    ligne_epaisseur->addWidget(mineral_epaisseur_, 1);
    ligne_epaisseur->addWidget(efface_grains_);
    colonne_epaisseur->addLayout(ligne_epaisseur);
    epaisseur_mineral_ = new QLabel;
    epaisseur_mineral_->setWordWrap(true);
    colonne_epaisseur->addWidget(epaisseur_mineral_);
    colonne->addWidget(epaisseur);

    auto* partage = new QSplitter;
    partage->addWidget(pages_);
    partage->addWidget(panneau);
    partage->setStretchFactor(0, 3);
    partage->setStretchFactor(1, 2);
    setCentralWidget(partage);
    resize(1280, 800);
    partage->setSizes({780, 500});

    // The explorer's file commands and shortcuts work from here too.
    auto* fichier = menuBar()->addMenu(u"&Fichier"_s);
    QAction* ouvrir = fichier->addAction(u"Ouvrir une photo…"_s);
    ouvrir->setShortcut(QKeySequence(u"Ctrl+O"_s));
    connect(ouvrir, &QAction::triggered, this, &FenetrePhoto::ouvre_autres);
    QAction* serie = fichier->addAction(u"Ouvrir une série de rotation…"_s);
    connect(serie, &QAction::triggered, this, &FenetrePhoto::demande_serie);
    QAction* exporter = fichier->addAction(u"Exporter la charte…"_s);
    exporter->setShortcut(QKeySequence(u"Ctrl+E"_s));
    connect(exporter, &QAction::triggered, this, [this] {
        if (isSignalConnected(QMetaMethod::fromSignal(&FenetrePhoto::export_demande))) {
            emit export_demande();
        } else {
            pixel_->setText(u"Pas de charte à exporter : la photo est ouverte seule."_s);
        }
    });
    QAction* exporter_carte = fichier->addAction(u"Exporter la carte…"_s);
    connect(exporter_carte, &QAction::triggered, this, &FenetrePhoto::demande_export_carte);
    fichier->addSeparator();
    QAction* fermer = fichier->addAction(u"Fermer"_s);
    fermer->setShortcut(QKeySequence::Close);
    connect(fermer, &QAction::triggered, this, &QWidget::close);
    QAction* quitter = fichier->addAction(u"Quitter"_s);
    quitter->setShortcut(QKeySequence(u"Ctrl+Q"_s));
    connect(quitter, &QAction::triggered, this, [] { QApplication::closeAllWindows(); });
    auto* menu_photo = menuBar()->addMenu(u"&Photo"_s);
    QAction* ouvrir_lame = menu_photo->addAction(u"Photo avec la lame…"_s);
    connect(ouvrir_lame, &QAction::triggered, this, [this] {
        const QString chemin = dialogues_->photo_lame(this, QFileInfo(chemin_).absolutePath());
        if (!chemin.isEmpty()) {
            ouvre_photo_lame(chemin);
        }
    });
    QAction* copier = menu_photo->addAction(u"Copier les candidats"_s);
    copier->setShortcut(QKeySequence::Copy);
    connect(copier, &QAction::triggered, this, &FenetrePhoto::copie_candidats);
    carte_ = new CarteDeLaPhoto(this);
    QAction* calcule_carte = menu_photo->addAction(u"Carte des retards"_s);
    calcule_carte->setShortcut(QKeySequence(u"Ctrl+M"_s));
    connect(calcule_carte, &QAction::triggered, carte_, &CarteDeLaPhoto::calcule);
    auto* menu_affichage = menuBar()->addMenu(u"&Affichage"_s);
    QAction* plus = menu_affichage->addAction(u"Zoom avant"_s);
    plus->setShortcuts({QKeySequence::ZoomIn, QKeySequence(u"Ctrl+="_s)});
    connect(plus, &QAction::triggered, this, [this] { vue_->zoome(pas_zoom); });
    QAction* moins = menu_affichage->addAction(u"Zoom arrière"_s);
    moins->setShortcut(QKeySequence::ZoomOut);
    connect(moins, &QAction::triggered, this, [this] { vue_->zoome(1 / pas_zoom); });
    QAction* ajuste = menu_affichage->addAction(u"Ajuster à la fenêtre"_s);
    ajuste->setShortcut(QKeySequence(u"Ctrl+0"_s));
    connect(ajuste, &QAction::triggered, this, [this] { vue_->ajuste(); });

    connect(rayon_, &QSpinBox::valueChanged, this, [this](int r) { vue_->met_rayon(r); });
    connect(reference_, &QPushButton::toggled, this, [this](bool actif) {
        vue_->met_mode_reference(actif || attend_blanc_);
        if (actif) {
            lecture_blanc_.abandonne();
            attend_blanc_ = false; // the grey reference in place of the bright field asked
            message_->setText(u"Tracez un rectangle sur une zone qui devrait être neutre."_s);
        }
    });
    connect(retire_, &QPushButton::clicked, this, &FenetrePhoto::retire_balance);
    connect(blanc_ici, &QAction::triggered, this, [this] {
        lecture_blanc_.abandonne(); // this photo, not the one being read
        photo_blanc_ = {};
        attend_blanc_ = true;
        reference_->setChecked(false);
        vue_->met_mode_reference(true);
        message_->setText(u"Tracez un rectangle sur le champ clair."_s);
    });
    connect(blanc_autre, &QAction::triggered, this, [this] {
        const QString chemin = dialogues_->photo_blanc(this, QFileInfo(chemin_).absolutePath());
        if (!chemin.isEmpty()) {
            ouvre_photo_blanc(chemin);
        }
    });
    connect(montre_lame_, &QCheckBox::toggled, this, &FenetrePhoto::montre_photo_lame);
    connect(retard_lame_, &QSpinBox::valueChanged, this, [this] {
        repond();
        refait_carte();
    });
    connect(position_lame_, &QComboBox::currentIndexChanged, this, [this] {
        repond();
        refait_carte();
    });
    connect(retire_lame, &QPushButton::clicked, this, &FenetrePhoto::retire_lame);
    connect(exposition_, &QCheckBox::toggled, this, [this] {
        repond();
        refait_carte();
    });
    connect(mineral_epaisseur_, &QComboBox::currentIndexChanged, this, [this] {
        grains_.clear();
        // The last measure is searched again, on the chosen mineral's chart.
        if (moyenne_) {
            repond();
        } else {
            montre_epaisseur_mineral();
        }
        refait_carte();
    });
    connect(efface_grains_, &QPushButton::clicked, this, [this] {
        grains_.clear();
        montre_epaisseur_mineral();
        refait_carte();
    });
    connect(vue_, &VueImage::disque_demande, this, [this](Disque d) {
        if (attend_blanc_) {
            prend_blanc({d.x - d.rayon, d.y - d.rayon, 2 * d.rayon + 1, 2 * d.rayon + 1});
        } else if (reference_->isChecked()) {
            prend_reference({d.x - d.rayon, d.y - d.rayon, 2 * d.rayon + 1, 2 * d.rayon + 1});
        } else {
            mesure(d);
        }
    });
    connect(vue_, &VueImage::zone_demandee, this, [this](Zone z) {
        if (attend_blanc_) {
            prend_blanc(z);
        } else if (reference_->isChecked()) {
            prend_reference(z);
        } else {
            mesure(z);
        }
    });
    // The pixel on the left, the photo's description kept on the right.
    pixel_ = new QLabel;
    description_ = new QLabel;
    statusBar()->addWidget(pixel_, 1);
    statusBar()->addPermanentWidget(description_);
    connect(vue_, &VueImage::pixel_survole, this, [this](Pixel p) {
        const QImage& im = vue_->image();
        if (p.x >= 0 && p.y >= 0 && p.x < im.width() && p.y < im.height()) {
            const QString lu = carte_->lecture(p.x, p.y);
            pixel_->setText(u"pixel %1 ; %2"_s.arg(p.x).arg(p.y) +
                            (lu.isEmpty() ? QString() : u" ; "_s + lu));
        } else {
            pixel_->clear();
        }
    });
    connect(vue_, &VueImage::quitte, pixel_, &QLabel::clear);
}

void FenetrePhoto::photo_chargee() {
    minuterie_->stop();
    PhotoOuverte ouverte = chargement_.result();
    carte_->met_extinction(std::move(ouverte.extinction));
    if (!ouverte.photo.ok()) {
        // Said once, beside the window that asked; this window goes.
        auto* boite = new QMessageBox(QMessageBox::Warning, u"Iridomel — photo"_s,
                                      texte(phrase(ouverte.photo.erreur().toStdString())),
                                      QMessageBox::Ok, parentWidget());
        boite->setAttribute(Qt::WA_DeleteOnClose);
        boite->show();
        close();
        return;
    }
    photo_ = std::move(ouverte.photo).valeur();
    vue_->montre(photo_.image);
    pages_->setCurrentWidget(vue_);
    vue_->setFocus();
    QString etat = u"%1 × %2 pixels, %3 bits par canal"_s.arg(photo_.image.width())
                       .arg(photo_.image.height())
                       .arg(photo_.seize_bits ? 16 : 8);
    if (!photo_.profil.isEmpty()) {
        etat += u", profil « %1 » converti en sRGB"_s.arg(photo_.profil);
    }
    description_->setText(etat);
    emit photo_affichee();
}

std::int32_t FenetrePhoto::retard_recherche() const {
    return retard_recherche_photo(reglages_.parametres.retard_max);
}

// The explorer's table when it reaches the range searched: one table for every photo window.
// Alone, the window makes its colours the way the figure does.
void FenetrePhoto::calcule_couleurs() {
    OptionsCharte o;
    o.couleurs = reglages_.couleurs;
    o.conditions = reglages_.conditions;
    o.retard_max = retard_recherche();
    legende_couleurs_ = texte(legende_charte(o));
    probleme_.clear();
    const auto n = static_cast<std::size_t>(retard_recherche()) + 1;
    std::shared_ptr<const std::vector<Lab>> labs;
    if (reglages_.table && reglages_.table->size() >= n) {
        couleurs_ = reglages_.table;
        ordres_ = reglages_.ordres;
        labs = reglages_.labs;
    } else {
        ResultatCouleursCharte r = couleurs_charte(o, donnees_->tables);
        probleme_ = texte(r.erreur());
        couleurs_ = std::make_shared<const std::vector<Srgb8>>(std::move(r->couleurs));
        ordres_ = r->ordres;
    }
    if (probleme_.isEmpty() && !donnees_->message_mineraux.empty()) {
        probleme_ = texte(donnees_->message_mineraux);
    }
    // The verdicts search these colours, and judge the high-order white on the engine's to
    // retard_max_blanc, computed once per conditions for the program.
    teintes_blanc_.reset();
    if (reglages_.couleurs == CouleursCharte::cie && donnees_->tables) {
        teintes_blanc_ = teintes_partagees(donnees_->tables, reglages_.conditions);
    }
    // Shared, not copied: a change with many photos open must not copy the table for each one,
    // nor convert it to CIELAB at each answer.
    if (!labs || labs->size() < couleurs_->size()) {
        labs = std::make_shared<const std::vector<Lab>>(labs_des_couleurs(*couleurs_));
    }
    teintes_.couleurs = couleurs_;
    teintes_.labs = std::move(labs);
    teintes_.ordres = ordres_;
    teintes_.debut_blanc = retard_max_blanc;
    teintes_mineral_.reset();
    conditions_->setText(texte_conditions());
}

QString FenetrePhoto::texte_conditions() const {
    QString t = u"Épaisseur %1 ; recherche de 0 à %2 nm\n%3"_s.arg(
        texte(texte_epaisseur(reglages_.parametres.epaisseur_um)),
        QString::number(retard_recherche()), legende_couleurs_);
    if (propre_reponse_) {
        const Mineral& m = donnees_->mineraux[static_cast<std::size_t>(mineral_reponse_)];
        t += u"\nCharte propre de %1 (%2), retard à 589,3 nm"_s.arg(
            texte(m.nom), texte(texte_dispersion_mineral(m)));
        // Not chosen here: the explorer's chart is in its colours.
        if (mineral_choisi() != mineral_reponse_) {
            t += u", celle que montre l'explorateur"_s;
        }
    }
    return t;
}

void FenetrePhoto::change_reglages(const ReglagesTeinte& reglages) {
    const bool memes_couleurs =
        reglages_.couleurs == reglages.couleurs && reglages_.conditions == reglages.conditions &&
        reglages_.table == reglages.table &&
        retard_recherche_photo(reglages.parametres.retard_max) == retard_recherche();
    // The box is this window's; only a change of the explorer's own moves it.
    const bool exposition_changee = (reglages_.parametres.kL >= 2) != (reglages.parametres.kL >= 2);
    reglages_ = reglages;
    if (exposition_changee) {
        const QSignalBlocker muet(exposition_); // one answer for the whole change
        exposition_->setChecked(reglages.parametres.kL >= 2);
    }
    if (!memes_couleurs) {
        calcule_couleurs();
    } else {
        conditions_->setText(texte_conditions());
    }
    repond();
    refait_carte();
}

// A map shown follows the settings it was made for.
void FenetrePhoto::refait_carte() {
    if (carte_->carte() != nullptr || carte_->en_cours()) {
        carte_->calcule();
    }
}

double FenetrePhoto::kL() const {
    return exposition_->isChecked() ? 2 : 1;
}

ParametresTeinte FenetrePhoto::parametres_recherche() const {
    ParametresTeinte parametres = reglages_.parametres;
    parametres.kL = kL();
    parametres.retard_max = retard_recherche();
    return parametres;
}

void FenetrePhoto::mesure(const std::variant<Disque, Zone>& zone) {
    if (photo_.image.isNull()) {
        return;
    }
    const PixelsPhoto pixels = pixels_de(photo_.image);
    const ResultatMesure m = moyenne_de(pixels, zone);
    if (!m.ok()) {
        message_->setText(texte(m.erreur()));
        return;
    }
    // What was measured: the part of a zone inside the photo.
    if (const auto* z = std::get_if<Zone>(&zone)) {
        vue_->souligne(zone_dans_photo(*z, photo_.image.width(), photo_.image.height()));
        carte_->montre_zone(*z);
    } else {
        vue_->souligne(std::get<Disque>(zone));
    }
    note_mesure_ = note_mesure(zone, photo_.image.width(), photo_.image.height(), m->pixels);
    if (const auto* d = std::get_if<Disque>(&zone)) {
        zone_->setText(
            u"disque de rayon %1 en (%2 ; %3), %4"_s.arg(d->rayon).arg(d->x).arg(d->y).arg(
                texte_pixels(m->pixels)));
    } else {
        const Zone z =
            zone_dans_photo(std::get<Zone>(zone), photo_.image.width(), photo_.image.height());
        zone_->setText(u"rectangle %1 × %2 en (%3 ; %4), %5"_s.arg(z.largeur)
                           .arg(z.hauteur)
                           .arg(z.x)
                           .arg(z.y)
                           .arg(texte_pixels(m->pixels)));
    }
    if (m->transparents > 0) {
        zone_->setText(zone_->text() +
                       u" (%1 transparent%2 laissé%2 de côté)"_s.arg(m->transparents)
                           .arg(m->transparents > 1 ? u"s"_s : QString()));
    }
    if (!note_mesure_.empty()) {
        zone_->setText(zone_->text() + u"\n"_s + texte(note_mesure_));
    }
    moyenne_ = m->couleur;
    zone_mesuree_ = zone;
    moyenne_lame_.reset();
    if (avec_lame()) {
        // The same area with the plate in: the same framing, the same size.
        const ResultatMesure ml = moyenne_de(pixels_de(photo_lame_.image), zone);
        if (ml.ok()) {
            moyenne_lame_ = ml->couleur;
        }
    }
    if (mineral_epaisseur_->currentIndex() > 0) {
        grains_.push_back({m->couleur, gains_});
    }
    repond();
}

void FenetrePhoto::prend_reference(const Zone& zone) {
    reference_->setChecked(false);
    if (photo_.image.isNull()) {
        return;
    }
    const ResultatMesure m = moyenne_zone(pixels_de(photo_.image), zone);
    const ResultatGains g = m.ok() ? gains_gris(m->couleur) : ResultatGains{Echec{m.erreur()}};
    if (!g.ok()) {
        message_->setText(texte(g.erreur()));
        return;
    }
    gains_ = *g;
    blanc_ = false;
    vue_->souligne(zone_dans_photo(zone, photo_.image.width(), photo_.image.height()));
    montre_balance();
    message_->clear();
    repond();
}

void FenetrePhoto::retire_balance() {
    gains_.reset();
    blanc_ = false;
    montre_balance();
    repond();
}

void FenetrePhoto::montre_balance() {
    balance_->setText(blanc_ ? texte_blanc_ : u"balance des gris : appliquée"_s);
    balance_->setVisible(gains_.has_value());
    retire_->setVisible(gains_.has_value());
    refait_carte();
}

QString FenetrePhoto::texte_balance() const {
    return gains_ ? balance_->text() : QString();
}

void FenetrePhoto::prend_blanc(const Zone& zone) {
    attend_blanc_ = false;
    vue_->met_mode_reference(false);
    if (photo_.image.isNull()) {
        return;
    }
    const bool autre = !photo_blanc_.image.isNull();
    const ResultatBlanc b = gains_blanc(pixels_de(autre ? photo_blanc_.image : photo_.image), zone);
    if (!b.ok()) {
        message_->setText(texte(phrase(b.erreur())));
        return;
    }
    gains_ = b->gains;
    blanc_ = true;
    const Zone z = zone_dans_photo(zone, photo_.image.width(), photo_.image.height());
    texte_blanc_ =
        u"champ clair : appliqué, rectangle %1 × %2 en (%3 ; %4)%5"_s.arg(z.largeur)
            .arg(z.hauteur)
            .arg(z.x)
            .arg(z.y)
            .arg(autre ? u" de « %1 »"_s.arg(QFileInfo(texte_photo_blanc_).fileName()) : QString());
    vue_->souligne(z);
    montre_balance();
    message_->clear();
    repond();
}

// Another photo of the same view, read in the background (a 24 Mpx file takes a few tenths of a
// second), refused when unreadable or not of this photo's size.
void FenetrePhoto::lit_meme_vue(LecturePhoto& lecture, const QString& chemin,
                                std::function<void(PhotoDecodee&&)> prend) {
    if (photo_.image.isNull()) {
        refuse_photo_associee(u"La photo n'est pas encore chargée."_s);
        return;
    }
    message_->setText(u"Lecture de « %1 »…"_s.arg(QFileInfo(chemin).fileName()));
    lecture.lit(chemin, [this, chemin, prend = std::move(prend)](PhotoChargee lue) {
        if (!lue.ok()) {
            refuse_photo_associee(texte(phrase(lue.erreur().toStdString())));
            return;
        }
        const std::string taille = taille_differente(
            "la photo « " + QFileInfo(chemin).fileName().toStdString() + " »", lue->image.width(),
            lue->image.height(), photo_.image.width(), photo_.image.height());
        if (!taille.empty()) {
            refuse_photo_associee(texte(phrase(taille)));
            return;
        }
        prend(std::move(lue).valeur());
        emit photo_associee_lue({});
    });
}

void FenetrePhoto::refuse_photo_associee(const QString& refus) {
    message_->setText(refus);
    emit photo_associee_lue(refus);
}

void FenetrePhoto::ouvre_photo_blanc(const QString& chemin) {
    lit_meme_vue(lecture_blanc_, chemin, [this, chemin](PhotoDecodee&& photo) {
        photo_blanc_ = std::move(photo);
        texte_photo_blanc_ = chemin;
        attend_blanc_ = true;
        reference_->setChecked(false);
        vue_->met_mode_reference(true);
        message_->setText(u"Tracez un rectangle : le champ clair y est pris dans « %1 »."_s.arg(
            QFileInfo(chemin).fileName()));
    });
}

void FenetrePhoto::ouvre_photo_lame(const QString& chemin) {
    lit_meme_vue(lecture_lame_, chemin, [this, chemin](PhotoDecodee&& photo) {
        photo_lame_ = std::move(photo);
        lame_photo_->setText(u"Avec la lame : « %1 »"_s.arg(QFileInfo(chemin).fileName()));
        lame_->show();
        {
            const QSignalBlocker muet(montre_lame_);
            montre_lame_->setChecked(false);
        }
        montre_photo_lame(false);
        // The last measure, again with the plate.
        moyenne_lame_.reset();
        if (zone_mesuree_ && moyenne_) {
            const ResultatMesure ml = moyenne_de(pixels_de(photo_lame_.image), *zone_mesuree_);
            if (ml.ok()) {
                moyenne_lame_ = ml->couleur;
            }
        }
        message_->clear();
        repond();
        refait_carte();
    });
}

void FenetrePhoto::retire_lame() {
    lecture_lame_.abandonne();
    photo_lame_ = {};
    moyenne_lame_.reset();
    lame_->hide();
    montre_photo_lame(false);
    repond();
    refait_carte();
}

void FenetrePhoto::montre_photo_lame(bool lame) {
    const bool avec = lame && avec_lame();
    if (montre_lame_->isChecked() != avec) {
        const QSignalBlocker muet(montre_lame_);
        montre_lame_->setChecked(avec);
    }
    if (!photo_.image.isNull()) {
        vue_->remplace(avec ? photo_lame_.image : photo_.image);
    }
}

void FenetrePhoto::repond() {
    if (!moyenne_) {
        return;
    }
    ParametresTeinte parametres = parametres_recherche();
    if (avec_lame() && moyenne_lame_) {
        parametres.lame =
            LameTeinte{couleur_equilibree(*moyenne_lame_, gains_), retard_lame_->value(),
                       static_cast<PositionLame>(position_lame_->currentData().toInt())};
    }
    // With a mineral chosen, or the explorer's chart in a mineral's own colours, the grain is
    // searched on that mineral's chart, its own when it has a dispersion (its own white judged
    // there), as iridomel-teinte --mineral does.
    const int i = mineral_cherche();
    const TeintesConditions* propres = charte_propre(i);
    reponse_ = propres != nullptr
                   ? repond_mesure(*moyenne_, gains_, *propres, parametres, donnees_->mineraux)
                   : repond_mesure(*moyenne_, gains_, teintes_, parametres, donnees_->mineraux,
                                   teintes_blanc_.get());
    // The mineral the copied report names: the one whose chart was searched.
    mineral_reponse_ =
        propres != nullptr ||
                (i >= 0 &&
                 donnees_->mineraux[static_cast<std::size_t>(i)].dispersion == Dispersion::absente)
            ? i
            : -1;
    propre_reponse_ = propres != nullptr;
    conditions_->setText(texte_conditions());
    // A colour near no tint of the chart may be near a dispersive mineral's own chart, as
    // iridomel-teinte says when no mineral is named.
    if (i < 0 && reponse_->aucune_proche && reglages_.couleurs == CouleursCharte::cie &&
        donnees_->tables) {
        reponse_->anormales =
            teintes_anormales(reponse_->couleur, MoteurCie(donnees_->tables, reglages_.conditions),
                              donnees_->mineraux, parametres, ordres_);
    }
    montre_reponse();
    montre_epaisseur_mineral();
    emit candidats_changes(reponse_->candidats);
}

FenetrePhoto::RechercheCarte FenetrePhoto::recherche_carte() {
    RechercheCarte r{couleurs_, parametres_recherche(), {}, {}, false};
    const bool cie = reglages_.couleurs == CouleursCharte::cie && donnees_->tables;
    if (avec_lame()) {
        r.lame = photo_lame_.image;
        r.parametres.lame =
            LameTeinte{{},
                       retard_lame_->value(),
                       static_cast<PositionLame>(position_lame_->currentData().toInt())};
        // The plate's compensated retardations reach past the range searched.
        if (cie && teintes_blanc_) {
            r.couleurs = teintes_blanc_->couleurs;
        }
    }
    const int i = mineral_cherche();
    if (i >= 0) {
        const Mineral& m = donnees_->mineraux[static_cast<std::size_t>(i)];
        r.mineral = m.nom;
        if (m.dispersion != Dispersion::absente && cie) {
            const TeintesMineral& propres = teintes_mineral(i);
            if (propres.ok()) {
                r.couleurs = propres->couleurs;
                r.charte_propre = true;
            }
        }
    }
    return r;
}

// The minerals that have a birefringence: an isotropic one gives no thickness.
void FenetrePhoto::remplit_mineraux_epaisseur() {
    const QSignalBlocker muet(mineral_epaisseur_);
    mineral_epaisseur_->clear();
    mineral_epaisseur_->addItem(u"—"_s, -1);
    const std::vector<Mineral>& mineraux = donnees_->mineraux;
    for (std::size_t i = 0; i < mineraux.size(); ++i) {
        if (mineraux[i].birefringence_max > 0) {
            mineral_epaisseur_->addItem(texte(mineraux[i].nom), static_cast<int>(i));
        }
    }
    montre_epaisseur_mineral();
}

// Made once per mineral and conditions: the grains are answered again at every measure.
const TeintesMineral& FenetrePhoto::teintes_mineral(int i) {
    if (!teintes_mineral_ || mineral_des_teintes_ != i) {
        teintes_mineral_ = std::make_shared<const TeintesMineral>(
            teintes_du_mineral(MoteurCie(donnees_->tables, reglages_.conditions),
                               donnees_->mineraux[static_cast<std::size_t>(i)], teintes_));
        mineral_des_teintes_ = i;
    }
    return *teintes_mineral_;
}

QString FenetrePhoto::texte_grains() const {
    return epaisseur_mineral_->text();
}

int FenetrePhoto::mineral_choisi() const {
    const QVariant donnee = mineral_epaisseur_->currentData();
    const int i = donnee.isValid() ? donnee.toInt() : -1;
    return i >= 0 && static_cast<std::size_t>(i) < donnees_->mineraux.size() ? i : -1;
}

int FenetrePhoto::mineral_cherche() const {
    const int choisi = mineral_choisi();
    const std::string nom = mineral_de_la_photo(
        choisi >= 0 ? donnees_->mineraux[static_cast<std::size_t>(choisi)].nom : std::string(),
        reglages_.mineral_charte);
    for (std::size_t i = 0; i < donnees_->mineraux.size() && !nom.empty(); ++i) {
        if (donnees_->mineraux[i].nom == nom) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string FenetrePhoto::charte_de_la_reponse() const {
    return propre_reponse_ ? donnees_->mineraux[static_cast<std::size_t>(mineral_reponse_)].nom
                           : std::string();
}

const TeintesConditions* FenetrePhoto::charte_propre(int i) {
    if (i < 0 ||
        donnees_->mineraux[static_cast<std::size_t>(i)].dispersion == Dispersion::absente ||
        reglages_.couleurs != CouleursCharte::cie || !donnees_->tables) {
        return nullptr;
    }
    const TeintesMineral& propres = teintes_mineral(i);
    return propres.ok() ? &propres.valeur() : nullptr;
}

// Each grain answered under the settings in force; the highest first-order one gives the
// thickness.
void FenetrePhoto::montre_epaisseur_mineral() {
    const std::vector<Mineral>& mineraux = donnees_->mineraux;
    const int i = mineral_choisi();
    efface_grains_->setEnabled(!grains_.empty());
    if (i < 0 || !couleurs_ || couleurs_->empty()) {
        epaisseur_mineral_->clear();
        return;
    }
    const Mineral& m = mineraux[static_cast<std::size_t>(i)];
    // A mineral with a dispersion: its grains are searched on its own chart, by the retardation
    // at 589.3 nm, as the explorer draws its strip (colorimetric colours only).
    const TeintesConditions* propres = charte_propre(i);
    if (propres == nullptr && m.dispersion != Dispersion::absente &&
        reglages_.couleurs == CouleursCharte::cie && donnees_->tables) {
        epaisseur_mineral_->setText(texte(phrase(teintes_mineral(i).erreur())));
        return;
    }
    std::vector<Srgb8> couleurs;
    for (const GrainMesure& g : grains_) {
        couleurs.push_back(couleur_equilibree(g.moyenne, g.gains));
    }
    epaisseur_mineral_->setText(texte(texte_epaisseur_mineral(
        epaisseur_des_grains(couleurs, m, teintes_, propres, parametres_recherche(), mineraux,
                             teintes_blanc_.get()),
        m)));
}

void FenetrePhoto::montre_reponse() {
    const ReponsePhoto& r = *reponse_;
    QPalette palette = nuancier_->palette();
    palette.setColor(QPalette::Window, QColor(r.couleur.r, r.couleur.g, r.couleur.b));
    nuancier_->setPalette(palette);
    srgb_->setText(
        u"sRGB %1 (%2)"_s.arg(texte(texte_srgb(r.couleur)), texte(texte_hex(r.couleur))));
    lab_->setText(u"Lab "_s +
                  texte(joint_valeurs({decimal_francais(r.lab.L, 1), decimal_francais(r.lab.a, 1),
                                       decimal_francais(r.lab.b, 1)})));
    // With the plate: both distances, and the position that fits when it is not known.
    const bool lame = r.lame.has_value();
    const bool position = lame && r.lame->position == PositionLame::inconnue;
    QStringList entetes{u"Rang"_s, u"Retard (nm)"_s, u"Plage (nm)"_s, u"CIEDE2000"_s};
    if (lame) {
        entetes << u"Sans lame"_s << u"Avec lame"_s;
    }
    if (position) {
        entetes << u"Position"_s;
    }
    entetes << u"Ordre"_s << u"Δn"_s << u"Minéraux (teinte maximale)"_s;
    const auto colonnes = static_cast<int>(entetes.size());
    if (candidats_->columnCount() != colonnes) {
        candidats_->setColumnCount(colonnes);
        candidats_->setHorizontalHeaderLabels(entetes);
    }
    candidats_->setRowCount(static_cast<int>(r.candidats.size()));
    for (int i = 0; i < static_cast<int>(r.candidats.size()); ++i) {
        const CandidatTeinte& c = r.candidats[static_cast<std::size_t>(i)];
        QStringList noms;
        for (const Mineral* m : c.mineraux) {
            noms << texte(m->nom);
        }
        if (noms.isEmpty()) {
            noms << u"aucun"_s;
        }
        QStringList cellules{QString::number(i + 1), QString::number(c.retard),
                             u"%1–%2"_s.arg(c.plage_min).arg(c.plage_max), decimale(c.distance, 1)};
        if (lame) {
            cellules << decimale(c.distance_sans_lame, 1) << decimale(c.distance_avec_lame, 1);
        }
        if (position) {
            cellules << (c.addition ? u"addition"_s : u"soustraction"_s);
        }
        cellules << QString::number(c.ordre) << decimale(c.birefringence, 4) << noms.join(u", "_s);
        for (int j = 0; j < colonnes; ++j) {
            auto* cellule = new QTableWidgetItem(cellules[j]);
            cellule->setToolTip(cellules[j]);
            cellule->setTextAlignment(Qt::AlignVCenter |
                                      (j + 1 < colonnes ? Qt::AlignRight : Qt::AlignLeft));
            candidats_->setItem(i, j, cellule);
        }
    }
    for (int j = 0; j + 1 < colonnes; ++j) {
        candidats_->resizeColumnToContents(j);
    }
    candidats_->resizeRowsToContents();
    // The verdicts above the list, in French numbers.
    QStringList verdicts;
    for (const std::string& l : lignes_verdicts(r, decimal_francais)) {
        verdicts << texte(l);
    }
    verdicts_->setText(verdicts.join(u"\n"_s));
    verdicts_->setVisible(!verdicts.isEmpty());
    message_->setText(probleme_);
}

void FenetrePhoto::copie_candidats() const {
    if (reponse_) {
        // The report of iridomel-teinte, so that a photo and a colour typed read the same.
        std::vector<std::string> notes;
        if (!note_mesure_.empty()) {
            notes.push_back(note_mesure_);
        }
        // With a mineral chosen, as iridomel-teinte --mineral writes it.
        const Mineral* grain = mineral_reponse_ >= 0
                                   ? &donnees_->mineraux[static_cast<std::size_t>(mineral_reponse_)]
                                   : nullptr;
        QApplication::clipboard()->setText(texte(rapport_teinte(*reponse_, notes, grain)));
    }
}

QString FenetrePhoto::texte_pixel() const {
    return pixel_->text();
}

QString FenetrePhoto::texte_description() const {
    return description_->text();
}

void FenetrePhoto::ouvre_autres() {
    if (isSignalConnected(QMetaMethod::fromSignal(&FenetrePhoto::ouverture_demandee))) {
        emit ouverture_demandee();
        return;
    }
    for (const QString& chemin : dialogues_->photos(this, QFileInfo(chemin_).absolutePath())) {
        ouvre_fenetre(new FenetrePhoto(chemin, reglages_, donnees_, parentWidget()));
    }
}

void FenetrePhoto::met_dialogues(std::shared_ptr<DialoguesPhoto> dialogues) {
    dialogues_ = std::move(dialogues);
}

void FenetrePhoto::ouvre_fenetre(FenetrePhoto* f) {
    f->met_dialogues(dialogues_);
    f->show();
}

void FenetrePhoto::closeEvent(QCloseEvent* e) {
    emit fermee(size());
    QMainWindow::closeEvent(e);
}

void FenetrePhoto::dragEnterEvent(QDragEnterEvent* e) {
    if (!photos_de(e->mimeData()).isEmpty()) {
        e->acceptProposedAction();
    }
}

void FenetrePhoto::dropEvent(QDropEvent* e) {
    const QStringList chemins = photos_de(e->mimeData());
    const bool ecoute = isSignalConnected(QMetaMethod::fromSignal(&FenetrePhoto::photo_deposee));
    for (const QString& chemin : chemins) {
        if (ecoute) {
            emit photo_deposee(chemin);
        } else {
            ouvre_fenetre(new FenetrePhoto(chemin, reglages_, donnees_, parentWidget()));
        }
    }
    e->acceptProposedAction();
}

void FenetrePhoto::demande_export_carte() {
    if (carte_->carte() == nullptr) {
        pixel_->setText(u"Pas de carte à exporter : Photo > Carte des retards d'abord."_s);
        return;
    }
    const QFileInfo photo(chemin_);
    const QString nom = dialogues_->chemin_carte(this, photo.absolutePath(),
                                                 photo.completeBaseName() + u"-carte.tif"_s);
    if (nom.isEmpty()) {
        return;
    }
    if (const QString refus = carte_->exporte(nom); !refus.isEmpty()) {
        dialogues_->erreur(this, u"Iridomel — carte"_s, texte(phrase(refus.toStdString())));
        return;
    }
    pixel_->setText(
        u"Carte exportée : %1"_s.arg(CarteDeLaPhoto::noms_export(nom, !carte_->extinction().empty())
                                         .filter(u"."_s)
                                         .join(u", "_s)));
}

void FenetrePhoto::demande_serie() {
    const QStringList chemins = dialogues_->serie(this, QFileInfo(chemin_).absolutePath());
    if (chemins.size() < 2) {
        return;
    }
    // Evenly over a quarter turn by default: 0, 30, 60 for three photos.
    QStringList proposes;
    for (qsizetype i = 0; i < chemins.size(); ++i) {
        proposes << QString::fromStdString(
            decimal_francais(90.0 * double(i) / double(chemins.size()), 1));
    }
    const std::optional<QString> texte_angles = dialogues_->angles(this, proposes.join(u";"_s));
    if (!texte_angles) {
        return;
    }
    std::vector<double> angles;
    std::string refus;
    if (!texte_angles->trimmed().isEmpty()) {
        refus = lit_angles(texte_angles->trimmed().toStdString(), angles);
    }
    if (refus.empty()) {
        refus = refus_serie(std::size_t(chemins.size()), angles, false);
    }
    if (!refus.empty()) {
        dialogues_->erreur(this, u"Iridomel — série"_s, texte(phrase(refus)));
        return;
    }
    if (isSignalConnected(QMetaMethod::fromSignal(&FenetrePhoto::serie_demandee))) {
        emit serie_demandee(chemins, angles);
    } else {
        ouvre_fenetre(new FenetrePhoto(chemins, angles, reglages_, donnees_, parentWidget()));
    }
}

} // namespace iridomel::explorateur
