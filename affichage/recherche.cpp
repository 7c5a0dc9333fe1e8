#include "affichage/recherche.h"

#include "affichage/bandes.h"
#include "calcul/plages_tolerance_rgb.h"
#include "geometrie/geometrie_bandes.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>

namespace iridomel::affichage {

using iridomel::geometrie::cadres_plage;
using iridomel::geometrie::CadresPlage;

using iridomel::calcul::Plage;
using iridomel::calcul::plages_tolerance_rgb;
using iridomel::calcul::RetardCouleur;

using namespace Qt::StringLiterals;

namespace {

constexpr std::uint32_t blanc = 0x00FFFFFFu;
constexpr std::uint32_t marine = 0x00800000u; // RGB (0, 0, 128), red in the low byte

// One run's line: first and last retardation, and the span between them counted inclusively.
QString ligne_plage(const RetardCouleur& premier, const RetardCouleur& dernier) {
    // 64-bit so that no retardation pair can overflow the span; same text for any real table.
    const auto debut = static_cast<long long>(premier.nm);
    const auto fin = static_cast<long long>(dernier.nm);
    return QString::asprintf("     %4lld        %4lld       %4lld", debut, fin, fin - debut + 1);
}

// Outlines the run premier..dernier on the strip and adds its line to the listing.
void encadre_plage(Image& image, std::span<const RetardCouleur> table, int W, int H,
                   std::int32_t premier, std::int32_t dernier, QStringList& liste) {
    const auto n = static_cast<int>(table.size());
    const CadresPlage cadres = cadres_plage(W, H, n, premier, dernier);

    image.couleur_stylo(blanc);
    image.largeur_stylo(2);
    image.pinceau_vide(true);
    image.rectangle(cadres.blanc.x1, cadres.blanc.y1, cadres.blanc.x2, cadres.blanc.y2);
    image.couleur_stylo(marine);
    image.rectangle(cadres.marine.x1, cadres.marine.y1, cadres.marine.x2, cadres.marine.y2);

    liste.append(ligne_plage(table[static_cast<std::size_t>(premier)],
                             table[static_cast<std::size_t>(dernier)]));
}

} // namespace

void cherche_couleur_tolerance_rgb(Image& image, std::span<const RetardCouleur> table, int r, int g,
                                   int b, int tolerance, Memo& memo_coul) {
    // The memo takes the whole listing in one hand-over: a wrapping memo lays every line out
    // again at each change, so a line at a time would cost the square of the runs.
    QStringList liste{QString(), u" retard de    à (nm)     écart"_s};
    // The outlines need a column step, which a single row does not have.
    if (table.size() < 2) {
        memo_coul.remplace_lignes(std::move(liste));
        return;
    }
    const int W = image.width();
    const int H = image.height();
    dessine_michel_levy(image, table, W, H);
    for (const Plage& plage : plages_tolerance_rgb(table, r, g, b, tolerance)) {
        encadre_plage(image, table, W, H, plage.premier, plage.dernier, liste);
    }
    image.pinceau_vide(false);
    memo_coul.remplace_lignes(std::move(liste));
}

} // namespace iridomel::affichage
