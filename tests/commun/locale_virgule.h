#pragma once
// LC_NUMERIC set for the scope to the first of a few locales that loads, restored after. The
// test run compiles fr_FR.UTF-8 (a comma) and ps_AF.UTF-8 (a two-byte separator) into the build
// tree and names their folder in LOCPATH: there the first one named must load, else the test
// fails. Run by hand without LOCPATH, any of them the system has is taken; chargee() says
// whether one was, nom() which.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <initializer_list>
#include <string>

class LocaleNumerique {
public:
    explicit LocaleNumerique(std::initializer_list<const char*> noms)
        : avant_(std::setlocale(LC_NUMERIC, nullptr)) {
        const char* const locpath = std::getenv("LOCPATH");
        const bool locpath_donne = locpath != nullptr && *locpath != '\0';
        for (const char* nom : noms) {
            if (std::setlocale(LC_NUMERIC, nom) != nullptr) {
                nom_ = nom;
                break;
            }
            if (locpath_donne) {
                ADD_FAILURE() << nom << " absente de LOCPATH=" << locpath;
                break;
            }
        }
    }
    ~LocaleNumerique() { std::setlocale(LC_NUMERIC, avant_.c_str()); }
    LocaleNumerique(const LocaleNumerique&) = delete;
    LocaleNumerique& operator=(const LocaleNumerique&) = delete;

    bool chargee() const { return !nom_.empty(); }
    const std::string& nom() const { return nom_; }

private:
    std::string avant_;
    std::string nom_;
};

// A decimal comma.
class LocaleVirgule : public LocaleNumerique {
public:
    LocaleVirgule() : LocaleNumerique({"fr_FR.UTF-8", "de_DE.UTF-8"}) {}
};
