#include "affichage/listes_memos.h"

#include "calcul/listes.h"

#include <QLabel>
#include <QString>

#include <algorithm>
#include <string>
#include <string_view>

namespace iridomel::affichage {

using iridomel::calcul::ecrit_liste_interferences;
using iridomel::calcul::entete_spectre;
using iridomel::calcul::ligne_incidente;
using iridomel::calcul::ligne_spectre;
using iridomel::calcul::LigneSpectre;
using iridomel::calcul::RetardCouleur;

namespace {

// The lines of an 8-bit text whose lines each end with '\n' (the last one may lack it), as
// the memo takes a text: "a\n" is one line, "a\n\n" two, the second empty.
QStringList lignes_qt(std::string_view texte) {
    QStringList lignes;
    lignes.reserve(static_cast<qsizetype>(std::count(texte.begin(), texte.end(), '\n')) + 1);
    std::size_t debut = 0;
    while (debut < texte.size()) {
        const std::size_t fin = std::min(texte.find('\n', debut), texte.size());
        lignes.append(
            QString::fromLatin1(texte.data() + debut, static_cast<qsizetype>(fin - debut)));
        debut = fin + 1;
    }
    return lignes;
}

// Freezes the memo, hands it every line at once and releases it.
void remplace_gele(Memo& memo, const std::string& texte) {
    gele_memo(memo, true);
    memo.remplace_lignes(lignes_qt(texte));
    gele_memo(memo, false);
}

} // namespace

void gele_memo(Memo& memo, bool geler) {
    memo.gele(geler);
}

void liste_fichier(Memo& memo, std::span<const LigneSpectre> spectre_blanc, int lambda_min,
                   bool lister) {
    if (!lister) {
        return;
    }
    std::string texte;
    texte.reserve((spectre_blanc.size() + 1) * 18);
    texte += entete_spectre;
    texte += '\n';
    for (std::size_t i = 0; i < spectre_blanc.size(); ++i) {
        texte += ligne_spectre(static_cast<std::int64_t>(lambda_min) + static_cast<std::int64_t>(i),
                               spectre_blanc[i]);
        texte += '\n';
    }
    remplace_gele(memo, texte);
}

void liste_lumiere(Memo& memo, std::span<const LigneSpectre> spectre_incident, bool lister) {
    if (!lister) {
        return;
    }
    std::string texte;
    texte.reserve(spectre_incident.size() * 20);
    for (std::size_t i = 0; i < spectre_incident.size(); ++i) {
        texte += ligne_incidente(static_cast<std::int64_t>(i), spectre_incident[i]);
        texte += '\n';
    }
    remplace_gele(memo, texte);
}

void liste_interferences(Memo& memo, std::span<const RetardCouleur> table, QLabel* label12,
                         bool lister) {
    if (!lister) {
        return;
    }
    std::string texte;
    ecrit_liste_interferences(table, "\n", texte);
    remplace_gele(memo, texte);
    if (label12 != nullptr) {
        label12->setText(QString::number(table.size()) + QStringLiteral(" valeurs"));
    }
}

} // namespace iridomel::affichage
