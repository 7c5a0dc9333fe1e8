// The memo under the keyboard and the mouse: caret moves, selection, clipboard and typing.
#include "affichage/composants/memo.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>

namespace iridomel::affichage {

namespace {

bool est_texte_tape(const QKeyEvent* evenement) {
    const QString texte = evenement->text();
    const Qt::KeyboardModifiers m = evenement->modifiers();
    // Ctrl or Alt alone makes a command or a mnemonic; both together are how some keyboards
    // type characters.
    const bool commande = m.testFlag(Qt::ControlModifier) != m.testFlag(Qt::AltModifier) ||
                          m.testFlag(Qt::MetaModifier);
    return !texte.isEmpty() && !commande && (texte.front().isPrint() || texte.front() == u'\t');
}

// Ctrl+Y redoes, as in the text boxes of most desktops, whatever the platform's own key.
bool est_ctrl_y(const QKeyEvent* evenement) {
    return evenement->key() == Qt::Key_Y &&
           (evenement->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

bool est_lettre(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

bool Memo::event(QEvent* evenement) {
    // The memo's own keys go before any shortcut of the window.
    if (evenement->type() == QEvent::ShortcutOverride) {
        auto* touche = static_cast<QKeyEvent*>(evenement);
        static constexpr QKeySequence::StandardKey siennes[] = {QKeySequence::Copy,
                                                                QKeySequence::Cut,
                                                                QKeySequence::Paste,
                                                                QKeySequence::SelectAll,
                                                                QKeySequence::MoveToStartOfDocument,
                                                                QKeySequence::MoveToEndOfDocument,
                                                                QKeySequence::SelectStartOfDocument,
                                                                QKeySequence::SelectEndOfDocument,
                                                                QKeySequence::Undo,
                                                                QKeySequence::Redo};
        bool sienne = est_texte_tape(touche) || est_ctrl_y(touche);
        for (const QKeySequence::StandardKey k : siennes) {
            sienne = sienne || touche->matches(k);
        }
        if (sienne) {
            touche->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(evenement);
}

bool Memo::traite_touche_standard(QKeyEvent* evenement) {
    struct Mouvement {
        QKeySequence::StandardKey deplace;
        QKeySequence::StandardKey etend;
    };
    const auto touche = [evenement](QKeySequence::StandardKey k) { return evenement->matches(k); };
    const Position ici = curseur_;
    const int taille_ligne = static_cast<int>(blocs_[ici.ligne].size());
    const int dernier = static_cast<int>(blocs_.size()) - 1;
    const auto horizontal = [&](Position cible, bool etendre) {
        place_curseur(cible, etendre);
        x_voulu_ = -1.0;
    };
    const Position avant =
        ici.colonne > 0 ? Position{ici.ligne, ici.colonne - 1}
        : ici.ligne > 0 ? Position{ici.ligne - 1, static_cast<int>(blocs_[ici.ligne - 1].size())}
                        : ici;
    const Position apres = ici.colonne < taille_ligne ? Position{ici.ligne, ici.colonne + 1}
                           : ici.ligne < dernier      ? Position{ici.ligne + 1, 0}
                                                      : ici;
    const Position fin_document{dernier, static_cast<int>(blocs_[dernier].size())};
    const struct {
        Mouvement touches;
        Position cible;
    } horizontaux[] = {
        {{QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar}, avant},
        {{QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar}, apres},
        {{QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine}, {ici.ligne, 0}},
        {{QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine}, {ici.ligne, taille_ligne}},
        {{QKeySequence::MoveToStartOfBlock, QKeySequence::SelectStartOfBlock}, {ici.ligne, 0}},
        {{QKeySequence::MoveToEndOfBlock, QKeySequence::SelectEndOfBlock},
         {ici.ligne, taille_ligne}},
        {{QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument}, {0, 0}},
        {{QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument}, fin_document},
    };
    for (const auto& h : horizontaux) {
        if (touche(h.touches.deplace) || touche(h.touches.etend)) {
            // A key that only moves drops the selection at the side it goes to.
            if (!touche(h.touches.etend) && a_selection() &&
                (touche(QKeySequence::MoveToPreviousChar) ||
                 touche(QKeySequence::MoveToNextChar))) {
                const auto [debut, fin] = std::minmax(ancre_, curseur_);
                horizontal(touche(QKeySequence::MoveToPreviousChar) ? debut : fin, false);
            } else {
                horizontal(h.cible, touche(h.touches.etend));
            }
            return true;
        }
    }
    const int page = rangees_visibles();
    const struct {
        Mouvement touches;
        int rangees;
    } verticaux[] = {
        {{QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine}, -1},
        {{QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine}, 1},
        {{QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage}, -page},
        {{QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage}, page},
    };
    for (const auto& v : verticaux) {
        if (touche(v.touches.deplace) || touche(v.touches.etend)) {
            deplace_verticalement(v.rangees, touche(v.touches.etend));
            return true;
        }
    }
    if (touche(QKeySequence::SelectAll)) {
        selectionne_tout();
    } else if (touche(QKeySequence::Copy)) {
        copie();
    } else if (touche(QKeySequence::Cut)) {
        coupe();
    } else if (touche(QKeySequence::Paste)) {
        colle();
    } else if (touche(QKeySequence::Delete) || touche(QKeySequence::Backspace) ||
               evenement->key() == Qt::Key_Backspace) {
        if (!a_selection()) {
            const bool arriere = evenement->key() == Qt::Key_Backspace;
            if (arriere ? avant == ici : apres == ici) {
                return true;
            }
            ancre_ = arriere ? avant : apres;
        }
        remplace_choix(QString());
    } else if (touche(QKeySequence::Undo)) {
        annule();
    } else if (touche(QKeySequence::Redo) || est_ctrl_y(evenement)) {
        retablit();
    } else if (touche(QKeySequence::InsertParagraphSeparator) ||
               touche(QKeySequence::InsertLineSeparator)) {
        insere(QStringLiteral("\n"));
    } else {
        return false;
    }
    return true;
}

void Memo::keyPressEvent(QKeyEvent* evenement) {
    if (traite_touche_standard(evenement)) {
        evenement->accept();
        return;
    }
    if (est_texte_tape(evenement)) {
        insere(evenement->text());
        evenement->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(evenement);
}

void Memo::mousePressEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(evenement);
        return;
    }
    const bool etendre = evenement->modifiers().testFlag(Qt::ShiftModifier);
    place_curseur(position_au_point(evenement->position().toPoint()), etendre);
    x_voulu_ = -1.0;
}

void Memo::mouseMoveEvent(QMouseEvent* evenement) {
    if (evenement->buttons().testFlag(Qt::LeftButton)) {
        place_curseur(position_au_point(evenement->position().toPoint()), true);
        x_voulu_ = -1.0;
    }
}

void Memo::mouseDoubleClickEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton) {
        return;
    }
    // The word under the pointer, or the single character when it is not part of a word.
    const Position p = position_au_point(evenement->position().toPoint());
    const QString& texte = blocs_[p.ligne];
    int debut = p.colonne;
    int fin = p.colonne;
    while (debut > 0 && est_lettre(texte[debut - 1])) {
        --debut;
    }
    while (fin < texte.size() && est_lettre(texte[fin])) {
        ++fin;
    }
    if (debut == fin && fin < texte.size()) {
        ++fin;
    }
    place_curseur({p.ligne, debut});
    place_curseur({p.ligne, fin}, true);
}

void Memo::relance_clignotement() {
    curseur_montre_ = true;
    const int periode = QApplication::cursorFlashTime() / 2;
    if (hasFocus() && periode > 0) {
        clignotement_.start(periode, this);
    } else {
        clignotement_.stop();
    }
}

void Memo::focusInEvent(QFocusEvent* evenement) {
    QAbstractScrollArea::focusInEvent(evenement);
    relance_clignotement();
    viewport()->update();
}

std::unique_ptr<QMenu> Memo::menu_contextuel() {
    auto menu = std::make_unique<QMenu>(this);
    const bool choix = a_selection();
    const auto entree = [&](const QString& texte, QKeySequence touches, bool actif,
                            void (Memo::*action)()) {
        QAction* a = menu->addAction(texte, this, action);
        a->setShortcut(touches);
        a->setEnabled(actif);
    };
    entree(QStringLiteral("Annuler"), QKeySequence::Undo, peut_annuler(), &Memo::annule);
    entree(QStringLiteral("Rétablir"), QKeySequence(Qt::CTRL | Qt::Key_Y), peut_retablir(),
           &Memo::retablit);
    menu->addSeparator();
    entree(QStringLiteral("Couper"), QKeySequence::Cut, choix, &Memo::coupe);
    QAction* copier = menu->addAction(QStringLiteral("Copier"), this, [this] { copie(); });
    copier->setShortcut(QKeySequence::Copy);
    copier->setEnabled(choix);
    entree(QStringLiteral("Coller"), QKeySequence::Paste,
           !QApplication::clipboard()->text().isEmpty(), &Memo::colle);
    entree(QStringLiteral("Supprimer"), QKeySequence::Delete, choix, &Memo::supprime_choix);
    menu->addSeparator();
    entree(QStringLiteral("Tout sélectionner"), QKeySequence::SelectAll, !toPlainText().isEmpty(),
           &Memo::selectionne_tout);
    return menu;
}

void Memo::contextMenuEvent(QContextMenuEvent* evenement) {
    const std::unique_ptr<QMenu> menu = menu_contextuel();
    menu->exec(evenement->globalPos());
    evenement->accept();
}

void Memo::focusOutEvent(QFocusEvent* evenement) {
    QAbstractScrollArea::focusOutEvent(evenement);
    clignotement_.stop();
    viewport()->update();
}

void Memo::timerEvent(QTimerEvent* evenement) {
    if (evenement->timerId() == clignotement_.timerId()) {
        curseur_montre_ = !curseur_montre_;
        viewport()->update();
        return;
    }
    QAbstractScrollArea::timerEvent(evenement);
}

void Memo::inputMethodEvent(QInputMethodEvent* evenement) {
    if (!evenement->commitString().isEmpty()) {
        insere(evenement->commitString());
    }
    evenement->accept();
}

QVariant Memo::inputMethodQuery(Qt::InputMethodQuery requete) const {
    switch (requete) {
    case Qt::ImCursorPosition:
        return curseur_.colonne;
    case Qt::ImSurroundingText:
        return blocs_[curseur_.ligne];
    case Qt::ImEnabled:
        return true;
    default:
        return QAbstractScrollArea::inputMethodQuery(requete);
    }
}

} // namespace iridomel::affichage
