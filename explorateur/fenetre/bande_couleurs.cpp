#include "explorateur/fenetre/bande_couleurs.h"

#include "charte/geometrie_charte.h"
#include "explorateur/bandes_lecture.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace iridomel::explorateur {

using iridomel::charte::CadreTrace;
using iridomel::charte::OptionsCharte;
using iridomel::charte::retard_du_x;
using iridomel::charte::retards_des_colonnes;
using iridomel::charte::x_du_retard;

using iridomel::colorimetrie::Srgb8;

namespace {

constexpr int hauteur_rangee = 16;
constexpr int ecart_rangees = 3;
constexpr int ligne_marques = 14;                  // one line of the marks' texts
constexpr int hauteur_marques = 2 * ligne_marques; // two lines, so that near marks do not overprint

} // namespace

BandeCouleurs::BandeCouleurs(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(true);
}

// Read at the centre of the pixel column, as refait_image lays out the strip.
void BandeCouleurs::mouseMoveEvent(QMouseEvent* e) {
    const double x = std::floor(e->position().x()) + 0.5;
    if (nombre_rangees() == 0 || retard_max_ <= 0 || x < gauche() || x > gauche() + largeur()) {
        emit quitte();
        return;
    }
    OptionsCharte options;
    options.retard_max = retard_max_;
    const double retard = retard_du_x(CadreTrace{gauche(), 0, largeur(), 1}, options, x);
    emit survole(std::clamp(std::round(retard), 0.0, retard_max_));
}

void BandeCouleurs::leaveEvent(QEvent*) {
    emit quitte();
}

void BandeCouleurs::change_rangees(std::vector<RangeeBande> rangees, double retard_max) {
    const bool hauteur_change = rangees.size() != rangees_.size();
    rangees_ = std::move(rangees);
    retard_max_ = retard_max;
    a_refaire_ = true;
    if (hauteur_change) {
        updateGeometry();
    }
    update();
}

void BandeCouleurs::reserve_rangees(int n) {
    rangees_reservees_ = n;
    updateGeometry();
}

void BandeCouleurs::change_cadre(double gauche_px, double largeur_px) {
    if (gauche_px == gauche_ && largeur_px == largeur_) {
        return;
    }
    gauche_ = gauche_px;
    largeur_ = largeur_px;
    a_refaire_ = true;
    update();
}

void BandeCouleurs::change_marques(std::vector<MarqueBande> marques) {
    marques_ = std::move(marques);
    update();
}

double BandeCouleurs::gauche() const {
    return largeur_ < 0 ? 0.0 : gauche_;
}

double BandeCouleurs::largeur() const {
    return largeur_ < 0 ? static_cast<double>(width()) : largeur_;
}

QRect BandeCouleurs::rectangle_rangee(int rangee) const {
    return {static_cast<int>(std::lround(gauche())),
            hauteur_marques + rangee * (hauteur_rangee + ecart_rangees),
            static_cast<int>(std::lround(largeur())), hauteur_rangee};
}

QSize BandeCouleurs::sizeHint() const {
    const int n = std::max({1, nombre_rangees(), rangees_reservees_});
    return {300, hauteur_marques + n * hauteur_rangee + (n - 1) * ecart_rangees + 2};
}

QSize BandeCouleurs::minimumSizeHint() const {
    return {60, sizeHint().height()};
}

void BandeCouleurs::resizeEvent(QResizeEvent*) {
    a_refaire_ = true;
}

const QImage& BandeCouleurs::image() const {
    if (a_refaire_) {
        refait_image();
    }
    return image_;
}

// One row of pixels per strip, in the chart's own column rule: column x shows the whole nm nearest
// to its centre.
void BandeCouleurs::refait_image() const {
    a_refaire_ = false;
    const int l = static_cast<int>(std::lround(largeur()));
    if (l <= 0 || rangees_.empty() || retard_max_ <= 0) {
        image_ = QImage();
        return;
    }
    OptionsCharte options;
    options.retard_max = retard_max_;
    const CadreTrace cadre{0, 0, static_cast<double>(l), 1};
    const std::vector<std::int32_t> retards = retards_des_colonnes(cadre, options);
    image_ = QImage(l, nombre_rangees(), QImage::Format_RGB32);
    image_.fill(Qt::white);
    for (int y = 0; y < nombre_rangees(); ++y) {
        const std::vector<Srgb8>& c = rangees_[static_cast<std::size_t>(y)].couleurs;
        if (c.empty()) {
            continue;
        }
        auto* ligne = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (std::size_t x = 0; x < retards.size() && x < static_cast<std::size_t>(l); ++x) {
            const std::size_t g = std::min(static_cast<std::size_t>(retards[x]), c.size() - 1);
            ligne[x] = qRgb(c[g].r, c[g].g, c[g].b);
        }
    }
}

void BandeCouleurs::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QFont petite = font();
    petite.setPointSizeF(font().pointSizeF() * 0.8);
    p.setFont(petite);
    const QImage& pixels = image();
    for (int y = 0; y < nombre_rangees(); ++y) {
        const QRect r = rectangle_rangee(y);
        if (!pixels.isNull()) {
            p.drawImage(r, pixels, QRect(0, y, pixels.width(), 1));
        }
        const QString& titre = rangees_[static_cast<std::size_t>(y)].titre;
        if (!titre.isEmpty() && r.left() > 8) {
            p.setPen(palette().windowText().color());
            p.drawText(QRect(0, r.top(), r.left() - 4, r.height()),
                       Qt::AlignRight | Qt::AlignVCenter, titre);
        }
    }
    if (nombre_rangees() == 0 || retard_max_ <= 0) {
        return;
    }
    const int haut = rectangle_rangee(0).top();
    const int bas = rectangle_rangee(nombre_rangees() - 1).bottom();
    OptionsCharte options;
    options.retard_max = retard_max_;
    const CadreTrace cadre{gauche(), 0, largeur(), 1};
    std::vector<double> xs, largeurs;
    for (const MarqueBande& m : marques_) {
        xs.push_back(x_du_retard(cadre, options, m.retard));
        largeurs.push_back(m.texte.isEmpty() ? 0.0 : p.fontMetrics().horizontalAdvance(m.texte));
    }
    const std::vector<int> lignes = lignes_etiquettes(xs, largeurs, 2, 3);
    for (std::size_t i = 0; i < marques_.size(); ++i) {
        const MarqueBande& m = marques_[i];
        if (m.retard < 0 || m.retard > retard_max_) {
            continue;
        }
        const double x = xs[i];
        p.setPen(QPen(m.couleur, 1.5));
        p.drawLine(QPointF(x, haut - 2), QPointF(x, bas + 1));
        if (!m.texte.isEmpty()) {
            p.drawText(QRectF(x - 20, lignes[i] * ligne_marques, 40, ligne_marques),
                       Qt::AlignCenter, m.texte);
        }
    }
}

} // namespace iridomel::explorateur
