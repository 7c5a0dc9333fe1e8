// Photo windows opened from the explorer: the range they search, the settings that are theirs,
// whose candidates the chart marks, the colours they compare with, and the tables they share.
#include "tests/explorateur/fenetre_commune.h"

#include "charte/couleurs_charte.h"
#include "colorimetrie/moteur_cie.h"
#include "explorateur/photo/fenetre_photo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

using iridomel::explorateur::FenetreExplorateur;
using iridomel::explorateur::FenetrePhoto;
using iridomel::explorateur::retard_recherche_photo;

using iridomel::photo::Disque;

using iridomel::charte::legende_charte;

using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::Srgb8;

using namespace Qt::Literals::StringLiterals;

namespace {

bool dans(const QRect& zone, const QRect& r) {
    return r.left() >= zone.left() && r.top() >= zone.top() && r.right() <= zone.right() &&
           r.bottom() <= zone.bottom();
}

class PhotosExplorateur : public testing::Test {
protected:
    // A photo of one colour, opened from the explorer and shown; nullptr when it did not show.
    FenetrePhoto* ouvre(FenetreExplorateur& f, Srgb8 c, const QString& nom) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(QColor(c.r, c.g, c.b));
        const QString chemin = dossier_.filePath(nom);
        EXPECT_TRUE(image.save(chemin));
        FenetrePhoto* photo = f.ouvre_photo(chemin);
        QSignalSpy affichee(photo, &FenetrePhoto::photo_affichee);
        return affichee.wait(5000) ? photo : nullptr;
    }
    static Srgb8 couleur_cie(double retard) { return MoteurCie(tables_essai(), {}).srgb8(retard); }
    static QCheckBox* exposition(FenetrePhoto& p) {
        for (QCheckBox* c : p.findChildren<QCheckBox*>()) {
            if (c->text() == u"tolérer l'exposition"_s) {
                return c;
            }
        }
        return nullptr;
    }

    QTemporaryDir dossier_;
    StockageMemoire s_;
};

// With Retard maximum 500, a 1000 nm patch answered 45 nm: the photo searches 3000 nm, or the
// chart's range when larger, and says so.
TEST_F(PhotosExplorateur, LaPhotoChercheAuDelaDeLaCharte) {
    FenetreEssai e(s_);
    e.fenetre.champ_retard_max()->setValue(500);
    FenetrePhoto* photo = ouvre(e.fenetre, couleur_cie(1000), u"mille.png"_s);
    ASSERT_NE(photo, nullptr);
    photo->mesure(Disque{32, 24, 3});
    ASSERT_TRUE(photo->reponse().has_value());
    EXPECT_LE(std::abs(photo->reponse()->candidats.front().retard - 1000), 5);
    EXPECT_LT(photo->reponse()->candidats.front().distance, 1.0);
    EXPECT_EQ(photo->retard_recherche(), 3000);
    EXPECT_TRUE(photo->texte_conditions().contains(u"recherche de 0 à 3000 nm"_s));
    // The chart says which marks lie beyond it.
    EXPECT_TRUE(e.fenetre.vue()->texte_candidats().contains(u"au-delà de la charte"_s))
        << e.fenetre.vue()->texte_candidats().toStdString();

    e.fenetre.champ_retard_max()->setValue(4500);
    EXPECT_EQ(photo->retard_recherche(), 4500);
    EXPECT_TRUE(photo->texte_conditions().contains(u"recherche de 0 à 4500 nm"_s));
    EXPECT_EQ(retard_recherche_photo(100), 3000);
    EXPECT_EQ(retard_recherche_photo(3000), 3000);
    EXPECT_EQ(retard_recherche_photo(3001), 3001);
}

// "tolérer l'exposition" of a photo window stays as set there through the explorer's changes;
// only the explorer's own box moves it.
TEST_F(PhotosExplorateur, LExpositionDeLaPhotoResteCommeReglee) {
    FenetreEssai e(s_);
    FenetrePhoto* photo = ouvre(e.fenetre, couleur_cie(800), u"lame.png"_s);
    ASSERT_NE(photo, nullptr);
    QCheckBox* case_photo = exposition(*photo);
    ASSERT_NE(case_photo, nullptr);
    case_photo->setChecked(true);
    e.fenetre.champ_epaisseur()->setValue(25);
    e.fenetre.choix_illuminant()->setCurrentIndex(2);
    EXPECT_TRUE(case_photo->isChecked());
    e.fenetre.case_exposition()->setChecked(true);
    e.fenetre.case_exposition()->setChecked(false);
    EXPECT_FALSE(case_photo->isChecked());
}

// The marks are the candidates of the photo measured last, whatever changes; the chart names it.
TEST_F(PhotosExplorateur, LesMarquesSontCellesDeLaDernierePhotoMesuree) {
    FenetreEssai e(s_);
    FenetrePhoto* a = ouvre(e.fenetre, couleur_cie(800), u"a.png"_s);
    FenetrePhoto* b = ouvre(e.fenetre, couleur_cie(300), u"b.png"_s);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    b->mesure(Disque{32, 24, 3});
    a->mesure(Disque{32, 24, 3});
    EXPECT_EQ(e.fenetre.photo_marquee(), a);
    EXPECT_LE(std::abs(e.fenetre.vue()->candidats().front() - 800), 5);
    e.fenetre.champ_epaisseur()->setValue(25);
    e.fenetre.choix_illuminant()->setCurrentIndex(3);
    EXPECT_EQ(e.fenetre.photo_marquee(), a);
    EXPECT_LE(std::abs(e.fenetre.vue()->candidats().front() - 800), 10);
    EXPECT_TRUE(e.fenetre.vue()->texte_candidats().contains(u"« a.png »"_s));

    // Closing another photo leaves them; closing this one takes them away.
    b->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(e.fenetre.vue()->candidats().empty());
    a->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(e.fenetre.vue()->candidats().empty());
    EXPECT_EQ(e.fenetre.photo_marquee(), nullptr);
}

// The photo compares with the colours the explorer shows, and its panel states them.
TEST_F(PhotosExplorateur, LaPhotoSuitLesCouleursDeLExplorateur) {
    FenetreEssai e(s_);
    e.fenetre.choix_couleurs()->setCurrentIndex(1); // fichier arc-en-ciel
    ASSERT_GT(e.fenetre.couleurs().size(), 800u);
    FenetrePhoto* photo = ouvre(e.fenetre, e.fenetre.couleurs()[800], u"fichier.png"_s);
    ASSERT_NE(photo, nullptr);
    photo->mesure(Disque{32, 24, 3});
    ASSERT_TRUE(photo->reponse().has_value());
    EXPECT_EQ(photo->reponse()->candidats.front().distance, 0);
    EXPECT_EQ(
        e.fenetre.couleurs()[static_cast<std::size_t>(photo->reponse()->candidats.front().retard)],
        e.fenetre.couleurs()[800]);
    const QString legende = QString::fromStdString(legende_charte(e.fenetre.options_figure()));
    EXPECT_TRUE(photo->texte_conditions().contains(legende)) << legende.toStdString();

    e.fenetre.choix_couleurs()->setCurrentIndex(0);
    e.fenetre.choix_polariseurs()->setCurrentIndex(1);
    const QString conditions = photo->texte_conditions();
    EXPECT_TRUE(conditions.contains(u"Épaisseur 30,0 µm"_s)) << conditions.toStdString();
    EXPECT_TRUE(conditions.contains(u"illuminant D65"_s)) << conditions.toStdString();
    EXPECT_TRUE(conditions.contains(u"polariseurs parallèles"_s)) << conditions.toStdString();
    bool montre = false;
    for (const QLabel* l : photo->findChildren<QLabel*>()) {
        montre = montre || l->text() == conditions;
    }
    EXPECT_TRUE(montre);
}

// Every photo window reads the explorer's own table of colours: none is computed again per
// window.
TEST_F(PhotosExplorateur, LesPhotosPartagentLaTableDeLExplorateur) {
    FenetreEssai e(s_);
    FenetrePhoto* a = ouvre(e.fenetre, couleur_cie(800), u"a.png"_s);
    FenetrePhoto* b = ouvre(e.fenetre, couleur_cie(300), u"b.png"_s);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(&a->couleurs(), &e.fenetre.couleurs());
    EXPECT_EQ(&b->couleurs(), &e.fenetre.couleurs());
    e.fenetre.choix_illuminant()->setCurrentIndex(2);
    EXPECT_EQ(&a->couleurs(), &e.fenetre.couleurs());
    EXPECT_EQ(&b->couleurs(), &e.fenetre.couleurs());
}

// A photo window opens within the screen, beside the chart where there is room, at the size the
// last one was given.
TEST_F(PhotosExplorateur, LaPhotoTientDansLEcranEtGardeSaTaille) {
    FenetreEssai e(s_);
    FenetrePhoto* a = ouvre(e.fenetre, couleur_cie(800), u"a.png"_s);
    ASSERT_NE(a, nullptr);
    const QRect zone = a->screen()->availableGeometry();
    EXPECT_TRUE(dans(zone, a->frameGeometry()));
    a->resize(std::min(zone.width(), 420), std::min(zone.height(), 330));
    const QSize voulue = a->size();
    a->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(e.fenetre.reglages().largeur_photo, voulue.width());
    FenetrePhoto* b = ouvre(e.fenetre, couleur_cie(800), u"b.png"_s);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->size(), voulue);
    EXPECT_TRUE(dans(zone, b->frameGeometry()));
}

// Ctrl+O, Ctrl+E and Ctrl+Q work from a photo window as from the explorer.
TEST_F(PhotosExplorateur, OuvrirExporterQuitterDepuisLaPhoto) {
    FenetreEssai e(s_);
    FenetrePhoto* photo = ouvre(e.fenetre, couleur_cie(800), u"lame.png"_s);
    ASSERT_NE(photo, nullptr);
    photo->activateWindow();
    e.dialogues.reponse_photos = {photo->chemin()};
    QTest::keyClick(photo, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(e.fenetre.photos().size(), 2u);
    e.dialogues.reponse_export = dossier_.filePath(u"charte.png"_s);
    QTest::keyClick(photo, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(e.dialogues.dossiers_export.size(), 1);
    EXPECT_TRUE(QFile::exists(e.dialogues.reponse_export));
    QTest::keyClick(photo, Qt::Key_Q, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(e.fenetre.isVisible());
    EXPECT_TRUE(e.fenetre.photos().empty());
}

} // namespace

// A rotation series asked for from a photo window opens from the explorer, which follows it as
// every other photo: it is listed, and it answers for the explorer's thickness.
TEST_F(PhotosExplorateur, UneSerieDemandeeDUnePhotoSuitLExplorateur) {
    FenetreEssai e(s_);
    FenetrePhoto* photo = ouvre(e.fenetre, couleur_cie(800), u"a.png"_s);
    ASSERT_NE(photo, nullptr);
    QStringList serie;
    for (const int gris : {40, 120, 80}) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(QColor(gris, gris, gris));
        serie << dossier_.filePath(u"s%1.png"_s.arg(gris));
        ASSERT_TRUE(image.save(serie.back()));
    }
    emit photo->serie_demandee(serie, {});
    const std::vector<FenetrePhoto*> ouvertes = e.fenetre.photos();
    ASSERT_EQ(ouvertes.size(), 2u);
    FenetrePhoto* s = ouvertes.back();
    EXPECT_EQ(s->windowTitle(), u"Série de 3 photos (s40.png…), la plus lumineuse"_s);
    QSignalSpy affichee(s, &FenetrePhoto::photo_affichee);
    ASSERT_TRUE(affichee.wait(5000));
    EXPECT_EQ(s->image().pixel(10, 10), qRgb(120, 120, 120));
    e.fenetre.champ_epaisseur()->setValue(25);
    EXPECT_DOUBLE_EQ(s->parametres_recherche().epaisseur_um, 25);
}
