#include "conoscope/fenetre/fenetre_conoscope.h"

#include "affichage/champ_decimal.h"

#include "calcul/textes_decimaux.h"
#include "conoscope/export_conoscope.h"
#include "conoscope/fenetre/dialogues_conoscope.h"
#include "conoscope/fenetre/vue_figure.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>

namespace iridomel::conoscope {

using iridomel::affichage::ChampDecimal;

using iridomel::optique::angle_2v;
using iridomel::optique::Biaxe;
using iridomel::optique::biaxe_positif;
using iridomel::optique::Cristal;
using iridomel::optique::OrientationBiaxe;
using iridomel::optique::Uniaxe;

using iridomel::colorimetrie::IlluminantPropose;
using iridomel::colorimetrie::illuminants_proposes;
using iridomel::colorimetrie::Polariseurs;
using iridomel::colorimetrie::TablesCie;
using iridomel::colorimetrie::Vision;
using iridomel::colorimetrie::vue_par;

using iridomel::calcul::decimal_francais;
using iridomel::calcul::joint_valeurs;
using iridomel::calcul::Mineral;

namespace {

constexpr double degre = std::numbers::pi / 180;
// The picture's side while a slider moves or the stage turns by itself: a quarter of the work.
constexpr int reduction_mouvement = 2;
constexpr int taille_max_fenetre = 1600;
constexpr int taille_export = 801;
constexpr int pas_rotation_auto = 2; // degrees a tick
constexpr int periode_rotation_auto_ms = 40;

QString qtexte(const std::string& t) {
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

// The compensator list's line of the quartz wedge.
constexpr int indice_coin = 3;

// Written with a decimal comma whatever the system's locale, and taking a point too.
QDoubleSpinBox* champ(double min, double max, int decimales, double pas, QString suffixe = {}) {
    auto* s = new ChampDecimal;
    s->setRange(min, max);
    s->setDecimals(decimales);
    s->setSingleStep(pas);
    s->setSuffix(suffixe);
    s->setKeyboardTracking(false);
    return s;
}

// The angle of a vibration seen from above, in degrees in (−90, 90].
double degres(double radians) {
    return radians / degre;
}

} // namespace

FenetreConoscope::FenetreConoscope(QSettings& reglages, DialoguesConoscope& dialogues,
                                   std::shared_ptr<const TablesCie> tables,
                                   std::vector<Mineral> mineraux,
                                   std::optional<ParametresConoscope> initiaux,
                                   QString message_tables, std::optional<Vision> vision,
                                   std::optional<std::string> mineral_initial)
    : reglages_(reglages), dialogues_(dialogues), tables_(std::move(tables)) {
    for (Mineral& m : mineraux) {
        if (cristal_du_mineral(m)) {
            mineraux_.push_back(std::move(m));
        }
    }
    setWindowTitle(QStringLiteral("Iridomel — figures d'interférence"));
    construit();
    const ReglagesConoscope r =
        lit_reglages_conoscope([this](std::string_view cle) -> std::optional<std::string> {
            const QString k = QString::fromUtf8(cle.data(), static_cast<qsizetype>(cle.size()));
            if (!reglages_.contains(k)) {
                return std::nullopt;
            }
            return reglages_.value(k).toString().toStdString();
        });
    dossier_export_ = qtexte(r.dossier_export);
    if (!r.geometrie.empty()) {
        restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(r.geometrie)));
    }
    applique(initiaux ? *initiaux : r.parametres);
    {
        const QSignalBlocker bloque(c_.vision);
        c_.vision->setCurrentIndex(static_cast<int>(vision.value_or(r.vision)));
    }
    {
        // The mineral's name in the list: the kept one's (its indices are those kept), or, with
        // the command line's figure, the one whose indices it gave.
        const std::string nom = initiaux ? mineral_initial.value_or(std::string()) : r.mineral;
        const int i = c_.mineral->findText(qtexte(nom));
        if (i > 0) {
            const QSignalBlocker bloque(c_.mineral);
            c_.mineral->setCurrentIndex(i);
        }
    }
    if (tables_) {
        moteur_ = std::make_unique<MoteurConoscope>(tables_);
    } else {
        c_.releve->setText(message_tables.isEmpty()
                               ? QStringLiteral("Tables CIE introuvables : pas de couleurs")
                               : message_tables);
        c_.exporter->setEnabled(false);
        c_.copier->setEnabled(false);
    }
    connect(&calcul_, &QFutureWatcher<ImageConoscope>::finished, this,
            &FenetreConoscope::figure_calculee);
    demande_figure();
}

FenetreConoscope::~FenetreConoscope() {
    calcul_.waitForFinished();
}

void FenetreConoscope::construit() {
    auto* centre = new QWidget;
    auto* disposition = new QHBoxLayout(centre);
    auto* panneau = new QWidget;
    auto* formulaire = new QFormLayout(panneau);
    formulaire->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    c_.mineral = new QComboBox;
    c_.mineral->addItem(QStringLiteral("Indices libres"));
    for (const Mineral& m : mineraux_) {
        c_.mineral->addItem(qtexte(m.nom));
    }
    formulaire->addRow(QStringLiteral("Minéral"), c_.mineral);
    c_.cristal = new QComboBox;
    c_.cristal->addItem(QStringLiteral("Uniaxe (nω, nε)"));
    c_.cristal->addItem(QStringLiteral("Biaxe (nα, nβ, nγ)"));
    formulaire->addRow(QStringLiteral("Cristal"), c_.cristal);
    c_.n1 = champ(indice_min_conoscope, indice_max_conoscope, 5, 0.001);
    c_.n2 = champ(indice_min_conoscope, indice_max_conoscope, 5, 0.001);
    c_.n3 = champ(indice_min_conoscope, indice_max_conoscope, 5, 0.001);
    auto* indices = new QHBoxLayout;
    indices->addWidget(c_.n1);
    indices->addWidget(c_.n2);
    indices->addWidget(c_.n3);
    formulaire->addRow(QStringLiteral("Indices"), indices);
    c_.signe = new QLabel;
    formulaire->addRow(QString(), c_.signe);
    c_.epaisseur = champ(0.1, epaisseur_max_conoscope_um, 1, 1, QStringLiteral(" µm"));
    formulaire->addRow(QStringLiteral("Épaisseur"), c_.epaisseur);

    c_.ouverture = champ(ouverture_min, ouverture_max, 2, 0.01);
    auto* ouverture = new QHBoxLayout;
    ouverture->addWidget(c_.ouverture);
    const auto preset = [&](double na) {
        auto* b = new QPushButton(qtexte(decimal_francais(na, 2)));
        connect(b, &QPushButton::clicked, this, [this, na] { c_.ouverture->setValue(na); });
        ouverture->addWidget(b);
        return b;
    };
    c_.ouverture_065 = preset(0.65);
    c_.ouverture_085 = preset(0.85);
    c_.ouverture_095 = preset(0.95);
    formulaire->addRow(QStringLiteral("Ouverture"), ouverture);

    c_.inclinaison = champ(0, 90, 1, 1, QStringLiteral("°"));
    formulaire->addRow(QStringLiteral("Inclinaison de l'axe"), c_.inclinaison);
    c_.orientation = new QComboBox;
    c_.orientation->addItem(QStringLiteral("Bissectrice aiguë verticale"));
    c_.orientation->addItem(QStringLiteral("Axe optique vertical"));
    c_.orientation->addItem(QStringLiteral("Bissectrice obtuse verticale"));
    c_.orientation->addItem(QStringLiteral("Normale optique verticale"));
    formulaire->addRow(QStringLiteral("Orientation"), c_.orientation);
    c_.azimut = champ(-360, 360, 1, 5, QStringLiteral("°"));
    formulaire->addRow(QStringLiteral("Azimut"), c_.azimut);

    c_.rotation = new QSlider(Qt::Horizontal);
    c_.rotation->setRange(-180, 180);
    c_.lecture = new QPushButton(QStringLiteral("Tourner"));
    c_.lecture->setCheckable(true);
    auto* rotation = new QHBoxLayout;
    rotation->addWidget(c_.rotation);
    rotation->addWidget(c_.lecture);
    formulaire->addRow(QStringLiteral("Platine"), rotation);

    c_.polariseurs = new QComboBox;
    c_.polariseurs->addItem(QStringLiteral("Croisés"));
    c_.polariseurs->addItem(QStringLiteral("Parallèles"));
    formulaire->addRow(QStringLiteral("Polariseurs"), c_.polariseurs);
    c_.lame = new QComboBox;
    c_.lame->addItem(QStringLiteral("Aucun"), 0.0);
    c_.lame->addItem(QStringLiteral("Lame de gypse (530 nm)"), 530.0);
    c_.lame->addItem(QStringLiteral("Lame quart d'onde (147 nm)"), 147.0);
    c_.lame->addItem(QStringLiteral("Coin de quartz"), -1.0); // its retardation from c_.coin
    formulaire->addRow(QStringLiteral("Compensateur"), c_.lame);
    c_.coin = champ(0, coin_max_conoscope_nm, 1, 10, QStringLiteral(" nm"));
    c_.coin->setEnabled(false);
    formulaire->addRow(QStringLiteral("Retard du coin"), c_.coin);
    c_.illuminant = new QComboBox;
    for (const IlluminantPropose& l : illuminants_proposes()) {
        c_.illuminant->addItem(qtexte(std::string(l.texte)));
    }
    formulaire->addRow(QStringLiteral("Illuminant"), c_.illuminant);
    c_.vision = new QComboBox;
    for (const QString& t : {QStringLiteral("normale"), QStringLiteral("deutéranope"),
                             QStringLiteral("protanope"), QStringLiteral("tritanope")}) {
        c_.vision->addItem(t);
    }
    c_.vision->setToolTip(
        QStringLiteral("La figure telle qu'un dichromate la voit (Machado, Oliveira et Fernandes "
                       "2009) ; le relevé garde les valeurs exactes."));
    formulaire->addRow(QStringLiteral("Vision"), c_.vision);
    auto* legende = new QLabel(
        QStringLiteral("Polariseur E–O, analyseur N–S ; direction lente du compensateur NE–SO. "
                       "Le bord du disque est l'ouverture."));
    legende->setWordWrap(true);
    formulaire->addRow(legende);

    vue_ = new VueFigure;
    disposition->addWidget(panneau);
    disposition->addWidget(vue_, 1);
    setCentralWidget(centre);
    c_.releve = new QLabel;
    statusBar()->addWidget(c_.releve, 1);

    QMenu* fichier = menuBar()->addMenu(QStringLiteral("&Fichier"));
    c_.exporter = fichier->addAction(QStringLiteral("&Exporter…"));
    c_.exporter->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    c_.copier = fichier->addAction(QStringLiteral("&Copier l'image"));
    c_.copier->setShortcut(QKeySequence::Copy);
    fichier->addSeparator();
    QAction* quitter = fichier->addAction(QStringLiteral("&Quitter"));
    quitter->setShortcut(QKeySequence::Quit);
    connect(c_.exporter, &QAction::triggered, this, &FenetreConoscope::exporte);
    connect(c_.copier, &QAction::triggered, this, &FenetreConoscope::copie);
    connect(quitter, &QAction::triggered, this, &QWidget::close);

    rotation_auto_ = new QTimer(this);
    rotation_auto_->setInterval(periode_rotation_auto_ms);
    connect(rotation_auto_, &QTimer::timeout, this, &FenetreConoscope::tourne_platine);
    connect(c_.lecture, &QPushButton::toggled, this, [this](bool marche) {
        c_.lecture->setText(marche ? QStringLiteral("Arrêter") : QStringLiteral("Tourner"));
        if (marche) {
            rotation_auto_->start();
        } else {
            rotation_auto_->stop();
            demande_figure(); // at full size
        }
    });

    const auto change = [this] {
        if (!remplissage_) {
            met_a_jour_cristal();
            demande_figure();
        }
    };
    // Indices typed by hand are no longer the mineral's.
    const auto libre = [this] {
        if (!remplissage_ && c_.mineral->currentIndex() != 0) {
            const QSignalBlocker bloque(c_.mineral);
            c_.mineral->setCurrentIndex(0);
        }
    };
    for (QDoubleSpinBox* s : {c_.n1, c_.n2, c_.n3}) {
        connect(s, &QDoubleSpinBox::valueChanged, this, libre);
    }
    connect(c_.cristal, &QComboBox::currentIndexChanged, this, libre);
    connect(c_.mineral, &QComboBox::currentIndexChanged, this, &FenetreConoscope::choisit_mineral);
    for (QDoubleSpinBox* s :
         {c_.n1, c_.n2, c_.n3, c_.epaisseur, c_.ouverture, c_.inclinaison, c_.azimut, c_.coin}) {
        connect(s, &QDoubleSpinBox::valueChanged, this, change);
    }
    for (QComboBox* b : {c_.cristal, c_.orientation, c_.polariseurs, c_.lame, c_.illuminant}) {
        connect(b, &QComboBox::currentIndexChanged, this, change);
    }
    connect(c_.lame, &QComboBox::currentIndexChanged, this,
            [this](int i) { c_.coin->setEnabled(i == indice_coin); });
    // Only the painting changes: the figure computed is shown again.
    connect(c_.vision, &QComboBox::currentIndexChanged, this, &FenetreConoscope::montre_figure);
    connect(c_.rotation, &QSlider::valueChanged, this, change);
    connect(c_.rotation, &QSlider::sliderReleased, this, &FenetreConoscope::demande_figure);
    connect(vue_, &VueFigure::survol, this, &FenetreConoscope::releve_point);
    connect(vue_, &VueFigure::sortie, this, [this] { c_.releve->clear(); });
}

void FenetreConoscope::choisit_mineral(int index) {
    if (index <= 0 || static_cast<std::size_t>(index) > mineraux_.size()) {
        return;
    }
    const std::optional<Cristal> c =
        cristal_du_mineral(mineraux_[static_cast<std::size_t>(index - 1)]);
    // The mineral's indices, with the orientation and the rest of the controls as they are.
    ParametresConoscope p = parametres();
    if (const auto* u = std::get_if<Uniaxe>(&*c)) {
        const double inclinaison = c_.inclinaison->value();
        p.cristal = Uniaxe{u->n_omega, u->n_epsilon, inclinaison, c_.azimut->value()};
    } else {
        Biaxe b = std::get<Biaxe>(*c);
        b.orientation = static_cast<OrientationBiaxe>(c_.orientation->currentIndex());
        b.azimut = c_.azimut->value();
        p.cristal = b;
    }
    applique(p);
    demande_figure();
}

void FenetreConoscope::applique(const ParametresConoscope& p) {
    remplissage_ = true;
    if (const auto* u = std::get_if<Uniaxe>(&p.cristal)) {
        c_.cristal->setCurrentIndex(0);
        c_.n1->setValue(u->n_omega);
        c_.n2->setValue(u->n_epsilon);
        c_.n3->setValue(std::max(u->n_omega, u->n_epsilon) + 0.01);
        c_.inclinaison->setValue(u->inclinaison);
        c_.azimut->setValue(u->azimut);
    } else {
        const Biaxe& b = std::get<Biaxe>(p.cristal);
        c_.cristal->setCurrentIndex(1);
        c_.n1->setValue(b.n_alpha);
        c_.n2->setValue(b.n_beta);
        c_.n3->setValue(b.n_gamma);
        c_.orientation->setCurrentIndex(static_cast<int>(b.orientation));
        c_.azimut->setValue(b.azimut);
    }
    c_.epaisseur->setValue(p.epaisseur_um);
    c_.ouverture->setValue(p.ouverture);
    c_.rotation->setValue(static_cast<int>(std::lround(std::remainder(p.rotation, 360))));
    c_.polariseurs->setCurrentIndex(p.conditions.polariseurs == Polariseurs::croises ? 0 : 1);
    c_.lame->setCurrentIndex(p.lame_nm == 530   ? 1
                             : p.lame_nm == 147 ? 2
                             : p.lame_nm > 0    ? indice_coin
                                                : 0);
    if (c_.lame->currentIndex() == indice_coin) {
        c_.coin->setValue(p.lame_nm);
    }
    const auto proposes = illuminants_proposes();
    for (std::size_t i = 0; i < proposes.size(); ++i) {
        if (proposes[i].illuminant == p.conditions.illuminant) {
            c_.illuminant->setCurrentIndex(static_cast<int>(i));
        }
    }
    remplissage_ = false;
    met_a_jour_cristal();
}

ParametresConoscope FenetreConoscope::parametres() const {
    ParametresConoscope p;
    if (c_.cristal->currentIndex() == 0) {
        p.cristal =
            Uniaxe{c_.n1->value(), c_.n2->value(), c_.inclinaison->value(), c_.azimut->value()};
    } else {
        std::array<double, 3> n{c_.n1->value(), c_.n2->value(), c_.n3->value()};
        std::sort(n.begin(), n.end());
        p.cristal =
            Biaxe{n[0], n[1], n[2], static_cast<OrientationBiaxe>(c_.orientation->currentIndex()),
                  c_.azimut->value()};
    }
    p.epaisseur_um = c_.epaisseur->value();
    p.ouverture = c_.ouverture->value();
    p.rotation = c_.rotation->value();
    p.lame_nm = c_.lame->currentIndex() == indice_coin ? c_.coin->value()
                                                       : c_.lame->currentData().toDouble();
    p.conditions.polariseurs =
        c_.polariseurs->currentIndex() == 0 ? Polariseurs::croises : Polariseurs::paralleles;
    p.conditions.illuminant =
        illuminants_proposes()[static_cast<std::size_t>(c_.illuminant->currentIndex())].illuminant;
    return p;
}

void FenetreConoscope::met_a_jour_cristal() {
    const bool uniaxe = c_.cristal->currentIndex() == 0;
    c_.n3->setVisible(!uniaxe);
    c_.inclinaison->setEnabled(uniaxe);
    c_.orientation->setEnabled(!uniaxe);
    c_.n1->setPrefix(uniaxe ? QStringLiteral("nω ") : QStringLiteral("nα "));
    c_.n2->setPrefix(uniaxe ? QStringLiteral("nε ") : QStringLiteral("nβ "));
    c_.n3->setPrefix(QStringLiteral("nγ "));
    const ParametresConoscope p = parametres();
    if (const auto* u = std::get_if<Uniaxe>(&p.cristal)) {
        c_.signe->setText(u->n_epsilon > u->n_omega   ? QStringLiteral("Uniaxe positif")
                          : u->n_epsilon < u->n_omega ? QStringLiteral("Uniaxe négatif")
                                                      : QStringLiteral("Isotrope"));
    } else {
        const Biaxe& b = std::get<Biaxe>(p.cristal);
        c_.signe->setText((biaxe_positif(b.n_alpha, b.n_beta, b.n_gamma)
                               ? QStringLiteral("Biaxe positif")
                               : QStringLiteral("Biaxe négatif")) +
                          QStringLiteral(", 2V = ") +
                          qtexte(decimal_francais(angle_2v(b.n_alpha, b.n_beta, b.n_gamma), 1)) +
                          QStringLiteral("°"));
    }
}

bool FenetreConoscope::mouvement() const {
    return c_.rotation->isSliderDown() || rotation_auto_->isActive();
}

int FenetreConoscope::taille_figure() const {
    const double dpr = vue_->devicePixelRatioF();
    const int cote = static_cast<int>(std::min(vue_->width(), vue_->height()) * dpr);
    const int t = std::clamp(cote, 64, taille_max_fenetre);
    return mouvement() ? t / reduction_mouvement : t;
}

void FenetreConoscope::demande_figure() {
    if (!moteur_) {
        return;
    }
    if (calcul_.isRunning()) {
        a_refaire_ = true;
        return;
    }
    lance(parametres(), taille_figure());
}

void FenetreConoscope::lance(const ParametresConoscope& p, int taille) {
    en_calcul_ = p;
    MoteurConoscope* moteur = moteur_.get();
    calcul_.setFuture(QtConcurrent::run([moteur, p, taille] { return moteur->figure(p, taille); }));
}

void FenetreConoscope::figure_calculee() {
    figure_ = calcul_.result();
    montres_ = en_calcul_;
    montre_figure();
    ++figures_;
    emit figure_montree();
    if (a_refaire_) {
        a_refaire_ = false;
        demande_figure();
    }
}

void FenetreConoscope::montre_figure() {
    if (figure_.pixels.empty()) {
        return;
    }
    ImageConoscope vue = figure_;
    vue_par(static_cast<Vision>(c_.vision->currentIndex()), vue.pixels);
    vue_->montre(image_conoscope(vue));
}

void FenetreConoscope::releve_point(QPointF point_image) {
    const QImage& image = vue_->image();
    if (image.isNull()) {
        return;
    }
    const std::optional<PointChamp> point =
        point_champ(image.width(), point_image.x(), point_image.y(), montres_.ouverture);
    if (!point) {
        c_.releve->setText(QStringLiteral("Hors du champ"));
        return;
    }
    const LecturePoint l = lit_point(montres_, *point);
    c_.releve->setText(qtexte(joint_valeurs(
        {"s = " + decimal_francais(point->s, 3),
         "azimut " + decimal_francais(std::remainder(degres(point->azimut), 360), 1) + "°",
         "Γ = " + decimal_francais(l.ondes.retard_nm, 1) + " nm",
         "vibration lente " + decimal_francais(degres(l.ondes.lente.azimut_vibration), 1) + "°",
         "rapide " + decimal_francais(degres(l.ondes.rapide.azimut_vibration), 1) + "°"})));
}

void FenetreConoscope::tourne_platine() {
    int r = c_.rotation->value() + pas_rotation_auto;
    if (r > 180) {
        r -= 360;
    }
    c_.rotation->setValue(r);
}

void FenetreConoscope::exporte() {
    const QString dossier = dossier_export_.isEmpty() ? QDir::homePath() : dossier_export_;
    const QString chemin = dialogues_.chemin_export(this, dossier);
    if (chemin.isEmpty() || !tables_) {
        return;
    }
    dossier_export_ = QFileInfo(chemin).absolutePath();
    // An engine of its own: the window's may be busy with the next figure.
    MoteurConoscope moteur(tables_);
    const ParametresConoscope p = parametres();
    ImageConoscope figure = moteur.figure(p, taille_export);
    const auto vision = static_cast<Vision>(c_.vision->currentIndex());
    vue_par(vision, figure.pixels);
    const std::string erreur =
        exporte_conoscope(chemin.toStdString(), figure, titre_conoscope(p, vision));
    if (!erreur.empty()) {
        dialogues_.erreur(this, qtexte(erreur));
    }
}

void FenetreConoscope::copie() {
    if (!vue_->image().isNull()) {
        QApplication::clipboard()->setImage(vue_->image());
    }
}

void FenetreConoscope::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    demande_figure();
}

void FenetreConoscope::enregistre_reglages() {
    ReglagesConoscope r;
    r.parametres = parametres();
    r.geometrie = saveGeometry().toBase64().toStdString();
    r.dossier_export = dossier_export_.toStdString();
    r.vision = static_cast<Vision>(c_.vision->currentIndex());
    if (c_.mineral->currentIndex() > 0) {
        r.mineral = c_.mineral->currentText().toStdString();
    }
    for (const auto& [cle, valeur] : textes_reglages_conoscope(r)) {
        reglages_.setValue(qtexte(cle), qtexte(valeur));
    }
    reglages_.sync();
}

void FenetreConoscope::closeEvent(QCloseEvent* e) {
    rotation_auto_->stop();
    enregistre_reglages();
    QMainWindow::closeEvent(e);
}

} // namespace iridomel::conoscope
