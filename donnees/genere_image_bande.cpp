// Paints the chart strip the window shows at start (white light from the rainbow file,
// retardations 0 to 2997 nm in steps of 9 nm, 954 x 97 pixels) into a PNG for the README.
// With --cie, the colorimetric strip of the same retardations (D65, crossed polars) goes
// under it, a white gap between them.
// Usage: image-bande-michel-levy <rainbow file> <output.png> [--cie]
#include "affichage/couleur_qt.h"
#include "calcul/chaine_michel_levy.h"
#include "calcul/michel_levy.h"
#include "colorimetrie/moteur_cie.h"
#include "geometrie/geometrie_bandes.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

using iridomel::affichage::couleur_qt;

using iridomel::geometrie::debut_trait;
using iridomel::geometrie::TraitBande;
using iridomel::geometrie::traits_michel_levy;

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::lignes_srgb8;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::ResultatTablesCie;

using iridomel::calcul::blanc_du_fichier;
using iridomel::calcul::calcule_michel_levy;
using iridomel::calcul::ModeLumiere;
using iridomel::calcul::ResultatLecture;
using iridomel::calcul::Tab_RetardCouleur;
using iridomel::calcul::Tab_Spectre;
using iridomel::calcul::taille_michel_levy;

namespace {

constexpr int largeur_bande = 954;
constexpr int hauteur_bande = 97;
constexpr std::int32_t retard_max_depart = 2997;
constexpr std::int32_t pas_retard_depart = 9;
constexpr int ecart_bandes = 8;

// Each line as the window's image draws it: the pen rule gives its columns.
void peint_bande(QPainter& peintre, const Tab_RetardCouleur& table, int haut) {
    for (const TraitBande& t : traits_michel_levy(table, largeur_bande, hauteur_bande)) {
        peintre.fillRect(debut_trait(t.x, t.largeur), haut, t.largeur, t.hauteur,
                         couleur_qt(t.couleur));
    }
}

// The colorimetric colours of the same rows, as 0..255 channel values.
bool table_cie(Tab_RetardCouleur& table) {
    const ResultatTablesCie tables = charge_tables_cie();
    if (!tables.ok()) {
        std::fprintf(stderr, "%s\n", tables.erreur().c_str());
        return false;
    }
    table = lignes_srgb8(
        MoteurCie(tables.valeur(), {}).table_srgb8(retard_max_depart, pas_retard_depart),
        pas_retard_depart);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const bool cie = argc == 4 && std::string_view(argv[3]) == "--cie";
    if (argc != 3 && !cie) {
        std::fprintf(stderr, "usage: %s <arc-en-ciel> <image.png> [--cie]\n", argv[0]);
        return 2;
    }
    Tab_Spectre spectre;
    std::vector<std::string> memo;
    const ResultatLecture lu = blanc_du_fichier(argv[1], memo, spectre);
    if (!lu.ok()) {
        std::fprintf(stderr, "%s\n", lu.erreur().message.c_str());
        return 1;
    }
    const auto taille = taille_michel_levy(retard_max_depart, pas_retard_depart);
    Tab_RetardCouleur table(static_cast<std::size_t>(taille.valeur()));
    calcule_michel_levy(retard_max_depart, pas_retard_depart, spectre, table, ModeLumiere::blanche);
    Tab_RetardCouleur colorimetrique;
    if (cie && !table_cie(colorimetrique)) {
        return 1;
    }

    const int hauteur = cie ? 2 * hauteur_bande + ecart_bandes : hauteur_bande;
    QImage image(largeur_bande, hauteur, QImage::Format_RGB32);
    image.fill(cie ? Qt::white : Qt::black);
    {
        QPainter peintre(&image);
        peint_bande(peintre, table, 0);
        if (cie) {
            peint_bande(peintre, colorimetrique, hauteur_bande + ecart_bandes);
        }
    }
    if (!image.save(QString::fromUtf8(argv[2]), "PNG")) {
        std::fprintf(stderr, "%s : écriture impossible\n", argv[2]);
        return 1;
    }
    return 0;
}
