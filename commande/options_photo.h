#pragma once
// The options iridomel-teinte and iridomel-carte share for a photo and its search, one
// descriptor each, for the table of a program whose reading (Cible) has:
//   ParametresTeinte& parametres();       the search's parameters (--seuil)
//   std::string& mineral();               --mineral, as typed
//   std::optional<Zone> gris, blanc;      the grey reference and the bright field's zone
//   std::optional<std::string> image_blanc, image_lame;
//   std::optional<std::int32_t> lame;     the plate's retardation
//   std::optional<PositionLame> position;
#include "calcul/options_programme.h"
#include "colorimetrie/recherche_teinte.h"
#include "commande/options_nombres.h"
#include "photo/mesure_photo.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace iridomel::commande {

inline constexpr double seuil_min = 0.1, seuil_max = 100; // CIEDE2000
inline constexpr std::int32_t lame_max_nm = 5000;         // a compensator's retardation

// "X Y LARGEUR HAUTEUR": a zone of the photo, at least one pixel.
inline std::string lit_zone(std::string_view option, std::span<const std::string_view> v,
                            std::optional<iridomel::photo::Zone>& z) {
    constexpr std::int32_t grand = std::numeric_limits<std::int32_t>::max();
    iridomel::photo::Zone lue;
    std::string erreur = entier(option, v[0], 0, grand, lue.x);
    if (erreur.empty()) {
        erreur = entier(option, v[1], 0, grand, lue.y);
    }
    if (erreur.empty()) {
        erreur = entier(option, v[2], 1, grand, lue.largeur);
    }
    if (erreur.empty()) {
        erreur = entier(option, v[3], 1, grand, lue.hauteur);
    }
    z = lue;
    return erreur;
}

template <typename Cible>
constexpr iridomel::calcul::DescripteurOption<Cible> option_seuil(std::string_view aide) {
    return {"--seuil", iridomel::calcul::GenreValeur::nombre, "S", aide,
            [](Cible& c, std::span<const std::string_view> v) {
                return decimal("--seuil", v[0], seuil_min, seuil_max, "0.1 à 100",
                               c.parametres().seuil);
            }};
}

template <typename Cible>
constexpr iridomel::calcul::DescripteurOption<Cible> option_mineral(std::string_view aide) {
    return {"--mineral", iridomel::calcul::GenreValeur::texte, "NOM", aide,
            [](Cible& c, std::span<const std::string_view> v) {
                if (v[0].find_first_not_of(" \t") == std::string_view::npos) {
                    return std::string("--mineral : nom de minéral vide");
                }
                c.mineral() = std::string(v[0]);
                return std::string();
            }};
}

template <typename Cible>
constexpr iridomel::calcul::DescripteurOption<Cible> option_gris(std::string_view aide) {
    return {"--gris", iridomel::calcul::GenreValeur::nombre, "X Y LARGEUR HAUTEUR", aide,
            [](Cible& c, std::span<const std::string_view> v) {
                return lit_zone("--gris", v, c.gris);
            }};
}

template <typename Cible>
constexpr iridomel::calcul::DescripteurOption<Cible> option_blanc(std::string_view aide) {
    return {"--blanc", iridomel::calcul::GenreValeur::nombre, "X Y LARGEUR HAUTEUR", aide,
            [](Cible& c, std::span<const std::string_view> v) {
                return lit_zone("--blanc", v, c.blanc);
            }};
}

template <typename Cible>
constexpr iridomel::calcul::DescripteurOption<Cible> option_image_blanc(std::string_view aide) {
    return {"--image-blanc", iridomel::calcul::GenreValeur::texte, "PHOTO", aide,
            [](Cible& c, std::span<const std::string_view> v) {
                c.image_blanc = std::string(v[0]);
                return std::string();
            }};
}

template <typename Cible>
constexpr iridomel::calcul::DescripteurOption<Cible> option_lame(std::string_view aide) {
    return {"--lame", iridomel::calcul::GenreValeur::nombre, "N", aide,
            [](Cible& c, std::span<const std::string_view> v) {
                std::int32_t n = 0;
                std::string erreur = entier("--lame", v[0], 1, lame_max_nm, n);
                c.lame = n;
                return erreur;
            }};
}

template <typename Cible>
constexpr iridomel::calcul::DescripteurOption<Cible> option_position(std::string_view aide) {
    return {"--position", iridomel::calcul::GenreValeur::mot, "addition|soustraction|inconnue",
            aide, [](Cible& c, std::span<const std::string_view> v) {
                c.position = v[0] == "addition" ? iridomel::colorimetrie::PositionLame::addition
                             : v[0] == "soustraction"
                                 ? iridomel::colorimetrie::PositionLame::soustraction
                                 : iridomel::colorimetrie::PositionLame::inconnue;
                return std::string();
            }};
}

template <typename Cible>
constexpr iridomel::calcul::DescripteurOption<Cible> option_image_lame(std::string_view aide) {
    return {"--image-lame", iridomel::calcul::GenreValeur::texte, "PHOTO", aide,
            [](Cible& c, std::span<const std::string_view> v) {
                c.image_lame = std::string(v[0]);
                return std::string();
            }};
}

} // namespace iridomel::commande
