// The memo on screen: rows of one line height, laid out only while in view, and the bars.
#include "affichage/composants/memo.h"

#include "affichage/colonnes.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace iridomel::affichage {

using namespace Qt::StringLiterals;

namespace {

// Room around the text, as a plain text box leaves it.
constexpr int marge = 4;
constexpr double tabulation = 80.0;
// A selection in a memo that does not have the focus.
const QColor gris_choix_inactif(204, 204, 204);
// Lines measured when a new text comes in, the longest by character count; the widths of
// the others join in as they come into view.
constexpr int lignes_mesurees = 8;

} // namespace

Memo::Memo(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    verticalScrollBar()->setSingleStep(1);
    hauteur_ = std::max(1, static_cast<int>(std::ceil(QFontMetricsF(font()).lineSpacing())));
    ajuste_barres();
}

void Memo::setLineWrapMode(LineWrapMode mode) {
    if (mode == retour_) {
        return;
    }
    retour_ = mode;
    horizontalScrollBar()->setValue(0);
    calcule_rangees();
    ajuste_barres();
    viewport()->update();
}

void Memo::colonnes(const QList<QStringList>& textes_par_colonne) {
    textes_colonnes_ = textes_par_colonne;
    mesure_colonnes();
}

void Memo::mesure_colonnes() {
    const QFontMetricsF mesure(font());
    std::vector<double> largeurs;
    largeurs.reserve(static_cast<std::size_t>(textes_colonnes_.size()));
    for (const QStringList& textes : textes_colonnes_) {
        double largeur = 0.0;
        for (const QString& texte : textes) {
            largeur = std::max(largeur, mesure.horizontalAdvance(texte));
        }
        largeurs.push_back(largeur);
    }
    // A gap of about two digits between columns.
    tabulations_ = tabulations_colonnes(largeurs, mesure.horizontalAdvance(u"00"_s));
    largeur_texte_ = 0.0;
    estime_largeur();
    calcule_rangees();
    ajuste_barres();
    viewport()->update();
}

double Memo::largeur_ligne(int index) const {
    if (index < 0 || index >= static_cast<int>(blocs_.size())) {
        return 0.0;
    }
    QTextLayout disposition;
    dispose(disposition, index);
    return disposition.lineCount() > 0 ? disposition.lineAt(0).naturalTextWidth() : 0.0;
}

double Memo::largeur_disponible() const {
    return std::max(1.0, static_cast<double>(viewport()->width() - 2 * marge));
}

void Memo::dispose(QTextLayout& disposition, int bloc) const {
    QTextOption option;
    option.setTabStopDistance(tabulation);
    if (!tabulations_.empty()) {
        QList<QTextOption::Tab> arrets;
        for (const double x : tabulations_) {
            arrets.append(QTextOption::Tab(x, QTextOption::LeftTab));
        }
        option.setTabs(arrets);
    }
    option.setWrapMode(retour_ == WidgetWidth ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                              : QTextOption::NoWrap);
    disposition.setText(blocs_[bloc]);
    disposition.setFont(font());
    disposition.setTextOption(option);
    disposition.setCacheEnabled(true);
    disposition.beginLayout();
    double y = 0.0;
    for (QTextLine ligne = disposition.createLine(); ligne.isValid();
         ligne = disposition.createLine()) {
        if (retour_ == WidgetWidth) {
            ligne.setLineWidth(largeur_disponible());
        }
        ligne.setPosition(QPointF(0.0, y));
        y += hauteur_;
    }
    disposition.endLayout();
}

void Memo::calcule_rangees() {
    debut_rangees_.clear();
    if (retour_ != WidgetWidth) {
        return;
    }
    debut_rangees_.reserve(static_cast<std::size_t>(blocs_.size()) + 1);
    int rangees = 0;
    QTextLayout disposition;
    for (int b = 0; b < static_cast<int>(blocs_.size()); ++b) {
        debut_rangees_.push_back(rangees);
        dispose(disposition, b);
        rangees += std::max(1, disposition.lineCount());
    }
    debut_rangees_.push_back(rangees);
}

int Memo::nombre_rangees() const {
    return debut_rangees_.empty() ? static_cast<int>(blocs_.size()) : debut_rangees_.back();
}

Memo::Rangee Memo::rangee(int index) const {
    if (debut_rangees_.empty()) {
        return {index, 0};
    }
    const auto suivant = std::upper_bound(debut_rangees_.begin(), debut_rangees_.end() - 1, index);
    const int bloc = static_cast<int>(suivant - debut_rangees_.begin()) - 1;
    return {bloc, index - debut_rangees_[static_cast<std::size_t>(bloc)]};
}

int Memo::premiere_rangee_du_bloc(int bloc) const {
    return debut_rangees_.empty() ? bloc : debut_rangees_[static_cast<std::size_t>(bloc)];
}

int Memo::rangee_de(Position position) const {
    if (debut_rangees_.empty()) {
        return position.ligne;
    }
    QTextLayout disposition;
    dispose(disposition, position.ligne);
    const QTextLine ligne = disposition.lineForTextPosition(position.colonne);
    return premiere_rangee_du_bloc(position.ligne) + (ligne.isValid() ? ligne.lineNumber() : 0);
}

int Memo::rangees_visibles() const {
    return std::max(1, (viewport()->height() - marge) / hauteur_);
}

int Memo::premiere_rangee_visible() const {
    return verticalScrollBar()->value();
}

void Memo::estime_largeur() {
    if (retour_ == WidgetWidth) {
        return;
    }
    // The longest lines by character count stand for the widest until the others are seen.
    std::vector<std::pair<qsizetype, int>> longues;
    longues.reserve(lignes_mesurees + 1);
    for (int b = 0; b < static_cast<int>(blocs_.size()); ++b) {
        const qsizetype n = blocs_[b].size();
        if (longues.size() < lignes_mesurees || n > longues.back().first) {
            longues.emplace_back(n, b);
            std::sort(longues.begin(), longues.end(), std::greater<>());
            if (longues.size() > lignes_mesurees) {
                longues.pop_back();
            }
        }
    }
    QTextLayout disposition;
    for (const auto& [n, b] : longues) {
        dispose(disposition, b);
        largeur_texte_ = std::max(largeur_texte_, disposition.maximumWidth());
    }
}

void Memo::ajuste_barres() {
    QScrollBar* verticale = verticalScrollBar();
    const int visibles = rangees_visibles();
    verticale->setRange(0, std::max(0, nombre_rangees() - visibles));
    verticale->setPageStep(visibles);
    QScrollBar* horizontale = horizontalScrollBar();
    if (retour_ == WidgetWidth) {
        horizontale->setRange(0, 0);
        return;
    }
    const int contenu = static_cast<int>(std::ceil(largeur_texte_)) + 2 * marge;
    horizontale->setRange(0, std::max(0, contenu - viewport()->width()));
    horizontale->setPageStep(std::max(1, viewport()->width()));
    horizontale->setSingleStep(std::max(1, hauteur_));
}

void Memo::resizeEvent(QResizeEvent* evenement) {
    QAbstractScrollArea::resizeEvent(evenement);
    if (retour_ == WidgetWidth) {
        calcule_rangees();
    }
    ajuste_barres();
}

void Memo::changeEvent(QEvent* evenement) {
    QAbstractScrollArea::changeEvent(evenement);
    if (evenement->type() == QEvent::FontChange) {
        hauteur_ = std::max(1, static_cast<int>(std::ceil(QFontMetricsF(font()).lineSpacing())));
        if (!textes_colonnes_.isEmpty()) {
            mesure_colonnes();
        }
        largeur_texte_ = 0.0;
        estime_largeur();
        calcule_rangees();
        ajuste_barres();
        viewport()->update();
    }
}

void Memo::scrollContentsBy(int, int) {
    viewport()->update();
}

void Memo::paintEvent(QPaintEvent* evenement) {
    QPainter peintre(viewport());
    const QRect zone = evenement->rect();
    const int premiere = premiere_rangee_visible();
    const int derniere =
        std::min(nombre_rangees() - 1, premiere + (zone.bottom() - marge) / hauteur_ + 1);
    if (derniere < premiere) {
        return;
    }
    // Without the focus the selection stays, in grey, as a text box shows it.
    QTextLayout::FormatRange choisi;
    if (hasFocus()) {
        choisi.format.setBackground(palette().brush(QPalette::Active, QPalette::Highlight));
        choisi.format.setForeground(palette().brush(QPalette::Active, QPalette::HighlightedText));
    } else {
        choisi.format.setBackground(gris_choix_inactif);
        choisi.format.setForeground(palette().brush(QPalette::Active, QPalette::Text));
    }
    const auto [debut_choix, fin_choix] = std::minmax(ancre_, curseur_);
    peintre.setPen(palette().color(QPalette::Text));

    const double x = marge - horizontalScrollBar()->value();
    const int bloc_premier = rangee(premiere).bloc;
    const int bloc_dernier = rangee(derniere).bloc;
    double plus_large = largeur_texte_;
    QTextLayout disposition;
    for (int b = bloc_premier; b <= bloc_dernier; ++b) {
        dispose(disposition, b);
        plus_large = std::max(plus_large, disposition.maximumWidth());
        const double y = marge + (premiere_rangee_du_bloc(b) - premiere) * hauteur_;
        QList<QTextLayout::FormatRange> choix;
        if (debut_choix != fin_choix && debut_choix.ligne <= b && b <= fin_choix.ligne) {
            const int taille_bloc = static_cast<int>(blocs_[b].size());
            const int de = b == debut_choix.ligne ? debut_choix.colonne : 0;
            const int a = b == fin_choix.ligne ? fin_choix.colonne : taille_bloc;
            choisi.start = de;
            choisi.length = a - de;
            if (choisi.length > 0) {
                choix.append(choisi);
            }
            // A selected line break shows as a blank after the line's text.
            if (b < fin_choix.ligne) {
                const QTextLine derniere_ligne = disposition.lineAt(disposition.lineCount() - 1);
                const double fin_x = x + derniere_ligne.naturalTextWidth();
                const double y_ligne = y + derniere_ligne.y();
                peintre.fillRect(
                    QRectF(fin_x, y_ligne, QFontMetricsF(font()).averageCharWidth(), hauteur_),
                    choisi.format.background());
            }
        }
        disposition.draw(&peintre, QPointF(x, y), choix);
        if (b == curseur_.ligne && hasFocus() && curseur_montre_) {
            disposition.drawCursor(&peintre, QPointF(x, y), curseur_.colonne, 1);
        }
    }
    if (plus_large > largeur_texte_ && retour_ == NoWrap) {
        largeur_texte_ = plus_large;
        ajuste_barres();
    }
}

double Memo::x_du_curseur() const {
    QTextLayout disposition;
    dispose(disposition, curseur_.ligne);
    const QTextLine ligne = disposition.lineForTextPosition(curseur_.colonne);
    return ligne.isValid() ? ligne.cursorToX(curseur_.colonne) : 0.0;
}

void Memo::rend_curseur_visible() {
    QScrollBar* verticale = verticalScrollBar();
    const int r = rangee_de(curseur_);
    const int visibles = rangees_visibles();
    if (r < verticale->value()) {
        verticale->setValue(r);
    } else if (r >= verticale->value() + visibles) {
        verticale->setValue(r - visibles + 1);
    }
    if (retour_ == WidgetWidth) {
        return;
    }
    QScrollBar* horizontale = horizontalScrollBar();
    const double cx = x_du_curseur();
    largeur_texte_ = std::max(largeur_texte_, cx);
    ajuste_barres();
    const int gauche = horizontale->value();
    const int largeur = viewport()->width() - 2 * marge;
    if (cx < gauche) {
        horizontale->setValue(static_cast<int>(std::floor(cx)));
    } else if (cx > gauche + largeur) {
        horizontale->setValue(static_cast<int>(std::ceil(cx)) - largeur);
    }
}

Memo::Position Memo::position_au_point(QPoint point) const {
    const double rang = std::floor(static_cast<double>(point.y() - marge) / hauteur_);
    const double r = std::clamp(premiere_rangee_visible() + rang, 0.0,
                                static_cast<double>(nombre_rangees() - 1));
    const Rangee cible = rangee(static_cast<int>(r));
    QTextLayout disposition;
    dispose(disposition, cible.bloc);
    const QTextLine ligne = disposition.lineAt(std::min(cible.numero, disposition.lineCount() - 1));
    const double x = point.x() - marge + horizontalScrollBar()->value();
    return {cible.bloc, ligne.isValid() ? ligne.xToCursor(x) : 0};
}

void Memo::deplace_verticalement(int rangees, bool etendre) {
    if (x_voulu_ < 0.0) {
        x_voulu_ = x_du_curseur();
    }
    const int r = std::clamp(rangee_de(curseur_) + rangees, 0, nombre_rangees() - 1);
    const Rangee cible = rangee(r);
    QTextLayout disposition;
    dispose(disposition, cible.bloc);
    const QTextLine ligne = disposition.lineAt(std::min(cible.numero, disposition.lineCount() - 1));
    const double garde = x_voulu_;
    place_curseur({cible.bloc, ligne.isValid() ? ligne.xToCursor(x_voulu_) : 0}, etendre);
    x_voulu_ = garde;
}

} // namespace iridomel::affichage
