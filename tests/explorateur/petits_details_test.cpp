// What a user notices in passing: numbers in French in the boxes, the plate's row named by its
// position, the greyed plate box showing the plate in use, a thickness off the chart said, the
// hint naming Escape, error boxes starting with a capital; the view exported as shown.
#include "tests/explorateur/fenetre_commune.h"

#include "explorateur/fenetre/barre_lecture.h"

#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cmath>

using iridomel::explorateur::BarreLecture;
using iridomel::explorateur::Releve;
using iridomel::explorateur::VueCharte;

using iridomel::charte::CadreTrace;
using iridomel::charte::x_du_retard;
using iridomel::charte::y_de_l_epaisseur;

using namespace Qt::Literals::StringLiterals;

namespace {

void tape(QAbstractSpinBox* champ, const QString& texte) {
    champ->setFocus();
    champ->selectAll();
    QTest::keyClicks(champ, texte);
    QTest::keyClick(champ, Qt::Key_Return);
}

TEST(PetitsDetails, EpaisseurAvecVirguleOuPoint) {
    StockageMemoire s;
    FenetreEssai e(s);
    QDoubleSpinBox* champ = e.fenetre.champ_epaisseur();
    EXPECT_EQ(champ->text(), u"30,0"_s);
    tape(champ, u"31.5"_s);
    EXPECT_DOUBLE_EQ(e.fenetre.reglages().epaisseur_um, 31.5);
    EXPECT_EQ(champ->text(), u"31,5"_s);
    tape(champ, u"32,5"_s);
    EXPECT_DOUBLE_EQ(e.fenetre.reglages().epaisseur_um, 32.5);
    EXPECT_EQ(e.fenetre.bande()->titre_rangee(0), u"32,5 µm"_s);
}

TEST(PetitsDetails, LameSelonSaPositionEtSonRetard) {
    StockageMemoire s;
    FenetreEssai e(s);
    e.fenetre.choix_compensateur()->setCurrentIndex(3); // retard saisi
    e.fenetre.champ_retard_lame()->setValue(550);
    e.fenetre.choix_compensateur()->setCurrentIndex(1); // lame onde
    EXPECT_FALSE(e.fenetre.champ_retard_lame()->isEnabled());
    EXPECT_EQ(e.fenetre.champ_retard_lame()->value(), 530);
    EXPECT_EQ(e.fenetre.bande()->titre_rangee(1), u"+ lame"_s);
    e.fenetre.choix_position()->setCurrentIndex(1);
    EXPECT_EQ(e.fenetre.bande()->titre_rangee(1), u"− lame"_s);
    e.fenetre.choix_compensateur()->setCurrentIndex(2);
    EXPECT_EQ(e.fenetre.champ_retard_lame()->value(), 147);
    // The typed retardation is kept for when it is chosen again.
    e.fenetre.choix_compensateur()->setCurrentIndex(3);
    EXPECT_EQ(e.fenetre.champ_retard_lame()->value(), 550);
    EXPECT_EQ(e.fenetre.reglages().retard_saisi, 550);
}

TEST(PetitsDetails, EpaisseurHorsDeLaCharteDite) {
    StockageMemoire s;
    FenetreEssai e(s);
    EXPECT_TRUE(e.fenetre.texte_epaisseur_hors_charte().isEmpty());
    e.fenetre.champ_epaisseur_max()->setValue(25);
    const QString dit = e.fenetre.texte_epaisseur_hors_charte();
    EXPECT_EQ(dit, u"L'épaisseur 30,0 µm dépasse l'épaisseur maximum de la charte (25 µm) : sa "
                   u"ligne n'est pas tracée."_s);
    EXPECT_EQ(e.fenetre.statusBar()->currentMessage(), dit);
    e.fenetre.champ_epaisseur_max()->setValue(50);
    EXPECT_TRUE(e.fenetre.statusBar()->currentMessage().isEmpty());
}

TEST(PetitsDetails, AideEtBoitesDErreur) {
    StockageMemoire s;
    FenetreEssai e(s);
    EXPECT_TRUE(e.fenetre.barre()->texte_epingles().contains(u"Échap"_s));
    QTemporaryDir dossier;
    e.dialogues.reponse_export = dossier.filePath(u"absent/charte.png"_s);
    e.fenetre.exporte();
    ASSERT_EQ(e.dialogues.erreurs.size(), 1);
    EXPECT_TRUE(e.dialogues.erreurs.front().front().isUpper())
        << e.dialogues.erreurs.front().toStdString();
}

} // namespace

namespace {

QPoint point_charte(const VueCharte& vue, double retard, double epaisseur_um) {
    const CadreTrace k = vue.cadre();
    return QPoint(static_cast<int>(std::floor(x_du_retard(k, vue.options(), retard))),
                  static_cast<int>(std::floor(y_de_l_epaisseur(k, vue.options(), epaisseur_um))));
}

// "Exporter la vue…" writes what the window shows: the chart with the pins, the candidates and
// the highlighted mineral, the strip under it and the mineral's strip; the plain figure is not
// that (its export stays iridomel-charte's, checked elsewhere).
TEST(ExportDeLaVue, TientCeQueLaFenetreMontre) {
    StockageMemoire s;
    FenetreEssai e(s);
    VueCharte& vue = *e.fenetre.vue();
    QTest::mouseClick(&vue, Qt::LeftButton, {}, point_charte(vue, 800, 30));
    e.fenetre.marque_candidats({400, 1200}, u"photo.png"_s);
    e.fenetre.liste_mineraux()->setCurrentRow(0);
    QApplication::processEvents();

    QTemporaryDir dossier;
    e.dialogues.reponse_export = dossier.filePath(u"vue.png"_s);
    e.fenetre.exporte_vue();
    ASSERT_TRUE(e.dialogues.erreurs.isEmpty()) << e.dialogues.erreurs.join(u' ').toStdString();
    const QImage lue(e.dialogues.reponse_export);
    ASSERT_FALSE(lue.isNull());
    const QImage figure = vue.image_figure();
    EXPECT_EQ(lue.width(), vue.width());
    EXPECT_GT(lue.height(), vue.height() + e.fenetre.bande()->height());
    // The chart's part differs from the plain figure where the pin and candidates are drawn.
    const QImage partie =
        lue.copy(0, 0, figure.width(), figure.height()).convertToFormat(figure.format());
    EXPECT_NE(partie, figure);
    const QPoint epingle = point_charte(vue, 800, 30) + QPoint(0, 6);
    EXPECT_NE(partie.pixel(epingle), figure.pixel(epingle));

    e.fenetre.copie_vue();
    EXPECT_EQ(QApplication::clipboard()->image().size(), lue.size());

    // A picture of the screen: PNG only, said.
    e.dialogues.reponse_export = dossier.filePath(u"vue.svg"_s);
    e.fenetre.exporte_vue();
    ASSERT_EQ(e.dialogues.erreurs.size(), 1);
    EXPECT_TRUE(e.dialogues.erreurs.front().startsWith(u"La vue s'exporte en PNG"_s));
}

} // namespace

namespace {

// At the window's smallest size, with the longest texts the bar shows (a plate, many minerals,
// two pins, one off the chart, and the hint), every label of the readout bar holds its whole
// text: wrapped lines fit the label's height and width, and the label lies inside the bar.
TEST(BarreLecture, RienNEstCoupeALaTailleMinimale) {
    StockageMemoire s;
    FenetreEssai e(s);
    e.fenetre.resize(1, 1);
    QApplication::processEvents();
    ASSERT_EQ(e.fenetre.size(), e.fenetre.minimumSize());
    BarreLecture* barre = e.fenetre.barre();
    const auto tout_tient = [&](const char* cas) {
        QApplication::processEvents();
        for (const QLabel* l : barre->findChildren<QLabel*>()) {
            if (!l->isVisible() || l->text().isEmpty()) {
                continue;
            }
            const QRect zone = l->contentsRect();
            const QRect texte = l->fontMetrics().boundingRect(
                QRect(0, 0, zone.width(), 100000), Qt::TextWordWrap | Qt::AlignLeft, l->text());
            EXPECT_LE(texte.height(), zone.height()) << cas << " : " << l->text().toStdString();
            EXPECT_LE(texte.width(), zone.width()) << cas << " : " << l->text().toStdString();
            EXPECT_TRUE(barre->rect().contains(l->geometry()))
                << cas << " : " << l->text().toStdString();
        }
    };
    Releve r;
    r.lecture = {1234, 30.0, 0.0411};
    r.ordre = 3;
    r.couleur = {106, 0, 177};
    r.mineraux = {"quartz",        "épidote",    "zoïsite", "calcite",   "orthose",   "olivine",
                  "clinopyroxène", "hornblende", "biotite", "muscovite", "tourmaline"};
    r.retard_compense = 1785;
    r.ordre_compense = 4;
    r.couleur_compensee = {10, 200, 30};
    barre->montre(r);
    barre->montre_epingles({});
    tout_tient("l'aide");
    barre->montre_epingles({{1234, 30.0, 0.0411}, {2345, 45.5, 0.0515}}, {true, false});
    tout_tient("deux points et leur écart");
}

} // namespace

namespace {

// The lines a word-wrapped label shows its text on, broken as QLabel breaks them.
QStringList lignes_de(const QLabel& l) {
    QTextLayout mise(l.text(), l.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    mise.setTextOption(option);
    QStringList lignes;
    mise.beginLayout();
    for (QTextLine ligne = mise.createLine(); ligne.isValid(); ligne = mise.createLine()) {
        ligne.setLineWidth(l.contentsRect().width());
        lignes << l.text().mid(ligne.textStart(), ligne.textLength());
    }
    mise.endLayout();
    return lignes;
}

// In the narrowest window the readout wraps between its phrases, never inside one: the order
// stays with its tint, a number with its unit, the own chart's mineral with its parenthesis.
TEST(BarreLecture, RevientALaLigneEntreLesGroupes) {
    StockageMemoire s;
    FenetreEssai e(s);
    e.fenetre.resize(1, 1);
    QApplication::processEvents();
    BarreLecture* barre = e.fenetre.barre();
    QLabel* mesures = nullptr;
    for (QLabel* l : barre->findChildren<QLabel*>()) {
        if (l->text().startsWith(u"Γ"_s)) {
            mesures = l;
        }
    }
    ASSERT_NE(mesures, nullptr);
    struct Cas {
        const char* charte_propre;
        std::vector<const char*> groupes; // what one line holds whole, each
    };
    const Cas cas[] = {
        {"", {"Γ = 1650 nm", "d = 30,0 µm", "Δn = 0,0550", "3e ordre, rouge bleuâtre"}},
        {"clinopyroxène",
         {"retard à 589,3 nm = 1650 nm", "(charte propre de clinopyroxène)", "d = 30,0 µm",
          "Δn = 0,0550", "3e ordre, rouge bleuâtre"}},
    };
    for (const Cas& c : cas) {
        Releve r;
        r.lecture = {1650, 30.0, 0.055};
        r.ordre = 3;
        r.teinte = "rouge bleuâtre";
        r.charte_propre = c.charte_propre;
        r.couleur = {106, 0, 177};
        barre->montre(r);
        QApplication::processEvents();
        const QStringList lignes = lignes_de(*mesures);
        EXPECT_GT(lignes.size(), 1) << "the narrow window wraps the readout";
        for (const char* groupe : c.groupes) {
            const QString g = QString::fromUtf8(groupe);
            const bool entier = std::any_of(lignes.begin(), lignes.end(), [&](const QString& l) {
                return QString(l).replace(QChar(0xA0), u' ').contains(g);
            });
            EXPECT_TRUE(entier) << groupe << " in: " << lignes.join(u'|').toStdString();
        }
    }
}

} // namespace
