#include "explorateur/photo/carte_photo.h"

#include "explorateur/photo/fenetre_photo.h"
#include "explorateur/photo/vue_image.h"

#include "calcul/options_programme.h"
#include "calcul/textes_decimaux.h"
#include "carte/apercu_carte.h"
#include "carte/carte_lame.h"
#include "carte/echelle_carte.h"
#include "carte/fichiers_carte.h"
#include "carte/lecture_carte.h"
#include "carte/peintre_apercu.h"
#include "geometrie/graduations.h"
#include "photo/chargement_photo.h"
#include "photo/nom_photo.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace iridomel::explorateur {

using iridomel::carte::ajoute_fichiers_carte;
using iridomel::carte::autres_apercu;
using iridomel::carte::carte_retards;
using iridomel::carte::carte_retards_lame;
using iridomel::carte::couleur_retard;
using iridomel::carte::EquilibreApercu;
using iridomel::carte::haut_echelle;
using iridomel::carte::histogramme_carte;
using iridomel::carte::histogramme_zone;
using iridomel::carte::image_echelle;
using iridomel::carte::lecture_carte;
using iridomel::carte::legende_apercu;
using iridomel::carte::ParametresCarte;
using iridomel::carte::png_apercu;
using iridomel::carte::texte_lecture_carte;

using iridomel::photo::octets_nom_photo;
using iridomel::photo::pixels_de;
using iridomel::photo::Zone;

using iridomel::geometrie::graduations_depuis_zero;
using iridomel::geometrie::pas_par_ecart;

using iridomel::colorimetrie::Srgb8;

using iridomel::calcul::decimal_francais;
using iridomel::calcul::EcrituresSures;

using namespace Qt::Literals::StringLiterals;

namespace {

QColor qcouleur(Srgb8 c) {
    return {c.r, c.g, c.b};
}

// A histogram by 10 nm as steps: each bin's count from its lower bound to the next.
QList<QPointF> marches(const std::vector<std::int64_t>& histogramme) {
    QList<QPointF> points;
    for (std::size_t i = 0; i < histogramme.size(); ++i) {
        const double n = double(histogramme[i]);
        points << QPointF(10.0 * double(i), n) << QPointF(10.0 * double(i + 1), n);
    }
    return points;
}

} // namespace

CartePhoto calcule_carte_photo(const QImage& photo, const std::vector<Srgb8>& couleurs,
                               const ParametresCarte& parametres, const QImage& lame) {
    CartePhoto r;
    r.parametres = parametres.teinte;
    r.carte = lame.isNull()
                  ? carte_retards(pixels_de(photo), couleurs, parametres)
                  : carte_retards_lame(pixels_de(photo), pixels_de(lame), couleurs, parametres);
    if (parametres.annulation != nullptr && parametres.annulation->load()) {
        r.annulee = true;
        return r;
    }
    r.haut = haut_echelle(r.carte);
    const std::vector<std::uint32_t> pixels = image_echelle(r.carte, r.haut);
    r.calque = QImage(r.carte.largeur, r.carte.hauteur, QImage::Format_ARGB32);
    for (std::int32_t y = 0; y < r.carte.hauteur; ++y) {
        std::copy_n(pixels.begin() + std::ptrdiff_t(y) * r.carte.largeur, r.carte.largeur,
                    reinterpret_cast<std::uint32_t*>(r.calque.scanLine(y)));
    }
    r.histogramme = histogramme_carte(r.carte);
    return r;
}

BarreEchelle::BarreEchelle(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(48);
}

void BarreEchelle::met_haut(std::int32_t haut) {
    haut_ = haut;
    update();
}

QSize BarreEchelle::sizeHint() const {
    return {320, 48};
}

void BarreEchelle::paintEvent(QPaintEvent*) {
    if (haut_ <= 0) {
        return;
    }
    QPainter peintre(this);
    const QFontMetrics mesure(font());
    const int marge = mesure.horizontalAdvance(QString::number(haut_)) / 2 + 2;
    const int largeur = std::max(width() - 2 * marge, 1);
    const int bande = 16;
    const double nm_par_colonne = largeur > 1 ? double(haut_) / (largeur - 1) : 0;
    for (int x = 0; x < largeur; ++x) {
        const auto retard = static_cast<std::int32_t>(std::lround(x * nm_par_colonne));
        peintre.setPen(qcouleur(couleur_retard(retard, haut_)));
        peintre.drawLine(marge + x, 0, marge + x, bande);
    }
    peintre.setPen(palette().color(QPalette::WindowText));
    peintre.drawRect(marge, 0, largeur - 1, bande);
    // Ticks a label's width and a half apart at least.
    const double pas = pas_par_ecart(haut_, largeur, 1.5 * mesure.horizontalAdvance(u"00000"_s));
    for (const double v : graduations_depuis_zero(haut_, pas)) {
        const int x = marge + static_cast<int>(std::lround(v / haut_ * (largeur - 1)));
        peintre.drawLine(x, bande, x, bande + 4);
        const QString t = QString::number(std::lround(v));
        peintre.drawText(QRect(x - 40, bande + 5, 80, mesure.height()), Qt::AlignHCenter, t);
    }
    peintre.drawText(QRect(0, bande + 5 + mesure.height(), width(), mesure.height()),
                     Qt::AlignHCenter, u"retard (nm)"_s);
}

CarteDeLaPhoto::CarteDeLaPhoto(FenetrePhoto* fenetre)
    : QObject(fenetre), fenetre_(fenetre), annulation_(std::make_shared<std::atomic<bool>>(false)) {
    dock_ = new QDockWidget(u"Carte des retards"_s, fenetre);
    dock_->setObjectName(u"carte_des_retards"_s);
    auto* contenu = new QWidget;
    auto* colonne = new QVBoxLayout(contenu);
    etat_ = new QLabel;
    etat_->setWordWrap(true);
    colonne->addWidget(etat_);
    progression_ = new QProgressBar;
    progression_->setRange(0, 1000);
    progression_->setTextVisible(false);
    progression_->hide();
    colonne->addWidget(progression_);
    auto* ligne_melange = new QHBoxLayout;
    ligne_melange->addWidget(new QLabel(u"Photo"_s));
    melange_ = new QSlider(Qt::Horizontal);
    melange_->setRange(0, 100);
    melange_->setValue(70);
    melange_->setToolTip(u"De la photo seule à la carte seule, là où elle répond."_s);
    ligne_melange->addWidget(melange_, 1);
    ligne_melange->addWidget(new QLabel(u"Carte"_s));
    colonne->addLayout(ligne_melange);
    barre_ = new BarreEchelle;
    barre_->setToolTip(u"Échelle cubehelix (Green 2011) : la clarté croît avec le retard."_s);
    colonne->addWidget(barre_);

    graphique_ = new QChart;
    graphique_->setTitle(u"Histogramme des retards"_s);
    graphique_->legend()->setAlignment(Qt::AlignBottom);
    courbe_carte_ = new QLineSeries;
    courbe_carte_->setName(u"photo entière"_s);
    courbe_zone_ = new QLineSeries;
    courbe_zone_->setName(u"zone mesurée"_s);
    graphique_->addSeries(courbe_carte_);
    graphique_->addSeries(courbe_zone_);
    axe_retards_ = new QValueAxis;
    axe_retards_->setTitleText(u"retard (nm)"_s);
    axe_retards_->setLabelFormat(u"%d"_s);
    axe_pixels_ = new QValueAxis;
    axe_pixels_->setTitleText(u"pixels"_s);
    axe_pixels_->setLabelFormat(u"%d"_s);
    graphique_->addAxis(axe_retards_, Qt::AlignBottom);
    graphique_->addAxis(axe_pixels_, Qt::AlignLeft);
    for (QLineSeries* s : {courbe_carte_, courbe_zone_}) {
        s->attachAxis(axe_retards_);
        s->attachAxis(axe_pixels_);
    }
    vue_graphique_ = new QChartView(graphique_);
    vue_graphique_->setRenderHint(QPainter::Antialiasing);
    vue_graphique_->setMinimumHeight(220);
    // Empty axes would read 0, 0, 0, 1: the histogram shows once there is a map.
    vue_graphique_->hide();
    colonne->addWidget(vue_graphique_, 1);
    auto* exporter = new QPushButton(u"Exporter la carte…"_s);
    colonne->addWidget(exporter);
    connect(exporter, &QPushButton::clicked, fenetre, &FenetrePhoto::demande_export_carte);
    dock_->setWidget(contenu);
    fenetre->addDockWidget(Qt::BottomDockWidgetArea, dock_);
    dock_->hide();

    minuterie_ = new QTimer(this);
    minuterie_->setInterval(50);
    connect(minuterie_, &QTimer::timeout, this,
            [this] { progression_->setValue(avancement_->load(std::memory_order_relaxed)); });
    connect(melange_, &QSlider::valueChanged, this, &CarteDeLaPhoto::montre_melange);
    connect(&calcul_, &QFutureWatcher<CartePhoto>::finished, this, &CarteDeLaPhoto::terminee);
}

// A map still being computed is told to stop; the task holds its own copies and ends alone.
CarteDeLaPhoto::~CarteDeLaPhoto() {
    annulation_->store(true);
}

void CarteDeLaPhoto::calcule() {
    dock_->show();
    const QImage photo = fenetre_->image();
    if (photo.isNull()) {
        etat_->setText(u"La photo n'est pas encore chargée."_s);
        return;
    }
    annulation_->store(true);
    annulation_ = std::make_shared<std::atomic<bool>>(false);
    avancement_ = std::make_shared<std::atomic<int>>(0);
    const FenetrePhoto::RechercheCarte recherche = fenetre_->recherche_carte();
    ParametresCarte parametres;
    parametres.teinte = recherche.parametres;
    parametres.gains = fenetre_->gains();
    parametres.annulation = annulation_.get();
    parametres.avancement = avancement_.get();
    etat_->setText(u"Calcul de la carte…"_s);
    progression_->setValue(0);
    progression_->show();
    minuterie_->start();
    // The task holds what it reads: the photo, the colours, its flags.
    calcul_.setFuture(QtConcurrent::run([photo, recherche, parametres, annulation = annulation_,
                                         avancement = avancement_] {
        CartePhoto r = calcule_carte_photo(photo, *recherche.couleurs, parametres, recherche.lame);
        r.mineral = recherche.mineral;
        r.charte_propre = recherche.charte_propre;
        return r;
    }));
}

void CarteDeLaPhoto::terminee() {
    CartePhoto r = calcul_.result();
    if (r.annulee) {
        return;
    }
    minuterie_->stop();
    progression_->hide();
    carte_ = std::make_shared<const CartePhoto>(std::move(r));
    etat_->setText(
        u"%1 couleurs distinctes ; échelle de 0 à %2 nm"_s.arg(carte_->carte.couleurs_distinctes)
            .arg(carte_->haut));
    barre_->met_haut(carte_->haut);
    courbe_carte_->replace(marches(carte_->histogramme));
    if (zone_) {
        montre_zone(*zone_);
    } else {
        courbe_zone_->clear();
    }
    const std::int64_t plus_haut =
        carte_->histogramme.empty()
            ? 1
            : *std::max_element(carte_->histogramme.begin(), carte_->histogramme.end());
    // Ranges widened to round ticks (1, 2 or 5 times a power of ten apart).
    axe_retards_->setRange(0, 10.0 * double(std::max<std::size_t>(carte_->histogramme.size(), 1)));
    axe_retards_->applyNiceNumbers();
    axe_pixels_->setRange(0, double(std::max<std::int64_t>(plus_haut, 1)));
    axe_pixels_->applyNiceNumbers();
    vue_graphique_->show();
    montre_melange();
    emit carte_prete();
}

void CarteDeLaPhoto::montre_melange() {
    if (carte_) {
        fenetre_->vue()->met_calque(carte_->calque, melange_->value() / 100.0);
    }
}

QString CarteDeLaPhoto::lecture(std::int32_t x, std::int32_t y) const {
    if (carte_) {
        if (x < 0 || y < 0 || x >= carte_->carte.largeur || y >= carte_->carte.hauteur) {
            return {};
        }
        return QString::fromStdString(texte_lecture_carte(lecture_carte(
            carte_->carte, extinction_, fenetre_->parametres_recherche().epaisseur_um, x, y)));
    }
    // Before the map, a series already knows its angles.
    const QImage& photo = fenetre_->image();
    if (extinction_.empty() || x < 0 || y < 0 || x >= photo.width() || y >= photo.height()) {
        return {};
    }
    const float e = extinction_[std::size_t(y) * std::size_t(photo.width()) + std::size_t(x)];
    return std::isnan(e) ? QString()
                         : u"extinction %1°"_s.arg(QString::fromStdString(decimal_francais(e, 1)));
}

void CarteDeLaPhoto::montre_zone(const Zone& zone) {
    zone_ = zone;
    if (carte_) {
        courbe_zone_->replace(marches(histogramme_zone(carte_->carte, zone)));
    }
}

QStringList CarteDeLaPhoto::noms_export(const QString& sortie, bool extinction) {
    const QFileInfo f(sortie);
    const QString base = f.dir().filePath(f.completeBaseName());
    QStringList noms{sortie, base + u"-birefringence.tif"_s,
                     extinction ? base + u"-extinction.tif"_s : QString(),
                     base + u"-histogramme.csv"_s, base + u"-apercu.png"_s};
    return noms;
}

QString CarteDeLaPhoto::exporte(const QString& sortie) const {
    if (!carte_) {
        return u"Pas de carte à exporter : calculez d'abord la carte des retards."_s;
    }
    const QString fin = QFileInfo(sortie).suffix().toLower();
    if (fin != u"tif"_s && fin != u"tiff"_s) {
        return u"« %1 » doit finir par .tif ou .tiff."_s.arg(QFileInfo(sortie).fileName());
    }
    const QStringList noms = noms_export(sortie, !extinction_.empty());
    const auto octets = [](const QString& nom) { return octets_nom_photo(nom); };
    // As iridomel-carte writes them: all or none.
    EcrituresSures ecritures;
    std::string refus = ajoute_fichiers_carte(
        ecritures, carte_->carte, carte_->parametres.epaisseur_um, extinction_,
        {octets(noms[0]), octets(noms[1]), noms[2].isEmpty() ? std::string() : octets(noms[2]),
         octets(noms[3])});
    if (refus.empty()) {
        // The preview with its legend as iridomel-carte writes it for the same search.
        const std::vector<std::string> autres =
            autres_apercu(fenetre_->blanc_applique() ? EquilibreApercu::blanc
                          : fenetre_->gains()        ? EquilibreApercu::gris
                                                     : EquilibreApercu::aucun,
                          carte_->parametres.lame, carte_->mineral, carte_->charte_propre);
        const std::string png = png_apercu(
            carte_->carte, legende_apercu(fenetre_->conditions(), carte_->parametres, autres));
        refus = png.empty() ? iridomel::calcul::entre_apostrophes(octets(noms[4])) +
                                  " : image PNG impossible à former"
                            : ecritures.ajoute(octets(noms[4]), png);
    }
    if (refus.empty()) {
        refus = ecritures.valide();
    }
    return QString::fromStdString(refus);
}

} // namespace iridomel::explorateur
