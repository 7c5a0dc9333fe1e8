#pragma once
// Interference colours as colour science computes them: a birefringent plate at 45° between
// polarisers, lit by a CIE illuminant and seen by the CIE 1931 2° observer, shown in sRGB.
#include "colorimetrie/conversions.h"
#include "colorimetrie/couleurs.h"
#include "colorimetrie/tables_cie.h"

#include "calcul/michel_levy_rapide.h"
#include "calcul/retard_couleur.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace iridomel::colorimetrie {

// A plate whose birefringence changes with the wavelength: entry i multiplies the phase at
// nm_min_cie + i nm, so that a plate counted by the retardation Γ has T = sin²(π Γ f / λ) there
// between crossed polarisers. Δn(λ) / Δn(589.3 nm) counts by the retardation at 589.3 nm;
// 1000 e Δn(λ) counts rows of e µm of thickness. Every factor 1 is the common chart.
using FacteursDispersion = std::array<double, echantillons_cie>;

class MoteurCie {
public:
    // The tables must not be null.
    MoteurCie(std::shared_ptr<const TablesCie> tables, ConditionsCie conditions);

    const ConditionsCie& conditions() const { return conditions_; }
    const std::shared_ptr<const TablesCie>& tables() const { return tables_; }

    // CIE 15:2004: X = k sum S x̄ T over 360..830 nm at 1 nm, k = 1 / sum S ȳ, with
    // T = sin²(π Γ / λ) between crossed polarisers and cos²(π Γ / λ) between parallel ones;
    // then adapted to D65 unless the conditions say not. Y = 1 for a plate that lets
    // everything through.
    Xyz xyz(double retard_nm) const;
    Srgb8 srgb8(double retard_nm) const;
    // The same with each wavelength's phase multiplied by its factor.
    Xyz xyz(double retard_nm, const FacteursDispersion& facteurs) const;
    Srgb8 srgb8(double retard_nm, const FacteursDispersion& facteurs) const;

    // The same sum for any transmission spectrum, given at every whole nm from nm_min_cie to
    // nm_max_cie, whatever the conditions' polarisers; adapted as xyz is.
    Xyz xyz_spectre(std::span<const double, echantillons_cie> transmission) const;

    // What a plate that lets everything through gives, after adaptation.
    Xyz blanc() const { return blanc_; }

    // Colours of the retardations 0, pas, 2 pas, ... up to retard_max nm, through the fast
    // interference sums; the 8-bit values are those of srgb8 at each retardation. Empty when
    // taille_michel_levy refuses the size. options: threads and vector unit of the sums.
    std::vector<Srgb8> table_srgb8(std::int32_t retard_max, std::int32_t pas,
                                   const iridomel::calcul::OptionsMichelLevy& options = {}) const;
    std::vector<Xyz> table_xyz(std::int32_t retard_max, std::int32_t pas,
                               const iridomel::calcul::OptionsMichelLevy& options = {}) const;
    std::vector<Xyz> table_xyz(std::int32_t retard_max, std::int32_t pas,
                               const FacteursDispersion& facteurs,
                               const iridomel::calcul::OptionsMichelLevy& options = {}) const;
    // The same rows for a dispersive plate, on the same sums and threads; each value is that of
    // srgb8(retardation, facteurs). Factors all 1 give table_srgb8's values.
    std::vector<Srgb8> table_srgb8(std::int32_t retard_max, std::int32_t pas,
                                   const FacteursDispersion& facteurs,
                                   const iridomel::calcul::OptionsMichelLevy& options = {}) const;

private:
    // One value per row of the fast sums, converted on the threads that summed them.
    // facteurs: null without dispersion.
    template <class T, class Convertit>
    std::vector<T>
    table(std::int32_t retard_max, std::int32_t pas, const FacteursDispersion* facteurs,
          const iridomel::calcul::OptionsMichelLevy& options, Convertit convertit) const;
    Xyz xyz_facteurs(double retard_nm, const FacteursDispersion* facteurs) const;
    std::vector<Srgb8> table_srgb8(std::int32_t retard_max, std::int32_t pas,
                                   const FacteursDispersion* facteurs,
                                   const iridomel::calcul::OptionsMichelLevy& options) const;
    std::shared_ptr<const TablesCie> tables_;
    ConditionsCie conditions_;
    iridomel::calcul::Tab_Spectre poids_; // nm = λ; R, G, B = k S x̄, k S ȳ, k S z̄
    Matrice3 adaptation_{}; // identity, or Bradford from the illuminant's white to D65's
    Matrice3 vers_srgb_{};  // matrice_xyz_vers_srgb after adaptation_
    Xyz blanc_;
};

// Colours of the retardations 0, pas, 2 pas, ... as rows of the Michel-Lévy table's shape
// (nm the retardation, R G B the 8-bit values), for the listings and strips drawn from it.
iridomel::calcul::Tab_RetardCouleur lignes_srgb8(std::span<const Srgb8> couleurs, std::int32_t pas);

} // namespace iridomel::colorimetrie
