#include "explorateur/stockage_fichier.h"

#include "calcul/ecriture_sure.h"
#include "calcul/lecture_sure.h"

#include <filesystem>

namespace iridomel::explorateur {

using iridomel::calcul::CauseLecture;
using iridomel::calcul::ecrit_fichier_sur;
using iridomel::calcul::FichierLu;
using iridomel::calcul::FichiersSpeciaux;
using iridomel::calcul::lit_fichier_sur;

namespace {

std::string_view sans_blancs(std::string_view t) {
    const std::size_t debut = t.find_first_not_of(" \t\r");
    if (debut == std::string_view::npos) {
        return {};
    }
    return t.substr(debut, t.find_last_not_of(" \t\r") - debut + 1);
}

int chiffre(char c, int base) {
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

void ajoute_utf8(std::string& t, unsigned long code) {
    if (code < 0x80) {
        t += static_cast<char>(code);
    } else if (code < 0x800) {
        t += static_cast<char>(0xC0 | (code >> 6));
        t += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        t += static_cast<char>(0xE0 | ((code >> 12) & 0x0F));
        t += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        t += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// One value as QSettings unescapes it: quotes group, a backslash escapes, an unquoted comma
// would make a list. Nothing when it is not exactly one text.
std::optional<std::string> texte_de_valeur(std::string_view v) {
    std::string t;
    bool entre_guillemets = false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const char c = v[i];
        if (c == '"') {
            entre_guillemets = !entre_guillemets;
        } else if (c == ',' && !entre_guillemets) {
            return std::nullopt;
        } else if (c != '\\') {
            t += c;
        } else if (++i == v.size()) {
            return std::nullopt;
        } else {
            const char e = v[i];
            switch (e) {
            case 'a':
                t += '\a';
                break;
            case 'b':
                t += '\b';
                break;
            case 'f':
                t += '\f';
                break;
            case 'n':
                t += '\n';
                break;
            case 'r':
                t += '\r';
                break;
            case 't':
                t += '\t';
                break;
            case 'v':
                t += '\v';
                break;
            case 'x':
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7': {
                const int base = e == 'x' ? 16 : 8;
                std::size_t j = e == 'x' ? i + 1 : i;
                unsigned long code = 0;
                for (; j < v.size() && chiffre(v[j], base) >= 0 && code <= 0xFFFF; ++j) {
                    code = code * static_cast<unsigned long>(base) +
                           static_cast<unsigned long>(chiffre(v[j], base));
                }
                if (j == i + 1 && e == 'x') {
                    return std::nullopt;
                }
                if (code == 0 || code > 0xFFFF) {
                    return std::nullopt; // no NUL in a setting; nothing past the 16-bit escape
                }
                ajoute_utf8(t, code);
                i = j - 1;
                break;
            }
            default:
                t += e;
                break; // \" \' \? \\ and any other character as itself
            }
        }
    }
    if (entre_guillemets) {
        return std::nullopt;
    }
    // "@@…" is a text that begins with "@"; any other "@…" is a value QSettings would decode
    // as something else (@Variant, @ByteArray, @Rect…): not a setting of this program.
    if (t.starts_with("@@")) {
        return t.substr(1);
    }
    if (t.starts_with('@')) {
        return std::nullopt;
    }
    return t;
}

bool sur(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9') || std::string_view("._+-/:").find(c) != std::string_view::npos;
}

std::string valeur_echappee(std::string_view t) {
    bool simple = !t.empty();
    for (const char c : t) {
        simple = simple && sur(c);
    }
    if (simple) {
        return std::string(t);
    }
    std::string v = "\"";
    if (t.starts_with('@')) {
        v += '@';
    }
    bool apres_code = false; // a hexadecimal escape just written: a hex digit would extend it
    for (const char c : t) {
        const auto u = static_cast<unsigned char>(c);
        const bool code = u < 0x20 || u == 0x7F || (apres_code && chiffre(c, 16) >= 0);
        apres_code = false;
        if (c == '\n') {
            v += "\\n";
        } else if (c == '\t') {
            v += "\\t";
        } else if (c == '\r') {
            v += "\\r";
        } else if (c == '"' || c == '\\') {
            v += '\\';
            v += c;
        } else if (code) {
            constexpr char hex[] = "0123456789abcdef";
            v += "\\x";
            v += hex[u >> 4];
            v += hex[u & 0xF];
            apres_code = true;
        } else {
            v += c;
        }
    }
    return v + '"';
}

} // namespace

ValeursReglages lit_texte_ini(std::string_view texte) {
    ValeursReglages valeurs;
    bool general = true; // keys before any section header are QSettings' [General] ones
    while (!texte.empty()) {
        const std::size_t fin = texte.find('\n');
        const std::string_view ligne = sans_blancs(texte.substr(0, fin));
        texte.remove_prefix(fin == std::string_view::npos ? texte.size() : fin + 1);
        if (ligne.empty() || ligne.front() == ';' || ligne.front() == '#') {
            continue;
        }
        if (ligne.front() == '[') {
            general = ligne == "[General]";
            continue;
        }
        const std::size_t egal = ligne.find('=');
        if (!general || egal == std::string_view::npos) {
            continue;
        }
        const std::string_view cle = sans_blancs(ligne.substr(0, egal));
        if (auto valeur = texte_de_valeur(sans_blancs(ligne.substr(egal + 1)))) {
            valeurs.insert_or_assign(std::string(cle), std::move(*valeur));
        } else if (const auto i = valeurs.find(cle); i != valeurs.end()) {
            valeurs.erase(i);
        }
    }
    return valeurs;
}

std::string texte_ini(const ValeursReglages& valeurs) {
    std::string texte = "[General]\n";
    for (const auto& [cle, valeur] : valeurs) {
        texte += cle + '=' + valeur_echappee(valeur) + '\n';
    }
    return texte;
}

StockageFichier::StockageFichier(std::string chemin) : chemin_(std::move(chemin)) {
    const FichierLu lu = lit_fichier_sur(chemin_, limite_fichier_reglages);
    if (lu.ok()) {
        valeurs_ = lit_texte_ini(*lu);
    } else if (lu.erreur().cause != CauseLecture::introuvable) {
        probleme_ = "réglages non lus (" + chemin_ + " : " + lu.erreur().message +
                    ") : valeurs par défaut, qui ne seront pas enregistrées";
    }
}

std::optional<std::string> StockageFichier::lit(std::string_view cle) const {
    const auto i = valeurs_.find(cle);
    return i == valeurs_.end() ? std::nullopt : std::optional<std::string>(i->second);
}

void StockageFichier::ecrit(std::string_view cle, std::string_view valeur) {
    valeurs_.insert_or_assign(std::string(cle), std::string(valeur));
}

void StockageFichier::efface(std::string_view cle) {
    if (const auto i = valeurs_.find(cle); i != valeurs_.end()) {
        valeurs_.erase(i);
    }
}

std::string StockageFichier::enregistre() const {
    if (!probleme_.empty()) {
        return "réglages non enregistrés : " + chemin_ + " n'a pas pu être lu";
    }
    const std::filesystem::path dossier = std::filesystem::path(chemin_).parent_path();
    std::error_code erreur;
    if (!dossier.empty()) {
        std::filesystem::create_directories(dossier, erreur);
    }
    return ecrit_fichier_sur(chemin_, texte_ini(valeurs_), FichiersSpeciaux::refuses);
}

} // namespace iridomel::explorateur
