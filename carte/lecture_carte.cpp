#include "carte/lecture_carte.h"

#include "calcul/textes_decimaux.h"

#include <cmath>

namespace iridomel::carte {

using iridomel::photo::Zone;
using iridomel::photo::zone_dans_photo;

using iridomel::calcul::decimal_francais;
using iridomel::calcul::joint_valeurs;

LectureCarte lecture_carte(const CarteRetards& carte, std::span<const float> extinction,
                           double epaisseur_um, std::int32_t x, std::int32_t y) {
    LectureCarte l;
    if (x < 0 || y < 0 || x >= carte.largeur || y >= carte.hauteur) {
        return l;
    }
    const std::size_t i = std::size_t(y) * std::size_t(carte.largeur) + std::size_t(x);
    if (const std::uint16_t r = carte.retards[i]; r != retard_sans_reponse) {
        l.retard = r;
        l.birefringence = r / (1000 * epaisseur_um);
    }
    if (i < extinction.size() && !std::isnan(extinction[i])) {
        l.extinction = extinction[i];
    }
    return l;
}

std::string texte_lecture_carte(const LectureCarte& lecture) {
    std::vector<std::string> parties;
    if (lecture.retard) {
        parties.push_back("retard " + std::to_string(*lecture.retard) + " nm");
        parties.push_back("Δn " + decimal_francais(*lecture.birefringence, 4));
    } else {
        parties.push_back("retard : pas de réponse");
    }
    if (lecture.extinction) {
        parties.push_back("extinction " + decimal_francais(*lecture.extinction, 1) + "°");
    }
    return joint_valeurs(parties);
}

std::vector<std::int64_t> histogramme_zone(const CarteRetards& carte, const Zone& zone) {
    const Zone z = zone_dans_photo(zone, carte.largeur, carte.hauteur);
    CarteRetards partie{z.largeur, z.hauteur, {}, 0};
    partie.retards.reserve(std::size_t(z.largeur) * std::size_t(z.hauteur));
    for (std::int32_t y = z.y; y < z.y + z.hauteur; ++y) {
        const auto debut = carte.retards.begin() + std::ptrdiff_t(y) * carte.largeur + z.x;
        partie.retards.insert(partie.retards.end(), debut, debut + z.largeur);
    }
    return histogramme_carte(partie);
}

} // namespace iridomel::carte
