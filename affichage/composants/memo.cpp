// The memo's text: its lines, the line-list operations, the selection and the edits.
#include "affichage/composants/memo.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace iridomel::affichage {

namespace {

// Line breaks as a plain text box takes them: "\r\n" is one break, a lone '\r' is one too.
QStringList blocs_du_texte(const QString& texte) {
    if (!texte.contains(QLatin1Char('\r')) && !texte.contains(QChar::ParagraphSeparator)) {
        return texte.split(QLatin1Char('\n'));
    }
    QString normal = texte;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    normal.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return normal.split(QLatin1Char('\n'));
}

int taille(const QString& s) {
    return static_cast<int>(s.size());
}

} // namespace

Memo::~Memo() = default;

void Memo::charge_lignes(const std::vector<std::string>& lignes) {
    QStringList liste;
    liste.reserve(static_cast<qsizetype>(lignes.size()));
    for (const std::string& l : lignes) {
        liste.append(QString::fromLatin1(l.data(), static_cast<qsizetype>(l.size())));
    }
    remplace_lignes(std::move(liste));
}

void Memo::remplace_lignes(const QStringList& lignes) {
    remplace_lignes(QStringList(lignes));
}

void Memo::remplace_lignes(QStringList&& lignes) {
    blocs_ = std::move(lignes);
    // A last line that is empty is a line only when a break follows it, that is when an
    // empty last block comes after it.
    if (blocs_.isEmpty() || blocs_.back().isEmpty()) {
        blocs_.append(QString());
    }
    texte_remplace();
}

void Memo::remplace_texte(const QString& texte) {
    blocs_ = blocs_du_texte(texte);
    texte_remplace();
}

int Memo::nombre_lignes() const {
    const int blocs = static_cast<int>(blocs_.size());
    return blocs_.back().isEmpty() ? blocs - 1 : blocs;
}

QString Memo::ligne(int index) const {
    if (index < 0 || index >= nombre_lignes()) {
        return {};
    }
    return blocs_[index];
}

QStringList Memo::lignes() const {
    return blocs_.mid(0, nombre_lignes());
}

QString Memo::toPlainText() const {
    return blocs_.join(QLatin1Char('\n'));
}

void Memo::efface() {
    blocs_ = QStringList{QString()};
    texte_remplace();
}

void Memo::ajoute(const QString& ligne) {
    // After a last line that holds text a break opens the new line; an empty new line needs a
    // break of its own to count as a line.
    if (blocs_.back().isEmpty()) {
        blocs_.back() = ligne;
    } else {
        blocs_.append(ligne);
    }
    if (ligne.isEmpty()) {
        blocs_.append(QString());
    }
    oublie_historique();
    texte_modifie();
}

void Memo::texte_remplace() {
    oublie_historique();
    curseur_ = {};
    ancre_ = {};
    x_voulu_ = -1.0;
    largeur_texte_ = 0.0;
    estime_largeur();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    texte_modifie();
}

void Memo::texte_modifie() {
    calcule_rangees();
    ajuste_barres();
    viewport()->update();
    emit texte_change();
}

void Memo::place_curseur(Position position, bool etendre) {
    const int dernier = static_cast<int>(blocs_.size()) - 1;
    position.ligne = std::clamp(position.ligne, 0, dernier);
    position.colonne = std::clamp(position.colonne, 0, taille(blocs_[position.ligne]));
    curseur_ = position;
    if (!etendre) {
        ancre_ = position;
    }
    relance_clignotement();
    rend_curseur_visible();
    viewport()->update();
}

void Memo::selectionne_tout() {
    ancre_ = {};
    const int dernier = static_cast<int>(blocs_.size()) - 1;
    curseur_ = {dernier, taille(blocs_[dernier])};
    viewport()->update();
}

QString Memo::texte_selectionne() const {
    const auto [debut, fin] = std::minmax(ancre_, curseur_);
    if (debut.ligne == fin.ligne) {
        return blocs_[debut.ligne].mid(debut.colonne, fin.colonne - debut.colonne);
    }
    QStringList morceaux;
    morceaux.reserve(fin.ligne - debut.ligne + 1);
    morceaux.append(blocs_[debut.ligne].mid(debut.colonne));
    for (int l = debut.ligne + 1; l < fin.ligne; ++l) {
        morceaux.append(blocs_[l]);
    }
    morceaux.append(blocs_[fin.ligne].left(fin.colonne));
    return morceaux.join(QLatin1Char('\n'));
}

void Memo::copie() const {
    if (a_selection()) {
        QApplication::clipboard()->setText(texte_selectionne());
    }
}

void Memo::coupe() {
    if (a_selection()) {
        copie();
        remplace_choix(QString());
    }
}

void Memo::supprime_choix() {
    if (a_selection()) {
        remplace_choix(QString());
    }
}

void Memo::colle() {
    const QString texte = QApplication::clipboard()->text();
    if (!texte.isEmpty()) {
        insere(texte);
    }
}

void Memo::supprime(Position debut, Position fin) {
    QString& premier = blocs_[debut.ligne];
    if (debut.ligne == fin.ligne) {
        premier.remove(debut.colonne, fin.colonne - debut.colonne);
    } else {
        premier = premier.left(debut.colonne) + blocs_[fin.ligne].mid(fin.colonne);
        blocs_.remove(debut.ligne + 1, fin.ligne - debut.ligne);
    }
    curseur_ = debut;
    ancre_ = debut;
}

void Memo::insere(const QString& texte) {
    remplace_choix(blocs_du_texte(texte).join(QLatin1Char('\n')));
}

void Memo::insere_au_curseur(const QString& texte) {
    const QStringList morceaux = texte.split(QLatin1Char('\n'));
    QString& courant = blocs_[curseur_.ligne];
    if (morceaux.size() == 1) {
        courant.insert(curseur_.colonne, morceaux.front());
        curseur_.colonne += taille(morceaux.front());
    } else {
        const QString suite = courant.mid(curseur_.colonne);
        courant = courant.left(curseur_.colonne) + morceaux.front();
        const int apres = curseur_.ligne + 1;
        const qsizetype n = morceaux.size();
        blocs_.insert(apres, n - 1, QString());
        for (qsizetype i = 1; i < n; ++i) {
            blocs_[apres + i - 1] = morceaux[i];
        }
        curseur_.ligne += static_cast<int>(n - 1);
        curseur_.colonne = taille(morceaux.back());
        blocs_[curseur_.ligne] += suite;
    }
    ancre_ = curseur_;
}

namespace {

// Where a text inserted at debut ends.
Memo::Position fin_du_texte(Memo::Position debut, const QString& texte) {
    const qsizetype saut = texte.lastIndexOf(QLatin1Char('\n'));
    if (saut < 0) {
        return {debut.ligne, debut.colonne + taille(texte)};
    }
    return {debut.ligne + static_cast<int>(texte.count(QLatin1Char('\n'))),
            taille(texte) - static_cast<int>(saut) - 1};
}

// A typed character that carries on the run of the last edit: both plain insertions within
// one line, the new one right after the last.
bool prolonge(const QString& avant_ajoute, Memo::Position avant_fin, const QString& retire,
              const QString& ajoute, Memo::Position debut) {
    const auto saut = QLatin1Char('\n');
    return retire.isEmpty() && ajoute.size() == 1 && !ajoute.contains(saut) &&
           !avant_ajoute.isEmpty() && !avant_ajoute.contains(saut) && avant_fin == debut;
}

} // namespace

void Memo::remplace_choix(const QString& texte) {
    const auto [debut, fin] = std::minmax(ancre_, curseur_);
    Modification m{debut, texte_selectionne(), texte, ancre_, curseur_};
    supprime(debut, fin);
    insere_au_curseur(texte);
    refaire_.clear();
    if (!defaire_.empty() && defaire_.back().retire.isEmpty() &&
        prolonge(defaire_.back().ajoute,
                 fin_du_texte(defaire_.back().debut, defaire_.back().ajoute), m.retire, m.ajoute,
                 m.debut)) {
        defaire_.back().ajoute += m.ajoute;
    } else {
        defaire_.push_back(std::move(m));
    }
    x_voulu_ = -1.0;
    texte_modifie();
    rend_curseur_visible();
}

void Memo::annule() {
    rejoue(defaire_, refaire_, true);
}

void Memo::retablit() {
    rejoue(refaire_, defaire_, false);
}

void Memo::rejoue(std::vector<Modification>& depuis, std::vector<Modification>& vers,
                  bool en_arriere) {
    if (depuis.empty()) {
        return;
    }
    Modification m = std::move(depuis.back());
    depuis.pop_back();
    const QString& present = en_arriere ? m.ajoute : m.retire;
    supprime(m.debut, fin_du_texte(m.debut, present));
    insere_au_curseur(en_arriere ? m.retire : m.ajoute);
    if (en_arriere) {
        // Back to the selection the edit replaced.
        ancre_ = m.ancre_avant;
        curseur_ = m.curseur_avant;
    }
    vers.push_back(std::move(m));
    x_voulu_ = -1.0;
    texte_modifie();
    rend_curseur_visible();
}

void Memo::oublie_historique() {
    defaire_.clear();
    refaire_.clear();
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

} // namespace iridomel::affichage
