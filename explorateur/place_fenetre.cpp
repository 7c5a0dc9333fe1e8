#include "explorateur/place_fenetre.h"

#include <algorithm>

namespace iridomel::explorateur {

RectangleEcran place_a_cote(const RectangleEcran& voisine, std::int64_t largeur,
                            std::int64_t hauteur, const RectangleEcran& ecran) {
    const RectangleEcran taille = place_dans_ecran({ecran.x, ecran.y, largeur, hauteur}, ecran);
    RectangleEcran r{0, voisine.y, taille.largeur, taille.hauteur};
    if (voisine.x + voisine.largeur + taille.largeur <= ecran.x + ecran.largeur) {
        r.x = voisine.x + voisine.largeur;
    } else if (voisine.x - taille.largeur >= ecran.x) {
        r.x = voisine.x - taille.largeur;
    } else {
        r.x = ecran.x + ecran.largeur - taille.largeur;
    }
    return place_dans_ecran(r, ecran);
}

RectangleEcran place_dans_ecran(const RectangleEcran& fenetre, const RectangleEcran& ecran) {
    RectangleEcran r;
    r.largeur =
        std::clamp<std::int64_t>(fenetre.largeur, 1, std::max<std::int64_t>(ecran.largeur, 1));
    r.hauteur =
        std::clamp<std::int64_t>(fenetre.hauteur, 1, std::max<std::int64_t>(ecran.hauteur, 1));
    r.x = std::clamp(fenetre.x, ecran.x,
                     ecran.x + std::max<std::int64_t>(ecran.largeur - r.largeur, 0));
    r.y = std::clamp(fenetre.y, ecran.y,
                     ecran.y + std::max<std::int64_t>(ecran.hauteur - r.hauteur, 0));
    return r;
}

RectangleEcran place_dans_ecran(const RectangleEcran& interieur, const MargesCadre& m,
                                const RectangleEcran& ecran) {
    const RectangleEcran cadre = place_dans_ecran({interieur.x - m.gauche, interieur.y - m.haut,
                                                   interieur.largeur + m.gauche + m.droite,
                                                   interieur.hauteur + m.haut + m.bas},
                                                  ecran);
    return {cadre.x + m.gauche, cadre.y + m.haut,
            std::max<std::int64_t>(cadre.largeur - m.gauche - m.droite, 1),
            std::max<std::int64_t>(cadre.hauteur - m.haut - m.bas, 1)};
}

std::optional<RectangleEcran> place_au_cadre(const RectangleEcran& interieur, const MargesCadre& m,
                                             const RectangleEcran& ecran) {
    if (place_dans_ecran(interieur, ecran) != interieur) {
        return std::nullopt;
    }
    const RectangleEcran r = place_dans_ecran(interieur, m, ecran);
    return r == interieur ? std::nullopt : std::optional<RectangleEcran>(r);
}

} // namespace iridomel::explorateur
