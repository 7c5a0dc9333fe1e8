#pragma once
// The explorer's settings file: key=value lines under [General], in the INI form QSettings
// writes and reads, but read here as texts only. No value is ever decoded as anything but a
// text (a "@Variant(…)" value is not read at all), and the file is read and written only when
// it is a regular file.
#include "explorateur/reglages.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace iridomel::explorateur {

using ValeursReglages = std::map<std::string, std::string, std::less<>>;

// The texts of the [General] section. A value that is not one text (a list, a value QSettings
// would decode as a variant, a broken quote) is left out, and so reads as its default.
ValeursReglages lit_texte_ini(std::string_view texte);
// The inverse, in a form QSettings reads back as the same texts.
std::string texte_ini(const ValeursReglages& valeurs);

// Larger settings files are not read.
inline constexpr std::uint64_t limite_fichier_reglages = 1 << 20;

class StockageFichier final : public StockageReglages {
public:
    // Reads the file. One that is missing starts empty; one that cannot be read as a settings
    // file (a FIFO, a folder, a device, a link loop, too large, unreadable) starts empty too, and
    // is then never written over.
    explicit StockageFichier(std::string chemin);

    std::optional<std::string> lit(std::string_view cle) const override;
    void ecrit(std::string_view cle, std::string_view valeur) override;
    void efface(std::string_view cle) override;

    // Why the file was not read, in French with its name; empty when it was read or is absent.
    const std::string& probleme() const { return probleme_; }
    // Writes the values through the safe writer, regular files only, making the folder if it is
    // missing. The French message of the failure, empty on success.
    std::string enregistre() const;

private:
    std::string chemin_;
    ValeursReglages valeurs_;
    std::string probleme_;
};

} // namespace iridomel::explorateur
