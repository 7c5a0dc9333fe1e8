// Pinned points through changes of the ranges: they keep their values, are hidden off the chart
// and come back when the ranges hold them again; the chart keeps its size whatever strips show.
#include "tests/explorateur/fenetre_commune.h"

#include "explorateur/fenetre/barre_lecture.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using iridomel::explorateur::BandeCouleurs;
using iridomel::explorateur::Lecture;
using iridomel::explorateur::MarqueBande;
using iridomel::explorateur::VueCharte;

using iridomel::charte::CadreTrace;
using iridomel::charte::x_du_retard;
using iridomel::charte::y_de_l_epaisseur;

using namespace Qt::Literals::StringLiterals;

namespace {

QPoint point_charte(const VueCharte& vue, double retard, double epaisseur_um) {
    const CadreTrace k = vue.cadre();
    return QPoint(static_cast<int>(std::floor(x_du_retard(k, vue.options(), retard))),
                  static_cast<int>(std::floor(y_de_l_epaisseur(k, vue.options(), epaisseur_um))));
}

// The texts typed into a spin box one key at a time, as a user does: every prefix is a value.
void tape(QSpinBox* champ, const QString& texte) {
    champ->setFocus();
    champ->selectAll();
    QTest::keyClicks(champ, texte);
    QTest::keyClick(champ, Qt::Key_Return);
}

int marques_de_points(const BandeCouleurs& bande) {
    int n = 0;
    for (const MarqueBande& m : bande.marques()) {
        n += m.texte == u"1"_s || m.texte == u"2"_s;
    }
    return n;
}

TEST(Epingles, GardentLeurRetardQuandLaPlageChange) {
    StockageMemoire s;
    FenetreEssai e(s);
    VueCharte& vue = *e.fenetre.vue();
    QTest::mouseClick(&vue, Qt::LeftButton, {}, point_charte(vue, 1498, 30));
    QTest::mouseClick(&vue, Qt::LeftButton, {}, point_charte(vue, 250, 20));
    ASSERT_EQ(e.fenetre.epingles().size(), 2u);
    const Lecture premier = e.fenetre.epingles()[0];
    const Lecture second = e.fenetre.epingles()[1];
    EXPECT_NEAR(premier.retard, 1498, 3);

    // "3000" typed passes through 3, 30 and 300.
    tape(e.fenetre.champ_retard_max(), u"300"_s);
    ASSERT_EQ(e.fenetre.reglages().retard_max, 300);
    EXPECT_EQ(e.fenetre.epingles()[0], premier);
    EXPECT_TRUE(e.fenetre.barre()->texte_epingles().contains(u"hors de la charte"_s));
    EXPECT_EQ(marques_de_points(*e.fenetre.bande()), 1);
    // The arrows leave a hidden point where it is.
    QTest::mouseMove(&vue, QPoint(2, 2));
    tape(e.fenetre.champ_retard_max(), u"200"_s);
    vue.setFocus();
    QTest::keyClick(&vue, Qt::Key_Right);
    EXPECT_EQ(e.fenetre.epingles()[1], second);
    // Nothing on the chart to read: the readout is empty rather than a hidden point's.
    EXPECT_FALSE(e.fenetre.releve().has_value());

    tape(e.fenetre.champ_retard_max(), u"3000"_s);
    ASSERT_EQ(e.fenetre.reglages().retard_max, 3000);
    EXPECT_EQ(e.fenetre.epingles()[0], premier);
    EXPECT_EQ(e.fenetre.epingles()[1], second);
    EXPECT_FALSE(e.fenetre.barre()->texte_epingles().contains(u"hors de la charte"_s));
    EXPECT_EQ(marques_de_points(*e.fenetre.bande()), 2);
    ASSERT_TRUE(e.fenetre.releve().has_value());
    EXPECT_EQ(e.fenetre.releve()->lecture, second);

    // The thickness range too: a point above it is hidden, not lowered.
    e.fenetre.champ_epaisseur_max()->setValue(25);
    EXPECT_EQ(e.fenetre.epingles()[0], premier);
    EXPECT_TRUE(e.fenetre.barre()->texte_epingles().contains(
        u"point 1 : "_s + QString::number(premier.retard) + u" nm (hors de la charte)"_s));
    e.fenetre.champ_epaisseur_max()->setValue(50);
    EXPECT_FALSE(e.fenetre.barre()->texte_epingles().contains(u"hors de la charte"_s));
}

} // namespace

namespace {

// Choosing a compensator adds the strip's second row: the chart keeps its size, and the same
// pointer reads the same thickness.
TEST(TailleCharte, NeDependPasDesBandesMontrees) {
    StockageMemoire s;
    FenetreEssai e(s);
    VueCharte& vue = *e.fenetre.vue();
    const CadreTrace avant = vue.cadre();
    const QSize taille = vue.size();
    e.fenetre.choix_compensateur()->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_EQ(e.fenetre.bande()->nombre_rangees(), 2);
    EXPECT_EQ(vue.size(), taille);
    EXPECT_EQ(vue.cadre().haut, avant.haut);
    EXPECT_EQ(vue.cadre().hauteur, avant.hauteur);
    e.fenetre.choix_compensateur()->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_EQ(vue.size(), taille);
}

} // namespace

namespace {

// Close candidates, the photo's name and two pins clicked onto the first candidate's number, on
// both chart types: every number and name painted over the chart lies within the frame and none
// covers another.
TEST(EtiquettesCharte, NeSeRecouvrentPasSurLesDeuxChartes) {
    for (const int type : {0, 1}) {
        SCOPED_TRACE(type);
        StockageMemoire s;
        FenetreEssai e(s);
        VueCharte& vue = *e.fenetre.vue();
        e.fenetre.choix_type_charte()->setCurrentIndex(type);
        e.fenetre.marque_candidats({1000, 1004, 1010, 1016, 1500}, u"a.png"_s);
        vue.grab();
        const std::vector<QRectF> candidats = vue.etiquettes_peintes();
        ASSERT_EQ(candidats.size(), 6u); // five numbers and the photo's name
        const QPointF sur_le_1 = candidats[0].center();
        QTest::mouseClick(&vue, Qt::LeftButton, {}, sur_le_1.toPoint());
        QTest::mouseClick(&vue, Qt::LeftButton, {}, (sur_le_1 + QPointF(5, 4)).toPoint());
        ASSERT_EQ(e.fenetre.epingles().size(), 2u);
        vue.grab();
        const std::vector<QRectF> boites = vue.etiquettes_peintes();
        ASSERT_EQ(boites.size(), 8u);
        const CadreTrace k = vue.cadre();
        const QRectF cadre(k.gauche, k.haut, k.largeur, k.hauteur);
        for (std::size_t i = 0; i < boites.size(); ++i) {
            EXPECT_TRUE(cadre.contains(boites[i])) << i;
            for (std::size_t j = i + 1; j < boites.size(); ++j) {
                EXPECT_FALSE(boites[i].intersects(boites[j])) << i << " et " << j;
            }
        }
    }
}

} // namespace
