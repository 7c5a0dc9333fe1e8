#include "charte/export_charte.h"

#include "calcul/ecriture_sure.h"
#include "charte/peintre_charte.h"
#include "charte/png_charte.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace iridomel::charte {

using iridomel::colorimetrie::Srgb8;

using iridomel::calcul::ecrit_fichier_sur;
using iridomel::calcul::Mineral;

namespace {

QString qtexte(const std::string& t) {
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

QString titre_document(const OptionsCharte& o) {
    if (!o.titre.empty()) {
        return qtexte(o.titre);
    }
    return o.type == TypeCharte::raith_sorensen ? QStringLiteral("Charte de Raith–Sørensen")
                                                : QStringLiteral("Tableau de Michel-Lévy");
}

QByteArray rend_png(const OptionsCharte& o, std::span<const Srgb8> couleurs,
                    const TailleExport& t) {
    QImage image(t.largeur, t.hauteur, QImage::Format_RGB32);
    if (image.isNull()) {
        return {}; // no memory for it
    }
    const double points_par_metre = t.dpi / 0.0254;
    image.setDotsPerMeterX(static_cast<int>(std::lround(points_par_metre)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(points_par_metre)));
    {
        QPainter p(&image);
        peint_charte(p, QSizeF(t.largeur, t.hauteur), o, couleurs);
    }
    return png_charte(image);
}

// XML 1.0 holds no control character but tab and line ends, not even as a reference: they are
// left out, as are the two non-characters U+FFFE and U+FFFF (none of them prints anyway).
QString sans_caracteres_interdits(const QString& t) {
    QString propre;
    propre.reserve(t.size());
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if ((u >= 0x20 || u == u'\t' || u == u'\n' || u == u'\r') && u != 0xFFFE && u != 0xFFFF) {
            propre += c;
        }
    }
    return propre;
}

// The SVG's title and description, which QSvgGenerator writes as they are: escaped here.
QString texte_xml(const QString& t) {
    return sans_caracteres_interdits(t).toHtmlEscaped();
}

// The texts the painter draws, which QSvgGenerator escapes but leaves their control
// characters in.
OptionsCharte textes_pour_xml(OptionsCharte o) {
    const auto nettoie = [](std::string& t) {
        t = sans_caracteres_interdits(qtexte(t)).toStdString();
    };
    nettoie(o.titre);
    nettoie(o.legende);
    for (Mineral& m : o.mineraux) {
        nettoie(m.nom);
    }
    return o;
}

// QSvgGenerator names one font family per text: the figure's whole list instead, ending on the
// generic family.
QByteArray avec_familles_de_secours(const QByteArray& svg) {
    static const QByteArray attribut = "font-family=\"";
    const QByteArray familles = familles_css_charte().toUtf8();
    QByteArray resultat;
    resultat.reserve(svg.size() + svg.size() / 8);
    qsizetype debut = 0;
    for (qsizetype i = svg.indexOf(attribut); i >= 0; i = svg.indexOf(attribut, debut)) {
        const qsizetype valeur = i + attribut.size();
        const qsizetype fin = svg.indexOf('"', valeur);
        if (fin < 0) {
            break;
        }
        resultat += svg.mid(debut, valeur - debut);
        resultat += familles;
        debut = fin;
    }
    resultat += svg.mid(debut);
    return resultat;
}

QByteArray rend_svg(const OptionsCharte& options, std::span<const Srgb8> couleurs,
                    const TailleExport& t) {
    const OptionsCharte o = textes_pour_xml(options);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&tampon);
    svg.setSize(QSize(t.largeur, t.hauteur));
    svg.setViewBox(QRectF(0, 0, t.largeur, t.hauteur));
    svg.setResolution(static_cast<int>(std::lround(t.dpi)));
    svg.setTitle(texte_xml(titre_document(o)));
    svg.setDescription(texte_xml(qtexte(o.legende)));
    {
        QPainter p(&svg);
        peint_charte(p, QSizeF(t.largeur, t.hauteur), o, couleurs);
    }
    return avec_familles_de_secours(octets);
}

QByteArray rend_pdf(const OptionsCharte& o, std::span<const Srgb8> couleurs,
                    const TailleExport& t) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&tampon);
    pdf.setTitle(titre_document(o));
    pdf.setCreator(QStringLiteral("iridomel-charte"));
    pdf.setResolution(static_cast<int>(std::lround(t.dpi)));
    pdf.setPageSize(QPageSize(QSizeF(t.largeur / t.dpi * 72, t.hauteur / t.dpi * 72),
                              QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    {
        QPainter p(&pdf);
        // The page holds about largeur × hauteur device pixels; map the figure onto it exactly.
        p.scale(pdf.width() / static_cast<double>(t.largeur),
                pdf.height() / static_cast<double>(t.hauteur));
        peint_charte(p, QSizeF(t.largeur, t.hauteur), o, couleurs);
    }
    return octets;
}

} // namespace

QByteArray rend_charte(FormatExport format, const OptionsCharte& o, std::span<const Srgb8> couleurs,
                       const TailleExport& t) {
    switch (format) {
    case FormatExport::png:
        return rend_png(o, couleurs, t);
    case FormatExport::svg:
        return rend_svg(o, couleurs, t);
    case FormatExport::pdf:
        return rend_pdf(o, couleurs, t);
    }
    return {};
}

std::string exporte_charte(const std::filesystem::path& chemin, const OptionsCharte& o,
                           std::span<const Srgb8> couleurs, const TailleExport& t) {
    const std::optional<FormatExport> format = format_du_chemin(chemin);
    if (!format) {
        return "format inconnu pour " + chemin.string() + " : .png, .svg ou .pdf attendu";
    }
    if (t.largeur <= 0 || t.hauteur <= 0 || !(t.dpi > 0)) {
        return "taille de figure invalide";
    }
    const QByteArray octets = rend_charte(*format, o, couleurs, t);
    if (octets.isEmpty()) {
        return "Impossible de dessiner la figure " + chemin.string();
    }
    return ecrit_fichier_sur(
        chemin.string(),
        std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
}

} // namespace iridomel::charte
