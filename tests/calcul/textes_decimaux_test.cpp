#include "calcul/textes_decimaux.h"
#include "tests/commun/locale_virgule.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

using iridomel::calcul::decimal_francais;
using iridomel::calcul::decimal_point;
using iridomel::calcul::joint_valeurs;
using iridomel::calcul::nombre_francais;
using iridomel::calcul::nombre_point;

namespace {

struct CasDecimal {
    double valeur;
    int decimales;
    const char* point;
    const char* francais;
};

// 1.25 and 0.125 are exact in binary: ties go to even as the exact decimal does; 2.675 is
// 2.67499999… in binary and rounds down, as printf's "%.2f" does.
const CasDecimal cas_decimaux[] = {
    {67.345, 1, "67.3", "67,3"},
    {-1.7, 1, "-1.7", "\u22121,7"},
    {-0.04, 1, "0.0", "0,0"},
    {-0.0, 1, "0.0", "0,0"},
    {-0.00004, 4, "0.0000", "0,0000"},
    {-0.00005001, 4, "-0.0001", "\u22120,0001"},
    {-0.4, 0, "0", "0"},
    {-0.6, 0, "-1", "\u22121"},
    {1.25, 1, "1.2", "1,2"},
    {0.125, 2, "0.12", "0,12"},
    {2.675, 2, "2.67", "2,67"},
    {0.009, 4, "0.0090", "0,0090"},
    {2000, 0, "2000", "2000"},
    {1e20, 1, "100000000000000000000.0", "100000000000000000000,0"},
    {1.5, -3, "2", "2"},
};

TEST(TextesDecimaux, DecimalesFixesPointEtVirgule) {
    for (const CasDecimal& c : cas_decimaux) {
        EXPECT_EQ(decimal_point(c.valeur, c.decimales), c.point) << c.valeur;
        EXPECT_EQ(decimal_francais(c.valeur, c.decimales), c.francais) << c.valeur;
    }
}

TEST(TextesDecimaux, LePlusCourtQuiSeRelit) {
    EXPECT_EQ(nombre_point(30), "30");
    EXPECT_EQ(nombre_point(0.1), "0.1");
    EXPECT_EQ(nombre_point(-0.0), "0");
    EXPECT_EQ(nombre_point(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(nombre_francais(0.5), "0,5");
    EXPECT_EQ(nombre_francais(-2), "\u22122");
}

TEST(TextesDecimaux, NonFinisNommes) {
    const double infini = std::numeric_limits<double>::infinity();
    EXPECT_EQ(decimal_point(infini, 1), "inf");
    EXPECT_EQ(decimal_point(-infini, 1), "-inf");
    EXPECT_EQ(nombre_point(std::numeric_limits<double>::quiet_NaN()), "nan");
}

// The point stays a point under a locale whose decimal separator is a comma, as printf's does
// not (see LocaleVirgule for where the locale comes from).
TEST(TextesDecimaux, PointQuelleQueSoitLaLocale) {
    const LocaleVirgule virgule;
    if (!virgule.chargee()) {
        GTEST_SKIP() << "aucune locale à virgule installée";
    }
    // The locale bites: printf writes its comma.
    char printf_locale[16];
    std::snprintf(printf_locale, sizeof printf_locale, "%.1f", 31.0);
    EXPECT_STREQ(printf_locale, "31,0");
    EXPECT_EQ(decimal_point(31.0, 1), "31.0");
    EXPECT_EQ(nombre_point(0.25), "0.25");
    EXPECT_EQ(decimal_francais(31.0, 1), "31,0");
}

TEST(TextesDecimaux, ValeursSepareesParPointVirgule) {
    EXPECT_EQ(joint_valeurs({"67,3", "57,1", "\u22121,7"}), "67,3 ; 57,1 ; \u22121,7");
    EXPECT_EQ(joint_valeurs({"", "1"}), " ; 1");
    EXPECT_EQ(joint_valeurs({"1"}), "1");
    const std::vector<std::string> aucune;
    EXPECT_EQ(joint_valeurs(aucune), "");
}

} // namespace
