#include "carte/angles_serie.h"

#include "calcul/options_programme.h"
#include "carte/serie_rotation.h"

#include <algorithm>

namespace iridomel::carte {

using iridomel::calcul::entre_apostrophes;
using iridomel::calcul::nombre_option;

namespace {

constexpr double angle_max = 360;

} // namespace

std::string lit_angles(std::string_view texte, std::vector<double>& angles) {
    const char separateur = texte.find(';') != std::string_view::npos ? ';' : ',';
    std::vector<double> lus;
    for (std::size_t debut = 0;;) {
        const std::size_t fin = std::min(texte.find(separateur, debut), texte.size());
        // "0 ; 30 ; 60" as a person writes it in French: the blanks around an angle are not
        // part of it.
        std::string_view mot = texte.substr(debut, fin - debut);
        mot.remove_prefix(std::min(mot.find_first_not_of(" \t"), mot.size()));
        mot.remove_suffix(mot.size() - std::min(mot.find_last_not_of(" \t") + 1, mot.size()));
        const std::optional<double> a = nombre_option(mot);
        if (!a || *a < -angle_max || *a > angle_max) {
            return "--angles : " + entre_apostrophes(mot) +
                   " n'est pas un angle de -360 à 360 degrés (angles séparés par des virgules, "
                   "ou par des points-virgules avec une virgule décimale)";
        }
        lus.push_back(*a);
        if (fin == texte.size()) {
            break;
        }
        debut = fin + 1;
    }
    angles = std::move(lus);
    return {};
}

std::string refus_serie(std::size_t photos, const std::vector<double>& angles,
                        bool extinction_demandee) {
    if (angles.empty()) {
        return extinction_demandee
                   ? "--extinction demande une série de rotation : --angles, un angle par photo"
                   : std::string();
    }
    if (angles.size() < angles_min_serie) {
        return "--angles : au moins trois angles, un par photo (" + std::to_string(angles.size()) +
               " donnés)";
    }
    if (angles.size() != photos) {
        return "--angles : " + std::to_string(angles.size()) + " angles pour " +
               std::to_string(photos) + (photos > 1 ? " photos" : " photo") +
               " (un angle par photo)";
    }
    if (!ModeleRotation::des_angles(angles)) {
        return "--angles : il faut au moins trois angles distincts modulo 90° (une lame entre "
               "polariseurs revient à la même position tous les 90°)";
    }
    return {};
}

} // namespace iridomel::carte
