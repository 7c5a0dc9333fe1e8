#include "carte/peintre_apercu.h"

#include "carte/apercu_carte.h"
#include "carte/echelle_carte.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace iridomel::carte {

using iridomel::colorimetrie::Srgb8;

namespace {

QColor qt(Srgb8 c) {
    return QColor(c.r, c.g, c.b);
}

// The legend broken between its parts (" ; ") so that each line fits in largeur pixels; a part
// wider than that is broken between its words, so that a narrow photo's legend is not cut at
// the picture's edge.
QStringList lignes_de(const QString& texte, const QFontMetrics& mesure, int largeur) {
    const auto tient = [&](const QString& ligne) {
        return mesure.horizontalAdvance(ligne) <= largeur;
    };
    QStringList lignes;
    for (const QString& partie : texte.split(QStringLiteral(" ; "))) {
        if (!lignes.isEmpty() && tient(lignes.back() + QStringLiteral(" ; ") + partie)) {
            lignes.back() += QStringLiteral(" ; ") + partie;
        } else if (tient(partie)) {
            lignes.push_back(partie);
        } else {
            QString ligne;
            for (const QString& mot : partie.split(u' ')) {
                if (!ligne.isEmpty() && tient(ligne + u' ' + mot)) {
                    ligne += u' ' + mot;
                } else {
                    if (!ligne.isEmpty()) {
                        lignes.push_back(ligne);
                    }
                    ligne = mot;
                }
            }
            lignes.push_back(ligne);
        }
    }
    return lignes;
}

} // namespace

QImage image_apercu(const CarteRetards& carte, const std::string& legende) {
    const std::int32_t haut = haut_echelle(carte);
    QFont police;
    police.setPixelSize(mise_en_page_apercu(carte.largeur, carte.hauteur, haut, 1).taille_texte);
    // Within the bar's columns, the margins either side kept.
    const MiseEnPageApercu bord = mise_en_page_apercu(carte.largeur, carte.hauteur, haut, 1);
    const QStringList lignes =
        lignes_de(QString::fromStdString(legende), QFontMetrics(police), bord.x1 - bord.x0);
    const MiseEnPageApercu m =
        mise_en_page_apercu(carte.largeur, carte.hauteur, haut, std::int32_t(lignes.size()));
    QImage image(m.largeur, m.hauteur, QImage::Format_RGB32);
    if (image.isNull()) {
        return image;
    }
    image.fill(Qt::white);
    // The map, row by row through the scale's colour of each nm.
    const std::vector<std::uint32_t> palette = palette_echelle(haut);
    const Srgb8 s = gris_sans_reponse;
    const std::uint32_t gris =
        0xff000000u | std::uint32_t{s.r} << 16 | std::uint32_t{s.g} << 8 | s.b;
    for (std::int32_t y = 0; y < carte.hauteur; ++y) {
        auto* ligne = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        const std::uint16_t* r = carte.retards.data() + std::size_t(y) * std::size_t(carte.largeur);
        for (std::int32_t x = 0; x < carte.largeur; ++x) {
            ligne[x] = r[x] == retard_sans_reponse
                           ? gris
                           : palette[std::min<std::size_t>(r[x], palette.size() - 1)];
        }
    }
    QPainter p(&image);
    for (std::int32_t x = m.x0; x < m.x1; ++x) {
        const auto retard =
            static_cast<std::int32_t>(std::lround(double(x - m.x0) / (m.x1 - 1 - m.x0) * haut));
        p.fillRect(x, m.y0, 1, m.y1 - m.y0, qt(couleur_retard(retard, haut)));
    }
    p.setFont(police);
    p.setPen(Qt::black);
    p.drawRect(m.x0, m.y0, m.x1 - m.x0 - 1, m.y1 - m.y0 - 1);
    const int demi = m.taille_texte / 2;
    for (const GraduationApercu& g : m.graduations) {
        p.drawLine(g.x, m.y1, g.x, m.y1 + demi / 2);
        const QString nombre = QString::number(g.retard);
        const int l = p.fontMetrics().horizontalAdvance(nombre);
        p.drawText(std::clamp(g.x - l / 2, 0, m.largeur - l), m.y_nombres, nombre);
    }
    const QString unite = QStringLiteral("retard (nm)");
    p.drawText((m.x0 + m.x1 - p.fontMetrics().horizontalAdvance(unite)) / 2, m.y_unite, unite);
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        p.drawText(m.x0, m.y_legende + std::int32_t(i) * m.interligne, lignes[i]);
    }
    p.end();
    return image;
}

std::string png_apercu(const CarteRetards& carte, const std::string& legende) {
    const QImage image = image_apercu(carte, legende);
    QByteArray octets;
    QBuffer tampon(&octets);
    if (image.isNull() || !tampon.open(QIODevice::WriteOnly) || !image.save(&tampon, "PNG", 60)) {
        return {};
    }
    return {octets.constData(), std::size_t(octets.size())};
}

} // namespace iridomel::carte
