#pragma once
// LC_NUMERIC set to a locale whose decimal separator is a comma for the scope, restored after.
// The test run compiles fr_FR.UTF-8 into the build tree and names its folder in LOCPATH: there
// it must load, else the test fails. Run by hand without LOCPATH, a locale the system has is
// taken, if any; chargee() says whether one was, nom() which.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

class LocaleVirgule {
public:
    LocaleVirgule() : avant_(std::setlocale(LC_NUMERIC, nullptr)) {
        const char* const locpath = std::getenv("LOCPATH");
        const bool locpath_donne = locpath != nullptr && *locpath != '\0';
        for (const char* nom : {"fr_FR.UTF-8", "de_DE.UTF-8"}) {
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
    ~LocaleVirgule() { std::setlocale(LC_NUMERIC, avant_.c_str()); }
    LocaleVirgule(const LocaleVirgule&) = delete;
    LocaleVirgule& operator=(const LocaleVirgule&) = delete;

    bool chargee() const { return !nom_.empty(); }
    const std::string& nom() const { return nom_; }

private:
    std::string avant_;
    std::string nom_;
};
