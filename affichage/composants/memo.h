#pragma once
// A multi-line text control that doubles as a list of lines. A line break at the very end
// opens no line; an empty memo has no line.
//
// The text is held as a list of lines, and only the lines in view are laid out and painted:
// handing the memo fifty thousand lines costs little more than storing them. The user scrolls
// it with the bars, the wheel and the keys, selects with the mouse or Shift and the keys,
// copies, cuts and pastes through the clipboard, and types into it as into a plain text box.
#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class QMenu;
class QTextLayout;

namespace iridomel::affichage {

class Memo : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Lines longer than the memo is wide run on past its right edge (NoWrap) or carry on
    // below, broken between words where possible (WidgetWidth).
    enum LineWrapMode { NoWrap, WidgetWidth };
    Q_ENUM(LineWrapMode)

    // A place between two characters: the line (from 0) and the number of characters before
    // it on that line. The place after the last line break is line nombre_lignes().
    struct Position {
        int ligne = 0;
        int colonne = 0;
        friend bool operator==(const Position&, const Position&) = default;
        friend auto operator<=>(const Position&, const Position&) = default;
    };

    explicit Memo(QWidget* parent = nullptr);
    ~Memo() override;

    // Replaces the content with 8-bit lines (shown as Latin-1 text).
    void charge_lignes(const std::vector<std::string>& lignes);
    // Replaces the content with the given lines in one hand-over.
    void remplace_lignes(const QStringList& lignes);
    void remplace_lignes(QStringList&& lignes);
    // Replaces the content with a text whose lines are separated by '\n' (or "\r\n", '\r').
    void remplace_texte(const QString& texte);

    int nombre_lignes() const;
    QString ligne(int index) const;
    QStringList lignes() const;
    void efface();
    void ajoute(const QString& ligne);

    // The names of a plain text box, for the code that sets the memo up.
    void setPlainText(const QString& texte) { remplace_texte(texte); }
    // The lines joined by '\n' (with a last '\n' after a last line that is empty).
    QString toPlainText() const;
    void setLineWrapMode(LineWrapMode mode);
    // Tab stops for lines in columns: after each column the width of the widest of the texts
    // it can hold (measured at the memo's font, again when the font changes) and a small gap.
    // Tabs past the last column, and every tab without columns, go to the next multiple of
    // 80 px.
    void colonnes(const QList<QStringList>& textes_par_colonne);
    // The width in pixels of a line as laid out on one row, tabs included.
    double largeur_ligne(int index) const;
    LineWrapMode lineWrapMode() const { return retour_; }

    // The caret and the other end of the selection (equal when nothing is selected).
    Position curseur() const { return curseur_; }
    Position ancre() const { return ancre_; }
    // Moves the caret (clamped into the text); with etendre the selection grows to it,
    // otherwise nothing stays selected.
    void place_curseur(Position position, bool etendre = false);
    void selectionne_tout();
    // The selected text, its lines joined by '\n'.
    QString texte_selectionne() const;
    void copie() const;
    void coupe();
    void colle();
    // Types a text at the caret in place of the selection, as the keyboard does.
    void insere(const QString& texte);
    // Removes the selection, as the Delete key does.
    void supprime_choix();
    // Undoes the last edit made by the user (typing, deleting, cutting, pasting; a run of
    // typed characters is one edit), or does it again. A text set by the program (the lines
    // replaced, cleared or added) starts a new history.
    void annule();
    void retablit();
    bool peut_annuler() const { return !defaire_.empty(); }
    bool peut_retablir() const { return !refaire_.empty(); }
    // The memo's context menu, as a text box has it: Annuler, Rétablir, Couper, Copier, Coller,
    // Supprimer, Tout sélectionner, each enabled when it can act.
    std::unique_ptr<QMenu> menu_contextuel();

    // Suspends (true) or resumes (false, with one repaint) the repainting of a visible memo.
    // A memo hidden by the window (hide(), setVisible(false)) is left alone; a memo that is
    // not hidden counts as visible even while its window is not shown yet.
    void gele(bool geler);
    bool visible_propre() const;

    // Height in pixels of one displayed row.
    int hauteur_rangee() const { return hauteur_; }
    // Index of the first row shown at the top.
    int premiere_rangee_visible() const;

signals:
    // After every change of the text, by the program or by the user.
    void texte_change();

protected:
    bool event(QEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    void focusInEvent(QFocusEvent* evenement) override;
    void focusOutEvent(QFocusEvent* evenement) override;
    void contextMenuEvent(QContextMenuEvent* evenement) override;
    void timerEvent(QTimerEvent* evenement) override;
    void inputMethodEvent(QInputMethodEvent* evenement) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery requete) const override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // One displayed row: a line, or with wrapping a piece of one.
    struct Rangee {
        int bloc = 0;
        int numero = 0; // the piece's rank within its line
    };

    // Every change of the text goes through here: the lines, then the displayed rows, the
    // bars and a repaint.
    // One edit made by the user: at debut, the text retire gave way to ajoute ('\n' between
    // lines); the selection before it, to come back to on undo.
    struct Modification {
        Position debut;
        QString retire;
        QString ajoute;
        Position ancre_avant;
        Position curseur_avant;
    };

    void texte_remplace();
    void texte_modifie();
    // Replaces the selection by a text, as one edit of the history.
    void remplace_choix(const QString& texte);
    // Inserts a text at the caret, which ends after it.
    void insere_au_curseur(const QString& texte);
    void oublie_historique();
    // Undoes (en_arriere) or redoes the last edit of depuis, which moves to vers.
    void rejoue(std::vector<Modification>& depuis, std::vector<Modification>& vers,
                bool en_arriere);
    void supprime(Position debut, Position fin);
    bool a_selection() const { return ancre_ != curseur_; }

    // Layout of one line at the memo's font and tab stops, broken to the memo's width when
    // wrapping, its rows placed one row height apart from y = 0.
    void dispose(QTextLayout& disposition, int bloc) const;
    double largeur_disponible() const;
    void calcule_rangees();
    int nombre_rangees() const;
    Rangee rangee(int index) const;
    int premiere_rangee_du_bloc(int bloc) const;
    int rangee_de(Position position) const;
    int rangees_visibles() const;
    void estime_largeur();
    void ajuste_barres();
    void rend_curseur_visible();
    Position position_au_point(QPoint point) const;
    double x_du_curseur() const;
    void deplace_verticalement(int rangees, bool etendre);
    bool traite_touche_standard(QKeyEvent* evenement);
    void relance_clignotement();

    void mesure_colonnes();

    QList<QStringList> textes_colonnes_; // the texts each column must hold, when set
    std::vector<double> tabulations_;    // their tab positions at the current font
    QStringList blocs_{QString()}; // the document's lines; the last one is a line only when it
                                   // holds text, so there is always one
    LineWrapMode retour_ = NoWrap;
    std::vector<int> debut_rangees_; // with wrapping: first row of each line, and the total
    Position curseur_;
    Position ancre_;
    double x_voulu_ = -1.0;      // the column kept while moving up and down
    double largeur_texte_ = 0.0; // widest line laid out so far
    int hauteur_ = 1;
    bool curseur_montre_ = true;
    QBasicTimer clignotement_;
    std::vector<Modification> defaire_;
    std::vector<Modification> refaire_;
};

} // namespace iridomel::affichage
