#include "charte/placement_noms.h"

#include <algorithm>
#include <cmath>

namespace iridomel::charte {

bool boite_libre(const BoiteTexte& b, const std::vector<BoiteTexte>& prises) {
    return std::none_of(prises.begin(), prises.end(),
                        [&](const BoiteTexte& p) { return se_chevauchent(b, p); });
}

std::optional<BoiteTexte> place_le_long(double ax, double ay, double bx, double by,
                                        double demi_largeur, double demi_hauteur, double decalage,
                                        double marge_bout, double angle,
                                        const std::function<bool(const BoiteTexte&)>& accepte) {
    const double longueur = std::hypot(bx - ax, by - ay);
    const double ux = (bx - ax) / longueur, uy = (by - ay) / longueur;
    const double nx = uy, ny = -ux;
    const double pas = std::max(1.0, 2 * demi_hauteur / 3);
    double x = bx - ux * demi_largeur - ux * marge_bout,
           y = by - uy * demi_largeur - uy * marge_bout;
    for (; (x - ax) * ux + (y - ay) * uy >= demi_largeur; x -= ux * pas, y -= uy * pas) {
        for (const double cote : {1.0, -1.0}) {
            const BoiteTexte b{x + cote * nx * decalage, y + cote * ny * decalage, demi_largeur,
                               demi_hauteur, angle};
            if (accepte(b)) {
                return b;
            }
        }
    }
    return std::nullopt;
}

double colonne_de_noms(std::vector<TexteCharte>& textes, std::vector<TraitCharte>& traits,
                       std::vector<NomEnMarge> noms, double x_colonne, double haut, double bas,
                       double ecart, double em, double l_trait) {
    std::stable_sort(noms.begin(), noms.end(), [](const NomEnMarge& a, const NomEnMarge& b) {
        return a.y_sortie < b.y_sortie;
    });
    double y_libre = 0, largeur = 0;
    std::vector<double> ys;
    for (const NomEnMarge& n : noms) {
        const TexteCharte& tx = textes[n.texte];
        const double y = std::max({n.y_sortie, y_libre + tx.hauteur / 2, haut + tx.hauteur / 2});
        ys.push_back(y);
        y_libre = y + tx.hauteur / 2 + 0.15 * em;
        largeur = std::max(largeur, tx.largeur + ecart);
    }
    const double depassement = std::max(0.0, y_libre - bas);
    for (std::size_t j = 0; j < noms.size(); ++j) {
        const NomEnMarge& n = noms[j];
        TexteCharte& tx = textes[n.texte];
        tx.x = x_colonne + ecart + tx.largeur / 2;
        tx.y = ys[j] - depassement;
        traits.push_back({n.x_sortie, n.y_sortie, x_colonne + 0.5 * ecart, tx.y, l_trait,
                          tx.couleur, RoleTrait::renvoi});
    }
    return largeur;
}

std::optional<TexteCharte> trace_epaisseur(std::vector<TraitCharte>& traits, const OptionsCharte& o,
                                           TexteCharte valeur, double x0, double x1, double y1,
                                           double y, double em) {
    if (!(o.epaisseur_um > 0 && o.epaisseur_um <= o.epaisseur_max_um)) {
        return std::nullopt;
    }
    const double l = std::max(2.0, 0.12 * em);
    traits.push_back({x0, y, x1, y, 2.2 * l, blanc_charte, RoleTrait::epaisseur});
    traits.push_back({x0, y, x1, y, l, encre_charte, RoleTrait::epaisseur});
    valeur.halo = true;
    valeur.x = x0 + 0.5 * em + valeur.largeur / 2;
    valeur.y = y - 1.1 * l - valeur.hauteur / 2;
    if (valeur.y - valeur.hauteur / 2 < y1) {
        valeur.y = y + 1.1 * l + valeur.hauteur / 2;
    }
    return valeur;
}

void trace_bords(std::vector<TraitCharte>& traits, double x0, double x1, double y0, double y1,
                 double em) {
    const double l = std::max(1.0, 0.06 * em);
    traits.push_back({x0, y0, x1, y0, l, encre_charte, RoleTrait::cadre});
    traits.push_back({x1, y0, x1, y1, l, encre_charte, RoleTrait::cadre});
    traits.push_back({x1, y1, x0, y1, l, encre_charte, RoleTrait::cadre});
    traits.push_back({x0, y1, x0, y0, l, encre_charte, RoleTrait::cadre});
}

} // namespace iridomel::charte
