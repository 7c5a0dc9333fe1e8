#include "colorimetrie/couleurs_mineral.h"

#include "calcul/michel_levy.h"
#include "calcul/textes_decimaux.h"

#include <cmath>
#include <cstddef>

namespace iridomel::colorimetrie {

using iridomel::calcul::birefringence_a;
using iridomel::calcul::Caractere;
using iridomel::calcul::decimal_francais;
using iridomel::calcul::decimal_point;
using iridomel::calcul::Dispersion;
using iridomel::calcul::Echec;
using iridomel::calcul::lignes_max_michel_levy;
using iridomel::calcul::Mineral;
using iridomel::calcul::OptionsMichelLevy;
using iridomel::calcul::taille_michel_levy;
using iridomel::calcul::TailleMichelLevy;

namespace {

double lambda(std::size_t i) {
    return static_cast<double>(nm_min_cie + static_cast<int>(i));
}

} // namespace

double birefringence_de_reference(const Mineral& m) {
    return std::fabs(birefringence_a(m, lambda_reference_nm));
}

std::optional<FacteursDispersion> facteurs_par_retard(const Mineral& m) {
    FacteursDispersion f;
    f.fill(1.0);
    // Before the shortcut for no dispersion: an isotropic mineral's Δn of 0 counts no plate either.
    const double reference = birefringence_a(m, lambda_reference_nm);
    if (!(std::fabs(reference) >= birefringence_reference_min)) {
        return std::nullopt;
    }
    if (m.dispersion == Dispersion::absente) {
        return f;
    }
    for (std::size_t i = 0; i < f.size(); ++i) {
        f[i] = birefringence_a(m, lambda(i)) / reference;
    }
    return f;
}

FacteursDispersion facteurs_par_epaisseur(const Mineral& m, double pas_um) {
    FacteursDispersion f;
    for (std::size_t i = 0; i < f.size(); ++i) {
        f[i] = 1000 * pas_um * birefringence_a(m, lambda(i));
    }
    return f;
}

std::string sans_charte_par_retard(const Mineral& m, EcritureNombres ecriture) {
    // facteurs_par_retard's test, a Δn that is not a number included.
    if (std::fabs(birefringence_a(m, lambda_reference_nm)) >= birefringence_reference_min) {
        return {};
    }
    const auto nombre = [ecriture](double v, int decimales) {
        return ecriture == EcritureNombres::francaise ? decimal_francais(v, decimales)
                                                      : decimal_point(v, decimales);
    };
    const std::string pas_de_lignes = "le retard à " + nombre(lambda_reference_nm, 1) +
                                      " nm ne peut pas compter les lignes de sa charte";
    if (m.caractere == Caractere::isotrope) {
        return m.nom + " est isotrope : sans biréfringence, " + pas_de_lignes;
    }
    return "la biréfringence de " + m.nom + " s'annule presque à " +
           nombre(lambda_reference_nm, 1) + " nm (|Δn| < " +
           nombre(birefringence_reference_min, 4) + ") : " + pas_de_lignes;
}

TableMineral table_mineral_par_retard(const MoteurCie& moteur, const Mineral& m,
                                      std::int32_t retard_max, std::int32_t pas,
                                      const OptionsMichelLevy& options) {
    const TailleMichelLevy taille = taille_michel_levy(retard_max, pas);
    if (!taille.ok()) {
        return Echec{taille.erreur()};
    }
    const std::optional<FacteursDispersion> f = facteurs_par_retard(m);
    if (!f) {
        return Echec{sans_charte_par_retard(m, EcritureNombres::francaise)};
    }
    return m.dispersion == Dispersion::absente ? moteur.table_srgb8(retard_max, pas, options)
                                               : moteur.table_srgb8(retard_max, pas, *f, options);
}

TableMineral table_mineral_par_epaisseur(const MoteurCie& moteur, const Mineral& m,
                                         double epaisseur_max_um, double pas_um,
                                         const OptionsMichelLevy& options) {
    if (!(pas_um > 0) || !std::isfinite(pas_um)) {
        return Echec{"le pas d'épaisseur doit être positif"};
    }
    if (!(epaisseur_max_um >= 0) || !std::isfinite(epaisseur_max_um)) {
        return Echec{"l'épaisseur maximum ne peut pas être négative"};
    }
    const double derniere = std::floor(epaisseur_max_um / pas_um + 1e-3);
    if (derniere + 1 > static_cast<double>(lignes_max_michel_levy)) {
        return Echec{"tableau trop grand : " + decimal_point(derniere + 1, 0) +
                     " lignes demandées, au plus " + std::to_string(lignes_max_michel_levy) +
                     " (augmenter le pas d'épaisseur ou diminuer l'épaisseur maximum)"};
    }
    return moteur.table_srgb8(static_cast<std::int32_t>(derniere), 1,
                              facteurs_par_epaisseur(m, pas_um), options);
}

OrdresTeintes ordres_du_mineral(const MoteurCie& moteur, const Mineral& m) {
    ConditionsCie croises = moteur.conditions();
    croises.polariseurs = Polariseurs::croises;
    const std::optional<FacteursDispersion> f = facteurs_par_retard(m);
    if (m.dispersion == Dispersion::absente || !f) {
        return ordres_des_conditions(moteur.tables(), croises);
    }
    const MoteurCie croise(moteur.tables(), croises);
    return ordres_des_minima(croise.table_xyz(retard_recherche_minima, 1, *f), croise.blanc().Y);
}

std::string texte_dispersion_mineral(const Mineral& m) {
    switch (m.dispersion) {
    case Dispersion::mesuree:
        return "dispersion mesurée";
    case Dispersion::modelee:
        return "dispersion modélée";
    case Dispersion::absente:
        break;
    }
    return "sans dispersion";
}

} // namespace iridomel::colorimetrie
