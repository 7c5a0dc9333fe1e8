#include "memo.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The text of a list of lines: a last line that is empty needs its own line break, since a
// break at the very end opens no line.
QString texte_des_lignes(const QStringList& lignes) {
    QString texte = lignes.join(QLatin1Char('\n'));
    if (!lignes.isEmpty() && lignes.back().isEmpty()) {
        texte += QLatin1Char('\n');
    }
    return texte;
}

} // namespace

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {}

void Memo::charge_lignes(const std::vector<std::string>& lignes) {
    QStringList liste;
    liste.reserve(static_cast<qsizetype>(lignes.size()));
    for (const std::string& l : lignes) {
        liste.append(QString::fromLatin1(l.data(), static_cast<qsizetype>(l.size())));
    }
    remplace_lignes(liste);
}

void Memo::remplace_lignes(const QStringList& lignes) {
    setPlainText(texte_des_lignes(lignes));
}

void Memo::remplace_texte(const QString& texte) {
    setPlainText(texte);
}

int Memo::nombre_lignes() const {
    const QTextDocument* doc = document();
    const int blocs = doc->blockCount();
    // The last block is a line only when it holds text.
    return doc->lastBlock().length() > 1 ? blocs : blocs - 1;
}

QString Memo::ligne(int index) const {
    if (index < 0 || index >= nombre_lignes()) {
        return {};
    }
    return document()->findBlockByNumber(index).text();
}

QStringList Memo::lignes() const {
    QStringList liste;
    const int n = nombre_lignes();
    liste.reserve(n);
    QTextBlock bloc = document()->begin();
    for (int i = 0; i < n && bloc.isValid(); ++i, bloc = bloc.next()) {
        liste.append(bloc.text());
    }
    return liste;
}

void Memo::efface() {
    clear();
}

void Memo::ajoute(const QString& ligne) {
    // After a last line that holds text a break opens the new line; an empty new line needs a
    // break of its own to count as a line.
    QString ajout;
    if (document()->lastBlock().length() > 1) {
        ajout += QLatin1Char('\n');
    }
    ajout += ligne;
    if (ligne.isEmpty()) {
        ajout += QLatin1Char('\n');
    }
    QTextCursor curseur(document());
    curseur.movePosition(QTextCursor::End);
    curseur.insertText(ajout);
}

bool Memo::visible_propre() const {
    return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
}

void Memo::gele(bool geler) {
    if (!visible_propre()) {
        return;
    }
    if (geler) {
        setUpdatesEnabled(false);
    } else {
        setUpdatesEnabled(true);
        viewport()->update();
    }
}
