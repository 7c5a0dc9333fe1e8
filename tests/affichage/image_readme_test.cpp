// The README picture of the chart strip is the window's strip: the committed picture, and the
// one its generator paints now, match pixel for pixel what dessine_michel_levy draws for the
// table the window shows at start.
#include "affichage/bandes.h"
#include "calcul/chaine_michel_levy.h"
#include "tests/affichage/aides_qt.h"

#include "colorimetrie/moteur_cie.h"
#include "donnees/image_lame.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using iridomel::affichage::dessine_michel_levy;
using iridomel::affichage::Image;

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Srgb8;

using iridomel::calcul::DemandeMichelLevy;
using iridomel::calcul::ResultatMichelLevy;
using iridomel::calcul::tableau_michel_levy;

namespace {

// The window at start: the rainbow file, 0 to 2997 nm every 9 nm, on its 954 x 97 strip.
QImage bande_de_la_fenetre() {
    DemandeMichelLevy demande;
    demande.fichier = IRIDOMEL_DONNEES "/rgb-arc-en-ciel.txt";
    demande.retard_max = 2997;
    demande.pas_retard = 9;
    const ResultatMichelLevy r = tableau_michel_levy(demande);
    EXPECT_TRUE(r.ok()) << r.erreur();
    Image image;
    dimensionne(image, 954, 97);
    dessine_michel_levy(image, r.valeur(), 954, 97);
    return image.picture().convertToFormat(QImage::Format_RGB32);
}

// The first pixel where two pictures differ, for the failure message.
std::string premiere_difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return "tailles différentes";
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    return "aucune";
}

TEST(ImageReadme, EstLaBandeDeLaFenetre) {
    const QImage fenetre = bande_de_la_fenetre();

    const QImage deposee(QStringLiteral(IRIDOMEL_SOURCES "/docs/bande-michel-levy.png"));
    ASSERT_FALSE(deposee.isNull());
    const QImage deposee_rgb = deposee.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(deposee_rgb, fenetre)
        << "image du README : " << premiere_difference(deposee_rgb, fenetre);

    const QString sortie = QDir::temp().filePath(QStringLiteral("iridomel-bande-readme-test.png"));
    QProcess generateur;
    generateur.start(QStringLiteral(IRIDOMEL_GENERATEUR_IMAGE),
                     {QStringLiteral(IRIDOMEL_DONNEES "/rgb-arc-en-ciel.txt"), sortie});
    ASSERT_TRUE(generateur.waitForFinished(30000));
    ASSERT_EQ(generateur.exitCode(), 0) << generateur.readAllStandardError().toStdString();
    const QImage generee = QImage(sortie).convertToFormat(QImage::Format_RGB32);
    QFile::remove(sortie);
    EXPECT_EQ(generee, fenetre) << "image générée : " << premiere_difference(generee, fenetre);
}

// The README picture of both strips: the window's strip on top, and what the generator paints
// now with --cie, pixel for pixel.
TEST(ImageReadme, DeuxBandesDontCelleDeLaFenetre) {
    const QImage deposee = QImage(QStringLiteral(IRIDOMEL_SOURCES "/docs/bandes-fichier-cie.png"))
                               .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(deposee.size(), QSize(954, 2 * 97 + 8));
    const QImage fenetre = bande_de_la_fenetre();
    const QImage haut = deposee.copy(0, 0, 954, 97);
    EXPECT_EQ(haut, fenetre) << "bande du haut : " << premiere_difference(haut, fenetre);

    const QString sortie = QDir::temp().filePath(QStringLiteral("iridomel-bandes-cie-test.png"));
    QProcess generateur;
    generateur.start(
        QStringLiteral(IRIDOMEL_GENERATEUR_IMAGE),
        {QStringLiteral(IRIDOMEL_DONNEES "/rgb-arc-en-ciel.txt"), sortie, QStringLiteral("--cie")});
    ASSERT_TRUE(generateur.waitForFinished(30000));
    ASSERT_EQ(generateur.exitCode(), 0) << generateur.readAllStandardError().toStdString();
    const QImage generee = QImage(sortie).convertToFormat(QImage::Format_RGB32);
    QFile::remove(sortie);
    EXPECT_EQ(generee, deposee) << "image générée : " << premiere_difference(generee, deposee);
}

// The README picture of the compensator's convention shows the engine's colours (D65, crossed
// polarisers): the grain alone, and with the plate in addition and in subtraction, in the
// committed picture and in what its generator paints now.
TEST(ImageReadme, ConventionDeLaLameAuxCouleursDuMoteur) {
    const ResultatTablesCie tables = charge_tables_cie();
    ASSERT_TRUE(tables.ok()) << tables.erreur();
    const MoteurCie moteur(*tables, {});
    // A folder of its own: another suite may run this test at the same time.
    const QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString sortie = dossier.filePath(QStringLiteral("convention-lame.png"));
    QProcess generateur;
    generateur.start(QStringLiteral(IRIDOMEL_GENERATEUR_LAME), {sortie});
    ASSERT_TRUE(generateur.waitForFinished(30000));
    ASSERT_EQ(generateur.exitCode(), 0) << generateur.readAllStandardError().toStdString();
    const QImage generee(sortie);
    const QImage deposee(QStringLiteral(IRIDOMEL_SOURCES "/docs/convention-lame.png"));
    for (const QImage* image : {&generee, &deposee}) {
        ASSERT_EQ(image->size(), QSize(largeur_image_lame, hauteur_image_lame));
        for (const PastilleLame& p : pastilles_lame) {
            const Srgb8 c = moteur.srgb8(p.retard);
            EXPECT_EQ(image->pixelColor(p.x + p.cote / 2, p.y + p.cote / 2), QColor(c.r, c.g, c.b))
                << p.retard << " nm";
        }
    }
    EXPECT_EQ(pastilles_lame[1].retard, 730);
    EXPECT_EQ(pastilles_lame[3].retard, 330);
}

} // namespace
