#include "photo/nom_photo.h"

namespace iridomel::photo {

// The length of the valid UTF-8 sequence at s (1 to 4), or 0 when the byte there does not
// begin one: overlong forms, encoded surrogates and code points past U+10FFFF are not valid.
namespace {

std::size_t sequence_utf8(const unsigned char* s, std::size_t reste, char32_t& code) {
    const unsigned char c = s[0];
    std::size_t n = 0;
    char32_t minimum = 0;
    if (c < 0x80) {
        code = c;
        return 1;
    }
    if ((c & 0xE0) == 0xC0) {
        n = 2, code = c & 0x1F, minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, code = c & 0x0F, minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, code = c & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (reste < n) {
        return 0;
    }
    for (std::size_t i = 1; i < n; ++i) {
        if ((s[i] & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (s[i] & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return n;
}

} // namespace

QString nom_photo_systeme(const std::string& octets) {
    QString nom;
    nom.reserve(static_cast<qsizetype>(octets.size()));
    const auto* s = reinterpret_cast<const unsigned char*>(octets.data());
    for (std::size_t i = 0; i < octets.size();) {
        char32_t code = 0;
        const std::size_t n = sequence_utf8(s + i, octets.size() - i, code);
        if (n == 0) {
            nom += QChar(static_cast<char16_t>(0xDC00 + s[i]));
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            nom += QChar(QChar::highSurrogate(code));
            nom += QChar(QChar::lowSurrogate(code));
        } else {
            nom += QChar(static_cast<char16_t>(code));
        }
        i += n;
    }
    return nom;
}

std::string octets_nom_photo(const QString& nom) {
    std::string octets;
    octets.reserve(static_cast<std::size_t>(nom.size()));
    const auto ajoute = [&octets](char32_t code) {
        if (code < 0x80) {
            octets += static_cast<char>(code);
        } else if (code < 0x800) {
            octets += static_cast<char>(0xC0 | (code >> 6));
            octets += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            octets += static_cast<char>(0xE0 | (code >> 12));
            octets += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            octets += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            octets += static_cast<char>(0xF0 | (code >> 18));
            octets += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            octets += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            octets += static_cast<char>(0x80 | (code & 0x3F));
        }
    };
    for (qsizetype i = 0; i < nom.size(); ++i) {
        const char16_t u = nom[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < nom.size() && nom[i + 1].isLowSurrogate()) {
            ajoute(QChar::surrogateToUcs4(u, nom[i + 1].unicode()));
            ++i;
        } else if (u >= 0xDC80 && u <= 0xDCFF) {
            octets += static_cast<char>(u - 0xDC00); // a byte kept from the system's name
        } else if (QChar::isSurrogate(u)) {
            ajoute(0xFFFD);
        } else {
            ajoute(u);
        }
    }
    return octets;
}

} // namespace iridomel::photo
