#pragma once
// The explorer's settings store kept in memory, for tests that read what was written.
#include "explorateur/reglages.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

class StockageMemoire final : public iridomel::explorateur::StockageReglages {
public:
    std::optional<std::string> lit(std::string_view cle) const override {
        const auto i = valeurs.find(std::string(cle));
        return i == valeurs.end() ? std::nullopt : std::optional<std::string>(i->second);
    }
    void ecrit(std::string_view cle, std::string_view valeur) override {
        valeurs[std::string(cle)] = std::string(valeur);
    }
    void efface(std::string_view cle) override { valeurs.erase(std::string(cle)); }
    std::map<std::string, std::string> valeurs;
};
