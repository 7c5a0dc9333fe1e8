#include "carte/apercu_carte.h"

#include "geometrie/graduations.h"

#include "calcul/textes_decimaux.h"

#include <algorithm>
#include <cmath>

namespace iridomel::carte {

using iridomel::geometrie::graduations_depuis_zero;
using iridomel::geometrie::pas_par_ecart;

using iridomel::colorimetrie::ConditionsCie;
using iridomel::colorimetrie::LameTeinte;
using iridomel::colorimetrie::ParametresTeinte;
using iridomel::colorimetrie::PositionLame;
using iridomel::colorimetrie::texte_conditions;

using iridomel::calcul::decimal_francais;
using iridomel::calcul::nombre_francais;

MiseEnPageApercu mise_en_page_apercu(std::int32_t largeur, std::int32_t hauteur, std::int32_t haut,
                                     std::int32_t lignes) {
    MiseEnPageApercu m;
    m.hauteur_carte = hauteur;
    m.largeur = std::max(largeur, largeur_min_apercu);
    m.taille_texte = std::clamp(m.largeur / 50, 12, 40);
    const std::int32_t t = m.taille_texte;
    m.interligne = t + t / 2;
    m.x0 = std::min(2 * t, m.largeur / 4);
    m.x1 = std::max(m.largeur - 2 * t, m.x0 + 1);
    m.y0 = hauteur + t / 2;
    m.y1 = m.y0 + t;
    m.y_nombres = m.y1 + t / 2 + t;
    m.y_unite = m.y_nombres + m.interligne;
    m.y_legende = m.y_unite + 2 * t;
    m.hauteur = m.y_legende + (std::max(lignes, 1) - 1) * m.interligne + t;
    const double longueur = m.x1 - m.x0;
    const std::int32_t h = std::max(haut, 1);
    const double pas = pas_par_ecart(h, longueur, 6.0 * t);
    for (const double v : graduations_depuis_zero(h, pas)) {
        m.graduations.push_back(
            {m.x0 + static_cast<std::int32_t>(std::lround(v / h * (longueur - 1))),
             static_cast<std::int32_t>(std::lround(v))});
    }
    return m;
}

std::string legende_apercu(const ConditionsCie& conditions, const ParametresTeinte& p,
                           const std::vector<std::string>& autres) {
    std::string t = texte_conditions(conditions);
    t += " ; épaisseur " + nombre_francais(p.epaisseur_um) + " µm ; 0 à " +
         std::to_string(p.retard_max) + " nm ; CIEDE2000 ≤ " + decimal_francais(p.seuil, 1) +
         " (kL " + nombre_francais(p.kL) + ")";
    for (const std::string& a : autres) {
        t += " ; " + a;
    }
    return t + " ; gris foncé : pas de réponse";
}

std::vector<std::string> autres_apercu(EquilibreApercu equilibre,
                                       const std::optional<LameTeinte>& lame,
                                       const std::string& mineral, bool charte_propre) {
    std::vector<std::string> autres;
    if (equilibre == EquilibreApercu::gris) {
        autres.emplace_back("équilibrée sur un gris de la photo");
    } else if (equilibre == EquilibreApercu::blanc) {
        autres.emplace_back("équilibrée sur le champ clair");
    }
    if (lame) {
        autres.push_back("lame de " + std::to_string(lame->retard) + " nm" +
                         (lame->position == PositionLame::addition       ? " en addition"
                          : lame->position == PositionLame::soustraction ? " en soustraction"
                                                                         : ", position inconnue"));
    }
    if (!mineral.empty()) {
        autres.push_back(charte_propre ? "charte propre de " + mineral + ", retards à 589,3 nm"
                                       : "minéral " + mineral + ", charte commune");
    }
    return autres;
}

} // namespace iridomel::carte
