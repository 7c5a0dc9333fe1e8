// The files of the figure: a PNG whose columns hold the table's colours, an SVG that parses and
// keeps its texts as text, a one-page PDF whose text can be extracted, and failures that leave
// nothing behind.
#include "charte/export_charte.h"
#include "charte/peintre_charte.h"
#include "charte/png_charte.h"
#include "tests/charte/mesure_fixe.h"
#include "tests/commun/dossier_temporaire.h"

#include <QImage>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

using iridomel::charte::boite_de;
using iridomel::charte::cadre_trace;
using iridomel::charte::CadreTrace;
using iridomel::charte::exporte_charte;
using iridomel::charte::format_du_chemin;
using iridomel::charte::FormatExport;
using iridomel::charte::geometrie_qt;
using iridomel::charte::GeometrieCharte;
using iridomel::charte::mesure_qt;
using iridomel::charte::MesureTexte;
using iridomel::charte::OptionsCharte;
using iridomel::charte::Papier;
using iridomel::charte::png_charte;
using iridomel::charte::police_charte;
using iridomel::charte::rend_charte;
using iridomel::charte::retards_des_colonnes;
using iridomel::charte::se_chevauchent;
using iridomel::charte::taille_papier;
using iridomel::charte::TailleExport;
using iridomel::charte::TailleTexte;

using iridomel::colorimetrie::Srgb8;

using iridomel::calcul::Mineral;

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;

// Found by the test framework next to the type, in its namespace.
namespace iridomel::colorimetrie {
void PrintTo(const Srgb8& c, std::ostream* os) {
    *os << texte_hex(c);
}
} // namespace iridomel::colorimetrie

namespace {

// A colour per nm that differs from its neighbours', so that a column off by one nm shows.
std::vector<Srgb8> couleurs_distinctes(int retard_max) {
    std::vector<Srgb8> c;
    for (int g = 0; g <= retard_max; ++g) {
        c.push_back({static_cast<std::uint8_t>(g % 256), static_cast<std::uint8_t>((g / 256) * 30),
                     static_cast<std::uint8_t>(255 - (g * 7) % 256)});
    }
    return c;
}

std::string contenu(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::size_t compte(const std::string& texte, const std::string& motif) {
    std::size_t n = 0;
    for (std::size_t i = texte.find(motif); i != std::string::npos; i = texte.find(motif, i + 1)) {
        ++n;
    }
    return n;
}

TEST(ExportPng, TailleEtCouleurDesColonnes) {
    OptionsCharte o; // no mineral and no thickness line: the bottom rows show the colours alone
    o.epaisseur_um = 0;
    const std::vector<Srgb8> couleurs = couleurs_distinctes(2000);
    const TailleExport t{1500, 1000, 150};
    const QByteArray octets = rend_charte(FormatExport::png, o, couleurs, t);
    const QImage image = QImage::fromData(octets, "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 1500);
    EXPECT_EQ(image.height(), 1000);

    const CadreTrace k = cadre_trace(o, QSizeF(1500, 1000));
    const std::vector<std::int32_t> retards = retards_des_colonnes(k, o);
    ASSERT_EQ(retards.size(), static_cast<std::size_t>(k.largeur));
    // Just above the bottom edge every line but the order lines has not yet left the origin.
    const int y = static_cast<int>(k.haut + k.hauteur) - 4;
    int verifiees = 0;
    // The frame's edges cover the first and last columns.
    for (std::size_t i = 40; i + 3 < retards.size(); ++i) {
        const double r = retards[i];
        if (std::abs(std::fmod(r + 20, 551.0) - 20) < 8) {
            continue; // an order line passes here
        }
        const QRgb p = image.pixel(static_cast<int>(k.gauche) + static_cast<int>(i), y);
        const Srgb8 attendue = couleurs[static_cast<std::size_t>(retards[i])];
        ASSERT_EQ((Srgb8{static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
                         static_cast<std::uint8_t>(qBlue(p))}),
                  attendue)
            << "colonne " << i << ", retard " << retards[i];
        ++verifiees;
    }
    EXPECT_GT(verifiees, 1000);
    // The resolution travels with the picture.
    EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 150, 0.5);
}

TEST(ExportSvg, XmlAvecLesTextes) {
    const OptionsCharte o = options_completes();
    const QByteArray octets =
        rend_charte(FormatExport::svg, o, couleurs_distinctes(2000), TailleExport{1754, 1240, 150});
    QXmlStreamReader xml(octets);
    std::set<std::string> textes;
    std::size_t images = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"text") {
            textes.insert(xml.readElementText(QXmlStreamReader::IncludeChildElements)
                              .trimmed()
                              .toStdString());
        } else if (xml.isStartElement() && xml.name() == u"image") {
            ++images;
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    for (const char* attendu : {"Retard (nm)", "Épaisseur (µm)", "Biréfringence", "30 µm",
                                "1er ordre", "0,010", "Tableau de Michel-Lévy"}) {
        EXPECT_TRUE(textes.count(attendu)) << attendu;
    }
    for (const Mineral& m : o.mineraux) {
        EXPECT_TRUE(textes.count(m.nom)) << m.nom;
    }
    // The colours are one embedded picture behind the vectors.
    EXPECT_EQ(images, 1U);
}

// Titles and names typed by a user are text in the SVG: markup characters escaped, control
// characters (which XML 1.0 cannot hold even escaped) left out, and the file parses.
TEST(ExportSvg, TextesHostilesEchappes) {
    const struct {
        std::string titre, attendu;
    } cas[] = {
        {"A & B", "A & B"},
        {"<script>alert(1)</script>", "<script>alert(1)</script>"},
        {"« guillemets » \"doubles\" 'simples'", "« guillemets » \"doubles\" 'simples'"},
        {"]]> <!-- &amp; -->", "]]> <!-- &amp; -->"},
        {"cloche\x07 \x1b[31m nul\x01\uFFFF", "cloche [31m nul"},
    };
    for (const auto& c : cas) {
        OptionsCharte o = options_completes();
        o.titre = c.titre;
        o.legende = c.titre;
        o.mineraux.front().nom = c.titre;
        const QByteArray octets = rend_charte(FormatExport::svg, o, couleurs_distinctes(2000),
                                              TailleExport{1754, 1240, 150});
        QXmlStreamReader xml(octets);
        std::multiset<std::string> textes;
        std::string titre, description;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement()) {
                continue;
            }
            const QString nom = xml.name().toString();
            if (nom == u"text" || nom == u"title" || nom == u"desc") {
                const std::string t = xml.readElementText(QXmlStreamReader::IncludeChildElements)
                                          .trimmed()
                                          .toStdString();
                if (nom == u"text") {
                    textes.insert(t);
                } else if (nom == u"title") {
                    titre = t;
                } else {
                    description = t;
                }
            }
        }
        ASSERT_FALSE(xml.hasError()) << c.titre << " : " << xml.errorString().toStdString();
        EXPECT_EQ(titre, c.attendu);
        EXPECT_EQ(description, c.attendu);
        EXPECT_GE(textes.count(c.attendu), 2u) << c.titre; // the title and the mineral's name
    }
}

TEST(ExportPdf, UnePageEtSonTexte) {
    const DossierTemporaire dossier;
    const fs::path pdf = dossier.chemin() / "charte.pdf";
    const OptionsCharte o = options_completes();
    ASSERT_EQ(exporte_charte(pdf, o, couleurs_distinctes(2000), TailleExport{}), "");
    const std::string octets = contenu(pdf);
    ASSERT_TRUE(octets.starts_with("%PDF-"));
    EXPECT_EQ(compte(octets, "/Type /Page\n") + compte(octets, "/Type /Page ") +
                  compte(octets, "/Type /Page/"),
              1U);

    const fs::path txt = dossier.chemin() / "charte.txt";
    const std::string commande =
        std::string(PDFTOTEXT) + " '" + pdf.string() + "' '" + txt.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(commande.c_str()), 0) << "pdftotext (poppler-utils) missing?";
    const std::string texte = contenu(txt);
    for (const char* attendu :
         {"Retard (nm)", "Biréfringence", "quartz", "calcite", "2e ordre", "polariseurs croisés"}) {
        EXPECT_NE(texte.find(attendu), std::string::npos) << attendu;
    }
    // Every name whole, the slanted ones too (extraction used to give "si lli m…").
    for (const Mineral& m : o.mineraux) {
        EXPECT_NE(texte.find(m.nom), std::string::npos) << m.nom;
    }
}

// The SVG names the figure's font, then fonts of the same widths, then the generic family, on
// every text, so that a reader without Liberation Sans still draws a sans-serif of the same size.
TEST(ExportSvg, PoliceEtFamillesDeSecours) {
    const QByteArray octets = rend_charte(FormatExport::svg, options_completes(),
                                          couleurs_distinctes(2000), TailleExport{1754, 1240, 150});
    QXmlStreamReader xml(octets);
    std::size_t textes = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || !xml.attributes().hasAttribute(u"font-family"_s)) {
            continue;
        }
        const QString familles = xml.attributes().value(u"font-family"_s).toString();
        EXPECT_TRUE(familles.startsWith(u"'Liberation Sans'"_s)) << familles.toStdString();
        EXPECT_TRUE(familles.endsWith(u", sans-serif"_s)) << familles.toStdString();
        textes += xml.name() == u"text";
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(textes, 50U);
}

TEST(ExportFichier, EchecsSansRienLaisser) {
    const DossierTemporaire dossier;
    const auto couleurs = couleurs_distinctes(2000);
    const OptionsCharte o;
    const TailleExport petite{400, 300, 96};

    EXPECT_NE(exporte_charte(dossier.chemin() / "charte.jpg", o, couleurs, petite), "");
    EXPECT_NE(exporte_charte(dossier.chemin() / "absent" / "charte.png", o, couleurs, petite), "");
    EXPECT_NE(
        exporte_charte(dossier.chemin() / "charte.png", o, couleurs, TailleExport{0, 300, 96}), "");
    EXPECT_TRUE(fs::is_empty(dossier.chemin()));

    // A success replaces the old file whole; the format follows the extension in any case.
    const std::string ancien = dossier.ecrit("charte.PNG", "ancien contenu");
    ASSERT_EQ(exporte_charte(ancien, o, couleurs, petite), "");
    EXPECT_FALSE(QImage(QString::fromStdString(ancien), "PNG").isNull());
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier.chemin()), fs::directory_iterator()), 1);
}

TEST(Peintre, MesureQtSuitLaPolice) {
    const MesureTexte mesure = mesure_qt();
    const TailleTexte petit = mesure("Biréfringence", 20, false);
    const TailleTexte grand = mesure("Biréfringence", 40, false);
    EXPECT_GT(petit.largeur, 0);
    EXPECT_NEAR(grand.largeur / petit.largeur, 2, 0.15);
    EXPECT_GT(mesure("Biréfringence", 20, true).largeur, petit.largeur);
    // The figure's font is a real sans-serif one, not a fallback without glyphs.
    EXPECT_TRUE(QFontInfo(police_charte(20, false)).family().contains(u"Sans"));
}

TEST(Peintre, AucunTexteNeSeChevaucheAvecLaPoliceDeLaFigure) {
    // The layout tests measure with a fixed width per character; the real font is
    // proportional, and bold for the names.
    const OptionsCharte o = options_completes();
    for (const QSizeF taille : {QSizeF(3508, 2480), QSizeF(700, 1000), QSizeF(1200, 800)}) {
        const GeometrieCharte g = geometrie_qt(o, taille);
        ASSERT_GT(g.cadre.largeur, 0);
        EXPECT_EQ(g.noms.size(), o.mineraux.size());
        for (std::size_t i = 0; i < g.textes.size(); ++i) {
            for (std::size_t j = i + 1; j < g.textes.size(); ++j) {
                EXPECT_FALSE(se_chevauchent(boite_de(g.textes[i]), boite_de(g.textes[j])))
                    << taille.width() << " x " << taille.height() << " : " << g.textes[i].texte
                    << " / " << g.textes[j].texte;
            }
        }
    }
}

TEST(PngCharte, ReluPixelAPixelQuelQueSoitLeNombreDeBandes) {
    // Heights around the 64-row bands: one band, two, several and a last short one; pixels that
    // change from row to row so that every filtered byte matters.
    for (const int hauteur : {1, 63, 64, 65, 129, 700}) {
        QImage image(37, hauteur, QImage::Format_RGB32);
        for (int y = 0; y < hauteur; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                image.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 3) % 256, (x * y) % 256));
            }
        }
        image.setDotsPerMeterX(11811);
        image.setDotsPerMeterY(5906);
        const QImage relue = QImage::fromData(png_charte(image), "PNG");
        ASSERT_FALSE(relue.isNull()) << hauteur;
        EXPECT_EQ(relue.convertToFormat(QImage::Format_RGB32), image) << hauteur;
        EXPECT_EQ(relue.dotsPerMeterX(), 11811);
        EXPECT_EQ(relue.dotsPerMeterY(), 5906);
    }
}

TEST(Format, DeLExtension) {
    EXPECT_EQ(format_du_chemin("a/b.png"), FormatExport::png);
    EXPECT_EQ(format_du_chemin("b.SVG"), FormatExport::svg);
    EXPECT_EQ(format_du_chemin("b.Pdf"), FormatExport::pdf);
    EXPECT_EQ(format_du_chemin("b.png.txt"), std::nullopt);
    EXPECT_EQ(format_du_chemin("png"), std::nullopt);
    const TailleExport a4 = taille_papier(Papier::A4, 300);
    EXPECT_EQ(a4.largeur, 3508);
    EXPECT_EQ(a4.hauteur, 2480);
    const TailleExport a3 = taille_papier(Papier::A3, 150);
    EXPECT_EQ(a3.largeur, 2480);
    EXPECT_EQ(a3.hauteur, 1754);
    const TailleExport lettre = taille_papier(Papier::lettre, 100);
    EXPECT_EQ(lettre.largeur, 1100);
    EXPECT_EQ(lettre.hauteur, 850);
}

} // namespace
