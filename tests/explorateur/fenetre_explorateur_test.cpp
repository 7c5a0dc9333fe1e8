#include "tests/explorateur/fenetre_commune.h"

#include "calcul/dossiers_donnees.h"
#include "charte/geometrie_charte.h"
#include "charte/geometrie_raith_sorensen.h"
#include "colorimetrie/moteur_cie.h"
#include "explorateur/fenetre/bande_couleurs.h"
#include "explorateur/fenetre/barre_lecture.h"
#include "explorateur/fenetre/vue_charte.h"
#include "explorateur/photo/fenetre_photo.h"
#include "explorateur/stockage_fichier.h"
#include "tests/commun/couleur_formule.h"
#include "tests/commun/mineraux_dispersifs.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using iridomel::explorateur::BandeCouleurs;
using iridomel::explorateur::Compensateur;
using iridomel::explorateur::FenetreExplorateur;
using iridomel::explorateur::FenetrePhoto;
using iridomel::explorateur::lit_reglages;
using iridomel::explorateur::Releve;
using iridomel::explorateur::StockageFichier;
using iridomel::explorateur::texte_ecart;
using iridomel::explorateur::texte_releve;
using iridomel::explorateur::VueCharte;

using iridomel::photo::Disque;

using iridomel::charte::CadreTrace;
using iridomel::charte::CouleursCharte;
using iridomel::charte::OptionsCharte;
using iridomel::charte::point_de_la_charte;
using iridomel::charte::PointCharte;
using iridomel::charte::retards_des_colonnes;
using iridomel::charte::retards_des_pixels;
using iridomel::charte::TypeCharte;
using iridomel::charte::x_de_la_birefringence;
using iridomel::charte::y_de_l_epaisseur;

using iridomel::colorimetrie::CandidatTeinte;
using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::ConditionsCie;
using iridomel::colorimetrie::Illuminant;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::Polariseurs;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::Vision;

using iridomel::calcul::chemin_donnee;
using iridomel::calcul::lit_lignes_mineraux;
using iridomel::calcul::lit_mineraux;
using iridomel::calcul::lit_teintes;
using iridomel::calcul::nom_fichier_mineraux;
using iridomel::calcul::ResultatMineraux;
using iridomel::calcul::ResultatTeintes;

using namespace Qt::Literals::StringLiterals;

namespace {

// The widget point of a retardation and thickness on the chart.
QPoint point_charte(const VueCharte& vue, double retard, double epaisseur_um) {
    const PointCharte p = point_de_la_charte(vue.cadre(), vue.options(), retard, epaisseur_um);
    return QPoint(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

void survole(VueCharte& vue, QPoint p) {
    QTest::mouseMove(&vue, p);
    QApplication::processEvents();
}

QAction* action(const QMainWindow& f, const QString& texte) {
    for (QAction* a : f.findChildren<QAction*>()) {
        if (a->text() == texte) {
            return a;
        }
    }
    return nullptr;
}

Srgb8 couleur_moteur(double retard, ConditionsCie conditions = {}) {
    return MoteurCie(tables_essai(), conditions).srgb8(retard);
}

TEST(FenetreExplorateur, TitreMenusEtRaccourcis) {
    StockageMemoire s;
    FenetreEssai e(s);
    EXPECT_EQ(e.fenetre.windowTitle(), u"Iridomel — charte de Michel-Lévy"_s);
    QStringList menus;
    for (QAction* a : e.fenetre.menuBar()->actions()) {
        menus << a->text().remove(u'&');
    }
    EXPECT_EQ(menus, (QStringList{u"Fichier"_s, u"Affichage"_s, u"Aide"_s}));
    const std::pair<QString, QKeySequence> attendus[] = {
        {u"Ouvrir une photo…"_s, QKeySequence(u"Ctrl+O"_s)},
        {u"Exporter la charte…"_s, QKeySequence(u"Ctrl+E"_s)},
        {u"Copier l'image"_s, QKeySequence(u"Ctrl+C"_s)},
        {u"Quitter"_s, QKeySequence(u"Ctrl+Q"_s)}};
    for (const auto& [texte, raccourci] : attendus) {
        QAction* a = action(e.fenetre, texte);
        ASSERT_NE(a, nullptr) << texte.toStdString();
        EXPECT_EQ(a->shortcut(), raccourci) << texte.toStdString();
    }
    ASSERT_NE(action(e.fenetre, u"Réinitialiser"_s), nullptr);
    ASSERT_NE(action(e.fenetre, u"À propos"_s), nullptr);

    action(e.fenetre, u"À propos"_s)->trigger();
    EXPECT_TRUE(e.dialogues.apropos.contains(u"GPL-3.0-or-later"_s));
    EXPECT_TRUE(e.dialogues.apropos.contains(u"Deer, Howie et Zussman (2013)"_s));
    EXPECT_TRUE(e.dialogues.apropos.contains(u"Nesse (2012)"_s));
    EXPECT_TRUE(e.dialogues.apropos.contains(u"Bradford"_s));
}

TEST(FenetreExplorateur, LectureSousLePointeur) {
    StockageMemoire s;
    FenetreEssai e(s);
    VueCharte& vue = *e.fenetre.vue();
    // Quartz in a standard section: 270 nm at 30 µm.
    survole(vue, point_charte(vue, 270, 30));
    ASSERT_TRUE(e.fenetre.releve().has_value());
    const Releve& r = *e.fenetre.releve();
    EXPECT_NEAR(r.lecture.retard, 270, 2);
    EXPECT_NEAR(r.lecture.epaisseur_um, 30, 0.3);
    EXPECT_NEAR(*r.lecture.birefringence, 0.009, 0.0002);
    EXPECT_EQ(r.ordre, 1);
    EXPECT_EQ(r.couleur, couleur_moteur(r.lecture.retard));
    EXPECT_EQ(e.fenetre.barre()->pastille()->couleur(), r.couleur);
    EXPECT_TRUE(
        e.fenetre.barre()->texte_couleur().contains(QString::fromStdString(texte_hex(r.couleur))));
    EXPECT_TRUE(e.fenetre.barre()->texte_mineraux().contains(u"quartz"_s));
    EXPECT_FALSE(r.retard_compense.has_value());
    EXPECT_TRUE(e.fenetre.barre()->pastille_compensee()->isHidden());

    // The third order ends on D65's sensitive tint at 1666 nm, not at 3 × 551 = 1653 nm.
    survole(vue, point_charte(vue, 1660, 30));
    ASSERT_TRUE(e.fenetre.releve().has_value());
    EXPECT_NEAR(e.fenetre.releve()->lecture.retard, 1660, 2);
    EXPECT_EQ(e.fenetre.releve()->ordre, 3);
    EXPECT_TRUE(e.fenetre.barre()->texte_mesures().contains(u"3e ordre"_s));

    // Off the plot the readout empties.
    survole(vue, QPoint(2, 2));
    EXPECT_FALSE(e.fenetre.releve().has_value());
    EXPECT_FALSE(e.fenetre.barre()->pastille()->couleur().has_value());
}

TEST(FenetreExplorateur, LameOndeEnAdditionEtEnSoustraction) {
    StockageMemoire s;
    FenetreEssai e(s);
    VueCharte& vue = *e.fenetre.vue();
    e.fenetre.choix_compensateur()->setCurrentIndex(1); // lame onde (530 nm)
    survole(vue, point_charte(vue, 270, 30));
    const Releve plus = *e.fenetre.releve();
    const std::int32_t g = plus.lecture.retard;
    EXPECT_EQ(*plus.retard_compense, g + 530);
    EXPECT_EQ(plus.couleur_compensee, couleur_moteur(g + 530));
    EXPECT_EQ(e.fenetre.barre()->pastille_compensee()->couleur(), plus.couleur_compensee);
    EXPECT_TRUE(e.fenetre.barre()->texte_compense().contains(QString::number(g + 530) + u" nm"_s));

    e.fenetre.choix_position()->setCurrentIndex(1); // soustraction
    survole(vue, point_charte(vue, 270, 30) + QPoint(0, 1));
    EXPECT_EQ(*e.fenetre.releve()->retard_compense, 530 - e.fenetre.releve()->lecture.retard);

    // The strip under the chart gets the plate's row: column by column the colour of |Γ − 530|.
    BandeCouleurs& bande = *e.fenetre.bande();
    ASSERT_EQ(bande.nombre_rangees(), 2);
    const QImage& pixels = bande.image();
    OptionsCharte o;
    o.retard_max = 2000;
    const std::vector<std::int32_t> retards =
        retards_des_colonnes(CadreTrace{0, 0, static_cast<double>(pixels.width()), 1}, o);
    for (const int x : {0, pixels.width() / 4, pixels.width() / 2, pixels.width() - 1}) {
        const Srgb8 haut = couleur_moteur(retards[static_cast<std::size_t>(x)]);
        const Srgb8 bas = couleur_moteur(std::abs(retards[static_cast<std::size_t>(x)] - 530));
        EXPECT_EQ(pixels.pixel(x, 0), qRgb(haut.r, haut.g, haut.b)) << x;
        EXPECT_EQ(pixels.pixel(x, 1), qRgb(bas.r, bas.g, bas.b)) << x;
    }
    // The strip spans the chart's plot frame.
    const CadreTrace k = vue.cadre();
    EXPECT_EQ(bande.rectangle_rangee(0).left(), std::lround(k.gauche));
    EXPECT_EQ(bande.rectangle_rangee(0).width(), std::lround(k.largeur));

    e.fenetre.choix_compensateur()->setCurrentIndex(0);
    EXPECT_EQ(bande.nombre_rangees(), 1);
}

TEST(FenetreExplorateur, EpinglesEcartEtFleches) {
    StockageMemoire s;
    FenetreEssai e(s);
    VueCharte& vue = *e.fenetre.vue();
    QTest::mouseClick(&vue, Qt::LeftButton, {}, point_charte(vue, 270, 30));
    QTest::mouseClick(&vue, Qt::LeftButton, {}, point_charte(vue, 530, 20));
    ASSERT_EQ(e.fenetre.epingles().size(), 2u);
    const std::int32_t a = e.fenetre.epingles()[0].retard;
    const std::int32_t b = e.fenetre.epingles()[1].retard;
    EXPECT_NEAR(b - a, 260, 3);
    EXPECT_TRUE(
        e.fenetre.barre()->texte_epingles().contains(QString::fromStdString(texte_ecart(b - a))));

    // The arrows move the last pinned point, Shift by ten; the readout shows it.
    survole(vue, QPoint(2, 2));
    vue.setFocus();
    QTest::keyClick(&vue, Qt::Key_Right);
    QTest::keyClick(&vue, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&vue, Qt::Key_Left);
    EXPECT_EQ(e.fenetre.epingles()[1].retard, b + 10);
    EXPECT_EQ(e.fenetre.epingles()[0].retard, a);
    ASSERT_TRUE(e.fenetre.releve().has_value());
    EXPECT_EQ(e.fenetre.releve()->lecture.retard, b + 10);
    EXPECT_EQ(e.fenetre.releve()->couleur, couleur_moteur(b + 10));
    EXPECT_TRUE(e.fenetre.barre()->texte_epingles().contains(
        QString::fromStdString(texte_ecart(b + 10 - a))));

    // A third click starts again from one point; Escape takes them away.
    QTest::mouseClick(&vue, Qt::LeftButton, {}, point_charte(vue, 1000, 40));
    EXPECT_EQ(e.fenetre.epingles().size(), 1u);
    QTest::keyClick(&vue, Qt::Key_Escape);
    EXPECT_TRUE(e.fenetre.epingles().empty());
}

// "Épaisseur d'après un minéral": each click on the chart is the tint of a quartz grain; the
// highest first-order one gives the thickness (Γ / 9 µm for quartz), a second-order one counts
// but is not kept.
TEST(FenetreExplorateur, EpaisseurDApresUnMineral) {
    StockageMemoire s;
    FenetreEssai e(s);
    VueCharte& vue = *e.fenetre.vue();
    QComboBox* mineral = e.fenetre.mineral_epaisseur();
    ASSERT_NE(mineral, nullptr);
    EXPECT_EQ(mineral->itemText(0), QStringLiteral("—"));
    ASSERT_NE(mineral->findText(QStringLiteral("quartz")), -1);
    QTest::mouseClick(&vue, Qt::LeftButton, {}, point_charte(vue, 200, 30));
    EXPECT_EQ(e.fenetre.texte_grains(), QString());

    mineral->setCurrentIndex(mineral->findText(QStringLiteral("quartz")));
    QTest::mouseClick(&vue, Qt::LeftButton, {}, point_charte(vue, 150, 30));
    QTest::mouseClick(&vue, Qt::LeftButton, {}, point_charte(vue, 260, 30));
    QTest::mouseClick(&vue, Qt::LeftButton, {}, point_charte(vue, 800, 30));
    const QString t = e.fenetre.texte_grains();
    EXPECT_TRUE(t.startsWith(QStringLiteral("Épaisseur (quartz) : "))) << t.toStdString();
    EXPECT_TRUE(t.endsWith(QStringLiteral(" grains sur 3)"))) << t.toStdString();
    // About 260 / 9 = 28,9 µm, to the pixel's few nm.
    const double epaisseur_um = t.section(QStringLiteral(" : "), 1)
                                    .section(QStringLiteral(" µm"), 0, 0)
                                    .replace(QLatin1Char(','), QLatin1Char('.'))
                                    .toDouble();
    EXPECT_NEAR(epaisseur_um, 260 / 9.0, 0.6) << t.toStdString();
    mineral->setCurrentIndex(0);
    EXPECT_EQ(e.fenetre.texte_grains(), QString());
}

// However long the readout's texts (the whole mineral table, a plate), the bar keeps its size:
// following the pointer never lays the figure out again.
TEST(FenetreExplorateur, LaLectureNeRedessinePasLaFigure) {
    const ResultatMineraux table = lit_mineraux(chemin_donnee(nom_fichier_mineraux));
    ASSERT_TRUE(table.ok()) << table.erreur();
    StockageMemoire s;
    DialoguesScriptes dialogues;
    FenetreExplorateur f(s, dialogues, tables_essai(), table.valeur());
    f.resize(1000, 700);
    f.show();
    f.choix_compensateur()->setCurrentIndex(1);
    QApplication::processEvents();
    VueCharte& vue = *f.vue();
    vue.image_figure();
    const int rendus = vue.nombre_rendus();
    std::size_t plus_long = 0;
    for (int i = 0; i <= 10; ++i) {
        for (int j = 1; j <= 10; ++j) {
            survole(vue, point_charte(vue, 200.0 * i, 5.0 * j));
            vue.repaint();
            plus_long = std::max(plus_long, f.releve()->mineraux.size());
        }
    }
    EXPECT_GE(plus_long, 5u);
    EXPECT_EQ(vue.nombre_rendus(), rendus);
}

TEST(FenetreExplorateur, ReglagesChangentLaCharte) {
    StockageMemoire s;
    FenetreEssai e(s);
    VueCharte& vue = *e.fenetre.vue();
    const QImage d65 = vue.image_figure();
    const int rendus = vue.nombre_rendus();

    // Following the pointer draws over the figure: it is not painted again.
    for (int i = 0; i < 20; ++i) {
        survole(vue, point_charte(vue, 100.0 + 50 * i, 25));
    }
    EXPECT_EQ(vue.nombre_rendus(), rendus);

    e.fenetre.choix_illuminant()->setCurrentIndex(2); // A
    EXPECT_EQ(vue.options().conditions.illuminant, Illuminant::A);
    EXPECT_EQ(e.fenetre.couleurs()[800], couleur_moteur(800, {Illuminant::A}));
    EXPECT_NE(vue.image_figure(), d65);
    EXPECT_GT(vue.nombre_rendus(), rendus);

    e.fenetre.choix_illuminant()->setCurrentIndex(21); // the halogen lamp at 3400 K
    EXPECT_EQ(e.fenetre.choix_illuminant()->currentText(), QStringLiteral("lampe halogène 3400 K"));
    EXPECT_EQ(e.fenetre.couleurs()[800], couleur_moteur(800, {Illuminant::planckien(3400)}));
    e.fenetre.choix_illuminant()->setCurrentIndex(2);

    e.fenetre.choix_polariseurs()->setCurrentIndex(1);
    EXPECT_EQ(e.fenetre.couleurs()[0], couleur_moteur(0, {Illuminant::A, Polariseurs::paralleles}));
    e.fenetre.case_adaptation()->setChecked(false);
    EXPECT_EQ(e.fenetre.couleurs()[400],
              couleur_moteur(400, {Illuminant::A, Polariseurs::paralleles, false}));

    e.fenetre.champ_epaisseur()->setValue(42);
    EXPECT_EQ(vue.options().epaisseur_um, 42);
    e.fenetre.champ_retard_max()->setValue(3000);
    EXPECT_EQ(vue.options().retard_max, 3000);
    EXPECT_GE(e.fenetre.couleurs().size(), 3001u);
    e.fenetre.champ_epaisseur_max()->setValue(80);
    EXPECT_EQ(vue.options().epaisseur_max_um, 80);

    // The illuminant and polarisers mean nothing for the table of the rainbow file.
    e.fenetre.choix_couleurs()->setCurrentIndex(1);
    EXPECT_EQ(vue.options().couleurs, CouleursCharte::fichier);
    EXPECT_FALSE(e.fenetre.choix_illuminant()->isEnabled());

    // The menu entries are the same choices.
    QAction* c = action(e.fenetre, u"colorimétriques (CIE)"_s);
    ASSERT_NE(c, nullptr);
    c->trigger();
    EXPECT_EQ(e.fenetre.choix_couleurs()->currentIndex(), 0);
    EXPECT_TRUE(c->isChecked());
}

TEST(FenetreExplorateur, MinerauxFiltreCasesEtSelection) {
    StockageMemoire s;
    FenetreEssai e(s);
    QListWidget& liste = *e.fenetre.liste_mineraux();
    ASSERT_EQ(liste.count(), 5);
    const auto visibles = [&liste] {
        QStringList noms;
        for (int i = 0; i < liste.count(); ++i) {
            if (!liste.isRowHidden(i)) {
                noms << liste.item(i)->text();
            }
        }
        return noms;
    };
    e.fenetre.filtre_mineraux()->setText(u"EPI"_s);
    EXPECT_EQ(visibles(), QStringList{u"épidote"_s});
    e.fenetre.filtre_mineraux()->setText(u"o"_s);
    EXPECT_EQ(visibles(), (QStringList{u"épidote"_s, u"zoïsite"_s, u"orthose"_s}));
    e.fenetre.filtre_mineraux()->clear();
    EXPECT_EQ(visibles().size(), 5);

    // Unticked: no longer named on the chart, and remembered.
    EXPECT_EQ(e.fenetre.vue()->options().mineraux.size(), 5u);
    liste.item(3)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(e.fenetre.vue()->options().mineraux.size(), 4u);
    EXPECT_EQ(e.fenetre.reglages().mineraux_caches, std::vector<std::string>{"calcite"});

    // Selected: the strip of the colours quartz shows at 30 µm, 0 to 270 nm, column by column.
    BandeCouleurs& bande = *e.fenetre.bande_mineral();
    const auto verifie_bande = [&bande](double jusqua) {
        ASSERT_EQ(bande.nombre_rangees(), 1);
        const QImage& pixels = bande.image();
        OptionsCharte o;
        o.retard_max = jusqua;
        const std::vector<std::int32_t> retards =
            retards_des_colonnes(CadreTrace{0, 0, static_cast<double>(pixels.width()), 1}, o);
        ASSERT_EQ(retards.size(), static_cast<std::size_t>(pixels.width()));
        EXPECT_GT(retards.back(), jusqua - jusqua / pixels.width());
        for (const int x : {0, pixels.width() / 3, pixels.width() - 1}) {
            const Srgb8 c = couleur_moteur(retards[static_cast<std::size_t>(x)]);
            EXPECT_EQ(pixels.pixel(x, 0), qRgb(c.r, c.g, c.b)) << x;
        }
    };
    liste.setCurrentRow(0);
    verifie_bande(270);
    EXPECT_TRUE(e.fenetre.legende_mineral()->text().contains(u"270 nm"_s));
    // Calcite at 30 µm reaches 5160 nm, beyond the chart: its strip still goes that far.
    liste.setCurrentRow(3);
    verifie_bande(5160);
    e.fenetre.champ_epaisseur()->setValue(10);
    EXPECT_TRUE(e.fenetre.legende_mineral()->text().contains(u"1720 nm"_s));
}

// A chosen mineral with a dispersion: its strip in its own colours, the transmission formula's,
// the readout saying so; one whose birefringence vanishes at 589.3 nm keeps the common colours
// and says why. The About box names the minerals of each kind.
TEST(FenetreExplorateur, BandeDUnMineralDispersifDansSesCouleurs) {
    const std::vector<std::string> lignes = mineraux_dispersifs::lignes();
    const ResultatMineraux table = lit_lignes_mineraux("essai", lignes);
    ASSERT_TRUE(table.ok()) << table.erreur();
    StockageMemoire s;
    FenetreEssai e(s, table.valeur());
    QListWidget& liste = *e.fenetre.liste_mineraux();
    ASSERT_EQ(liste.count(), 4);
    BandeCouleurs& bande = *e.fenetre.bande_mineral();
    liste.setCurrentRow(1); // dispersif: 0 to 285 nm at 30 µm (Δn max 0.0095)
    EXPECT_TRUE(e.fenetre.legende_mineral()->text().contains(
        u"285 nm (Δn jusqu'à 0,0095) ; couleurs propres (dispersion mesurée), retard à 589,3 nm"_s))
        << e.fenetre.legende_mineral()->text().toStdString();
    const QImage& pixels = bande.image();
    OptionsCharte o;
    o.retard_max = 285;
    const std::vector<std::int32_t> retards =
        retards_des_colonnes(CadreTrace{0, 0, static_cast<double>(pixels.width()), 1}, o);
    const ResultatTablesCie tables = charge_tables_cie();
    ASSERT_TRUE(tables.ok());
    const MoteurCie moteur(*tables, {});
    const mineraux_dispersifs::Dispersion& d = mineraux_dispersifs::dispersif;
    for (const int x : {pixels.width() / 3, pixels.width() - 1}) {
        const double g = retards[static_cast<std::size_t>(x)];
        const Srgb8 c =
            couleur_formule(moteur, [&](double l) { return g * d.delta_n(l) / d.delta_n(589.3); });
        const QRgb p = pixels.pixel(x, 0);
        EXPECT_LE(ecart_srgb8(c, {static_cast<std::uint8_t>(qRed(p)),
                                  static_cast<std::uint8_t>(qGreen(p)),
                                  static_cast<std::uint8_t>(qBlue(p))}),
                  1)
            << x;
    }
    // The pointer over the strip: the readout gives the retardation at 589.3 nm on the mineral's
    // own chart, said as such, with the strip's colour; the copied line too.
    // Sent to the strip itself: in the panel's scroll area it may lie below the screen.
    const QRect rangee = bande.rectangle_rangee(0);
    const int x = pixels.width() / 3;
    const auto survole_bande = [&] {
        const QPointF p(rangee.left() + x, rangee.center().y());
        QMouseEvent mouvement(QEvent::MouseMove, p, bande.mapToGlobal(p), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&bande, &mouvement);
    };
    survole_bande();
    ASSERT_TRUE(e.fenetre.releve().has_value());
    const Releve& r = *e.fenetre.releve();
    EXPECT_EQ(r.lecture.retard, retards[static_cast<std::size_t>(x)]);
    EXPECT_EQ(r.charte_propre, "dispersif");
    EXPECT_EQ(qRgb(r.couleur.r, r.couleur.g, r.couleur.b), pixels.pixel(x, 0));
    const QString retard =
        u"retard à 589,3 nm = %1 nm (charte propre de dispersif)"_s.arg(r.lecture.retard);
    EXPECT_TRUE(e.fenetre.barre()->texte_mesures().startsWith(retard))
        << e.fenetre.barre()->texte_mesures().toStdString();
    EXPECT_EQ(e.fenetre.barre()->pastille()->couleur(), r.couleur);
    action(e.fenetre, u"Copier la lecture"_s)->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(retard + u"\td = 30,0 µm"_s))
        << QApplication::clipboard()->text().toStdString();
    // Off the strip, nothing is read (no pinned point).
    QEvent depart(QEvent::Leave);
    QApplication::sendEvent(&bande, &depart);
    EXPECT_FALSE(e.fenetre.releve().has_value());

    // A mineral without dispersion: its strip is the common chart's, and so is the readout.
    liste.setCurrentRow(0); // normal
    survole_bande();
    ASSERT_TRUE(e.fenetre.releve().has_value());
    EXPECT_TRUE(e.fenetre.releve()->charte_propre.empty());
    EXPECT_TRUE(e.fenetre.barre()->texte_mesures().startsWith(
        u"Γ = %1 nm   "_s.arg(e.fenetre.releve()->lecture.retard)))
        << e.fenetre.barre()->texte_mesures().toStdString();
    EXPECT_EQ(e.fenetre.releve()->couleur, couleur_moteur(e.fenetre.releve()->lecture.retard));

    liste.setCurrentRow(3); // nul
    EXPECT_TRUE(e.fenetre.legende_mineral()->text().contains(u"s'annule presque à 589,3 nm"_s))
        << e.fenetre.legende_mineral()->text().toStdString();
    EXPECT_EQ(bande.nombre_rangees(), 1);

    action(e.fenetre, u"À propos"_s)->trigger();
    EXPECT_TRUE(e.dialogues.apropos.contains(u"Dispersion mesurée : dispersif."_s))
        << e.dialogues.apropos.toStdString();
    EXPECT_TRUE(e.dialogues.apropos.contains(u"modélée (modèle reproduisant une description "
                                             u"publiée) : anormal, nul."_s));
    EXPECT_TRUE(e.dialogues.apropos.contains(u"longueurs d'onde) : l'autre."_s));
}

TEST(FenetreExplorateur, ReglagesGardesPuisReinitialises) {
    StockageMemoire s;
    {
        FenetreEssai e(s);
        e.fenetre.champ_epaisseur()->setValue(25);
        e.fenetre.champ_retard_max()->setValue(4000);
        e.fenetre.choix_illuminant()->setCurrentIndex(3);
        e.fenetre.choix_compensateur()->setCurrentIndex(3);
        e.fenetre.champ_retard_lame()->setValue(275);
        e.fenetre.choix_position()->setCurrentIndex(1);
        e.fenetre.liste_mineraux()->item(1)->setCheckState(Qt::Unchecked);
        e.fenetre.resize(1000, 700);
        e.fenetre.close();
    }
    FenetreEssai e(s);
    EXPECT_EQ(e.fenetre.champ_epaisseur()->value(), 25);
    EXPECT_EQ(e.fenetre.champ_retard_max()->value(), 4000);
    EXPECT_EQ(e.fenetre.choix_illuminant()->currentText(), u"D50"_s);
    EXPECT_EQ(e.fenetre.choix_compensateur()->currentIndex(), 3);
    EXPECT_EQ(e.fenetre.champ_retard_lame()->value(), 275);
    EXPECT_EQ(e.fenetre.choix_position()->currentText(), u"soustraction"_s);
    EXPECT_EQ(e.fenetre.liste_mineraux()->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(e.fenetre.vue()->options().retard_max, 4000);
    EXPECT_FALSE(e.fenetre.reglages().geometrie.empty());

    action(e.fenetre, u"Réinitialiser"_s)->trigger();
    EXPECT_EQ(e.fenetre.champ_epaisseur()->value(), 30);
    EXPECT_EQ(e.fenetre.champ_retard_max()->value(), 2000);
    EXPECT_EQ(e.fenetre.champ_epaisseur_max()->value(), 50);
    EXPECT_EQ(e.fenetre.choix_illuminant()->currentText(), u"D65"_s);
    EXPECT_EQ(e.fenetre.choix_compensateur()->currentIndex(), 0);
    EXPECT_EQ(e.fenetre.liste_mineraux()->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(e.fenetre.vue()->options().retard_max, 2000);
    EXPECT_EQ(lit_reglages(s).epaisseur_um, 30);
    EXPECT_EQ(lit_reglages(s).compensateur, Compensateur::aucun);
}

TEST(FenetreExplorateur, ReglagesDansUnFichierQueQSettingsLitAussi) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString chemin = dossier.filePath(u"explorateur.conf"_s);
    {
        StockageFichier s(QFile::encodeName(chemin).toStdString());
        FenetreEssai e(s);
        e.fenetre.champ_epaisseur()->setValue(33.5);
        e.fenetre.choix_couleurs()->setCurrentIndex(2);
        e.fenetre.liste_mineraux()->item(0)->setCheckState(Qt::Unchecked);
        e.fenetre.liste_mineraux()->item(2)->setCheckState(Qt::Unchecked);
        e.fenetre.close();
        ASSERT_EQ(s.enregistre(), "");
    }
    {
        // The same file read by QSettings, as the explorer's earlier versions wrote it; what
        // QSettings writes is read back too.
        QSettings q(chemin, QSettings::IniFormat);
        EXPECT_EQ(q.value(u"epaisseur"_s).toString(), u"33.5"_s);
        EXPECT_EQ(q.value(u"mineraux_caches"_s).toString(), u"quartz\nzoïsite"_s);
        q.setValue(u"retard_max"_s, u"4000"_s);
        q.setValue(u"dossier_export"_s, u"/tmp/a, b ; « c »"_s);
    }
    StockageFichier s(QFile::encodeName(chemin).toStdString());
    FenetreEssai e(s);
    EXPECT_EQ(e.fenetre.champ_epaisseur()->value(), 33.5);
    EXPECT_EQ(e.fenetre.champ_retard_max()->value(), 4000);
    EXPECT_EQ(e.fenetre.choix_couleurs()->currentText(), u"calculs"_s);
    EXPECT_EQ(e.fenetre.reglages().mineraux_caches,
              (std::vector<std::string>{"quartz", "zoïsite"}));
    EXPECT_EQ(e.fenetre.reglages().dossier_export, "/tmp/a, b ; « c »");
}

TEST(FenetreExplorateur, GeometrieEnregistreeRameneeDansLEcran) {
    // A geometry saved by a window far larger than any screen.
    QWidget grande;
    grande.setGeometry(-100, -100, 30000, 30000);
    StockageMemoire s;
    s.valeurs["geometrie"] = grande.saveGeometry().toBase64().toStdString();
    DialoguesScriptes dialogues;
    FenetreExplorateur fenetre(s, dialogues, tables_essai(), mineraux_essai());
    const QRect ecran = fenetre.screen()->availableGeometry();
    EXPECT_TRUE(ecran.contains(fenetre.geometry()))
        << fenetre.geometry().width() << " × " << fenetre.geometry().height();
}

// With no saved settings the window, once shown and laid out, still fits a screen lower than its
// default size (its panel scrolls rather than pushing the readout bar off the screen; before, its
// least height was 836 pixels). The offscreen screen is narrower than any the explorer is meant
// for, so only the heights are compared.
TEST(FenetreExplorateur, TailleParDefautTientDansLEcran) {
    StockageMemoire s;
    DialoguesScriptes dialogues;
    FenetreExplorateur fenetre(s, dialogues, tables_essai(), mineraux_essai());
    fenetre.show();
    QApplication::processEvents();
    const QRect ecran = fenetre.screen()->availableGeometry();
    EXPECT_LE(fenetre.geometry().height(), ecran.height());
}

// A window made larger than the screen after it was built is fitted as soon as it is shown, by
// the frame known then, not only once a window manager's frame appears later: a fit that comes
// 100 ms after the show resized the figure under whatever was being done with it meanwhile.
TEST(FenetreExplorateur, TropGrandeMontreeRameneeDansLEcranAussitot) {
    StockageMemoire s;
    DialoguesScriptes dialogues;
    FenetreExplorateur fenetre(s, dialogues, tables_essai(), mineraux_essai());
    const QRect ecran = fenetre.screen()->availableGeometry();
    fenetre.resize(ecran.width() + 400, ecran.height() + 200);
    fenetre.show();
    QApplication::processEvents();
    // Only the heights: the offscreen screen is narrower than the window's least width.
    const QRect cadre = fenetre.frameGeometry();
    EXPECT_GE(cadre.top(), ecran.top());
    EXPECT_LE(cadre.bottom(), ecran.bottom()) << cadre.height() << " for " << ecran.height();
}

TEST(FenetreExplorateur, CopierLImageEtLaLecture) {
    StockageMemoire s;
    FenetreEssai e(s);
    action(e.fenetre, u"Copier l'image"_s)->trigger();
    const QImage copie = QApplication::clipboard()->image();
    const QImage figure = e.fenetre.vue()->image_figure();
    EXPECT_EQ(copie.size(), figure.size());
    EXPECT_EQ(copie.convertToFormat(QImage::Format_RGB32),
              figure.convertToFormat(QImage::Format_RGB32));

    VueCharte& vue = *e.fenetre.vue();
    QTest::mouseClick(&vue, Qt::LeftButton, {}, point_charte(vue, 800, 25));
    action(e.fenetre, u"Copier la lecture"_s)->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QString::fromStdString(texte_releve(*e.fenetre.releve())));
}

// The Raith–Sørensen chart runs to Retard maximum at its top right corner; the readout under
// the pointer is the same point's, Γ = 1000 d Δn.
TEST(FenetreExplorateur, ChartesDeMichelLevyEtDeRaithSorensen) {
    StockageMemoire s;
    FenetreEssai e(s);
    VueCharte& vue = *e.fenetre.vue();
    const QImage michel_levy = vue.image_figure();
    e.fenetre.choix_type_charte()->setCurrentIndex(1);
    EXPECT_EQ(vue.options().type, TypeCharte::raith_sorensen);
    EXPECT_DOUBLE_EQ(vue.options().birefringence_max, 2000.0 / (1000 * 50));
    EXPECT_NE(vue.image_figure(), michel_levy);
    // Quartz at 30 µm: Δn 0.009 across, 270 nm.
    const CadreTrace k = vue.cadre();
    const QPoint quartz(
        static_cast<int>(std::floor(x_de_la_birefringence(k, vue.options(), 0.009))),
        static_cast<int>(std::floor(y_de_l_epaisseur(k, vue.options(), 30))));
    survole(vue, quartz);
    ASSERT_TRUE(e.fenetre.releve().has_value());
    const Releve& r = *e.fenetre.releve();
    EXPECT_NEAR(r.lecture.retard, 270, 2);
    EXPECT_NEAR(r.lecture.epaisseur_um, 30, 0.3);
    EXPECT_NEAR(*r.lecture.birefringence, 0.009, 0.0002);
    EXPECT_EQ(r.couleur, couleur_moteur(r.lecture.retard));
    // A pixel of the plot shows the colour of its own retardation.
    const QPoint ailleurs = quartz + QPoint(40, 60);
    const std::vector<std::int32_t> retards = retards_des_pixels(k, vue.options());
    const auto g = retards[static_cast<std::size_t>(ailleurs.y() - static_cast<int>(k.haut)) *
                               static_cast<std::size_t>(k.largeur) +
                           static_cast<std::size_t>(ailleurs.x() - static_cast<int>(k.gauche))];
    const QRgb pixel = vue.image_figure().pixel(ailleurs);
    EXPECT_EQ(
        (Srgb8{static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
               static_cast<std::uint8_t>(qBlue(pixel))}),
        couleur_moteur(g))
        << g << " nm";
    // Kept between runs.
    e.fenetre.close();
    EXPECT_EQ(lit_reglages(s).type_charte, TypeCharte::raith_sorensen);
}

// As a deuteranope sees it: the chart's pixels through the vision, the readout's colour exact.
TEST(FenetreExplorateur, VisionDeLaCharteEtLectureExacte) {
    StockageMemoire s;
    FenetreEssai e(s);
    VueCharte& vue = *e.fenetre.vue();
    e.fenetre.choix_vision()->setCurrentIndex(1);
    EXPECT_EQ(vue.options().vision, Vision::deuteranope);
    const QPoint point = point_charte(vue, 1300, 3); // below the minerals' names
    survole(vue, point);
    ASSERT_TRUE(e.fenetre.releve().has_value());
    const Releve& r = *e.fenetre.releve();
    EXPECT_EQ(r.couleur, couleur_moteur(r.lecture.retard));
    const std::vector<std::int32_t> retards = retards_des_colonnes(vue.cadre(), vue.options());
    const auto g =
        retards[static_cast<std::size_t>(point.x() - static_cast<int>(vue.cadre().gauche))];
    const QRgb pixel = vue.image_figure().pixel(point);
    EXPECT_EQ(
        (Srgb8{static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
               static_cast<std::uint8_t>(qBlue(pixel))}),
        vue_par(Vision::deuteranope, couleur_moteur(g)))
        << g << " nm";
    e.fenetre.close();
    EXPECT_EQ(lit_reglages(s).vision, Vision::deuteranope);
}

// The readout names the tint of Newton's table nearest the pointer within its order; the
// setting shows the names on the chart, and is kept.
TEST(FenetreExplorateur, NomsDesTeintes) {
    StockageMemoire s;
    FenetreEssai e(s);
    const ResultatTeintes table = lit_teintes(IRIDOMEL_DONNEES "/teintes-newton.tsv");
    ASSERT_TRUE(table.ok()) << table.erreur();
    VueCharte& vue = *e.fenetre.vue();
    // Without a table the readout names none.
    survole(vue, point_charte(vue, 460, 3));
    ASSERT_TRUE(e.fenetre.releve().has_value());
    EXPECT_EQ(e.fenetre.releve()->teinte, "");
    e.fenetre.change_teintes(table.valeur());
    EXPECT_TRUE(vue.options().teintes.empty()); // the setting is off
    struct Cas {
        double retard;
        const char* mesures; // a part of the readout
    };
    // D65's orders end at 551, 1106 and 1666 nm: 540 nm is first order, nearest its red
    // (457 nm), 570 nm second order, on its violet (567 nm); 1650 nm third order, nearest its
    // bluish red (1626 nm); past the third order, no name.
    for (const Cas& c : {Cas{540, "1er ordre, rouge"}, Cas{570, "2e ordre, violet"},
                         Cas{1650, "3e ordre, rouge bleuâtre"}}) {
        survole(vue, point_charte(vue, c.retard, 3));
        EXPECT_TRUE(e.fenetre.barre()->texte_mesures().contains(QString::fromUtf8(c.mesures)))
            << e.fenetre.barre()->texte_mesures().toStdString();
    }
    survole(vue, point_charte(vue, 1900, 3));
    ASSERT_TRUE(e.fenetre.releve().has_value());
    EXPECT_EQ(e.fenetre.releve()->ordre, 4);
    EXPECT_EQ(e.fenetre.releve()->teinte, "");
    EXPECT_FALSE(e.fenetre.barre()->texte_mesures().contains(u"ordre,"_s));

    // The Affichage menu's item and the panel's box are one setting.
    QAction* menu = action(e.fenetre, u"Noms des teintes"_s);
    ASSERT_NE(menu, nullptr);
    menu->trigger();
    EXPECT_TRUE(e.fenetre.case_noms_teintes()->isChecked());
    ASSERT_EQ(vue.options().teintes.size(), table->size());
    EXPECT_EQ(vue.options().teintes.front().nom, "noir profond");
    e.fenetre.close();
    EXPECT_TRUE(lit_reglages(s).noms_teintes);
}

TEST(FenetreExplorateur, OrdreDesTabulations) {
    StockageMemoire s;
    FenetreEssai e(s);
    const QList<QWidget*> attendu = {e.fenetre.vue(),
                                     e.fenetre.choix_type_charte(),
                                     e.fenetre.champ_epaisseur(),
                                     e.fenetre.champ_retard_max(),
                                     e.fenetre.champ_epaisseur_max(),
                                     e.fenetre.choix_couleurs(),
                                     e.fenetre.choix_illuminant(),
                                     e.fenetre.choix_polariseurs(),
                                     e.fenetre.choix_vision(),
                                     e.fenetre.case_noms_teintes(),
                                     e.fenetre.case_adaptation(),
                                     e.fenetre.case_exposition(),
                                     e.fenetre.choix_compensateur(),
                                     e.fenetre.champ_retard_lame(),
                                     e.fenetre.choix_position(),
                                     e.fenetre.filtre_mineraux(),
                                     e.fenetre.liste_mineraux()};
    // Every control is on Tab's path, in this order.
    QList<QWidget*> vus = {e.fenetre.vue()};
    for (QWidget* w = e.fenetre.vue()->nextInFocusChain(); w != e.fenetre.vue();
         w = w->nextInFocusChain()) {
        if (attendu.contains(w) && !vus.contains(w)) {
            vus << w;
        }
    }
    EXPECT_EQ(vus, attendu);
    for (QWidget* c : attendu) {
        EXPECT_NE(c->focusPolicy() & Qt::TabFocus, 0) << c->metaObject()->className();
    }
}

TEST(FenetreExplorateur, PhotoOuverteSuitLesReglagesEtMarqueSesCandidats) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // A photo of one colour, the engine's at 800 nm.
    const Srgb8 c = couleur_moteur(800);
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(c.r, c.g, c.b));
    const QString chemin = dossier.filePath(u"lame.png"_s);
    ASSERT_TRUE(image.save(chemin));

    StockageMemoire s;
    FenetreEssai e(s);
    ASSERT_TRUE(e.fenetre.action_ouvrir_photo()->isEnabled());
    e.dialogues.reponse_photos = {chemin};
    action(e.fenetre, u"Ouvrir une photo…"_s)->trigger();
    ASSERT_EQ(e.fenetre.photos().size(), 1u);
    FenetrePhoto* photo = e.fenetre.photos().front();
    QSignalSpy affichee(photo, &FenetrePhoto::photo_affichee);
    ASSERT_TRUE(affichee.wait(5000));
    EXPECT_EQ(photo->windowTitle(), u"lame.png"_s);

    photo->mesure(Disque{32, 24, 3});
    ASSERT_TRUE(photo->reponse().has_value());
    const std::vector<std::int32_t>& marques = e.fenetre.vue()->candidats();
    ASSERT_EQ(marques.size(), photo->reponse()->candidats.size());
    EXPECT_LE(std::abs(marques.front() - 800), 5);

    // The explorer's thickness reaches the photo's answer.
    e.fenetre.champ_epaisseur()->setValue(25);
    ASSERT_TRUE(photo->reponse().has_value());
    const CandidatTeinte& premier = photo->reponse()->candidats.front();
    EXPECT_NEAR(premier.birefringence, premier.retard / 25000.0, 1e-12);

    // Closed, it takes its marks away.
    photo->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(e.fenetre.photos().empty());
    EXPECT_TRUE(e.fenetre.vue()->candidats().empty());

    // Dropped on the explorer, a photo opens the same way; one left open goes with the explorer.
    QMimeData fichiers;
    fichiers.setUrls({QUrl::fromLocalFile(chemin)});
    QDragEnterEvent entree(QPoint(50, 50), Qt::CopyAction, &fichiers, Qt::LeftButton, {});
    QApplication::sendEvent(&e.fenetre, &entree);
    EXPECT_TRUE(entree.isAccepted());
    QDropEvent depot(QPointF(50, 50), Qt::CopyAction, &fichiers, Qt::LeftButton, {});
    QApplication::sendEvent(&e.fenetre, &depot);
    ASSERT_EQ(e.fenetre.photos().size(), 1u);
    EXPECT_EQ(e.fenetre.photos().front()->chemin(), chemin);
}

} // namespace

namespace {

QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Exported from the window, the figure is the file iridomel-charte writes for the same settings.
TEST(FenetreExplorateur, ExportEgalAIridomelCharte) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const ResultatMineraux table = lit_mineraux(chemin_donnee(nom_fichier_mineraux));
    ASSERT_TRUE(table.ok()) << table.erreur();
    StockageMemoire s;
    DialoguesScriptes dialogues;
    FenetreExplorateur f(s, dialogues, tables_essai(), table.valeur());
    f.resize(1200, 800);
    f.show();
    f.champ_epaisseur()->setValue(25);
    f.champ_retard_max()->setValue(2500);
    f.champ_epaisseur_max()->setValue(60);
    f.choix_illuminant()->setCurrentIndex(1);  // C
    f.choix_polariseurs()->setCurrentIndex(1); // parallèles
    f.liste_mineraux()->item(0)->setCheckState(Qt::Unchecked);
    QStringList montres;
    for (std::size_t i = 1; i < table.valeur().size(); ++i) {
        montres << QString::fromStdString(table.valeur()[i].nom);
    }

    for (const QString& extension : {u"png"_s, u"svg"_s}) {
        const QString fenetre = dossier.filePath(u"fenetre."_s + extension);
        const QString commande = dossier.filePath(u"commande."_s + extension);
        dialogues.reponse_export = fenetre;
        action(f, u"Exporter la charte…"_s)->trigger();
        EXPECT_TRUE(dialogues.erreurs.isEmpty()) << dialogues.erreurs.join(u' ').toStdString();
        QProcess charte;
        charte.start(QStringLiteral(IRIDOMEL_CHARTE),
                     {u"--sortie"_s, commande, u"--retard-max"_s, u"2500"_s, u"--epaisseur-max"_s,
                      u"60"_s, u"--epaisseur"_s, u"25"_s, u"--couleurs"_s, u"cie"_s,
                      u"--illuminant"_s, u"C"_s, u"--polariseurs"_s, u"paralleles"_s,
                      u"--mineraux"_s, montres.join(u',')});
        ASSERT_TRUE(charte.waitForFinished(30000));
        ASSERT_EQ(charte.exitCode(), 0) << charte.readAllStandardError().toStdString();
        const QByteArray octets = contenu(fenetre);
        EXPECT_GT(octets.size(), 1000);
        EXPECT_TRUE(octets == contenu(commande)) << extension.toStdString();
    }
    // The next export starts in the folder of the last one, also in a new window.
    action(f, u"Exporter la charte…"_s)->trigger();
    EXPECT_EQ(dialogues.dossiers_export.back(), dossier.path());
    FenetreExplorateur autre(s, dialogues, tables_essai(), table.valeur());
    autre.exporte();
    EXPECT_EQ(dialogues.dossiers_export.back(), dossier.path());

    // A PDF too; a path that cannot be written says so and leaves nothing.
    dialogues.reponse_export = dossier.filePath(u"charte.pdf"_s);
    f.exporte();
    EXPECT_TRUE(contenu(dialogues.reponse_export).startsWith("%PDF"));
    dialogues.reponse_export = dossier.filePath(u"absent/charte.png"_s);
    f.exporte();
    ASSERT_EQ(dialogues.erreurs.size(), 1);
    EXPECT_FALSE(QFile::exists(dialogues.reponse_export));
}

} // namespace
