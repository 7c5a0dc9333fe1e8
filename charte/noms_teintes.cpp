#include "charte/noms_teintes.h"

#include <algorithm>
#include <cmath>

namespace iridomel::charte {

using iridomel::colorimetrie::Srgb8;

namespace {

constexpr Srgb8 encre{25, 25, 25};
constexpr Srgb8 blanc{255, 255, 255};
// How far into the plot a stack of names may reach, as a share of the frame's height.
constexpr double part_hauteur_max = 0.4;

bool libre(const BoiteTexte& b, const std::vector<BoiteTexte>& occupees) {
    return std::none_of(occupees.begin(), occupees.end(),
                        [&](const BoiteTexte& o) { return se_chevauchent(b, o); });
}

} // namespace

void pose_noms_teintes(GeometrieCharte& g, const OptionsCharte& o, const XDuRetard& x_du_retard,
                       bool depuis_le_haut, const MesureTexte& mesure,
                       std::vector<BoiteTexte>& occupees) {
    const CadreTrace& k = g.cadre;
    if (!(k.largeur > 0) || !(k.hauteur > 0)) {
        return;
    }
    const TaillesCharte t = tailles_charte(g.largeur, g.hauteur);
    const double em = t.em;
    const double taille = t.mineral;
    const double x0 = k.gauche, x1 = k.gauche + k.largeur;
    const double bord = depuis_le_haut ? k.haut : k.haut + k.hauteur;
    const double vers_l_interieur = depuis_le_haut ? 1.0 : -1.0;
    const double marque = 0.45 * em;
    const double l = std::max(1.0, 0.06 * em);
    const double air = 0.12 * em; // between a name and what it clears
    for (std::size_t i = 0; i < o.teintes.size(); ++i) {
        const double x = x_du_retard(o.teintes[i].retard);
        if (!std::isfinite(x) || x < x0 || x > x1) {
            continue;
        }
        TexteCharte tx;
        tx.texte = o.teintes[i].nom;
        tx.role = RoleTexte::teinte;
        const TailleTexte tt = mesure(tx.texte, taille, false);
        tx.largeur = tt.largeur;
        tx.hauteur = tt.hauteur;
        tx.taille = taille;
        tx.angle = -90;
        tx.halo = true;
        tx.couleur = encre;
        // A name at the plot's side edge moves in by at most half its line to stay inside; its
        // mark stays at the tint.
        tx.x = std::clamp(x, x0 + 1 + tx.hauteur / 2,
                          std::max(x0 + 1 + tx.hauteur / 2, x1 - 1 - tx.hauteur / 2));
        // Read upward, the box runs along y: its centre from just past the mark inward, in
        // steps of a third of a line until it is clear.
        const double depart = bord + vers_l_interieur * (marque + air + tx.largeur / 2);
        const double limite = part_hauteur_max * k.hauteur;
        bool pose = false;
        for (double decalage = 0; decalage + marque + air + tx.largeur <= limite;
             decalage += std::max(1.0, tx.hauteur / 3)) {
            tx.y = depart + vers_l_interieur * decalage;
            BoiteTexte b = boite_de(tx);
            BoiteTexte large = b;
            large.demi_hauteur += air; // across the name: some air beside its neighbours
            large.demi_largeur += air;
            if (boite_dans(b, x0 + 1, k.haut + 1, x1 - 1, k.haut + k.hauteur - 1) &&
                libre(large, occupees)) {
                occupees.push_back(large);
                pose = true;
                break;
            }
        }
        if (!pose) {
            continue;
        }
        // The mark: dark over light, so that it shows on the first order's black and on the
        // bright colours alike.
        const double y2 = bord + vers_l_interieur * marque;
        g.traits.push_back({x, bord, x, y2, 3 * l, blanc, RoleTrait::teinte});
        g.traits.push_back({x, bord, x, y2, l, encre, RoleTrait::teinte});
        g.textes.push_back(std::move(tx));
        g.teintes.push_back({i, g.traits.size() - 1, g.textes.size() - 1});
    }
}

} // namespace iridomel::charte
