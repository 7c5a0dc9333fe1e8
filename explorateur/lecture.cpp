#include "explorateur/lecture.h"

#include "calcul/textes_decimaux.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace iridomel::explorateur {

using iridomel::calcul::birefringence_du_retard;
using iridomel::calcul::decimal_francais;

std::optional<double> birefringence_de(double retard, double epaisseur_um) {
    if (!(epaisseur_um > 0.0)) {
        return std::nullopt;
    }
    return birefringence_du_retard(retard, epaisseur_um);
}

namespace {

std::int32_t retard_borne(double retard, std::int32_t retard_max) {
    if (!std::isfinite(retard) || retard <= 0.0) {
        return 0;
    }
    return static_cast<std::int32_t>(std::min(std::round(retard), static_cast<double>(retard_max)));
}

Lecture lecture_de(std::int32_t retard, double epaisseur_um) {
    Lecture l;
    l.retard = retard;
    l.epaisseur_um = epaisseur_um;
    l.birefringence = birefringence_de(retard, epaisseur_um);
    return l;
}

} // namespace

Lecture lecture_au_point(double retard, double epaisseur_um, std::int32_t retard_max) {
    const double d = std::isfinite(epaisseur_um) && epaisseur_um > 0.0
                         ? std::round(epaisseur_um * 10.0) / 10.0
                         : 0.0;
    return lecture_de(retard_borne(retard, std::max(retard_max, 0)), d);
}

Lecture deplace_lecture(const Lecture& lecture, std::int32_t pas, std::int32_t retard_max) {
    const std::int32_t retard =
        std::clamp(lecture.retard + pas, std::int32_t{0}, std::max(retard_max, 0));
    return lecture_de(retard, lecture.epaisseur_um);
}

bool dans_la_charte(const Lecture& lecture, double retard_max, double epaisseur_max_um) {
    return lecture.retard <= retard_max && lecture.epaisseur_um <= epaisseur_max_um;
}

double retard_lame(Compensateur lame, double retard_saisi) {
    switch (lame) {
    case Compensateur::aucun:
        return 0.0;
    case Compensateur::onde:
        return retard_lame_onde;
    case Compensateur::quart_onde:
        return retard_lame_quart_onde;
    case Compensateur::saisi:
        return std::isfinite(retard_saisi) ? std::max(retard_saisi, 0.0) : 0.0;
    }
    return 0.0;
}

std::int32_t retard_compense(std::int32_t retard, std::int32_t lame,
                             PositionCompensateur position) {
    return position == PositionCompensateur::addition ? retard + lame : std::abs(retard - lame);
}

std::int32_t retard_compense_max(std::int32_t retard_max, std::int32_t lame,
                                 PositionCompensateur position) {
    return position == PositionCompensateur::addition ? retard_max + lame
                                                      : std::max(retard_max, lame);
}

std::int32_t ecart_retards(const Lecture& premier, const Lecture& second) {
    return second.retard - premier.retard;
}

std::string texte_birefringence(const std::optional<double>& birefringence) {
    if (!birefringence) {
        return "—";
    }
    return decimal_francais(*birefringence, 4);
}

std::string texte_ecart(std::int32_t ecart) {
    std::string texte = ecart > 0 ? "+" : ecart < 0 ? "−" : "";
    texte += std::to_string(ecart < 0 ? -static_cast<std::int64_t>(ecart) : ecart);
    texte += " nm";
    return texte;
}

} // namespace iridomel::explorateur
