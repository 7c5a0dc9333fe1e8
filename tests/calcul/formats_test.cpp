#include "calcul/formats.h"
#include "tests/commun/locale_virgule.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

using iridomel::calcul::arrondi_entier;
using iridomel::calcul::arrondi_pair;
using iridomel::calcul::texte_canal;
using iridomel::calcul::texte_entier;

namespace {

constexpr double infini = std::numeric_limits<double>::infinity();

struct CasArrondi {
    double v;
    double attendu;
};

const CasArrondi cas_arrondi[] = {
    {0.5, 0.0},
    {1.5, 2.0},
    {2.5, 2.0},
    {3.5, 4.0},
    {-0.5, 0.0},
    {-1.5, -2.0},
    {-2.5, -2.0},
    {126.5, 126.0},
    {127.5, 128.0},
    {2.4999999999999996, 2.0},
    {2.5000000000000004, 3.0},
    {0.49999999999999994, 0.0},
    {-7.2, -7.0},
    {-7.7, -8.0},
    {4503599627370497.0, 4503599627370497.0}, // odd integers past 2^52 stay
    {1e300, 1e300},
};

TEST(ArrondiPair, AuPlusPresLesMoitiesVersLePair) {
    for (const auto& c : cas_arrondi) {
        EXPECT_EQ(arrondi_pair(c.v), c.attendu) << c.v;
    }
    EXPECT_EQ(arrondi_pair(infini), infini);
    EXPECT_TRUE(std::isnan(arrondi_pair(std::nan(""))));
}

TEST(ArrondiPair, NeDependPasDuModeDArrondi) {
    const int ancien = std::fegetround();
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        for (const auto& c : cas_arrondi) {
            EXPECT_EQ(arrondi_pair(c.v), c.attendu) << c.v << " mode " << mode;
        }
    }
    std::fesetround(ancien);
}

TEST(ArrondiEntier, SatureAuxBornesDe32Bits) {
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    const struct {
        double v;
        std::int32_t attendu;
    } cas[] = {
        {2.5, 2},
        {3.5, 4},
        {-3.5, -4},
        {2147483647.4, max},
        {2147483648.0, max},
        {1e10, max},
        {infini, max},
        {-2147483648.4, min},
        {-2147483649.0, min},
        {-infini, min},
        {std::nan(""), 0},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(arrondi_entier(c.v), c.attendu) << c.v;
    }
}

TEST(TexteEntier, DecimalSansZerosNiBlancs) {
    EXPECT_EQ(texte_entier(0), "0");
    EXPECT_EQ(texte_entier(7), "7");
    EXPECT_EQ(texte_entier(-5), "-5");
    EXPECT_EQ(texte_entier(1000000), "1000000");
    EXPECT_EQ(texte_entier(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
    EXPECT_EQ(texte_entier(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

struct CasCanal {
    double v;
    const char* texte;
};

TEST(TexteCanal, MoitiesLoinDeZeroJamaisMoinsZero) {
    const CasCanal cas[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.4, "0"},
        {-0.4, "0"},
        {1e-300, "0"},
        {-1e-300, "0"},
        {0.5, "1"},
        {-0.5, "-1"},
        {2.5, "3"},
        {126.5, "127"},
        {127.5, "128"},
        {-2.5, "-3"},
        {126.4, "126"},
        {126.6, "127"},
        {-126.6, "-127"},
        {255.0, "255"},
        {9.5, "10"},
        {999.5, "1000"},
        {-99.5, "-100"},
        {1000000000.5, "1000000001"},
        {4503599627370495.5, "4503599627370496"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(texte_canal(c.v), c.texte) << c.v;
    }
}

TEST(TexteCanal, ValeursProchesDUneMoitie) {
    // The double just below a half stays below it in its 18-digit form, so it rounds down.
    const CasCanal cas[] = {
        {0.49999999999999994, "0"}, {-0.49999999999999994, "0"}, {126.49999999999999, "126"},
        {2.4999999999999996, "2"},  {2.5000000000000004, "3"},   {254.99999999999997, "255"},
        {0.50000000000000011, "1"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(texte_canal(c.v), c.texte) << c.v;
    }
}

TEST(TexteCanal, DixHuitChiffresSignificatifs) {
    // Past 18 digits the decimal form carries zeros where the exact value has other digits.
    const CasCanal cas[] = {
        {123456789012345678.0, "123456789012345680"},
        {1234567890123456789.0, "1234567890123456770"},
        {18446744073709551616.0, "18446744073709551600"},
        {-18446744073709551616.0, "-18446744073709551600"},
        {1e23, "99999999999999991600000"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(texte_canal(c.v), c.texte) << c.v;
    }
    const std::string max = texte_canal(std::numeric_limits<double>::max());
    ASSERT_EQ(max.size(), 309u);
    EXPECT_EQ(max.substr(0, 18), "179769313486231571");
    EXPECT_EQ(max.find_first_not_of('0', 18), std::string::npos);
}

// The decimal route reads its digits from a fixed-format text: a locale whose decimal separator
// takes two bytes (U+066B in ps_AF) once shifted them, 12.5 coming out as 1.
TEST(TexteCanal, MemeTexteSousUnSeparateurDeDeuxOctets) {
    const LocaleNumerique locale({"ps_AF.UTF-8"});
    if (!locale.chargee()) {
        GTEST_SKIP() << "pas de locale ps_AF.UTF-8";
    }
    const CasCanal cas[] = {
        {12.5, "13"},
        {-3.5, "-4"},
        {2.4999999999999996, "2"},
        {2.5e12, "2500000000000"},
        {1e23, "99999999999999991600000"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(texte_canal(c.v), c.texte) << c.v;
    }
}

TEST(TexteCanal, ValeursNonFinies) {
    EXPECT_EQ(texte_canal(std::nan("")), "NAN");
    EXPECT_EQ(texte_canal(infini), "INF");
    EXPECT_EQ(texte_canal(-infini), "-INF");
}

} // namespace
