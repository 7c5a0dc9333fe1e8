#include "conoscope/export_conoscope.h"

#include "calcul/ecriture_sure.h"
#include "charte/format_export.h"
#include "charte/png_charte.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace iridomel::conoscope {

using iridomel::charte::format_du_chemin;
using iridomel::charte::FormatExport;
using iridomel::charte::png_charte;

using iridomel::colorimetrie::Srgb8;

using iridomel::calcul::ecrit_fichier_sur;

namespace {

constexpr double dpi_pdf = 300;

} // namespace

QImage image_conoscope(const ImageConoscope& figure) {
    QImage image(figure.taille, figure.taille, QImage::Format_RGB32);
    if (image.isNull()) {
        return image;
    }
    for (int j = 0; j < figure.taille; ++j) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(j));
        for (int i = 0; i < figure.taille; ++i) {
            const Srgb8 c = figure.pixels[static_cast<std::size_t>(j) * figure.taille + i];
            ligne[i] = qRgb(c.r, c.g, c.b);
        }
    }
    return image;
}

QByteArray png_conoscope(const ImageConoscope& figure) {
    QImage image = image_conoscope(figure);
    if (image.isNull()) {
        return {};
    }
    const auto points_par_metre = static_cast<int>(dpi_pdf / 0.0254 + 0.5);
    image.setDotsPerMeterX(points_par_metre);
    image.setDotsPerMeterY(points_par_metre);
    return png_charte(image);
}

QByteArray pdf_conoscope(const ImageConoscope& figure, const std::string& titre) {
    const QImage image = image_conoscope(figure);
    if (image.isNull()) {
        return {};
    }
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&tampon);
    pdf.setTitle(QString::fromStdString(titre));
    pdf.setCreator(QStringLiteral("iridomel-conoscope"));
    pdf.setResolution(static_cast<int>(dpi_pdf));
    const double cote_points = figure.taille / dpi_pdf * 72;
    pdf.setPageSize(QPageSize(QSizeF(cote_points, cote_points), QPageSize::Point, QString(),
                              QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    {
        QPainter p(&pdf);
        p.drawImage(QRectF(0, 0, pdf.width(), pdf.height()), image);
    }
    return octets;
}

std::string exporte_conoscope(const std::filesystem::path& chemin, const ImageConoscope& figure,
                              const std::string& titre) {
    const std::optional<FormatExport> format = format_du_chemin(chemin);
    if (!format || *format == FormatExport::svg) {
        return "format inconnu pour " + chemin.string() + " : .png ou .pdf attendu";
    }
    const QByteArray octets =
        *format == FormatExport::png ? png_conoscope(figure) : pdf_conoscope(figure, titre);
    if (octets.isEmpty()) {
        return "Impossible de dessiner la figure " + chemin.string();
    }
    return ecrit_fichier_sur(
        chemin.string(),
        std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
}

} // namespace iridomel::conoscope
