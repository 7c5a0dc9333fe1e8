#include "textes_entiers.h"

#include <cstdint>
#include <limits>

namespace {

int valeur_chiffre(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9') {
        v = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        v = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        v = c - 'A' + 10;
    }
    return v < base ? v : -1;
}

} // namespace

std::optional<std::int32_t> valeur_entiere(std::string_view texte) {
    std::size_t i = 0;
    while (i < texte.size() && texte[i] == ' ') {
        ++i;
    }
    bool negatif = false;
    if (i < texte.size() && (texte[i] == '-' || texte[i] == '+')) {
        negatif = texte[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < texte.size() && (texte[i] == '$' || texte[i] == 'x' || texte[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < texte.size() && texte[i] == '0' &&
               (texte[i + 1] == 'x' || texte[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == texte.size()) {
        return std::nullopt; // no digit at all
    }
    // The magnitude may reach 2^31 for the most negative value; stop as soon as it is past it.
    constexpr std::int64_t limite = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t valeur = 0;
    for (; i < texte.size(); ++i) {
        const int chiffre = valeur_chiffre(texte[i], base);
        if (chiffre < 0) {
            return std::nullopt;
        }
        valeur = valeur * base + chiffre;
        if (valeur > limite) {
            return std::nullopt;
        }
    }
    if (negatif) {
        valeur = -valeur;
    }
    if (valeur > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(valeur);
}

std::int32_t entier_tolerant(std::string_view texte, std::int32_t defaut) {
    return valeur_entiere(texte).value_or(defaut);
}

namespace {

std::string message_entier(std::string_view texte) {
    std::string m;
    m.reserve(texte.size() + 48);
    m.push_back('\'');
    m.append(texte);
    m.append("' n'est pas une valeur entière correcte");
    return m;
}

} // namespace

ErreurEntier::ErreurEntier(std::string_view texte) : std::runtime_error(message_entier(texte)) {}

std::int32_t entier_strict(std::string_view texte) {
    const auto valeur = valeur_entiere(texte);
    if (!valeur) {
        throw ErreurEntier(texte);
    }
    return *valeur;
}
