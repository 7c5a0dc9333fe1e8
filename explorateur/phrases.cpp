#include "explorateur/phrases.h"

namespace iridomel::explorateur {

std::string phrase(std::string texte) {
    if (texte.empty()) {
        return texte;
    }
    const auto c = static_cast<unsigned char>(texte[0]);
    if (c >= 'a' && c <= 'z') {
        texte[0] = static_cast<char>(c - 'a' + 'A');
    } else if (c == 0xC3 && texte.size() > 1) {
        // U+00E0..U+00FE are U+00C0..U+00DE in lower case, but for the division sign U+00F7.
        const auto d = static_cast<unsigned char>(texte[1]);
        if (d >= 0xA0 && d <= 0xBE && d != 0xB7) {
            texte[1] = static_cast<char>(d - 0x20);
        }
    }
    return texte;
}

} // namespace iridomel::explorateur
