#include "explorateur/fenetre/vue_charte.h"

#include "calcul/retard_birefringence.h"
#include "charte/peintre_charte.h"
#include "charte/peintre_raith_sorensen.h"
#include "explorateur/etiquettes_charte.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <span>

namespace iridomel::explorateur {

using iridomel::charte::birefringence_du_x;
using iridomel::charte::cadre_trace;
using iridomel::charte::CadreTrace;
using iridomel::charte::geometrie_qt;
using iridomel::charte::geometrie_raith_sorensen_qt;
using iridomel::charte::GeometrieRaithSorensen;
using iridomel::charte::OptionsCharte;
using iridomel::charte::peint_geometrie;
using iridomel::charte::peint_raith_sorensen;
using iridomel::charte::point_de_la_charte;
using iridomel::charte::PointCharte;
using iridomel::charte::retard_epaisseur_du_point;
using iridomel::charte::retard_max_figure;
using iridomel::charte::RetardEpaisseur;
using iridomel::charte::TypeCharte;
using iridomel::charte::x_de_la_birefringence;
using iridomel::charte::x_du_retard;
using iridomel::charte::y_de_l_epaisseur;

using iridomel::colorimetrie::Srgb8;

using iridomel::calcul::epaisseur_du_retard;
using iridomel::calcul::retard_de;

namespace {

constexpr int bras_croix = 9; // px each side of the pointer
constexpr int trou_croix = 3; // px left clear around the pointer itself
constexpr int rayon_epingle = 6;
constexpr double largeur_epingle = 14, hauteur_epingle = 14;   // a pin's number
constexpr double largeur_candidat = 22, hauteur_candidat = 16; // a candidate's number

QRectF rect_de(const BoiteEtiquette& b) {
    return {b.gauche, b.haut, b.largeur, b.hauteur};
}

} // namespace

VueCharte::VueCharte(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::CrossCursor);
    setAccessibleName(QStringLiteral("Charte de Michel-Lévy"));
}

void VueCharte::change_figure(const OptionsCharte& options,
                              std::shared_ptr<const std::vector<Srgb8>> couleurs) {
    options_ = options;
    couleurs_ = std::move(couleurs);
    a_refaire_ = true;
    update();
}

CadreTrace VueCharte::cadre() const {
    if (!a_refaire_ && geometrie_.largeur == width() && geometrie_.hauteur == height()) {
        return geometrie_.cadre;
    }
    if (options_.type == TypeCharte::raith_sorensen) {
        return geometrie_raith_sorensen_qt(options_, QSizeF(size())).figure.cadre;
    }
    return cadre_trace(options_, QSizeF(size()));
}

void VueCharte::change_epingles(const std::vector<Lecture>& epingles) {
    for (const Lecture& e : epingles_) {
        update(zone_epingle(e));
    }
    epingles_ = epingles;
    for (const Lecture& e : epingles_) {
        update(zone_epingle(e));
    }
}

void VueCharte::change_candidats(const std::vector<std::int32_t>& candidats, const QString& photo,
                                 const QString& non_marques) {
    candidats_ = candidats;
    photo_candidats_ = photo;
    non_marques_ = non_marques;
    update();
}

QString VueCharte::texte_candidats() const {
    if (candidats_.empty() && non_marques_.isEmpty()) {
        return {};
    }
    QString texte = photo_candidats_.isEmpty()
                        ? QStringLiteral("candidats")
                        : QStringLiteral("candidats de « %1 »").arg(photo_candidats_);
    if (!non_marques_.isEmpty()) {
        texte += QStringLiteral(" : ") + non_marques_;
    }
    const auto hors = std::count_if(candidats_.begin(), candidats_.end(), [this](std::int32_t r) {
        return r > retard_max_figure(options_);
    });
    if (hors > 0) {
        texte += QStringLiteral(" (%1 au-delà de la charte)").arg(hors);
    }
    return texte;
}

void VueCharte::change_evidence(std::optional<double> birefringence) {
    if (birefringence == evidence_) {
        return;
    }
    evidence_ = birefringence;
    update();
}

void VueCharte::refait_figure() {
    a_refaire_ = false;
    ++rendus_;
    const QSizeF taille(size());
    std::optional<GeometrieRaithSorensen> rs;
    if (options_.type == TypeCharte::raith_sorensen) {
        rs = geometrie_raith_sorensen_qt(options_, taille);
        geometrie_ = rs->figure;
    } else {
        geometrie_ = geometrie_qt(options_, taille);
    }
    const qreal ratio = devicePixelRatioF();
    figure_ = QPixmap((taille * ratio).toSize());
    figure_.setDevicePixelRatio(ratio);
    figure_.fill(Qt::white);
    QPainter p(&figure_);
    const std::span<const Srgb8> couleurs =
        couleurs_ ? std::span<const Srgb8>(*couleurs_) : std::span<const Srgb8>();
    const auto n =
        static_cast<std::size_t>(std::max(0.0, std::floor(retard_max_figure(options_)))) + 1;
    if (rs) {
        peint_raith_sorensen(p, *rs, options_, couleurs.first(std::min(n, couleurs.size())));
    } else {
        peint_geometrie(p, geometrie_, options_, couleurs.first(std::min(n, couleurs.size())));
    }
    emit cadre_change();
}

QImage VueCharte::image_figure() {
    if (a_refaire_ || figure_.deviceIndependentSize() != QSizeF(size())) {
        refait_figure();
    }
    return figure_.toImage();
}

QPointF VueCharte::point_de(double retard, double epaisseur_um) const {
    const PointCharte c = point_de_la_charte(cadre(), options_, retard, epaisseur_um);
    return {c.x, c.y};
}

QRect VueCharte::zone_croix(QPointF p) const {
    const int r = bras_croix + 2;
    return QRect(static_cast<int>(std::floor(p.x())) - r, static_cast<int>(std::floor(p.y())) - r,
                 2 * r + 2, 2 * r + 2);
}

QRect VueCharte::zone_epingle(const Lecture& e) const {
    const QPointF p = point_de(e.retard, e.epaisseur_um);
    // Room for the number wherever etiquettes_points puts it.
    const int rx = rayon_epingle + static_cast<int>(largeur_epingle) * 3 + 1;
    const int ry = rayon_epingle + static_cast<int>(hauteur_epingle) * 4 + 1;
    return QRect(static_cast<int>(p.x()) - rx, static_cast<int>(p.y()) - ry, 2 * rx + 2,
                 2 * ry + 2);
}

// Each candidate's number, the box naming the photo, then each pin's number, laid out together
// so that none covers another.
VueCharte::Etiquettes VueCharte::etiquettes(const QFontMetricsF& police) const {
    Etiquettes resultat;
    const CadreTrace k = cadre();
    const BoiteEtiquette cadre_boite{k.gauche, k.haut, k.largeur, k.hauteur};
    std::vector<BoiteEtiquette> obstacles;
    const bool rs = options_.type == TypeCharte::raith_sorensen;
    std::vector<double> positions;
    std::vector<std::size_t> numeros;
    for (std::size_t i = 0; i < candidats_.size(); ++i) {
        if (candidats_[i] > retard_max_figure(options_)) {
            continue; // counted in the photo's box, off the chart
        }
        if (rs) {
            // Where the curve 1000 d Δn = Γ meets the right edge; above the frame, it is not drawn.
            const double dn = birefringence_du_x(k, options_, k.gauche + k.largeur);
            const double y = y_de_l_epaisseur(k, options_, epaisseur_du_retard(candidats_[i], dn));
            if (y < k.haut) {
                continue;
            }
            positions.push_back(y);
        } else {
            positions.push_back(x_du_retard(k, options_, candidats_[i]));
        }
        numeros.push_back(i + 1);
    }
    // As many lines (columns on Raith–Sørensen) as numbers: none ever has to share one.
    const int lignes = std::max(1, static_cast<int>(positions.size()));
    const std::vector<BoiteEtiquette> boites =
        rs ? etiquettes_bord_droit(positions, cadre_boite, largeur_candidat, hauteur_candidat,
                                   largeur_candidat + 2, lignes)
           : etiquettes_verticales(positions, cadre_boite, largeur_candidat, hauteur_candidat,
                                   hauteur_candidat + 1, lignes);
    for (std::size_t j = 0; j < boites.size(); ++j) {
        resultat.textes.push_back({rect_de(boites[j]), QString::number(numeros[j])});
        obstacles.push_back(boites[j]);
    }
    if (const QString nom = texte_candidats(); !nom.isEmpty()) {
        const QRectF boite(k.gauche + 4, k.haut + k.hauteur - 4 - police.height(),
                           police.horizontalAdvance(nom) + 8, police.height());
        resultat.textes.push_back({boite, nom});
        obstacles.push_back({boite.x(), boite.y(), boite.width(), boite.height()});
    }
    std::vector<PointEtiquette> centres;
    for (std::size_t i = 0; i < epingles_.size(); ++i) {
        if (!dans_la_charte(epingles_[i], options_.retard_max, options_.epaisseur_max_um)) {
            continue; // hidden until the ranges hold it again, numbered as it was
        }
        const QPointF c = point_de(epingles_[i].retard, epingles_[i].epaisseur_um);
        resultat.epingles.push_back(c);
        centres.push_back({c.x(), c.y()});
        numeros.push_back(i + 1);
    }
    const std::vector<BoiteEtiquette> places = etiquettes_points(
        centres, rayon_epingle, largeur_epingle, hauteur_epingle, cadre_boite, obstacles);
    for (std::size_t j = 0; j < places.size(); ++j) {
        resultat.textes.push_back(
            {rect_de(places[j]), QString::number(numeros[boites.size() + j])});
    }
    return resultat;
}

std::optional<QPointF> VueCharte::dans_le_cadre(QPointF p) const {
    const CadreTrace k = cadre();
    if (k.largeur <= 0 || p.x() < k.gauche || p.x() > k.gauche + k.largeur || p.y() < k.haut ||
        p.y() > k.haut + k.hauteur) {
        return std::nullopt;
    }
    const RetardEpaisseur v = retard_epaisseur_du_point(k, options_, p.x(), p.y());
    return QPointF(v.retard, v.epaisseur_um);
}

void VueCharte::resizeEvent(QResizeEvent*) {
    a_refaire_ = true;
}

void VueCharte::mouseMoveEvent(QMouseEvent* e) {
    const QPointF p = e->position();
    const std::optional<QPointF> valeurs = dans_le_cadre(p);
    if (croix_) {
        update(zone_croix(*croix_));
    }
    if (!valeurs) {
        if (croix_) {
            croix_.reset();
            emit quitte();
        }
        return;
    }
    croix_ = p;
    update(zone_croix(p));
    emit survole(valeurs->x(), valeurs->y());
}

void VueCharte::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    if (const std::optional<QPointF> valeurs = dans_le_cadre(e->position())) {
        emit clique(valeurs->x(), valeurs->y());
    }
}

void VueCharte::leaveEvent(QEvent*) {
    if (croix_) {
        update(zone_croix(*croix_));
        croix_.reset();
        emit quitte();
    }
}

void VueCharte::keyPressEvent(QKeyEvent* e) {
    const int pas = (e->modifiers() & Qt::ShiftModifier) ? 10 : 1;
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        emit deplace(-pas);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        emit deplace(pas);
        break;
    case Qt::Key_Escape:
        emit efface();
        break;
    default:
        QWidget::keyPressEvent(e);
    }
}

void VueCharte::paintEvent(QPaintEvent* e) {
    if (a_refaire_ || figure_.deviceIndependentSize() != QSizeF(size())) {
        refait_figure();
    }
    QPainter p(this);
    const QRect zone = e->rect();
    const qreal ratio = figure_.devicePixelRatio();
    p.drawPixmap(
        zone, figure_,
        QRectF(zone.x() * ratio, zone.y() * ratio, zone.width() * ratio, zone.height() * ratio));

    const CadreTrace k = cadre();
    if (k.largeur <= 0) {
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(QRectF(k.gauche, k.haut, k.largeur, k.hauteur));
    const bool rs = options_.type == TypeCharte::raith_sorensen;
    if (evidence_ && rs) {
        // A mineral is a vertical line at its birefringence.
        const double x = x_de_la_birefringence(k, options_, *evidence_);
        for (const auto& [couleur, largeur] :
             {std::pair{QColor(255, 255, 255, 220), 6.0}, std::pair{QColor(0, 0, 0), 3.0}}) {
            p.setPen(QPen(couleur, largeur, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(x, k.haut), QPointF(x, k.haut + k.hauteur));
        }
    } else if (evidence_ && *evidence_ > 0) {
        // From the origin to where the line leaves the frame, top or right edge.
        const double retard_haut = retard_de(*evidence_, options_.epaisseur_max_um);
        const QPointF fin = retard_haut <= options_.retard_max
                                ? point_de(retard_haut, options_.epaisseur_max_um)
                                : point_de(options_.retard_max,
                                           epaisseur_du_retard(options_.retard_max, *evidence_));
        const QPointF origine = point_de(0, 0);
        p.setPen(QPen(QColor(255, 255, 255, 220), 6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(origine, fin);
        p.setPen(QPen(QColor(0, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(origine, fin);
    }
    for (std::size_t i = 0; i < candidats_.size(); ++i) {
        if (rs) {
            // A retardation is a curve 1000 d Δn = Γ, from the top edge down to the right one.
            QPolygonF courbe;
            for (double x = k.gauche + k.largeur; x > k.gauche; x -= 2) {
                const double dn = birefringence_du_x(k, options_, x);
                const double y =
                    y_de_l_epaisseur(k, options_, epaisseur_du_retard(candidats_[i], dn));
                courbe << QPointF(x, std::max(y, k.haut - 1));
                if (y < k.haut) {
                    break;
                }
            }
            p.setPen(QPen(QColor(255, 255, 255), 3));
            p.drawPolyline(courbe);
            p.setPen(QPen(QColor(0, 0, 0), 1.2, Qt::DashLine));
            p.drawPolyline(courbe);
        } else {
            const double x = x_du_retard(k, options_, candidats_[i]);
            p.setPen(QPen(QColor(255, 255, 255), 3));
            p.drawLine(QPointF(x, k.haut), QPointF(x, k.haut + k.hauteur));
            p.setPen(QPen(QColor(0, 0, 0), 1.2, Qt::DashLine));
            p.drawLine(QPointF(x, k.haut), QPointF(x, k.haut + k.hauteur));
        }
    }
    const Etiquettes marques = etiquettes(QFontMetricsF(p.font()));
    for (const QPointF c : marques.epingles) {
        p.setPen(QPen(Qt::white, 3.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, rayon_epingle, rayon_epingle);
        p.setPen(QPen(Qt::black, 1.5));
        p.drawEllipse(c, rayon_epingle, rayon_epingle);
    }
    etiquettes_peintes_.clear();
    for (const auto& [boite, texte] : marques.textes) {
        p.fillRect(boite, QColor(255, 255, 255, 220));
        p.setPen(Qt::black);
        p.drawText(boite, Qt::AlignCenter, texte);
        etiquettes_peintes_.push_back(boite);
    }
    if (croix_) {
        // Arms only: the pixels right around the pointer keep the chart's colour.
        const QPointF c = *croix_;
        for (const QPointF d : {QPointF(1, 0), QPointF(0, 1)}) {
            for (const int s : {-1, 1}) {
                const QPointF a = c + d * (s * trou_croix);
                const QPointF b = c + d * (s * bras_croix);
                p.setPen(QPen(Qt::white, 3));
                p.drawLine(a, b);
                p.setPen(QPen(Qt::black, 1));
                p.drawLine(a, b);
            }
        }
    }
}

} // namespace iridomel::explorateur
