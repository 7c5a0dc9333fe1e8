#include "explorateur/filtre_mineraux.h"

#include <array>

namespace iridomel::explorateur {

namespace {

// Letters without their accents for U+00C0..U+00FF, by code point minus 0xC0; the signs
// × and ÷ keep no letter (empty).
constexpr std::array<std::string_view, 64> latin1 = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};

} // namespace

std::string cle_sans_accents(std::string_view utf8) {
    std::string cle;
    cle.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 'A' && c <= 'Z') {
            cle += static_cast<char>(c - 'A' + 'a');
            continue;
        }
        if ((c == 0xC3 || c == 0xC5) && i + 1 < utf8.size()) {
            const auto suite = static_cast<unsigned char>(utf8[i + 1]);
            const unsigned point = ((c & 0x1Fu) << 6) | (suite & 0x3Fu);
            if ((suite & 0xC0u) == 0x80u) {
                if (point >= 0xC0 && point <= 0xFF && point != 0xD7 && point != 0xF7) {
                    cle += latin1[point - 0xC0];
                    ++i;
                    continue;
                }
                if (point == 0x152 || point == 0x153) { // Œ œ
                    cle += "oe";
                    ++i;
                    continue;
                }
            }
        }
        cle += static_cast<char>(c);
    }
    return cle;
}

namespace {

std::string_view sans_blancs(std::string_view texte) {
    constexpr std::string_view blancs = " \t\r\n";
    const std::size_t debut = texte.find_first_not_of(blancs);
    if (debut == std::string_view::npos) {
        return {};
    }
    return texte.substr(debut, texte.find_last_not_of(blancs) - debut + 1);
}

} // namespace

bool nom_correspond(std::string_view nom, std::string_view filtre) {
    const std::string_view f = sans_blancs(filtre);
    return f.empty() || cle_sans_accents(nom).find(cle_sans_accents(f)) != std::string::npos;
}

std::vector<std::size_t> noms_filtres(std::span<const std::string> noms, std::string_view filtre) {
    const std::string cle = cle_sans_accents(sans_blancs(filtre));
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < noms.size(); ++i) {
        if (cle.empty() || cle_sans_accents(noms[i]).find(cle) != std::string::npos) {
            indices.push_back(i);
        }
    }
    return indices;
}

} // namespace iridomel::explorateur
