// The preview picture: its layout number by number, its legend in French, and the picture
// iridomel-carte writes, read back.
#include "carte/apercu_carte.h"
#include "carte/echelle_carte.h"
#include "colorimetrie/moteur_cie.h"
#include "colorimetrie/tables_cie.h"

#include "tests/commun/dossier_temporaire.h"
#include "tests/commun/execution.h"
#include "tests/commun/locale_virgule.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstring>

using iridomel::carte::couleur_retard;
using iridomel::carte::gris_sans_reponse;
using iridomel::carte::legende_apercu;
using iridomel::carte::mise_en_page_apercu;
using iridomel::carte::MiseEnPageApercu;

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::ConditionsCie;
using iridomel::colorimetrie::Illuminant;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::ParametresTeinte;
using iridomel::colorimetrie::Polariseurs;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Srgb8;

extern char** environ;

namespace {

TEST(ApercuCarte, MiseEnPageAuPixelPres) {
    // A 1200-pixel photo: text 24 pixels, the bar from 48 to 1152 under the map's 800 rows, the
    // scale to 1870 nm on 1104 columns (0,59 px/nm): 500 nm is the smallest 1, 2, 5 step at
    // least 6 × 24 pixels long. Each tick at 48 + round(v / 1870 × 1103).
    const MiseEnPageApercu m = mise_en_page_apercu(1200, 800, 1870, 2);
    EXPECT_EQ(m.taille_texte, 24);
    EXPECT_EQ(m.largeur, 1200);
    EXPECT_EQ(m.hauteur_carte, 800);
    EXPECT_EQ(m.x0, 48);
    EXPECT_EQ(m.x1, 1152);
    EXPECT_EQ(m.y0, 812);
    EXPECT_EQ(m.y1, 836);
    ASSERT_EQ(m.graduations.size(), 4u);
    const std::int32_t x[] = {48, 343, 638, 933}, v[] = {0, 500, 1000, 1500};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(m.graduations[i].x, x[i]) << i;
        EXPECT_EQ(m.graduations[i].retard, v[i]) << i;
    }
    EXPECT_EQ(m.y_nombres, 872);
    EXPECT_EQ(m.y_unite, 908);
    EXPECT_EQ(m.y_legende, 956);
    EXPECT_EQ(m.interligne, 36);
    EXPECT_EQ(m.hauteur, 956 + 36 + 24);

    // The text stays readable on a small photo and does not grow past 40 pixels on a large one.
    EXPECT_EQ(mise_en_page_apercu(300, 200, 100, 1).taille_texte, 12);
    EXPECT_EQ(mise_en_page_apercu(6000, 4000, 3000, 1).taille_texte, 40);

    // A photo narrower than the least width: the picture keeps that width, the bar and its
    // margins laid out on it, under the map's own rows.
    const MiseEnPageApercu etroite = mise_en_page_apercu(40, 30, 1700, 1);
    EXPECT_EQ(etroite.largeur, 300);
    EXPECT_EQ(etroite.hauteur_carte, 30);
    EXPECT_EQ(etroite.taille_texte, 12);
    EXPECT_EQ(etroite.x0, 24);
    EXPECT_EQ(etroite.x1, 276);
    EXPECT_EQ(etroite.y0, 36);
    ASSERT_EQ(etroite.graduations.size(), 4u);
    EXPECT_EQ(etroite.graduations.back().retard, 1500);
}

TEST(ApercuCarte, LegendeEnFrancais) {
    ParametresTeinte p;
    p.epaisseur_um = 27.5;
    p.retard_max = 2000;
    p.seuil = 2.5;
    p.kL = 1.5;
    const ConditionsCie a{Illuminant::A, Polariseurs::paralleles, false};
    EXPECT_EQ(legende_apercu(a, p, {"équilibrée sur le champ clair"}),
              "CIE 1931 2°, illuminant A, polariseurs parallèles, sans adaptation ; épaisseur "
              "27,5 µm ; 0 à 2000 nm ; CIEDE2000 ≤ 2,5 (kL 1,5) ; équilibrée sur le champ "
              "clair ; gris foncé : pas de réponse");
}

TEST(ApercuCarte, ImageEcriteParIridomelCarte) {
    // Two grains of the chart's 200 and 400 nm, a dark boundary column between them.
    DossierTemporaire dossier;
    const std::string photo = (dossier.chemin() / "p.png").string();
    const ResultatTablesCie tables = charge_tables_cie();
    ASSERT_TRUE(tables.ok()) << tables.erreur();
    const std::vector<Srgb8> c = MoteurCie(tables.valeur(), {}).table_srgb8(400, 1);
    QImage image(300, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 300; ++x) {
            const Srgb8 s = x < 149 ? c[200] : x > 150 ? c[400] : Srgb8{5, 5, 5};
            image.setPixel(x, y, qRgb(s.r, s.g, s.b));
        }
    }
    ASSERT_TRUE(image.save(QString::fromStdString(photo)));
    const Execution e =
        lance_programme(IRIDOMEL_CARTE, dossier.chemin(), dossier.chemin(),
                        {"--image", photo, "--sortie", "c.tif", "--apercu", "a.PNG"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    const QImage lu(QString::fromStdString((dossier.chemin() / "a.PNG").string()));
    ASSERT_FALSE(lu.isNull());
    EXPECT_EQ(lu.width(), 300);
    EXPECT_GT(lu.height(), 100);
    // Each grain in the scale's colour of its retardation, the scale topping at the larger one;
    // the boundary without an answer in the dark grey.
    const QRgb gauche = lu.pixel(10, 50), droite = lu.pixel(290, 50), joint = lu.pixel(150, 50);
    const Srgb8 haut = couleur_retard(1, 1);
    EXPECT_EQ(QColor(droite), QColor(haut.r, haut.g, haut.b));
    EXPECT_NE(QColor(gauche), QColor(droite));
    EXPECT_EQ(QColor(joint), QColor(gris_sans_reponse.r, gris_sans_reponse.g, gris_sans_reponse.b));
    // The bar runs from the scale's black to its white (inside its black frame).
    const MiseEnPageApercu m = mise_en_page_apercu(300, 100, 400, 1);
    const QColor debut(lu.pixel(m.x0 + 1, (m.y0 + m.y1) / 2)),
        fin(lu.pixel(m.x1 - 2, (m.y0 + m.y1) / 2));
    EXPECT_LT(debut.red() + debut.green() + debut.blue(), 12);
    EXPECT_GT(fin.red() + fin.green() + fin.blue(), 750);
    // The conditions, wider than this photo on one line ("CIE 1931 2°, illuminant D65,
    // polariseurs croisés" alone), are broken between words to stay within the bar's columns:
    // the right margin is white down to the bottom.
    int encre = 0;
    for (int y = m.y_legende - m.taille_texte; y < lu.height(); ++y) {
        for (int x = m.x1; x < lu.width(); ++x) {
            encre += lu.pixel(x, y) != qRgb(255, 255, 255);
        }
    }
    EXPECT_EQ(encre, 0);
}

TEST(ApercuCarte, PhotoEtroiteDansUneImageDeLaLargeurMinimale) {
    // A 40 × 30 photo of one grain of the chart's 300 nm: its map at the top left of a picture
    // 300 pixels wide, white beside it, the whole bar from the scale's black to its white, and
    // the conditions within the bar's columns.
    DossierTemporaire dossier;
    const std::string photo = (dossier.chemin() / "etroite.png").string();
    const ResultatTablesCie tables = charge_tables_cie();
    ASSERT_TRUE(tables.ok()) << tables.erreur();
    const Srgb8 s = MoteurCie(tables.valeur(), {}).table_srgb8(300, 1)[300];
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(qRgb(s.r, s.g, s.b));
    ASSERT_TRUE(image.save(QString::fromStdString(photo)));
    const Execution e =
        lance_programme(IRIDOMEL_CARTE, dossier.chemin(), dossier.chemin(),
                        {"--image", photo, "--sortie", "c.tif", "--apercu", "a.png"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    const QImage lu(QString::fromStdString((dossier.chemin() / "a.png").string()));
    ASSERT_FALSE(lu.isNull());
    ASSERT_EQ(lu.width(), 300);
    const Srgb8 haut = couleur_retard(1, 1);
    EXPECT_EQ(QColor(lu.pixel(20, 15)), QColor(haut.r, haut.g, haut.b));
    EXPECT_EQ(QColor(lu.pixel(39, 29)), QColor(haut.r, haut.g, haut.b));
    EXPECT_EQ(lu.pixel(40, 0), qRgb(255, 255, 255));
    EXPECT_EQ(lu.pixel(299, 29), qRgb(255, 255, 255));
    const MiseEnPageApercu m = mise_en_page_apercu(40, 30, 300, 1);
    const QColor debut(lu.pixel(m.x0 + 1, (m.y0 + m.y1) / 2)),
        fin(lu.pixel(m.x1 - 2, (m.y0 + m.y1) / 2));
    EXPECT_LT(debut.red() + debut.green() + debut.blue(), 12);
    EXPECT_GT(fin.red() + fin.green() + fin.blue(), 750);
    int encre = 0, encre_marge = 0;
    for (int y = m.y_legende - m.taille_texte; y < lu.height(); ++y) {
        for (int x = 0; x < lu.width(); ++x) {
            const bool blanc = lu.pixel(x, y) == qRgb(255, 255, 255);
            encre += !blanc;
            encre_marge += !blanc && (x < m.x0 || x >= m.x1);
        }
    }
    EXPECT_GT(encre, 500);
    EXPECT_EQ(encre_marge, 0);
}

// With a preview the program makes a Qt application, which takes the user's locale: on a French
// desktop (LC_ALL=fr_FR.UTF-8) every file it writes is the one it writes under C, byte for byte,
// the CIE tables read alike.
TEST(ApercuCarte, MemesFichiersSousUneLocaleAVirgule) {
    std::string virgule;
    {
        const LocaleVirgule essai;
        if (!essai.chargee()) {
            GTEST_SKIP() << "aucune locale à virgule installée";
        }
        virgule = essai.nom();
    }
    DossierTemporaire dossier;
    const std::string photo = (dossier.chemin() / "p.png").string();
    const ResultatTablesCie tables = charge_tables_cie();
    ASSERT_TRUE(tables.ok()) << tables.erreur();
    const std::vector<Srgb8> c = MoteurCie(tables.valeur(), {}).table_srgb8(400, 1);
    QImage image(60, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 60; ++x) {
            const Srgb8 s = c[x < 30 ? 200 : 400];
            image.setPixel(x, y, qRgb(s.r, s.g, s.b));
        }
    }
    ASSERT_TRUE(image.save(QString::fromStdString(photo)));
    const char* const fichiers[] = {"c.tif", "dn.tif", "h.csv", "a.png"};
    std::vector<std::string> ecrits[2];
    const std::string locales[2] = {"C", virgule};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(locales[i]);
        const std::filesystem::path ici = dossier.chemin() / locales[i];
        std::filesystem::create_directory(ici);
        Lancement l;
        l.programme = IRIDOMEL_CARTE;
        l.arguments = {"--image",       photo,   "--sortie", "c.tif", "--birefringence", "dn.tif",
                       "--histogramme", "h.csv", "--apercu", "a.png", "--epaisseur",     "25"};
        l.captures = ici;
        l.courant = ici;
        l.environnement.emplace();
        for (char** v = environ; *v != nullptr; ++v) {
            if (std::strncmp(*v, "LC_", 3) != 0 && std::strncmp(*v, "LANG", 4) != 0) {
                l.environnement->emplace_back(*v);
            }
        }
        l.environnement->push_back("LC_ALL=" + locales[i]);
        const Execution e = lance(l);
        ASSERT_EQ(e.statut, 0) << e.erreurs;
        EXPECT_EQ(e.erreurs, "");
        for (const char* f : fichiers) {
            ecrits[i].push_back(contenu(ici / f));
            EXPECT_FALSE(ecrits[i].back().empty()) << f;
        }
    }
    for (std::size_t f = 0; f < std::size(fichiers); ++f) {
        EXPECT_TRUE(ecrits[0][f] == ecrits[1][f]) << fichiers[f];
    }
}

} // namespace
