#include "calcul/dispersion_indices.h"

#include "calcul/nombres_decimaux.h"
#include "calcul/textes_decimaux.h"

#include <charconv>
#include <cmath>

namespace iridomel::calcul {

namespace {

// Within the visible range the colours are computed over.
constexpr double visible_min_nm = 360, visible_max_nm = 830;

// A decimal number as optical-constant tables print them: sign, point, exponent; the whole text.
std::optional<double> coefficient(std::string_view t) {
    double v = 0;
    const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (erreur != std::errc{} || fin != t.data() + t.size() || !std::isfinite(v) || t.empty() ||
        t.front() == '+') {
        return std::nullopt;
    }
    return v;
}

} // namespace

std::optional<double> indice_a(const FormuleIndice& f, double lambda_nm) {
    const double l2 = (lambda_nm / 1000) * (lambda_nm / 1000);
    const std::vector<double>& c = f.coefficients;
    if (c.empty()) {
        return std::nullopt;
    }
    if (f.genre == FormuleIndice::Genre::cauchy) {
        double n = c[0] + (c.size() > 1 ? c[1] / l2 : 0) + (c.size() > 2 ? c[2] / (l2 * l2) : 0);
        return std::isfinite(n) ? std::optional(n) : std::nullopt;
    }
    double n2 = c[0];
    for (std::size_t i = 1; i + 1 < c.size(); i += 2) {
        const double d = l2 - c[i + 1];
        if (d == 0) {
            return std::nullopt;
        }
        n2 += c[i] * l2 / d;
    }
    if (!std::isfinite(n2) || n2 <= 0) {
        return std::nullopt;
    }
    return std::sqrt(n2);
}

FormuleLue lit_formule(std::string_view genre, std::string_view coefficients,
                       std::string_view lambda_min, std::string_view lambda_max) {
    FormuleIndice f;
    if (genre == "sellmeier") {
        f.genre = FormuleIndice::Genre::sellmeier;
    } else if (genre == "cauchy") {
        f.genre = FormuleIndice::Genre::cauchy;
    } else {
        return Echec{"la formule '" + std::string(genre) + "' n'est ni sellmeier ni cauchy"};
    }
    std::string_view reste = coefficients;
    while (true) {
        const std::size_t espace = reste.find(' ');
        const std::string_view t = reste.substr(0, espace);
        const std::optional<double> v = coefficient(t);
        if (!v) {
            return Echec{"le coefficient '" + std::string(t) + "' n'est pas un nombre"};
        }
        if (f.coefficients.size() == 21) {
            return Echec{"plus de 21 coefficients"};
        }
        f.coefficients.push_back(*v);
        if (espace == std::string_view::npos) {
            break;
        }
        reste = reste.substr(espace + 1);
    }
    const std::size_t n = f.coefficients.size();
    if (f.genre == FormuleIndice::Genre::sellmeier ? (n < 3 || n % 2 == 0) : (n < 2 || n > 3)) {
        return Echec{
            f.genre == FormuleIndice::Genre::sellmeier
                ? "une formule de Sellmeier a A puis des paires B C (3, 5, 7… coefficients), " +
                      std::to_string(n) + " donnés"
                : "une formule de Cauchy a 2 ou 3 coefficients, " + std::to_string(n) + " donnés"};
    }
    const std::optional<double> min = nombre_decimal(lambda_min);
    const std::optional<double> max = nombre_decimal(lambda_max);
    if (!min || !max) {
        return Echec{"le domaine '" + std::string(lambda_min) + "' à '" + std::string(lambda_max) +
                     "' nm n'est pas fait de nombres décimaux écrits avec un point"};
    }
    if (*min > visible_min_nm || *max < visible_max_nm) {
        return Echec{"le domaine " + std::string(lambda_min) + " à " + std::string(lambda_max) +
                     " nm ne couvre pas 360 à 830 nm"};
    }
    f.lambda_min_nm = *min;
    f.lambda_max_nm = *max;
    for (int l = static_cast<int>(visible_min_nm); l <= static_cast<int>(visible_max_nm); ++l) {
        const std::optional<double> indice = indice_a(f, l);
        if (!indice || *indice < 1 || *indice > 4) {
            return Echec{"l'indice n'est pas un nombre de 1 à 4 à " + std::to_string(l) + " nm"};
        }
    }
    return f;
}

std::string texte_genre(const FormuleIndice& f) {
    return f.genre == FormuleIndice::Genre::sellmeier ? "sellmeier" : "cauchy";
}

std::string texte_coefficients(const FormuleIndice& f) {
    std::string r;
    for (const double c : f.coefficients) {
        if (!r.empty()) {
            r += ' ';
        }
        r += nombre_point(c);
    }
    return r;
}

} // namespace iridomel::calcul
