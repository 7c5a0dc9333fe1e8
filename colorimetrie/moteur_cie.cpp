#include "colorimetrie/moteur_cie.h"

#include "colorimetrie/corps_noir.h"

#include "calcul/michel_levy.h"
#include "calcul/michel_levy_rapide.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace iridomel::colorimetrie {

using iridomel::calcul::sommes_michel_levy_dispersives;
using iridomel::calcul::SuiteSommes;

using iridomel::calcul::LigneSpectre;
using iridomel::calcul::ModeLumiere;
using iridomel::calcul::OptionsMichelLevy;
using iridomel::calcul::RetardCouleur;
using iridomel::calcul::sommes_michel_levy_rapides;
using iridomel::calcul::Tab_RetardCouleur;
using iridomel::calcul::Tab_Spectre;
using iridomel::calcul::taille_michel_levy;
using iridomel::calcul::TailleMichelLevy;

namespace {

constexpr Matrice3 identite{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// The fast sums stay within about 1e-11 of the direct ones; a linear channel this close to
// the step between two 8-bit values is computed again directly, so that both give one value.
constexpr double marge_seuil = 1e-8;

// Tables up to this many rows keep their sums' storage on the calling thread (32 bytes a row)
// for the next table, which then neither allocates nor touches fresh pages.
constexpr std::size_t lignes_tampon_max = 1u << 17;

// k S x̄, k S ȳ, k S z̄ of one illuminant, k = 1 / sum S ȳ; rows at every whole nm. A
// Planckian radiator's spectrum is Planck's law; the others are the tables'.
Tab_Spectre poids(const TablesCie& t, Illuminant illuminant) {
    const SpectreCie s = illuminant.corps_noir() ? spectre_corps_noir(illuminant.temperature)
                                                 : t.illuminant(illuminant.cie);
    double somme_y = 0;
    for (std::size_t i = 0; i < echantillons_cie; ++i) {
        somme_y += s[i] * t.y_barre[i];
    }
    const double k = 1.0 / somme_y;
    Tab_Spectre p(echantillons_cie);
    for (std::size_t i = 0; i < echantillons_cie; ++i) {
        p[i] = {nm_min_cie + static_cast<std::int32_t>(i), k * s[i] * t.x_barre[i],
                k * s[i] * t.y_barre[i], k * s[i] * t.z_barre[i]};
    }
    return p;
}

Xyz somme(const Tab_Spectre& p) {
    Xyz v;
    for (const LigneSpectre& l : p) {
        v.X += l.R;
        v.Y += l.G;
        v.Z += l.B;
    }
    return v;
}

// The linear values where the 8-bit value steps from k to k + 1, k = 0..254, and for each
// bucket [j, j + 1) / cases the steps at or below its start: where to start looking.
struct Paliers {
    static constexpr std::size_t cases = 4096;
    std::array<double, 255> seuils{};
    std::array<std::uint16_t, cases + 1> depart{};
};

const Paliers& paliers() {
    static const Paliers p = [] {
        Paliers q;
        for (std::size_t k = 0; k < q.seuils.size(); ++k) {
            q.seuils[k] = lineaire_depuis_srgb((static_cast<double>(k) + 0.5) / 255.0);
        }
        for (std::size_t j = 0; j < q.depart.size(); ++j) {
            const double c = static_cast<double>(j) / Paliers::cases;
            q.depart[j] = static_cast<std::uint16_t>(
                std::upper_bound(q.seuils.begin(), q.seuils.end(), c) - q.seuils.begin());
        }
        return q;
    }();
    return p;
}

// The 8-bit value of a linear channel, as octet_srgb gives it; douteux set when c is too
// close to a step for the fast sums to decide.
std::uint8_t octet_rapide(const Paliers& p, double c, bool& douteux) {
    if (!(c > 0)) {
        douteux = douteux || std::isnan(c);
        return 0;
    }
    if (c >= 1) {
        return 255;
    }
    // The 8-bit value is the number of steps at or below c; from the bucket's first step
    // there are at most a step or two to pass.
    std::size_t v = p.depart[static_cast<std::size_t>(c * Paliers::cases)];
    while (v < p.seuils.size() && p.seuils[v] <= c) {
        ++v;
    }
    if ((v < p.seuils.size() && p.seuils[v] - c < marge_seuil) ||
        (v > 0 && c - p.seuils[v - 1] < marge_seuil)) {
        douteux = true;
    }
    return static_cast<std::uint8_t>(v);
}

} // namespace

MoteurCie::MoteurCie(std::shared_ptr<const TablesCie> tables, ConditionsCie conditions)
    : tables_(std::move(tables)), conditions_(conditions),
      poids_(poids(*tables_, conditions.illuminant)) {
    const Xyz blanc = somme(poids_);
    adaptation_ = identite;
    if (conditions_.adaptation && conditions_.illuminant != Illuminant::D65) {
        // D65's white as these same tables give it, so that every adapted illuminant shows
        // the white D65 shows.
        adaptation_ = matrice_bradford(blanc, somme(poids(*tables_, Illuminant::D65)));
    }
    blanc_ = applique(adaptation_, blanc);
    vers_srgb_ = produit(matrice_xyz_vers_srgb, adaptation_);
}

Xyz MoteurCie::xyz(double retard_nm) const {
    return xyz_facteurs(retard_nm, nullptr);
}

Xyz MoteurCie::xyz(double retard_nm, const FacteursDispersion& facteurs) const {
    return xyz_facteurs(retard_nm, &facteurs);
}

Xyz MoteurCie::xyz_facteurs(double retard_nm, const FacteursDispersion* facteurs) const {
    const bool croises = conditions_.polariseurs == Polariseurs::croises;
    Xyz v;
    for (std::size_t i = 0; i < poids_.size(); ++i) {
        const LigneSpectre& l = poids_[i];
        double phase = std::numbers::pi * retard_nm;
        if (facteurs != nullptr) {
            phase *= (*facteurs)[i];
        }
        const double s = std::sin(phase / l.nm);
        const double t = croises ? s * s : 1.0 - s * s;
        v.X += l.R * t;
        v.Y += l.G * t;
        v.Z += l.B * t;
    }
    return applique(adaptation_, v);
}

Xyz MoteurCie::xyz_spectre(std::span<const double, echantillons_cie> transmission) const {
    Xyz v;
    for (std::size_t i = 0; i < echantillons_cie; ++i) {
        const LigneSpectre& l = poids_[i];
        v.X += l.R * transmission[i];
        v.Y += l.G * transmission[i];
        v.Z += l.B * transmission[i];
    }
    return applique(adaptation_, v);
}

Srgb8 MoteurCie::srgb8(double retard_nm) const {
    return srgb8_depuis_xyz(xyz(retard_nm));
}

Srgb8 MoteurCie::srgb8(double retard_nm, const FacteursDispersion& facteurs) const {
    return srgb8_depuis_xyz(xyz(retard_nm, facteurs));
}

template <class T, class Convertit>
std::vector<T> MoteurCie::table(std::int32_t retard_max, std::int32_t pas,
                                const FacteursDispersion* facteurs,
                                const OptionsMichelLevy& options, Convertit convertit) const {
    const TailleMichelLevy taille = taille_michel_levy(retard_max, pas);
    if (!taille.ok()) {
        return {};
    }
    const auto lignes = static_cast<std::size_t>(taille.valeur());
    thread_local Tab_RetardCouleur tampon;
    Tab_RetardCouleur local;
    Tab_RetardCouleur& sommes = lignes <= lignes_tampon_max ? tampon : local;
    sommes.resize(lignes);
    std::vector<T> sortie(lignes);
    // Crossed polars: 0.5 (1 - cos phi) is the sum with the phase turned by pi.
    const ModeLumiere mode = conditions_.polariseurs == Polariseurs::croises
                                 ? ModeLumiere::monochromatique
                                 : ModeLumiere::blanche;
    const SuiteSommes suite = [&](std::size_t debut, std::size_t fin) {
        for (std::size_t i = debut; i < fin; ++i) {
            sortie[i] = convertit(sommes[i]);
        }
    };
    if (facteurs != nullptr) {
        sommes_michel_levy_dispersives(retard_max, pas, poids_, *facteurs, sommes, mode, suite,
                                       options);
    } else {
        sommes_michel_levy_rapides(retard_max, pas, poids_, sommes, mode, suite, options);
    }
    return sortie;
}

std::vector<Xyz> MoteurCie::table_xyz(std::int32_t retard_max, std::int32_t pas,
                                      const OptionsMichelLevy& options) const {
    return table<Xyz>(retard_max, pas, nullptr, options, [this](const RetardCouleur& l) {
        return applique(adaptation_, {l.R, l.G, l.B});
    });
}

std::vector<Xyz> MoteurCie::table_xyz(std::int32_t retard_max, std::int32_t pas,
                                      const FacteursDispersion& facteurs,
                                      const OptionsMichelLevy& options) const {
    return table<Xyz>(retard_max, pas, &facteurs, options, [this](const RetardCouleur& l) {
        return applique(adaptation_, {l.R, l.G, l.B});
    });
}

std::vector<Srgb8> MoteurCie::table_srgb8(std::int32_t retard_max, std::int32_t pas,
                                          const OptionsMichelLevy& options) const {
    return table_srgb8(retard_max, pas, nullptr, options);
}

std::vector<Srgb8> MoteurCie::table_srgb8(std::int32_t retard_max, std::int32_t pas,
                                          const FacteursDispersion& facteurs,
                                          const OptionsMichelLevy& options) const {
    return table_srgb8(retard_max, pas, &facteurs, options);
}

std::vector<Srgb8> MoteurCie::table_srgb8(std::int32_t retard_max, std::int32_t pas,
                                          const FacteursDispersion* facteurs,
                                          const OptionsMichelLevy& options) const {
    const Paliers& p = paliers();
    return table<Srgb8>(retard_max, pas, facteurs, options, [&](const RetardCouleur& l) {
        const Xyz c = applique(vers_srgb_, {l.R, l.G, l.B});
        bool douteux = false;
        const Srgb8 s{octet_rapide(p, c.X, douteux), octet_rapide(p, c.Y, douteux),
                      octet_rapide(p, c.Z, douteux)};
        return douteux ? srgb8_depuis_xyz(xyz_facteurs(l.nm, facteurs)) : s;
    });
}

Tab_RetardCouleur lignes_srgb8(std::span<const Srgb8> couleurs, std::int32_t pas) {
    Tab_RetardCouleur t(couleurs.size());
    for (std::size_t i = 0; i < couleurs.size(); ++i) {
        t[i] = {static_cast<std::int32_t>(static_cast<std::int64_t>(i) * pas),
                static_cast<double>(couleurs[i].r), static_cast<double>(couleurs[i].g),
                static_cast<double>(couleurs[i].b)};
    }
    return t;
}

} // namespace iridomel::colorimetrie
