#pragma once
// The retardation map of a photo and of the same field with a compensator plate inserted: each
// pixel the first candidate of iridomel-teinte's joint ranking (colorimetrie/analyse_teinte.h,
// the plate of ParametresTeinte::lame) for its pair of colours, each distinct pair searched once.
#include "carte/carte_retards.h"
#include "colorimetrie/couleurs.h"
#include "colorimetrie/recherche_teinte.h"
#include "photo/pixels_photo.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace iridomel::carte {

// The joint ranking's first candidate for many pairs of colours, to the last bit the one of
// analyse_teinte with the plate, without ranking the whole chart for each pair: a candidate
// whose two distances are both within the threshold has a joint distance within √2 times it,
// so only the retardations that near the colour without the plate are tried, nearest first.
class RechercheLame {
public:
    // couleurs[g] is the colour of retardation g nm, as analyse_teinte's table: the grain's
    // retardations searched are 0..min(retard_max, size − 1), the plate's compensated ones may
    // reach past them (past the table's end its last colour stands for the chart's white).
    // parametres: retard_max, kL, seuil and the plate's retardation and position (its colour is
    // the pair's own).
    RechercheLame(std::span<const iridomel::colorimetrie::Srgb8> couleurs,
                  const iridomel::colorimetrie::ParametresTeinte& parametres);

    // The retardations the colour without the plate may be answered at: those within seuil of
    // it, or with large within √2 × seuil (all that can head the ranking with both distances
    // within the threshold), nearest first (then by retardation), with their CIEDE2000.
    struct Proches {
        std::vector<std::int32_t> retards;
        std::vector<double> distances;
        double rayon = 0; // the CIEDE2000 they reach
    };
    void proches(const iridomel::colorimetrie::Lab& sans_lame, Proches& p, bool large) const;

    // The retardation of the joint ranking's first candidate for the colour without the plate
    // whose proches are p and the colour with it whose CIELAB is avec_lame, when both of that
    // candidate's distances are within seuil; none otherwise. Exact with large proches; with the
    // others, complet (when given) is false where the answer's joint distance passes their reach
    // and a retardation beyond it might rank first: ask again with the large ones.
    std::optional<std::int32_t> premier(const Proches& p,
                                        const iridomel::colorimetrie::Lab& avec_lame,
                                        bool* complet = nullptr) const;

private:
    std::vector<iridomel::colorimetrie::Lab> labs_; // the whole table's
    std::vector<double> chromas_;
    // The grain's retardations searched, by lightness, and their lightnesses in that order.
    std::vector<std::int32_t> par_clarte_;
    std::vector<double> clartes_;
    std::int32_t retard_max_ = 0; // of the grain, within the table
    double kL_ = 1, seuil_ = 0;
    iridomel::colorimetrie::LameTeinte lame_;
};

// A lower bound of ciede2000(a, b, kL) squared, quicker and looser than borne_ciede2000_carre
// (carte/recherche_carte.h), true for every pair of colours: the lightness term as it is, the
// Euclidean a b difference over the largest S_C, less what R_T can take away (next to nothing
// when both b ≥ 0). ca, cb: their chromas √(a² + b²).
double borne_rapide_ciede2000_carre(const iridomel::colorimetrie::Lab& a, double ca,
                                    const iridomel::colorimetrie::Lab& b, double cb, double kL);

// photo and lame are the same field without and with the plate, of one size. Each pixel seen in
// both gets the retardation of RechercheLame's first candidate for its two colours (each read as
// carte_retards reads it, with the same gains), or retard_sans_reponse when either pixel is
// transparent, the colour without the plate dark (at extinction or isotropic), or the first
// candidate's distances beyond the threshold. couleurs_distinctes counts the distinct pairs.
// parametres.teinte.lame must be set.
CarteRetards carte_retards_lame(const iridomel::photo::PixelsPhoto& photo,
                                const iridomel::photo::PixelsPhoto& lame,
                                std::span<const iridomel::colorimetrie::Srgb8> couleurs,
                                const ParametresCarte& parametres);

} // namespace iridomel::carte
