#include "affichage/composants/memo.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

using iridomel::affichage::Memo;

using namespace Qt::StringLiterals;

namespace {

TEST(Memo, LignesDuTexte) {
    const struct {
        const char16_t* texte;
        QStringList lignes;
    } cas[] = {
        {u"", {}},
        {u"a", {u"a"_s}},
        {u"a\n", {u"a"_s}},
        {u"a\nb", {u"a"_s, u"b"_s}},
        {u"a\nb\n", {u"a"_s, u"b"_s}},
        {u"\n", {u""_s}},
        {u"a\n\n", {u"a"_s, u""_s}},
        {u"\n\nc", {u""_s, u""_s, u"c"_s}},
    };
    Memo memo;
    for (const auto& c : cas) {
        const QString texte = QString::fromUtf16(c.texte);
        memo.remplace_texte(texte);
        EXPECT_EQ(memo.nombre_lignes(), c.lignes.size()) << texte.toStdString();
        EXPECT_EQ(memo.lignes(), c.lignes) << texte.toStdString();
        for (int i = 0; i < c.lignes.size(); ++i) {
            EXPECT_EQ(memo.ligne(i), c.lignes[i]) << texte.toStdString() << " " << i;
        }
        EXPECT_EQ(memo.ligne(static_cast<int>(c.lignes.size())), QString());
        EXPECT_EQ(memo.ligne(-1), QString());
    }
}

TEST(Memo, RemplaceLignesRestitueLesMemesLignes) {
    const QList<QStringList> cas = {
        {}, {u""_s}, {u""_s, u""_s}, {u"a"_s, u""_s}, {u"x =1"_s, u"  y"_s, u"\tz"_s}};
    Memo memo;
    for (const QStringList& lignes : cas) {
        memo.remplace_lignes(lignes);
        EXPECT_EQ(memo.lignes(), lignes) << lignes.join(u'|').toStdString();
    }
}

TEST(Memo, ChargeDesLignesLatin1) {
    Memo memo;
    memo.charge_lignes({"lambda\tR\tG\tB", "caract\xe8res \xe9t\xe9s", ""});
    EXPECT_EQ(memo.lignes(), (QStringList{u"lambda\tR\tG\tB"_s, u"caractères étés"_s, u""_s}));
}

TEST(Memo, AjouteApresToutesSortesDeFins) {
    Memo memo;
    memo.remplace_texte(u"ancien"_s);
    memo.efface();
    EXPECT_EQ(memo.nombre_lignes(), 0);
    memo.ajoute(QString());
    memo.ajoute(u" retard de    à (nm)     écart"_s);
    memo.ajoute(u"suite"_s);
    EXPECT_EQ(memo.lignes(),
              (QStringList{QString(), u" retard de    à (nm)     écart"_s, u"suite"_s}));

    const struct {
        const char16_t* texte;
        const char16_t* ajout;
        QStringList lignes;
    } cas[] = {
        {u"a\n", u"b", {u"a"_s, u"b"_s}}, {u"a", u"", {u"a"_s, u""_s}},
        {u"a\n", u"", {u"a"_s, u""_s}},   {u"\n", u"", {u""_s, u""_s}},
        {u"\n", u"b", {u""_s, u"b"_s}},
    };
    for (const auto& c : cas) {
        memo.remplace_texte(QString::fromUtf16(c.texte));
        memo.ajoute(QString::fromUtf16(c.ajout));
        EXPECT_EQ(memo.lignes(), c.lignes) << QString::fromUtf16(c.texte).toStdString();
    }
}

TEST(Memo, BeaucoupDeLignesSansPerte) {
    QStringList lignes;
    for (int i = 0; i < 50001; ++i) {
        lignes.append(QString::number(i));
    }
    Memo memo;
    memo.remplace_texte(lignes.join(u'\n') + u'\n');
    ASSERT_EQ(memo.nombre_lignes(), 50001);
    EXPECT_EQ(memo.ligne(0), u"0"_s);
    EXPECT_EQ(memo.ligne(25000), u"25000"_s);
    EXPECT_EQ(memo.ligne(50000), u"50000"_s);
    EXPECT_EQ(memo.lignes(), lignes);
}

TEST(Memo, GelSeulementSiVisible) {
    QWidget fenetre;
    auto* visible = new Memo(&fenetre);
    auto* cache = new Memo(&fenetre);
    cache->hide();
    // Not hidden counts as visible even before the window is shown.
    visible->gele(true);
    EXPECT_FALSE(visible->updatesEnabled());
    visible->gele(false);
    EXPECT_TRUE(visible->updatesEnabled());

    fenetre.show();
    ASSERT_TRUE(visible->isVisible());
    visible->gele(true);
    EXPECT_FALSE(visible->updatesEnabled());
    visible->gele(false);
    EXPECT_TRUE(visible->updatesEnabled());

    cache->gele(true);
    EXPECT_TRUE(cache->updatesEnabled());
    cache->gele(false);
    EXPECT_TRUE(cache->updatesEnabled());
}

} // namespace

// Found by the test framework next to the type, in its namespace.
namespace iridomel::affichage {
[[maybe_unused]] static void PrintTo(const Memo::Position& p, std::ostream* os) {
    *os << "(" << p.ligne << ", " << p.colonne << ")";
}
} // namespace iridomel::affichage

namespace {

void touche(QWidget* w, int cle, Qt::KeyboardModifiers mod = Qt::NoModifier,
            const QString& texte = {}) {
    QKeyEvent appui(QEvent::KeyPress, cle, mod, texte);
    QApplication::sendEvent(w, &appui);
}

void clic(QWidget* w, QPoint p, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QMouseEvent appui(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton,
                      Qt::LeftButton, mod);
    QApplication::sendEvent(w, &appui);
    QMouseEvent lache(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton,
                      Qt::NoButton, mod);
    QApplication::sendEvent(w, &lache);
}

// A shown memo of 225 x 251 pixels, the size of the interference listing, holding n lines
// "<i>\t<2i>\tligne <i>".
struct MemoMontre {
    QWidget fenetre;
    Memo* memo = new Memo(&fenetre);
    explicit MemoMontre(int n) {
        memo->setGeometry(0, 0, 225, 251);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QStringList lignes;
        for (int i = 0; i < n; ++i) {
            lignes.append(QString::number(i) + u'\t' + QString::number(2 * i) + u"\tligne "_s +
                          QString::number(i));
        }
        memo->remplace_lignes(lignes);
        fenetre.show();
        memo->setFocus();
        QApplication::processEvents();
    }
};

TEST(Memo, ToutSelectionnerEtCopierDonneExactementLesLignes) {
    MemoMontre m(1000);
    QApplication::clipboard()->clear();
    touche(m.memo, Qt::Key_A, Qt::ControlModifier);
    touche(m.memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), m.memo->lignes().join(u'\n'));
    EXPECT_EQ(QApplication::clipboard()->text().count(u'\n'), 999);

    // Shift with the arrows selects from the caret: two lines and three characters.
    touche(m.memo, Qt::Key_Home, Qt::ControlModifier);
    touche(m.memo, Qt::Key_Down);
    touche(m.memo, Qt::Key_Down, Qt::ShiftModifier);
    touche(m.memo, Qt::Key_Down, Qt::ShiftModifier);
    for (int i = 0; i < 3; ++i) {
        touche(m.memo, Qt::Key_Right, Qt::ShiftModifier);
    }
    touche(m.memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), u"1\t2\tligne 1\n2\t4\tligne 2\n3\t6"_s);
}

TEST(Memo, LaSaisieModifieLesLignes) {
    const struct {
        const char* nom;
        std::vector<std::tuple<int, Qt::KeyboardModifiers, QString>> touches;
        QStringList lignes;
    } cas[] = {
        {"texte en tête", {{Qt::Key_X, Qt::NoModifier, u"x"_s}}, {u"xab"_s, u"cd"_s}},
        {"retour coupe la ligne",
         {{Qt::Key_Right, Qt::NoModifier, {}}, {Qt::Key_Return, Qt::NoModifier, {}}},
         {u"a"_s, u"b"_s, u"cd"_s}},
        {"effacement arrière joint les lignes",
         {{Qt::Key_Down, Qt::NoModifier, {}}, {Qt::Key_Backspace, Qt::NoModifier, {}}},
         {u"abcd"_s}},
        {"suppression de la sélection",
         {{Qt::Key_Right, Qt::NoModifier, {}},
          {Qt::Key_Down, Qt::ShiftModifier, {}},
          {Qt::Key_Delete, Qt::NoModifier, {}}},
         {u"ad"_s}},
        {"saisie en place de la sélection",
         {{Qt::Key_A, Qt::ControlModifier, {}}, {Qt::Key_Z, Qt::NoModifier, u"z"_s}},
         {u"z"_s}},
        {"tout effacer laisse un mémo vide",
         {{Qt::Key_A, Qt::ControlModifier, {}}, {Qt::Key_Delete, Qt::NoModifier, {}}},
         {}},
        {"fin de texte puis retour ouvre une ligne vide",
         {{Qt::Key_End, Qt::ControlModifier, {}},
          {Qt::Key_Return, Qt::NoModifier, {}},
          {Qt::Key_Return, Qt::NoModifier, {}}},
         {u"ab"_s, u"cd"_s, u""_s}},
    };
    QWidget fenetre;
    auto* memo = new Memo(&fenetre);
    memo->resize(200, 100);
    fenetre.show();
    memo->setFocus();
    for (const auto& c : cas) {
        memo->remplace_lignes({u"ab"_s, u"cd"_s});
        for (const auto& [cle, mod, texte] : c.touches) {
            touche(memo, cle, mod, texte);
        }
        EXPECT_EQ(memo->lignes(), c.lignes) << c.nom;
        EXPECT_EQ(memo->toPlainText(),
                  c.lignes.join(u'\n') +
                      (!c.lignes.isEmpty() && c.lignes.back().isEmpty() ? u"\n"_s : QString()))
            << c.nom;
    }
}

TEST(Memo, CollerPuisCouperRestituentLeTexte) {
    QWidget fenetre;
    auto* memo = new Memo(&fenetre);
    fenetre.show();
    memo->remplace_lignes({u"début"_s, u"fin"_s});
    memo->place_curseur({0, 2});
    QApplication::clipboard()->setText(u"X\r\nY\nZ"_s);
    touche(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->lignes(), (QStringList{u"déX"_s, u"Y"_s, u"Zbut"_s, u"fin"_s}));
    EXPECT_EQ(memo->curseur(), (Memo::Position{2, 1}));
    memo->place_curseur({0, 2});
    memo->place_curseur({2, 1}, true);
    touche(memo, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), u"X\nY\nZ"_s);
    EXPECT_EQ(memo->lignes(), (QStringList{u"début"_s, u"fin"_s}));
}

TEST(Memo, BarresMoletteEtClavierFontDefilerParLignes) {
    MemoMontre m(50001);
    QScrollBar* verticale = m.memo->verticalScrollBar();
    const int visibles = verticale->pageStep();
    ASSERT_GT(visibles, 5);
    EXPECT_EQ(verticale->maximum(), 50001 - visibles);
    // Lines are wider than the memo: the horizontal bar can move.
    EXPECT_GT(m.memo->horizontalScrollBar()->maximum(), 0);

    QWheelEvent molette(QPointF(50, 50), m.memo->mapToGlobal(QPointF(50, 50)), QPoint(),
                        QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(m.memo->viewport(), &molette);
    EXPECT_EQ(verticale->value(), QApplication::wheelScrollLines());

    touche(m.memo, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(verticale->value(), verticale->maximum());
    EXPECT_EQ(m.memo->curseur(), (Memo::Position{50000, 24})); // after "50000\t100000\tligne 50000"
    EXPECT_GT(m.memo->horizontalScrollBar()->value(), 0);      // the caret is kept in view
    touche(m.memo, Qt::Key_PageUp);
    EXPECT_EQ(m.memo->curseur().ligne, 50001 - 1 - visibles);

    // A click lands on the line under the pointer, at the first row in view plus its rank.
    const int h = m.memo->hauteur_rangee();
    verticale->setValue(1234);
    m.memo->horizontalScrollBar()->setValue(0);
    clic(m.memo->viewport(), QPoint(6, 4 + 2 * h + h / 2));
    EXPECT_EQ(m.memo->curseur(), (Memo::Position{1236, 0}));
    clic(m.memo->viewport(), QPoint(6, 4 + 5 * h + h / 2), Qt::ShiftModifier);
    EXPECT_EQ(m.memo->ancre(), (Memo::Position{1236, 0}));
    EXPECT_EQ(m.memo->curseur(), (Memo::Position{1239, 0}));
}

// The pixels of a memo's viewport as painted now.
QImage image_de(Memo* memo) {
    QApplication::processEvents();
    return memo->viewport()->grab().toImage();
}

TEST(Memo, PeintLesLignesEnVueEtLesLignesLonguesSeReplient) {
    MemoMontre m(50001);
    const QImage haut = image_de(m.memo);
    m.memo->verticalScrollBar()->setValue(30000);
    const QImage milieu = image_de(m.memo);
    EXPECT_NE(haut, milieu);
    // The same lines painted at the top of a memo that holds only them give the same picture.
    MemoMontre seul(0);
    QStringList lignes;
    for (int i = 30000; i < 30000 + m.memo->verticalScrollBar()->pageStep() + 2; ++i) {
        lignes.append(m.memo->ligne(i));
    }
    seul.memo->remplace_lignes(lignes);
    seul.memo->place_curseur({0, 0});
    m.memo->place_curseur({30000, 0});
    m.memo->verticalScrollBar()->setValue(30000);
    m.memo->clearFocus();
    seul.memo->clearFocus();
    EXPECT_EQ(image_de(seul.memo), image_de(m.memo));

    // Wrapped at the memo's width, a long line takes several rows and no horizontal bar.
    seul.memo->setLineWrapMode(Memo::WidgetWidth);
    seul.memo->remplace_lignes({u"mot "_s.repeated(60), u"court"_s});
    EXPECT_EQ(seul.memo->horizontalScrollBar()->maximum(), 0);
    seul.memo->place_curseur({1, 0});
    touche(seul.memo, Qt::Key_Up);
    EXPECT_EQ(seul.memo->curseur().ligne, 0);
    EXPECT_GT(seul.memo->curseur().colonne, 0); // the last row of the long line, not its start
}

// ---- As a text box: undo and redo, the context menu, the selection without the focus

TEST(Memo, AnnulerEtRetablirChaqueModification) {
    QWidget fenetre;
    auto* memo = new Memo(&fenetre);
    memo->resize(200, 100);
    fenetre.show();
    memo->setFocus();
    memo->remplace_lignes({u"ab"_s, u"cd"_s});
    const QStringList depart = memo->lignes();
    EXPECT_FALSE(memo->peut_annuler());

    // Typed characters in a row are one edit; Enter, a deletion, a paste each one more.
    memo->place_curseur({0, 1});
    for (const char16_t c : u"xyz") {
        touche(memo, Qt::Key_X, Qt::NoModifier, QString(QChar(c)));
    }
    touche(memo, Qt::Key_Return);
    memo->place_curseur({2, 0});
    memo->place_curseur({2, 2}, true);
    touche(memo, Qt::Key_Delete);
    QApplication::clipboard()->setText(u"P\nQ"_s);
    touche(memo, Qt::Key_V, Qt::ControlModifier);
    const std::vector<QStringList> etats = {
        depart,
        {u"axyzb"_s, u"cd"_s},
        {u"axyz"_s, u"b"_s, u"cd"_s},
        {u"axyz"_s, u"b"_s},
        {u"axyz"_s, u"b"_s, u"P"_s, u"Q"_s},
    };
    ASSERT_EQ(memo->lignes(), etats.back());

    // Ctrl+Z walks back through every state, the selection of the deletion coming back with it;
    // Ctrl+Y (and the platform's redo key) forward again.
    for (std::size_t i = etats.size() - 1; i-- > 0;) {
        touche(memo, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(memo->lignes(), etats[i]) << i;
        if (i == 2) {
            EXPECT_EQ(memo->texte_selectionne(), u"cd"_s);
        }
    }
    EXPECT_FALSE(memo->peut_annuler());
    touche(memo, Qt::Key_Z, Qt::ControlModifier); // nothing left to undo
    EXPECT_EQ(memo->lignes(), depart);
    for (std::size_t i = 1; i < etats.size(); ++i) {
        touche(memo, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(memo->lignes(), etats[i]) << i;
    }
    touche(memo, Qt::Key_Z, Qt::ControlModifier);
    touche(memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(memo->lignes(), etats.back());

    // A new edit after an undo drops what could be redone; a text set by the program starts a
    // new history.
    touche(memo, Qt::Key_Z, Qt::ControlModifier);
    touche(memo, Qt::Key_W, Qt::NoModifier, u"w"_s);
    EXPECT_FALSE(memo->peut_retablir());
    memo->ajoute(u"ligne du programme"_s);
    EXPECT_FALSE(memo->peut_annuler());
    memo->remplace_lignes({u"liste"_s});
    touche(memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo->lignes(), QStringList{u"liste"_s});
}

// The entries of the context menu with whether each is enabled.
std::vector<std::pair<QString, bool>> entrees(QMenu& menu) {
    std::vector<std::pair<QString, bool>> liste;
    for (const QAction* a : menu.actions()) {
        if (!a->isSeparator()) {
            liste.emplace_back(a->text(), a->isEnabled());
        }
    }
    return liste;
}

QAction* entree(QMenu& menu, const QString& texte) {
    for (QAction* a : menu.actions()) {
        if (a->text() == texte) {
            return a;
        }
    }
    return nullptr;
}

TEST(Memo, MenuContextuelEnFrancais) {
    QWidget fenetre;
    auto* memo = new Memo(&fenetre);
    fenetre.show();
    memo->remplace_lignes({u"un"_s, u"deux"_s});
    QApplication::clipboard()->clear();
    using E = std::vector<std::pair<QString, bool>>;
    EXPECT_EQ(entrees(*memo->menu_contextuel()), (E{{u"Annuler"_s, false},
                                                    {u"Rétablir"_s, false},
                                                    {u"Couper"_s, false},
                                                    {u"Copier"_s, false},
                                                    {u"Coller"_s, false},
                                                    {u"Supprimer"_s, false},
                                                    {u"Tout sélectionner"_s, true}}));

    // Each entry does what its key does.
    entree(*memo->menu_contextuel(), u"Tout sélectionner"_s)->trigger();
    EXPECT_EQ(memo->texte_selectionne(), u"un\ndeux"_s);
    memo->place_curseur({1, 0});
    memo->place_curseur({1, 4}, true);
    const auto menu = memo->menu_contextuel();
    EXPECT_EQ(entrees(*menu), (E{{u"Annuler"_s, false},
                                 {u"Rétablir"_s, false},
                                 {u"Couper"_s, true},
                                 {u"Copier"_s, true},
                                 {u"Coller"_s, false},
                                 {u"Supprimer"_s, true},
                                 {u"Tout sélectionner"_s, true}}));
    entree(*menu, u"Copier"_s)->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), u"deux"_s);
    entree(*memo->menu_contextuel(), u"Supprimer"_s)->trigger();
    EXPECT_EQ(memo->lignes(), QStringList{u"un"_s});
    entree(*memo->menu_contextuel(), u"Annuler"_s)->trigger();
    EXPECT_EQ(memo->lignes(), (QStringList{u"un"_s, u"deux"_s}));
    entree(*memo->menu_contextuel(), u"Rétablir"_s)->trigger();
    EXPECT_EQ(memo->lignes(), QStringList{u"un"_s});
    memo->place_curseur({0, 0});
    memo->place_curseur({0, 2}, true);
    entree(*memo->menu_contextuel(), u"Couper"_s)->trigger();
    memo->place_curseur({0, 0});
    entree(*memo->menu_contextuel(), u"Coller"_s)->trigger();
    entree(*memo->menu_contextuel(), u"Coller"_s)->trigger();
    EXPECT_EQ(memo->lignes(), QStringList{u"unun"_s});
}

TEST(Memo, LaSelectionGrisitQuandLeMemoPerdLeFocus) {
    QWidget fenetre;
    auto* memo = new Memo(&fenetre);
    auto* autre = new QLineEdit(&fenetre);
    memo->setGeometry(0, 0, 200, 100);
    autre->setGeometry(0, 110, 100, 20);
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
    memo->remplace_lignes({u"MMMMMMMM"_s});
    memo->selectionne_tout();
    memo->setFocus();
    ASSERT_TRUE(memo->hasFocus());
    // A pixel inside the selected text's first letter, away from its strokes' edges: the
    // selection's background shows around the glyph.
    const auto fond_choix = [memo] {
        const QImage image = image_de(memo);
        return QColor(image.pixel(5, 5));
    };
    const QColor actif = fond_choix();
    EXPECT_EQ(actif, memo->palette().color(QPalette::Active, QPalette::Highlight));

    autre->setFocus();
    ASSERT_FALSE(memo->hasFocus());
    const QColor inactif = fond_choix();
    EXPECT_NE(inactif, actif);
    EXPECT_EQ(inactif.red(), inactif.green());
    EXPECT_EQ(inactif.green(), inactif.blue());
    EXPECT_LT(inactif.red(), 255); // grey, not the white of an unselected memo
    EXPECT_EQ(memo->texte_selectionne(), u"MMMMMMMM"_s);
}

} // namespace
