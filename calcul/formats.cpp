#include "calcul/formats.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace iridomel::calcul {

double arrondi_pair(double v) {
    // nearbyint follows the current rounding mode, which is to-nearest-even unless someone
    // changed it; doing it by hand keeps the result independent of the floating-point state.
    // Zero keeps its sign; from 2^52 on every double is whole, and NaN and the infinities stay
    // as they are.
    if (v == 0.0 || !(std::fabs(v) < 0x1p52)) {
        return v;
    }
    // The floor through a truncation to 64 bits, one instruction on every x86-64, where
    // std::floor is a library call: the probe rounds three channels of a million rows.
    const auto entier = static_cast<std::int64_t>(v);
    const std::int64_t bas = static_cast<double>(entier) > v ? entier - 1 : entier;
    const double reste = v - static_cast<double>(bas);
    if (reste > 0.5) {
        return static_cast<double>(bas + 1);
    }
    if (reste < 0.5) {
        return static_cast<double>(bas);
    }
    return static_cast<double>(bas % 2 == 0 ? bas : bas + 1);
}

std::int32_t arrondi_entier(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    const double r = arrondi_pair(v);
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(r);
}

char* ecrit_entier(char* out, std::int64_t v) {
    // 20 characters hold every 64-bit value, the most negative one with its sign.
    return std::to_chars(out, out + 20, v).ptr;
}

std::string texte_entier(std::int64_t v) {
    char tampon[24];
    return {tampon, ecrit_entier(tampon, v)};
}

namespace {

// The exact route: round half away from zero on the 18-significant-digit decimal form.
char* ecrit_canal_decimal(char* out, double v) {
    // to_chars, not printf: under a locale whose decimal separator takes two bytes, printf's
    // form put the digits one place off.
    char chiffres[40];
    const auto ecrit = std::to_chars(chiffres, chiffres + sizeof chiffres - 1, std::fabs(v),
                                     std::chars_format::scientific, 17);
    *ecrit.ptr = '\0';
    // chiffres = "d.ddddddddddddddddde[+-]xx": 18 significant digits and an exponent.
    char mantisse[18];
    mantisse[0] = chiffres[0];
    std::memcpy(mantisse + 1, chiffres + 2, 17);
    const int exposant = std::atoi(chiffres + 20);

    char entier[340];
    int longueur = 0;
    bool arrondi_haut = false;
    if (exposant < 0) {
        arrondi_haut = exposant == -1 && mantisse[0] >= '5';
        entier[longueur++] = '0';
    } else {
        for (int k = 0; k <= exposant; ++k) {
            entier[longueur++] = k < 18 ? mantisse[k] : '0';
        }
        arrondi_haut = exposant + 1 < 18 && mantisse[exposant + 1] >= '5';
    }
    if (arrondi_haut) {
        int k = longueur - 1;
        while (k >= 0 && entier[k] == '9') {
            entier[k--] = '0';
        }
        if (k >= 0) {
            ++entier[k];
        } else {
            std::memmove(entier + 1, entier, static_cast<std::size_t>(longueur));
            entier[0] = '1';
            ++longueur;
        }
    }
    const bool zero = longueur == 1 && entier[0] == '0';
    if (std::signbit(v) && !zero) {
        *out++ = '-';
    }
    std::memcpy(out, entier, static_cast<std::size_t>(longueur));
    return out + longueur;
}

} // namespace

char* ecrit_canal(char* out, double v) {
    if (std::isnan(v)) {
        std::memcpy(out, "NAN", 3);
        return out + 3;
    }
    if (std::isinf(v)) {
        const char* t = v < 0 ? "-INF" : "INF";
        const std::size_t n = std::strlen(t);
        std::memcpy(out, t, n);
        return out + n;
    }
    const double a = std::fabs(v);
    if (a < 1e9) {
        // Away from a half, the 18-digit form cannot move the result: round directly.
        const double bas = std::floor(a);
        const double reste = a - bas;
        if (std::fabs(reste - 0.5) > 1e-6) {
            const auto n = static_cast<std::int64_t>(reste > 0.5 ? bas + 1.0 : bas);
            if (n != 0 && v < 0) {
                *out++ = '-';
            }
            return ecrit_entier(out, n);
        }
    }
    return ecrit_canal_decimal(out, v);
}

std::string texte_canal(double v) {
    char tampon[340];
    return {tampon, ecrit_canal(tampon, v)};
}

} // namespace iridomel::calcul
