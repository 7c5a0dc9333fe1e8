#pragma once
// A multi-line text control that doubles as a list of lines. A line break at the very end
// opens no line; an empty memo has no line.
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent = nullptr);

    // Replaces the content with 8-bit lines (shown as Latin-1 text).
    void charge_lignes(const std::vector<std::string>& lignes);
    // Replaces the content with the given lines in one hand-over.
    void remplace_lignes(const QStringList& lignes);
    // Replaces the content with a text whose lines are separated by '\n'.
    void remplace_texte(const QString& texte);

    // Read from the document's blocks, so that one line costs no pass over the whole text.
    int nombre_lignes() const;
    QString ligne(int index) const;
    QStringList lignes() const;
    void efface();
    void ajoute(const QString& ligne);

    // Suspends (true) or resumes (false, with one repaint) the repainting of a visible memo.
    // A memo hidden by the window (hide(), setVisible(false)) is left alone; a memo that is
    // not hidden counts as visible even while its window is not shown yet.
    void gele(bool geler);
    bool visible_propre() const;
};
