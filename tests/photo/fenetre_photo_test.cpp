// The photo window driven offscreen: loading in the background, clicks and drags that measure,
// the answer and its copy, the grey reference through its button, zoom and pan, settings, a
// refused file, a dropped one.
#include "explorateur/photo/fenetre_photo.h"
#include "explorateur/photo/vue_image.h"

#include "tests/photo/photos_essai.h"

#include "calcul/dossiers_donnees.h"
#include "calcul/textes_decimaux.h"
#include "colorimetrie/conversions.h"
#include "colorimetrie/couleurs_mineral.h"
#include "colorimetrie/moteur_cie.h"
#include "colorimetrie/rapport_teinte.h"
#include "tests/commun/attend.h"
#include "tests/commun/fenetres_detruites.h"
#include "tests/commun/mineraux_dispersifs.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using iridomel::explorateur::DonneesPhoto;
using iridomel::explorateur::FenetrePhoto;
using iridomel::explorateur::ReglagesTeinte;
using iridomel::explorateur::VueImage;

using iridomel::photo::Disque;
using iridomel::photo::pas_zoom;
using iridomel::photo::Pixel;
using iridomel::photo::pixel_sous;
using iridomel::photo::Point;
using iridomel::photo::vue_depuis_image;
using iridomel::photo::VuePhoto;
using iridomel::photo::zoom_ajuste;

using iridomel::colorimetrie::table_mineral_par_epaisseur;
using iridomel::colorimetrie::TableMineral;

using iridomel::colorimetrie::CandidatTeinte;
using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::ciede2000;
using iridomel::colorimetrie::Lab;
using iridomel::colorimetrie::lab_depuis_srgb8;
using iridomel::colorimetrie::lineaire_depuis_srgb;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::rapport_teinte;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::RgbLineaire;
using iridomel::colorimetrie::Srgb8;

using iridomel::calcul::decimal_francais;
using iridomel::calcul::decimal_point;
using iridomel::calcul::lit_lignes_mineraux;
using iridomel::calcul::lit_table_mineraux;
using iridomel::calcul::Mineral;
using iridomel::calcul::mineral_nomme;
using iridomel::calcul::ResultatMineraux;

using namespace Qt::Literals::StringLiterals;

namespace {

// Under the cast below, 700 nm alone reads as 1223 nm.
const std::vector<std::int32_t> retards{700, 550, 1300};
constexpr Srgb8 gris{150, 150, 150};
constexpr RgbLineaire dominante{1.15, 0.98372, 0.72};

std::vector<Srgb8> couleurs_moteur() {
    const ResultatTablesCie tables = charge_tables_cie();
    return tables.ok() ? MoteurCie(tables.valeur(), {}).table_srgb8(3000, 1) : std::vector<Srgb8>{};
}

class FenetrePhotoTest : public testing::Test {
protected:
    void SetUp() override {
        const std::vector<Srgb8> couleurs = couleurs_moteur();
        ASSERT_FALSE(couleurs.empty());
        for (const std::int32_t r : retards) {
            plages_.push_back(couleurs[static_cast<std::size_t>(r)]);
        }
        plages_.push_back(gris);
    }
    void TearDown() override { detruit_fenetres(); }

    // A photo written and opened; nullptr when it did not show within the time.
    // donnees: the tables, when not the system's.
    FenetrePhoto* ouvre(const QString& nom, const PlanPhoto& plan = {},
                        std::shared_ptr<const DonneesPhoto> donnees = {}) {
        const QString chemin = dossier_.filePath(nom);
        EXPECT_TRUE(enregistre_photo(photo_de_plages(plages_, plan), chemin, "png"));
        auto* f = donnees ? new FenetrePhoto(chemin, reglages_, std::move(donnees))
                          : new FenetrePhoto(chemin, reglages_);
        QSignalSpy affichee(f, &FenetrePhoto::photo_affichee);
        f->show();
        if (!affichee.wait(5000)) {
            return nullptr;
        }
        return f;
    }
    // Where patch i's centre pixel is in the view.
    static QPoint dans_la_vue(const FenetrePhoto& f, int i, const PlanPhoto& plan = {}) {
        const QPoint c = centre_plage(i, plan);
        const Point v = vue_depuis_image(f.vue()->vue(), {c.x() + 0.5, c.y() + 0.5});
        return {static_cast<int>(v.x), static_cast<int>(v.y)};
    }
    // A bright field's or the plate's photo opened (ouvre_photo_blanc, ouvre_photo_lame) and read
    // in the background: empty once taken, else why it is refused.
    static QString lit(FenetrePhoto* f, void (FenetrePhoto::*ouvre)(const QString&),
                       const QString& chemin) {
        QSignalSpy lue(f, &FenetrePhoto::photo_associee_lue);
        (f->*ouvre)(chemin);
        if (lue.isEmpty() && !lue.wait(10000)) {
            return u"(rien dit)"_s;
        }
        return lue.front().at(0).toString();
    }
    static void glisse(QWidget* w, QPoint de, QPoint a, Qt::MouseButton bouton = Qt::LeftButton) {
        QTest::mousePress(w, bouton, {}, de);
        QTest::mouseMove(w, (de + a) / 2);
        QTest::mouseMove(w, a);
        QTest::mouseRelease(w, bouton, {}, a);
    }

    QTemporaryDir dossier_;
    std::vector<Srgb8> plages_;
    ReglagesTeinte reglages_;
};

TEST_F(FenetrePhotoTest, un_clic_mesure_un_disque_et_repond) {
    FenetrePhoto* f = ouvre(u"plages.png"_s);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), u"plages.png"_s);
    EXPECT_DOUBLE_EQ(f->vue()->vue().zoom,
                     zoom_ajuste({double(f->image().width()), double(f->image().height())},
                                 {double(f->vue()->width()), double(f->vue()->height())}));
    QSignalSpy changes(f, &FenetrePhoto::candidats_changes);
    for (std::size_t i = 0; i < retards.size(); ++i) {
        QTest::mouseClick(f->vue(), Qt::LeftButton, {}, dans_la_vue(*f, static_cast<int>(i)));
        ASSERT_TRUE(f->reponse().has_value());
        const std::vector<CandidatTeinte>& c = f->reponse()->candidats;
        ASSERT_EQ(c.size(), 5u);
        EXPECT_LE(std::abs(c[0].retard - retards[i]), 5) << retards[i];
        EXPECT_EQ(f->reponse()->couleur, plages_[i]);
    }
    ASSERT_EQ(changes.size(), 3);
    EXPECT_EQ(changes.back().at(0).value<std::vector<CandidatTeinte>>().front().retard,
              f->reponse()->candidats.front().retard);
    // The panel shows the colour and the list; Ctrl+C copies that list as text.
    const auto* table = f->findChild<QTableWidget*>();
    ASSERT_EQ(table->rowCount(), 5);
    EXPECT_EQ(table->item(0, 1)->text(), QString::number(f->reponse()->candidats[0].retard));
    QApplication::clipboard()->clear();
    QTest::keyClick(f, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), rapport_teinte(*f->reponse()));
}

// "Épaisseur d'après un minéral": quartz grains of a 30 µm section clicked one after the other; the
// highest first-order retardation, 250 nm on quartz's own chart, gives 250 / 9.1 = 27,5 µm by the
// Δn that chart counts with (0.0091 at 589.3 nm from Ghosh's indices, not the table's rounded
// 0.009, which gave 27,8); a grain of a higher order is counted but not kept. Choosing no mineral
// stops the count, another mineral or "Effacer les grains" starts it again. Quartz has a
// dispersion: its grains show its own colours, and are searched on them.
TEST_F(FenetrePhotoTest, epaisseur_d_apres_les_grains_d_un_mineral) {
    const ResultatMineraux table = lit_table_mineraux();
    ASSERT_TRUE(table.ok()) << table.erreur();
    const Mineral* quartz = mineral_nomme(*table, "quartz");
    ASSERT_NE(quartz, nullptr);
    const ResultatTablesCie tables = charge_tables_cie();
    ASSERT_TRUE(tables.ok());
    const TableMineral couleurs = table_mineral_par_retard(MoteurCie(*tables, {}), *quartz, 800, 1);
    ASSERT_TRUE(couleurs.ok()) << couleurs.erreur();
    plages_ = {(*couleurs)[120], (*couleurs)[250], (*couleurs)[200], (*couleurs)[800]};
    FenetrePhoto* f = ouvre(u"quartz.png"_s);
    ASSERT_NE(f, nullptr);
    QComboBox* mineral = f->mineral_epaisseur();
    EXPECT_EQ(mineral->itemText(0), u"—"_s);
    ASSERT_NE(mineral->findText(u"quartz"_s), -1) << "table des minéraux non trouvée";
    EXPECT_EQ(mineral->findText(u"grenat"_s), -1); // isotropic: no thickness
    QTest::mouseClick(f->vue(), Qt::LeftButton, {}, dans_la_vue(*f, 0));
    EXPECT_EQ(f->grains_mesures(), 0u);
    EXPECT_EQ(f->texte_grains(), u""_s);

    mineral->setCurrentIndex(mineral->findText(u"quartz"_s));
    EXPECT_EQ(f->texte_grains(), u"Épaisseur (quartz) : cliquez sur 10 à 20 grains"_s);
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(f->vue(), Qt::LeftButton, {}, dans_la_vue(*f, i));
    }
    EXPECT_EQ(f->grains_mesures(), 3u);
    EXPECT_EQ(f->texte_grains(), u"Épaisseur (quartz) : 27,5 µm (250 nm, 3 grains)"_s);
    // A second-order blue is measured, not kept.
    QTest::mouseClick(f->vue(), Qt::LeftButton, {}, dans_la_vue(*f, 3));
    EXPECT_TRUE(f->texte_grains().endsWith(u"(250 nm, 3 grains sur 4)"_s))
        << f->texte_grains().toStdString();

    for (QPushButton* b : f->findChildren<QPushButton*>()) {
        if (b->text() == u"Effacer les grains"_s) {
            b->click();
        }
    }
    EXPECT_EQ(f->grains_mesures(), 0u);
    QTest::mouseClick(f->vue(), Qt::LeftButton, {}, dans_la_vue(*f, 0));
    EXPECT_EQ(f->texte_grains(), u"Épaisseur (quartz) : 13,2 µm (120 nm, 1 grain)"_s);
    mineral->setCurrentIndex(0);
    EXPECT_EQ(f->grains_mesures(), 0u);
    EXPECT_EQ(f->texte_grains(), u""_s);
}

// "Épaisseur d'après un minéral" with a mineral that has a dispersion: its grains are searched on
// its own chart, as the explorer draws its strip. Grains of the fixture's modelled chlorite at 20
// and 40 nm (its own colours, by the retardation at 589.3 nm) are found there; the common chart
// has no such blues near those retardations. One whose birefringence vanishes at 589.3 nm has no
// such chart: the window says so rather than search the common one.
TEST_F(FenetrePhotoTest, epaisseur_d_apres_un_mineral_disperse_sur_sa_charte) {
    const std::vector<std::string> lignes = mineraux_dispersifs::lignes();
    const ResultatMineraux table = lit_lignes_mineraux("essai", lignes);
    ASSERT_TRUE(table.ok()) << table.erreur();
    const ResultatTablesCie tables = charge_tables_cie();
    ASSERT_TRUE(tables.ok());
    auto donnees = std::make_shared<DonneesPhoto>();
    donnees->tables = tables.valeur();
    donnees->mineraux = table.valeur();
    const Mineral* anormal = mineral_nomme(*table, "anormal");
    ASSERT_NE(anormal, nullptr);
    const TableMineral propres = table_mineral_par_retard(MoteurCie(*tables, {}), *anormal, 60, 1);
    ASSERT_TRUE(propres.ok()) << propres.erreur();
    plages_ = {(*propres)[20], (*propres)[40]};
    FenetrePhoto* f = ouvre(u"chlorite.png"_s, {}, donnees);
    ASSERT_NE(f, nullptr);
    // On the common chart the same colours lie elsewhere: the search below is the mineral's.
    QTest::mouseClick(f->vue(), Qt::LeftButton, {}, dans_la_vue(*f, 1));
    ASSERT_TRUE(f->reponse().has_value());
    ASSERT_FALSE(f->reponse()->candidats.empty());
    EXPECT_GT(std::abs(f->reponse()->candidats.front().retard - 40), 20);

    QComboBox* mineral = f->mineral_epaisseur();
    ASSERT_NE(mineral->findText(u"anormal"_s), -1);
    mineral->setCurrentIndex(mineral->findText(u"anormal"_s));
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(f->vue(), Qt::LeftButton, {}, dans_la_vue(*f, i));
    }
    EXPECT_TRUE(f->texte_grains().contains(u"(40 nm, 2 grains)"_s))
        << f->texte_grains().toStdString();

    mineral->setCurrentIndex(mineral->findText(u"nul"_s));
    QTest::mouseClick(f->vue(), Qt::LeftButton, {}, dans_la_vue(*f, 0));
    EXPECT_TRUE(f->texte_grains().contains(u"s'annule presque à 589,3 nm"_s))
        << f->texte_grains().toStdString();
}

// The panel is read by a person: decimal commas, " ; " between values, no "−0,0" for the grey
// patch's a and b (a few 1e-15 either side of zero), as the copied report writes "0.0".
TEST_F(FenetrePhotoTest, le_panneau_ecrit_les_nombres_en_francais) {
    FenetrePhoto* f = ouvre(u"plages.png"_s);
    ASSERT_NE(f, nullptr);
    QTest::mouseClick(f->vue(), Qt::LeftButton, {}, dans_la_vue(*f, 3));
    ASSERT_TRUE(f->reponse().has_value());
    QStringList textes;
    for (const auto* l : f->findChildren<QLabel*>()) {
        textes << l->text();
    }
    const Lab lab = lab_depuis_srgb8(gris);
    const QString l = QString::fromStdString(decimal_francais(lab.L, 1));
    EXPECT_TRUE(textes.contains(u"Lab "_s + l + u" ; 0,0 ; 0,0"_s))
        << textes.join(u'|').toStdString();
    EXPECT_TRUE(textes.contains(u"sRGB 150 ; 150 ; 150 (#969696)"_s))
        << textes.join(u'|').toStdString();
    const auto* table = f->findChild<QTableWidget*>();
    ASSERT_GT(table->rowCount(), 0);
    EXPECT_EQ(table->item(0, 5)->text(), QString::fromStdString(decimal_francais(
                                             f->reponse()->candidats[0].birefringence, 4)));
    EXPECT_TRUE(table->item(0, 5)->text().contains(u','));
}

// The modelled iron chlorite's dark blue of a 20 µm plate is near no tint of the chart: the
// window names the mineral and its retardation on its own chart (20 nm at 589.3 nm, its Δn there
// 0.0010), as iridomel-teinte does.
TEST_F(FenetrePhotoTest, teinte_anormale_d_un_mineral_disperse) {
    const ResultatMineraux table = lit_table_mineraux();
    ASSERT_TRUE(table.ok()) << table.erreur();
    const Mineral* chamosite = mineral_nomme(*table, "chamosite");
    ASSERT_NE(chamosite, nullptr);
    const ResultatTablesCie tables = charge_tables_cie();
    ASSERT_TRUE(tables.ok());
    const TableMineral bleu =
        table_mineral_par_epaisseur(MoteurCie(*tables, {}), *chamosite, 20, 20);
    ASSERT_TRUE(bleu.ok()) << bleu.erreur();
    plages_.push_back(bleu->back());
    FenetrePhoto* f = ouvre(u"chlorite.png"_s);
    ASSERT_NE(f, nullptr);
    QTest::mouseClick(f->vue(), Qt::LeftButton, {}, dans_la_vue(*f, 4));
    ASSERT_TRUE(f->reponse().has_value());
    ASSERT_TRUE(f->reponse()->aucune_proche.has_value());
    const QLabel* verdict = nullptr;
    for (const auto* l : f->findChildren<QLabel*>()) {
        if (l->text().contains(u"teinte anormale : "_s)) {
            verdict = l;
        }
    }
    ASSERT_NE(verdict, nullptr);
    EXPECT_TRUE(verdict->text().contains(u"teinte anormale : chamosite à 20 nm (CIEDE2000 "_s))
        << verdict->text().toStdString();
    EXPECT_TRUE(verdict->text().contains(u"retard à 589,3 nm"_s)) << verdict->text().toStdString();
}

// A grey is no interference colour: the verdict stands above the list, in French numbers, and
// Ctrl+C copies it with the list as the command line writes it.
TEST_F(FenetrePhotoTest, les_verdicts_au_dessus_de_la_liste) {
    FenetrePhoto* f = ouvre(u"plages.png"_s);
    ASSERT_NE(f, nullptr);
    QTest::mouseClick(f->vue(), Qt::LeftButton, {}, dans_la_vue(*f, 3));
    ASSERT_TRUE(f->reponse().has_value());
    ASSERT_TRUE(f->reponse()->aucune_proche.has_value());
    const std::string distance = decimal_francais(*f->reponse()->aucune_proche, 1);
    const QLabel* verdict = nullptr;
    for (const auto* l : f->findChildren<QLabel*>()) {
        if (l->text().startsWith(u"aucune teinte proche : "_s)) {
            verdict = l;
        }
    }
    ASSERT_NE(verdict, nullptr);
    EXPECT_TRUE(verdict->isVisible());
    EXPECT_TRUE(verdict->text().contains(QString::fromStdString("CIEDE2000 " + distance)))
        << verdict->text().toStdString();
    const auto* table = f->findChild<QTableWidget*>();
    EXPECT_LT(verdict->mapTo(f, QPoint(0, 0)).y(), table->mapTo(f, QPoint(0, 0)).y());
    QApplication::clipboard()->clear();
    QTest::keyClick(f, Qt::Key_C, Qt::ControlModifier);
    const std::string copie = QApplication::clipboard()->text().toStdString();
    EXPECT_NE(copie.find("\naucune teinte proche : CIEDE2000 " +
                         decimal_point(*f->reponse()->aucune_proche, 1)),
              std::string::npos)
        << copie;

    // A chart colour has nothing to add: the verdicts go.
    QTest::mouseClick(f->vue(), Qt::LeftButton, {}, dans_la_vue(*f, 1));
    EXPECT_FALSE(verdict->isVisible());
}

// The status bar keeps the photo's description while the pointer reads pixels, and forgets the
// pixel when the pointer leaves.
TEST_F(FenetrePhotoTest, la_barre_d_etat_garde_la_description) {
    FenetrePhoto* f = ouvre(u"plages.png"_s);
    ASSERT_NE(f, nullptr);
    const QString description = f->texte_description();
    EXPECT_TRUE(description.contains(u" pixels, 8 bits par canal"_s)) << description.toStdString();
    QTest::mouseMove(f->vue(), dans_la_vue(*f, 0));
    EXPECT_TRUE(f->texte_pixel().startsWith(u"pixel "_s)) << f->texte_pixel().toStdString();
    EXPECT_EQ(f->texte_description(), description);
    QEvent quitte(QEvent::Leave);
    QApplication::sendEvent(f->vue(), &quitte);
    EXPECT_TRUE(f->texte_pixel().isEmpty());
    EXPECT_EQ(f->texte_description(), description);
}

TEST_F(FenetrePhotoTest, un_pixel_au_singulier) {
    FenetrePhoto* f = ouvre(u"plages.png"_s);
    ASSERT_NE(f, nullptr);
    f->mesure(Disque{10, 10, 0});
    QStringList textes;
    for (const auto* l : f->findChildren<QLabel*>()) {
        textes << l->text();
    }
    EXPECT_TRUE(textes.contains(u"disque de rayon 0 en (10 ; 10), 1 pixel"_s))
        << textes.join(u'|').toStdString();
}

TEST_F(FenetrePhotoTest, un_glisse_mesure_un_rectangle) {
    FenetrePhoto* f = ouvre(u"plages.png"_s);
    ASSERT_NE(f, nullptr);
    const double z = f->vue()->vue().zoom;
    const QPoint c = dans_la_vue(*f, 1);
    const int demi = static_cast<int>(10 * z);
    glisse(f->vue(), c - QPoint(demi, demi), c + QPoint(demi, demi));
    ASSERT_TRUE(f->reponse().has_value());
    EXPECT_EQ(f->reponse()->couleur, plages_[1]);
    EXPECT_LE(std::abs(f->reponse()->candidats[0].retard - 550), 5);
    // A rectangle over the patch and its black border is darker than the patch.
    glisse(f->vue(), dans_la_vue(*f, 1) - QPoint(int(30 * z), int(30 * z)), dans_la_vue(*f, 1));
    EXPECT_LT(f->reponse()->lineaire.b, lineaire_depuis_srgb(plages_[1].b / 255.0) * 0.9);
}

TEST_F(FenetrePhotoTest, la_reference_de_gris_retire_la_dominante) {
    PlanPhoto plan;
    plan.dominante = dominante;
    FenetrePhoto* f = ouvre(u"dominante.png"_s, plan);
    ASSERT_NE(f, nullptr);
    auto* bouton = [f] {
        for (auto* b : f->findChildren<QPushButton*>()) {
            if (b->text() == u"Référence de gris"_s) {
                return b;
            }
        }
        return static_cast<QPushButton*>(nullptr);
    }();
    ASSERT_NE(bouton, nullptr);
    QTest::mouseClick(f->vue(), Qt::LeftButton, {}, dans_la_vue(*f, 0, plan));
    const std::int32_t sans_balance = f->reponse()->candidats[0].retard;

    bouton->click();
    const double z = f->vue()->vue().zoom;
    const QPoint g = dans_la_vue(*f, static_cast<int>(retards.size()), plan);
    glisse(f->vue(), g - QPoint(int(12 * z), int(12 * z)), g + QPoint(int(12 * z), int(12 * z)));
    EXPECT_TRUE(f->balance_appliquee());
    EXPECT_FALSE(bouton->isChecked());
    const auto* etat = [f] {
        for (auto* l : f->findChildren<QLabel*>()) {
            if (l->text() == u"balance des gris : appliquée"_s) {
                return l;
            }
        }
        return static_cast<QLabel*>(nullptr);
    }();
    ASSERT_NE(etat, nullptr);
    EXPECT_TRUE(etat->isVisible());
    // The balance also answers again for the measure already made.
    EXPECT_LE(std::abs(f->reponse()->candidats[0].retard - retards[0]), 5);
    EXPECT_GT(std::abs(sans_balance - retards[0]), 5);
    for (std::size_t i = 0; i < retards.size(); ++i) {
        QTest::mouseClick(f->vue(), Qt::LeftButton, {}, dans_la_vue(*f, static_cast<int>(i), plan));
        EXPECT_LE(std::abs(f->reponse()->candidats[0].retard - retards[i]), 5) << retards[i];
    }
    f->retire_balance();
    EXPECT_FALSE(f->balance_appliquee());
    EXPECT_FALSE(etat->isVisible());
}

// The engine's colours at these retardations (a negative one: the lamp's white).
std::vector<Srgb8> couleurs_de(const std::vector<std::int32_t>& retards_voulus) {
    const ResultatTablesCie tables = charge_tables_cie();
    EXPECT_TRUE(tables.ok());
    const MoteurCie moteur(tables.valeur(), {});
    std::vector<Srgb8> c;
    for (const std::int32_t g : retards_voulus) {
        c.push_back(g < 0 ? Srgb8{255, 255, 255} : moteur.srgb8(g));
    }
    return c;
}

template <class T> T* nomme(const QWidget* f, const QString& texte) {
    for (auto* w : f->findChildren<T*>()) {
        if (w->text() == texte) {
            return w;
        }
    }
    return nullptr;
}

bool un_label_commence(const QWidget* f, const QString& debut) {
    for (const auto* l : f->findChildren<QLabel*>()) {
        if (l->isVisible() && l->text().startsWith(debut)) {
            return true;
        }
    }
    return false;
}

// "Référence de blanc…": a photo 30 % too dark under a warm lamp, with a white patch at the same
// exposure. Its second- and third-order patches read as other orders; the bright field, taken
// from a zone of this photo or of another photo of the same view, gives their orders back, for
// the measure already made too. Refused: a photo of another size, a dark zone.
TEST_F(FenetrePhotoTest, la_reference_de_blanc_rend_les_ordres) {
    const std::vector<std::int32_t> sombres{650, 750, 950, 1300, -1};
    const std::vector<std::int32_t> ordres{2, 2, 2, 3};
    plages_ = couleurs_de(sombres);
    PlanPhoto plan;
    plan.dominante = {0.77, 0.70, 0.60};
    FenetrePhoto* f = ouvre(u"sombre.png"_s, plan);
    ASSERT_NE(f, nullptr);
    QTest::mouseClick(f->vue(), Qt::LeftButton, {}, dans_la_vue(*f, 0, plan));
    EXPECT_NE(f->reponse()->candidats[0].ordre, ordres[0]);

    QPushButton* bouton = nomme<QPushButton>(f, u"Référence de blanc…"_s);
    ASSERT_NE(bouton, nullptr);
    ASSERT_NE(bouton->menu(), nullptr);
    ASSERT_EQ(bouton->menu()->actions().size(), 2);
    bouton->menu()->actions()[0]->trigger();
    const double z = f->vue()->vue().zoom;
    const QPoint b = dans_la_vue(*f, 4, plan);
    glisse(f->vue(), b - QPoint(int(12 * z), int(12 * z)), b + QPoint(int(12 * z), int(12 * z)));
    EXPECT_TRUE(f->blanc_applique());
    EXPECT_TRUE(f->texte_balance().startsWith(u"champ clair : appliqué, rectangle "_s))
        << f->texte_balance().toStdString();
    EXPECT_EQ(f->reponse()->candidats[0].ordre, ordres[0]);
    for (std::size_t i = 0; i < ordres.size(); ++i) {
        QTest::mouseClick(f->vue(), Qt::LeftButton, {}, dans_la_vue(*f, static_cast<int>(i), plan));
        EXPECT_EQ(f->reponse()->candidats[0].ordre, ordres[i]) << sombres[i];
        EXPECT_LE(std::abs(f->reponse()->candidats[0].retard - sombres[i]), 10) << sombres[i];
    }
    f->retire_balance();
    EXPECT_FALSE(f->balance_appliquee());
    EXPECT_NE(f->reponse()->candidats[0].ordre, ordres[3]);

    // From another photo of the same view: white everywhere.
    const QString clair = dossier_.filePath(u"champ-clair.png"_s);
    ASSERT_TRUE(
        enregistre_photo(photo_de_plages(couleurs_de({-1, -1, -1, -1, -1}), plan), clair, "png"));
    EXPECT_EQ(lit(f, &FenetrePhoto::ouvre_photo_blanc, clair), QString());
    f->prend_blanc({60, 10, 20, 20});
    EXPECT_TRUE(f->blanc_applique());
    EXPECT_TRUE(f->texte_balance().endsWith(u" de « champ-clair.png »"_s))
        << f->texte_balance().toStdString();
    EXPECT_EQ(f->reponse()->candidats[0].ordre, ordres[3]);

    const QString petite = dossier_.filePath(u"petite.png"_s);
    ASSERT_TRUE(enregistre_photo(photo_de_plages(couleurs_de({-1}), plan), petite, "png"));
    const QString refus = lit(f, &FenetrePhoto::ouvre_photo_blanc, petite);
    EXPECT_TRUE(
        refus.contains(u"fait 56 × 56 pixels, la photo mesurée 248 × 56 : le même cadrage"_s))
        << refus.toStdString();
    EXPECT_TRUE(un_label_commence(f, refus));
    bouton->menu()->actions()[0]->trigger();
    f->prend_blanc({0, 0, 8, 56}); // the black border
    EXPECT_TRUE(un_label_commence(f, u"Le blanc de référence est sombre"_s));
    // The bright field taken before stays.
    EXPECT_TRUE(f->blanc_applique());
}

// "Photo avec la lame…": the same field with a 530 nm plate in addition. A 650 nm grain alone is
// ambiguous (1160 nm is as near); with the plate's photo the same click measures both, the
// answer ranks on both colours, shows both distances and the position that fits, and says the
// order is settled. The view shows either photo; another size is refused.
TEST_F(FenetrePhotoTest, la_photo_avec_la_lame_departage) {
    const std::vector<std::int32_t> grains{650, 1160, 300};
    plages_ = couleurs_de(grains);
    FenetrePhoto* f = ouvre(u"sans-lame.png"_s);
    ASSERT_NE(f, nullptr);
    QTest::mouseClick(f->vue(), Qt::LeftButton, {}, dans_la_vue(*f, 0));
    EXPECT_TRUE(f->reponse()->ambigu.has_value());

    const QString petite = dossier_.filePath(u"petite.png"_s);
    ASSERT_TRUE(enregistre_photo(photo_de_plages(couleurs_de({1000})), petite, "png"));
    EXPECT_TRUE(lit(f, &FenetrePhoto::ouvre_photo_lame, petite).contains(u"le même cadrage"_s));
    EXPECT_FALSE(f->avec_lame());

    const QString lame = dossier_.filePath(u"avec-lame.png"_s);
    const std::vector<Srgb8> avec = couleurs_de({650 + 530, 1160 + 530, 300 + 530});
    ASSERT_TRUE(enregistre_photo(photo_de_plages(avec), lame, "png"));
    EXPECT_EQ(lit(f, &FenetrePhoto::ouvre_photo_lame, lame), QString());
    ASSERT_TRUE(f->avec_lame());
    // The measure already made, answered with the plate.
    ASSERT_TRUE(f->reponse()->lame.has_value());
    EXPECT_EQ(f->reponse()->lame->couleur, avec[0]);
    EXPECT_TRUE(f->reponse()->ordre_resolu);
    EXPECT_LE(std::abs(f->reponse()->candidats[0].retard - 650), 10);
    EXPECT_TRUE(un_label_commence(f, u"ordre résolu : 2e ordre"_s));
    const auto* table = f->findChild<QTableWidget*>();
    QStringList entetes;
    for (int j = 0; j < table->columnCount(); ++j) {
        entetes << table->horizontalHeaderItem(j)->text();
    }
    EXPECT_EQ(entetes.mid(3, 4),
              (QStringList{u"CIEDE2000"_s, u"Sans lame"_s, u"Avec lame"_s, u"Position"_s}));
    EXPECT_EQ(table->item(0, 6)->text(), u"addition"_s);

    // Shown with the plate, the view keeps its place; a click still measures both.
    const double zoom = f->vue()->vue().zoom;
    f->montre_photo_lame(true);
    EXPECT_EQ(f->vue()->image().pixelColor(centre_plage(1)),
              QColor(avec[1].r, avec[1].g, avec[1].b));
    EXPECT_EQ(f->vue()->vue().zoom, zoom);
    QTest::mouseClick(f->vue(), Qt::LeftButton, {}, dans_la_vue(*f, 1));
    EXPECT_EQ(f->reponse()->couleur, plages_[1]);
    EXPECT_LE(std::abs(f->reponse()->candidats[0].retard - 1160), 10);
    EXPECT_TRUE(f->reponse()->ordre_resolu);

    QApplication::clipboard()->clear();
    QTest::keyClick(f, Qt::Key_C, Qt::ControlModifier);
    const std::string copie = QApplication::clipboard()->text().toStdString();
    EXPECT_NE(copie.find("\nordre résolu : 3e ordre"), std::string::npos) << copie;

    f->retire_lame();
    EXPECT_FALSE(f->avec_lame());
    EXPECT_FALSE(f->reponse()->lame.has_value());
    EXPECT_EQ(f->vue()->image().pixelColor(centre_plage(1)),
              QColor(plages_[1].r, plages_[1].g, plages_[1].b));
    EXPECT_EQ(table->columnCount(), 7);
}

// Calcite of a 30 µm section, 5160 nm: the window searches 0..3000 nm, yet says it is the
// high-order white, judged on the engine's colours to 50000 nm.
TEST_F(FenetrePhotoTest, le_blanc_d_ordre_superieur) {
    plages_ = couleurs_de({5160, 600});
    FenetrePhoto* f = ouvre(u"calcite.png"_s);
    ASSERT_NE(f, nullptr);
    QTest::mouseClick(f->vue(), Qt::LeftButton, {}, dans_la_vue(*f, 0));
    ASSERT_TRUE(f->reponse()->blanc.has_value());
    EXPECT_GE(f->reponse()->blanc->retard_proche, f->reponse()->blanc->debut_blanc);
    EXPECT_TRUE(un_label_commence(f, u"blanc d'ordre supérieur : "_s));
    QTest::mouseClick(f->vue(), Qt::LeftButton, {}, dans_la_vue(*f, 1));
    EXPECT_FALSE(f->reponse()->blanc.has_value());
    EXPECT_FALSE(un_label_commence(f, u"blanc d'ordre supérieur : "_s));
}

TEST_F(FenetrePhotoTest, zoom_clavier_molette_et_deplacement) {
    FenetrePhoto* f = ouvre(u"plages.png"_s);
    ASSERT_NE(f, nullptr);
    VueImage* v = f->vue();
    const double ajuste = v->vue().zoom;
    QTest::keyClick(f, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(v->vue().zoom, ajuste * pas_zoom);
    QTest::keyClick(f, Qt::Key_0, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(v->vue().zoom, ajuste);

    // Four notches of the wheel over patch 1: the pixel under the pointer stays under it.
    const QPoint ici = dans_la_vue(*f, 1);
    const Pixel avant = pixel_sous(v->vue(), {double(ici.x()), double(ici.y())});
    QWheelEvent molette(ici, v->mapToGlobal(ici), {}, {0, 4 * 120}, Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
    QApplication::sendEvent(v, &molette);
    EXPECT_DOUBLE_EQ(v->vue().zoom, ajuste * std::pow(pas_zoom, 4));
    const Pixel apres = pixel_sous(v->vue(), {double(ici.x()), double(ici.y())});
    EXPECT_EQ(apres.x, avant.x);
    EXPECT_EQ(apres.y, avant.y);

    // A middle-button drag pans without measuring; Space and the left button do the same.
    const VuePhoto zoomee = v->vue();
    glisse(v, ici, ici + QPoint(-30, 0), Qt::MiddleButton);
    EXPECT_DOUBLE_EQ(v->vue().decalage_x, zoomee.decalage_x - 30);
    QTest::keyPress(v, Qt::Key_Space);
    glisse(v, ici, ici + QPoint(20, 0));
    QTest::keyRelease(v, Qt::Key_Space);
    EXPECT_DOUBLE_EQ(v->vue().decalage_x, zoomee.decalage_x - 10);
    EXPECT_FALSE(f->reponse().has_value());
}

TEST_F(FenetrePhotoTest, reglages_epaisseur_et_exposition) {
    FenetrePhoto* f = ouvre(u"plages.png"_s);
    ASSERT_NE(f, nullptr);
    QTest::mouseClick(f->vue(), Qt::LeftButton, {}, dans_la_vue(*f, 2));
    const CandidatTeinte premier = f->reponse()->candidats[0];
    EXPECT_DOUBLE_EQ(premier.birefringence, premier.retard / 30000.0);
    ReglagesTeinte r = reglages_;
    r.parametres.epaisseur_um = 20;
    r.parametres.kL = 2;
    QSignalSpy changes(f, &FenetrePhoto::candidats_changes);
    f->change_reglages(r);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(f->reponse()->candidats[0].retard, premier.retard);
    EXPECT_DOUBLE_EQ(f->reponse()->candidats[0].birefringence, premier.retard / 20000.0);
    // kL 2 ticks "tolérer l'exposition"; the distances are those of that weight, and the box
    // takes it back to 1.
    auto* exposition = f->findChild<QCheckBox*>();
    EXPECT_TRUE(exposition->isChecked());
    const std::vector<Srgb8> couleurs = couleurs_moteur();
    const auto distance = [&](const CandidatTeinte& c, double kL) {
        return ciede2000(f->reponse()->lab,
                         lab_depuis_srgb8(couleurs[static_cast<std::size_t>(c.retard)]), kL);
    };
    const CandidatTeinte second = f->reponse()->candidats[1];
    EXPECT_DOUBLE_EQ(second.distance, distance(second, 2));
    EXPECT_NE(second.distance, distance(second, 1));
    exposition->setChecked(false);
    ASSERT_EQ(changes.size(), 2);
    EXPECT_DOUBLE_EQ(f->reponse()->candidats[1].distance, distance(f->reponse()->candidats[1], 1));
}

TEST_F(FenetrePhotoTest, fichier_illisible_un_message_et_la_fenetre_s_en_va) {
    const QString chemin = dossier_.filePath(u"abimee.png"_s);
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("\x89PNG\r\n\x1a\n pas une image");
    fichier.close();
    QPointer<FenetrePhoto> f = new FenetrePhoto(chemin, reglages_);
    f->show();
    // The decoding runs in the background: the box comes when it has failed.
    QMessageBox* boite = nullptr;
    ASSERT_TRUE(attend(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                boite = boite != nullptr ? boite : qobject_cast<QMessageBox*>(w);
            }
            return boite != nullptr;
        },
        20000));
    EXPECT_TRUE(
        boite->text().startsWith(u"Impossible d'ouvrir la photo « "_s + chemin + u" » : "_s))
        << boite->text().toStdString();
    QTest::qWait(0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
}

TEST_F(FenetrePhotoTest, une_photo_deposee_s_ouvre_a_cote) {
    FenetrePhoto* f = ouvre(u"plages.png"_s);
    ASSERT_NE(f, nullptr);
    const QString autre = dossier_.filePath(u"autre.png"_s);
    ASSERT_TRUE(enregistre_photo(photo_de_plages(plages_), autre, "png"));
    QMimeData donnees;
    donnees.setUrls({QUrl::fromLocalFile(autre)});
    const auto depose = [f, &donnees] {
        QDragEnterEvent entree(QPoint(20, 20), Qt::CopyAction, &donnees, Qt::LeftButton,
                               Qt::NoModifier);
        QApplication::sendEvent(f, &entree);
        QDropEvent depot(QPointF(20, 20), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f, &depot);
        return entree.isAccepted();
    };
    EXPECT_TRUE(depose());
    std::vector<QString> titres;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<FenetrePhoto*>(w) != nullptr) {
            titres.push_back(w->windowTitle());
        }
    }
    std::sort(titres.begin(), titres.end());
    EXPECT_EQ(titres, (std::vector<QString>{u"autre.png"_s, u"plages.png"_s}));

    // With a listener, the listener opens it.
    QSignalSpy deposee(f, &FenetrePhoto::photo_deposee);
    depose();
    ASSERT_EQ(deposee.size(), 1);
    EXPECT_EQ(deposee.front().at(0).toString(), autre);
}

} // namespace
