#include "affichage/bandes.h"

#include "affichage/listes_memos.h"
#include "calcul/couleur_paquet.h"
#include "calcul/formats.h"
#include "calcul/listes.h"
#include "geometrie/geometrie_bandes.h"

#include <QLabel>
#include <QString>

#include <cstdint>
#include <string>

namespace iridomel::affichage {

using iridomel::geometrie::largeur_stylo_spectre;
using iridomel::geometrie::TraitBande;
using iridomel::geometrie::traits_michel_levy;
using iridomel::geometrie::x_colonne_unique;
using iridomel::geometrie::x_spectre;

using iridomel::calcul::canal_spectre;
using iridomel::calcul::ligne_bande_spectre;
using iridomel::calcul::LigneSpectre;
using iridomel::calcul::paquet_couleur;
using iridomel::calcul::RetardCouleur;

namespace {

void ecrit_nombre_valeurs(QLabel* label, std::size_t n) {
    if (label != nullptr) {
        label->setText(QString::number(n) + QStringLiteral(" valeurs"));
    }
}

// Draws the strip; appends the row's listing line to liste when one is given.
void trace_spectre(Image& image, std::span<const LigneSpectre> lignes, int W, int H,
                   std::string* liste) {
    if (lignes.empty()) {
        return;
    }
    const int high = static_cast<int>(lignes.size() - 1);
    const int p = largeur_stylo_spectre(W, high);
    for (int i = 0; i <= high; ++i) {
        const LigneSpectre& l = lignes[static_cast<std::size_t>(i)];
        const std::int64_t r = canal_spectre(l.R);
        const std::int64_t g = canal_spectre(l.G);
        const std::int64_t b = canal_spectre(l.B);
        image.couleur_stylo(paquet_couleur(r, g, b));
        if (liste != nullptr) {
            *liste += ligne_bande_spectre(i, l);
            *liste += '\n';
        }
        image.largeur_stylo(p);
        const int x = high == 0 ? x_colonne_unique(W) : x_spectre(i, W, high);
        image.ligne(x, 0, x, H);
    }
}

} // namespace

void dessine_spectre(Image& image, std::span<const LigneSpectre> lignes, int W, int H,
                     QLabel* label10) {
    trace_spectre(image, lignes, W, H, nullptr);
    ecrit_nombre_valeurs(label10, lignes.size());
}

void dessine_spectre_liste(Image& image, std::span<const LigneSpectre> lignes, int W, int H,
                           Memo& memo, bool lister, QLabel* label10) {
    if (!lister) {
        dessine_spectre(image, lignes, W, H, label10);
        return;
    }
    memo.efface();
    gele_memo(memo, true);
    std::string liste;
    liste.reserve(lignes.size() * 32);
    trace_spectre(image, lignes, W, H, &liste);
    // The lines go over in one hand-over rather than one by one.
    memo.remplace_texte(QString::fromLatin1(liste.data(), static_cast<qsizetype>(liste.size())));
    gele_memo(memo, false);
    ecrit_nombre_valeurs(label10, lignes.size());
}

void dessine_michel_levy(Image& image, std::span<const RetardCouleur> table, int W, int H) {
    for (const TraitBande& trait : traits_michel_levy(table, W, H)) {
        image.couleur_stylo(trait.couleur);
        image.largeur_stylo(trait.largeur);
        image.ligne(trait.x, 0, trait.x, trait.hauteur);
    }
}

} // namespace iridomel::affichage
