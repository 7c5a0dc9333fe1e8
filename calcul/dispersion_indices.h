#pragma once
// A principal refractive index as a function of the wavelength, as optical-constant tables give
// it: the formula, its coefficients (wavelength in µm), the range where it holds and its source.
//   sellmeier: n² = A + Σ Bᵢ λ² / (λ² − Cᵢ), coefficients A B₁ C₁ [B₂ C₂ …];
//   cauchy:    n = A + B / λ² [+ C / λ⁴], coefficients A B [C].
// The mineral table's companion section holds one line per index (calcul/mineraux.h).
#include "calcul/resultat.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace iridomel::calcul {

struct FormuleIndice {
    enum class Genre { sellmeier, cauchy };
    Genre genre = Genre::sellmeier;
    std::vector<double> coefficients;
    double lambda_min_nm = 0; // range of validity, nm
    double lambda_max_nm = 0;
    std::string source;
};

// The index at lambda_nm (nm); none where the formula gives no real index (n² <= 0 or a pole).
std::optional<double> indice_a(const FormuleIndice& f, double lambda_nm);

// The formula read from its name ("sellmeier", "cauchy"), its coefficients separated by single
// spaces (decimal numbers with a point, a sign and an exponent allowed: "1.94325203e-2") and its
// range in nm, or the French reason it is refused: a wrong count of coefficients, a range that
// does not cover 360–830 nm, an index that is not a real number of at least 1 somewhere in
// 360–830 nm.
using FormuleLue = Resultat<FormuleIndice>;
FormuleLue lit_formule(std::string_view genre, std::string_view coefficients,
                       std::string_view lambda_min, std::string_view lambda_max);

// The formula's name and coefficients as lit_formule reads them back.
std::string texte_genre(const FormuleIndice& f);
std::string texte_coefficients(const FormuleIndice& f);

} // namespace iridomel::calcul
