// The window as created: every component in order with its place, texts, settings and hints;
// what the creation captures and starts; the single activation.
#include "affichage/courbes.h"
#include "fenetre/composants/indices.h"
#include "fenetre/unit1.h"
#include "tests/commun/attend.h"
#include "tests/fenetre/impression_qt.h"
#include "tests/fenetre/plateforme_scriptee.h"

#include <QApplication>
#include <QChart>
#include <QDeadlineTimer>
#include <QHelpEvent>
#include <QLegend>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using iridomel::affichage::Graphique;
using iridomel::affichage::Memo;
using iridomel::affichage::trace_courbes;

using iridomel::calcul::LigneSpectre;

namespace {

// The window created on the scripted platform, not shown.
class Inventaire : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme.ecran = QRect(0, 0, 1600, 900);
        fenetre = std::make_unique<TForm1>(plateforme);
        fenetre->Timer1->stop();
    }

    QWidget* controle(int i) const { return fenetre->composants()[std::size_t(i)].controle; }
    QObject* objet(int i) const { return fenetre->composants()[std::size_t(i)].objet; }

    PlateformeScriptee plateforme;
    std::unique_ptr<TForm1> fenetre;
};

// The members are the components of the same name, in the design's component order (each
// control's place, text and hint are the table's in fenetre/inventaire.cpp; the layout's
// properties are checked in disposition_test.cpp).
TEST_F(Inventaire, LesMembresSontLesComposantsDuMemeNom) {
    EXPECT_EQ(fenetre->size(), QSize(1285, 819));
    EXPECT_EQ(fenetre->Bevel2, objet(0));
    EXPECT_EQ(fenetre->Label1, objet(4));
    EXPECT_EQ(fenetre->Edit4, objet(46));
    EXPECT_EQ(fenetre->Series2, objet(38));
    EXPECT_EQ(fenetre->RadioGroup_tol, objet(59));
    EXPECT_EQ(fenetre->Timer1, objet(61));
    for (const Composant& c : fenetre->composants()) {
        EXPECT_TRUE(c.controle == nullptr || c.controle == c.objet);
        if (c.controle != nullptr) {
            EXPECT_EQ(c.controle->toolTipDuration(), 12000) << c.objet->objectName().toStdString();
        }
    }
}

TEST_F(Inventaire, GroupesRadioElementsEtChoix) {
    const struct {
        GroupeRadio* groupe;
        QStringList elements;
        int index;
    } cas[] = {
        {fenetre->RadioGroup1, {QStringLiteral("fichier"), QStringLiteral("calculs")}, 0},
        {fenetre->RadioGroup2,
         {QStringLiteral("Lumière blanche"), QStringLiteral("Lumière monochromatique Lambda = ")},
         0},
        {fenetre->RadioGroup_n,
         {QStringLiteral("1 points"), QStringLiteral("2x2   4 points"),
          QStringLiteral("5x5  25 points")},
         0},
        {fenetre->RadioGroup_tol,
         {QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("60")},
         1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.groupe->objectName().toStdString());
        EXPECT_EQ(c.groupe->elements(), c.elements);
        EXPECT_EQ(c.groupe->index(), c.index);
        EXPECT_TRUE(c.groupe->bouton(c.index)->isChecked());
    }
}

TEST_F(Inventaire, PolicesEtCouleurs) {
    const QColor noir(0, 0, 0), bleu(0, 0, 255), marine(0, 0, 128), marron(128, 0, 0);
    struct Police {
        QWidget* controle;
        int pixels;
        QColor couleur;
        bool gras = false;
        bool souligne = false;
    };
    const Police cas[] = {
        {fenetre->Label3, 11, bleu},
        {fenetre->Label8, 13, noir},
        {fenetre->Label13, 13, bleu},
        {fenetre->Label14, 13, marine},
        {fenetre->Label16, 16, bleu},
        {fenetre->Label17, 11, bleu},
        {fenetre->Label18, 19, bleu},
        {fenetre->Label19, 16, bleu},
        {fenetre->Label20, 16, bleu},
        {fenetre->Label_xy, 16, marron},
        {fenetre->Label_coul, 16, marron},
        {fenetre->Label23, 19, noir},
        {fenetre->Label24, 19, bleu},
        {fenetre->Label25, 11, noir, true},
        {fenetre->Label7, 16, bleu, false, true},
        {fenetre->Button2, 13, noir},
        {fenetre->Edit3, 13, bleu},
        {fenetre->Edit4, 13, bleu},
        {fenetre->BitBtn_blanche, 11, bleu},
        {fenetre->BitBtn_laser, 11, marron},
        {fenetre->RadioGroup2, 13, bleu},
        // The window's font.
        {fenetre->Label1, 11, noir},
        {fenetre->Edit1, 11, noir},
        {fenetre->RadioGroup1, 11, noir},
        {fenetre->CheckBox1, 11, noir},
        {fenetre->Memo_coul, 11, noir},
    };
    for (const Police& p : cas) {
        SCOPED_TRACE(p.controle->objectName().toStdString());
        const QFont f = p.controle->font();
        EXPECT_EQ(f.family(), QStringLiteral("Liberation Sans"));
        EXPECT_EQ(f.pixelSize(), p.pixels);
        EXPECT_EQ(f.bold(), p.gras);
        EXPECT_EQ(f.underline(), p.souligne);
        const QPalette::ColorRole role =
            qobject_cast<QLineEdit*>(p.controle) || qobject_cast<Memo*>(p.controle) ? QPalette::Text
            : qobject_cast<QPushButton*>(p.controle) ? QPalette::ButtonText
                                                     : QPalette::WindowText;
        EXPECT_EQ(p.controle->palette().color(role), p.couleur);
    }
    // The items of a radio group are written in the group's font.
    EXPECT_EQ(fenetre->RadioGroup2->bouton(1)->font().pixelSize(), 13);
    EXPECT_EQ(fenetre->RadioGroup2->bouton(1)->palette().color(QPalette::WindowText), bleu);
    // The mid-grey face behind everything.
    EXPECT_TRUE(fenetre->autoFillBackground());
    EXPECT_EQ(fenetre->palette().color(QPalette::Window), QColor(128, 128, 128));
}

TEST_F(Inventaire, ReglagesDesControles) {
    // The strips.
    for (QWidget* bande :
         std::initializer_list<QWidget*>{fenetre->Image_lumiere_blanche, fenetre->Image_michel_levy,
                                         fenetre->Image_lumiere_incidente}) {
        EXPECT_EQ(bande->cursor().shape(), Qt::CrossCursor) << bande->objectName().toStdString();
    }
    // The bevels.
    EXPECT_EQ(fenetre->Bevel2->frameShadow(), QFrame::Raised);
    EXPECT_EQ(fenetre->Bevel1->frameShadow(), QFrame::Sunken);
    // The memos: both scroll bars, except Memo_coul's vertical one alone.
    for (Memo* m : {fenetre->Memo_lumiere, fenetre->memo_interferences, fenetre->Memo_fichier}) {
        EXPECT_EQ(m->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(m->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(m->lineWrapMode(), Memo::NoWrap);
    }
    EXPECT_EQ(fenetre->Memo_coul->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(fenetre->Memo_coul->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The track bar.
    const BarrePiste* barre = fenetre->TrackBar1;
    EXPECT_EQ(barre->orientation(), Qt::Horizontal);
    EXPECT_EQ(barre->minimum(), 500);
    EXPECT_EQ(barre->maximum(), 50000);
    EXPECT_EQ(barre->position(), 1000);
    EXPECT_EQ(barre->singleStep(), 1);
    EXPECT_EQ(barre->pageStep(), 2);
    EXPECT_EQ(barre->tickPosition(), QSlider::TicksBelow);
    EXPECT_EQ(barre->tickInterval(), 1);
    EXPECT_FALSE(fenetre->CheckBox1->isChecked());
    // The charts: Chart1 holds its three design series, Chart2 none; no legend, no title.
    const QList<QLineSeries*> series = fenetre->Chart1->series();
    ASSERT_EQ(series.size(), 3);
    const QColor couleurs[] = {QColor(255, 0, 0), QColor(0, 128, 0), QColor(0, 0, 255)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(series[i], objet(37 + i));
        EXPECT_EQ(series[i]->brush().color(), couleurs[i]);
        EXPECT_EQ(series[i]->pen().color(), QColor(255, 255, 0));
        EXPECT_FALSE(series[i]->pointsVisible());
    }
    EXPECT_TRUE(fenetre->Chart2->series().isEmpty());
    for (Graphique* g : {fenetre->Chart1, fenetre->Chart2}) {
        EXPECT_FALSE(g->chart()->legend()->isVisible());
        EXPECT_TRUE(g->chart()->title().isEmpty());
    }
}

TEST_F(Inventaire, LePremierTraceNeLaissePasDeSerieDeConceptionPerimee) {
    // The first plot replaces Chart1's design series. Whether the chart deletes them or not,
    // the component list keeps its entries and never points at a deleted series.
    const QList<QLineSeries*> conception = fenetre->Chart1->series();
    ASSERT_EQ(conception.size(), 3);
    bool detruite[3] = {false, false, false};
    for (int i = 0; i < 3; ++i) {
        QObject::connect(conception[i], &QObject::destroyed,
                         [&detruite, i] { detruite[i] = true; });
    }
    const std::vector<LigneSpectre> spectre = {{400, 1.0, 0.5, 0.0}, {401, 0.0, 0.5, 1.0}};
    trace_courbes(fenetre->Chart1, QStringLiteral("titre"), spectre);

    const QList<QLineSeries*> nouvelles = fenetre->Chart1->series();
    ASSERT_EQ(nouvelles.size(), 3);
    ASSERT_EQ(fenetre->composants().size(), 62u);
    QLineSeries* const membres[] = {fenetre->Series1, fenetre->Series2, fenetre->Series3};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QObject* const attendu = detruite[i] ? nullptr : conception[i];
        EXPECT_EQ(objet(37 + i), attendu);
        EXPECT_EQ(membres[i], attendu);
        EXPECT_EQ(controle(37 + i), nullptr);
    }
    // The other entries are untouched.
    EXPECT_EQ(objet(36), fenetre->Chart1);
    EXPECT_EQ(objet(40), fenetre->Chart2);
}

TEST_F(Inventaire, OrdreDeTabulation) {
    const std::vector<QWidget*> ordre = {fenetre->Button1,        fenetre->Button2,
                                         fenetre->Memo_lumiere,   fenetre->memo_interferences,
                                         fenetre->Chart1,         fenetre->Chart2,
                                         fenetre->Memo_fichier,   fenetre->Edit1,
                                         fenetre->Edit2,          fenetre->RadioGroup1,
                                         fenetre->Edit3,          fenetre->Edit4,
                                         fenetre->BitBtn1,        fenetre->TrackBar1,
                                         fenetre->BitBtn_blanche, fenetre->BitBtn_laser,
                                         fenetre->CheckBox1,      fenetre->Panel_coul,
                                         fenetre->RadioGroup2,    fenetre->BitBtn2,
                                         fenetre->BitBtn3,        fenetre->Panel1,
                                         fenetre->Memo_coul,      fenetre->RadioGroup_n,
                                         fenetre->RadioGroup_tol};
    // The focus chain, from Button1 round to it again, keeping the controls of the list.
    std::vector<QWidget*> vus;
    QWidget* w = fenetre->Button1;
    do {
        if (std::find(ordre.begin(), ordre.end(), w) != ordre.end()) {
            vus.push_back(w);
        }
        w = w->nextInFocusChain();
    } while (w != fenetre->Button1);
    EXPECT_EQ(vus, ordre);
    // A radio group's items follow it in the chain.
    EXPECT_EQ(fenetre->RadioGroup1->nextInFocusChain(), fenetre->RadioGroup1->bouton(0));
}

TEST_F(Inventaire, CreationCaptureLaDispositionDOrigine) {
    EXPECT_EQ(fenetre->hauteur_initiale, 819);
    EXPECT_FALSE(fenetre->replie);
    ASSERT_EQ(fenetre->visibles_initiaux.size(), 62u);
    ASSERT_EQ(fenetre->tops_initiaux.size(), 62u);
    // What each control was at creation, before anything moved or hid it.
    for (std::size_t i = 0; i < fenetre->composants().size(); ++i) {
        const QWidget* c = controle(int(i));
        SCOPED_TRACE(objet(int(i))->objectName().toStdString());
        EXPECT_EQ(fenetre->visibles_initiaux[i], c != nullptr && !c->isHidden());
        EXPECT_EQ(fenetre->tops_initiaux[i], c != nullptr ? c->geometry().top() : 0);
    }
    // Said once more by name: the band controls visible, the five hidden, the rest false and 0.
    for (const int i : {45, 46, 15}) {
        EXPECT_TRUE(fenetre->visibles_initiaux[std::size_t(i)]) << i;
    }
    for (const int i : {32, 49, 50, 55, 56}) {
        EXPECT_FALSE(fenetre->visibles_initiaux[std::size_t(i)]) << i;
    }
    for (const int i : {37, 38, 39, 60, 61}) {
        EXPECT_FALSE(fenetre->visibles_initiaux[std::size_t(i)]) << i;
        EXPECT_EQ(fenetre->tops_initiaux[std::size_t(i)], 0) << i;
    }
}

TEST_F(Inventaire, CreationLanceLeMinuteurEtRendLaFenetreAuPremierPlan) {
    EXPECT_EQ(fenetre->Timer1->interval(), 100);
    EXPECT_TRUE(fenetre->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(fenetre->isWindow());
    EXPECT_EQ(fenetre->activations(), 0);
    EXPECT_EQ(Form1, fenetre.get());
}

TEST(Creation, TimerActifEtPointeurAuCentreDeLEcranPrincipal) {
    const struct {
        QRect ecran;
        QPoint centre;
        QPoint coin; // the window centred with its outer size 1301 x 858
    } cas[] = {
        {QRect(0, 0, 1600, 900), QPoint(800, 450), QPoint(149, 21)},
        {QRect(0, 0, 1366, 768), QPoint(683, 384), QPoint(32, -45)},
        {QRect(0, 0, 1921, 1081), QPoint(960, 540), QPoint(310, 111)},
        {QRect(1920, 100, 2560, 1440), QPoint(3200, 820), QPoint(2549, 391)},
    };
    for (const auto& c : cas) {
        PlateformeScriptee plateforme;
        plateforme.ecran = c.ecran;
        TForm1 fenetre(plateforme);
        EXPECT_TRUE(fenetre.Timer1->isActive());
        EXPECT_EQ(plateforme.pointeur_place, std::vector<QPoint>{c.centre});
        EXPECT_EQ(fenetre.pos(), c.coin);
    }
    EXPECT_EQ(Form1, nullptr);
}

TEST_F(Inventaire, ImageMichelLevySuitLaLargeurDeLaFenetre) {
    const struct {
        int largeur;
        int image;
    } cas[] = {{1285, 954}, {1400, 1069}, {1000, 669}, {400, 69}, {300, 0}, {1285, 954}};
    // A hidden window gets its resize events when shown.
    fenetre->show();
    for (const auto& c : cas) {
        fenetre->resize(c.largeur, 819);
        QApplication::sendPostedEvents();
        EXPECT_EQ(fenetre->Image_michel_levy->geometry(), QRect(15, 708, c.image, 97)) << c.largeur;
        EXPECT_EQ(fenetre->Memo_coul->geometry(), QRect(1000, 704, 265, 97));
    }
}

TEST_F(Inventaire, LesEtiquettesSuiventLeurTexteSansPasserSousLeurTailleDOrigine) {
    fenetre->show();
    ASSERT_TRUE(attend([this] { return fenetre->activations() == 1; }));
    QLabel* l = fenetre->Label6;
    l->setText(QStringLiteral("334 valeurs d'interférence"));
    const QSize texte = l->sizeHint();
    ASSERT_GT(texte.width(), 27);
    EXPECT_TRUE(attend([&] { return l->size() == texte.expandedTo(QSize(27, 13)); }));
    EXPECT_EQ(l->pos(), QPoint(432, 340));

    l->setText(QStringLiteral("n"));
    EXPECT_TRUE(attend([&] { return l->geometry() == QRect(432, 340, 27, 13); }));

    // Two lines make the label taller.
    fenetre->Label19->setText(QStringLiteral("Somme des 0.5(1 + Cos(Phi))\n avec Phi"));
    EXPECT_TRUE(attend([&] { return fenetre->Label19->height() > 18; }));
}

// ---- Hints

// The text of the hint shown after the pointer rests on a control; nothing when none shows.
QString indice_apparu(QWidget* controle) {
    const QPoint milieu(controle->width() / 2, controle->height() / 2);
    QHelpEvent demande(QEvent::ToolTip, milieu, controle->mapToGlobal(milieu));
    QApplication::sendEvent(controle, &demande);
    QApplication::processEvents();
    const QString texte = QToolTip::isVisible() ? QToolTip::text() : QString();
    // A hidden hint lingers for a moment: wait until it is gone.
    QToolTip::hideText();
    attend([] { return !QToolTip::isVisible(); });
    return texte;
}

TEST_F(Inventaire, SeulsLesControlesDrapeauLeveMontrentLeurIndice) {
    fenetre->show();
    ASSERT_TRUE(attend([this] { return fenetre->activations() == 1; }));
    // The charts lay out their first labels once the activation is over; a hint asked for
    // before that would be closed by them, as any hint is by a change of focus.
    QApplication::processEvents();
    // Texts of one's own, so that the test does not depend on those the activation installs;
    // the window's own hint must never show through a control.
    fenetre->setToolTip(QStringLiteral("fenêtre"));
    fenetre->Label4->setToolTip(QStringLiteral(" largeur du tableau"));
    fenetre->TrackBar1->setToolTip(QStringLiteral(" Cliquer et glisser pour observer "));
    fenetre->Button2->setToolTip(QStringLiteral("drapeau baissé"));
    fenetre->RadioGroup1->setToolTip(QStringLiteral("origine"));
    const struct {
        QWidget* controle;
        QString apparu;
    } cas[] = {
        {fenetre->Edit4, QStringLiteral(" Largeur de fente  ")},
        {fenetre->TrackBar1, QStringLiteral(" Cliquer et glisser pour observer ")},
        {fenetre->Label4, QStringLiteral(" largeur du tableau")},
        {fenetre->RadioGroup1->bouton(1), QStringLiteral("origine")}, // an item: its group's
        {fenetre->CheckBox1, QString()},                              // a text, flag off
        {fenetre->Button2, QString()},                                // a text, flag off
        {fenetre->Label7, QString()},                                 // flag on, no text
        {fenetre->Panel1, QString()},                                 // flag on, no text
        {fenetre->Label14, QString()},                                // neither
    };
    for (const auto& c : cas) {
        EXPECT_EQ(indice_apparu(c.controle), c.apparu) << c.controle->objectName().toStdString();
    }
}

TEST(Indices, DelaisDuStyle) {
    StyleIndices style;
    EXPECT_EQ(style.styleHint(QStyle::SH_ToolTip_WakeUpDelay), 50);
    EXPECT_EQ(style.styleHint(QStyle::SH_ToolTip_FallAsleepDelay), 50);
}

// ---- Activation

TEST_F(Inventaire, ActivationUneSeuleFoisAuPremierAffichage) {
    fenetre->show();
    ASSERT_TRUE(attend([this] { return fenetre->activations() == 1; }));
    // Without a window manager (Xvfb) nothing activates a new window: ask as one would.
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre.get()));
    EXPECT_EQ(QApplication::focusWidget(), fenetre->Button2);

    // Back from another window, the window activated again, hidden and shown, minimised and
    // restored: nothing runs again.
    QWidget autre;
    autre.show();
    autre.activateWindow();
    QApplication::processEvents();
    fenetre->activateWindow();
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(fenetre.get(), &activation);
    fenetre->hide();
    fenetre->show();
    fenetre->showMinimized();
    fenetre->showNormal();
    QTest::qWait(100);
    EXPECT_EQ(fenetre->activations(), 1);
}

} // namespace
