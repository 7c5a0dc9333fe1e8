#include "calcul/arc_en_ciel.h"
#include "calcul/filtre_bande.h"
#include "calcul/michel_levy.h"

#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using iridomel::calcul::calcule_arc_en_ciel;
using iridomel::calcul::calcule_michel_levy;
using iridomel::calcul::filtre_bande;
using iridomel::calcul::LigneSpectre;
using iridomel::calcul::ModeLumiere;
using iridomel::calcul::RetardCouleur;
using iridomel::calcul::somme_interferences;
using iridomel::calcul::SommeCanaux;
using iridomel::calcul::Tab_RetardCouleur;
using iridomel::calcul::Tab_Spectre;
using iridomel::calcul::taille_michel_levy;
using iridomel::calcul::TailleMichelLevy;

namespace {

Tab_Spectre blanc_calcule() {
    Tab_Spectre s(401);
    calcule_arc_en_ciel(s);
    return s;
}

Tab_RetardCouleur table(std::int32_t max, std::int32_t pas, const Tab_Spectre& spectre,
                        ModeLumiere mode) {
    Tab_RetardCouleur t(static_cast<std::size_t>(taille_michel_levy(max, pas).valeur()));
    calcule_michel_levy(max, pas, spectre, t, mode);
    return t;
}

// The reference the witnesses are checked on, written apart from the kernel: one std::cos per
// pair of retardation and wavelength in the half-angle form, 0.5 (1 + cos 2x) = cos^2 x with
// x = pi r / lambda (sin^2 x once the phase is shifted by pi), then the table's normalisation
// spelled out: white light balanced on row 0 (green and blue brought to row 0's red), divided by
// the red maximum found before the balance and inverted; monochromatic light divided by its
// largest channel sum, times 255.
struct Couleur {
    double R = 0, G = 0, B = 0;
};

Couleur sommes_reference(double retard, const Tab_Spectre& spectre, ModeLumiere mode) {
    Couleur c;
    for (const LigneSpectre& l : spectre) {
        const double x = std::numbers::pi * retard / l.nm;
        const double w =
            mode == ModeLumiere::blanche ? std::cos(x) * std::cos(x) : std::sin(x) * std::sin(x);
        c.R += w * l.R;
        c.G += w * l.G;
        c.B += w * l.B;
    }
    return c;
}

std::vector<Couleur> table_reference(int max, int pas, const Tab_Spectre& spectre,
                                     ModeLumiere mode) {
    std::vector<Couleur> brut;
    for (int r = 0; r <= max; r += pas) {
        brut.push_back(sommes_reference(r, spectre, mode));
    }
    std::vector<Couleur> t;
    if (mode == ModeLumiere::blanche) {
        double rouge_max = 0;
        for (const Couleur& c : brut) {
            rouge_max = std::max(rouge_max, c.R);
        }
        const double kG = brut[0].R / brut[0].G;
        const double kB = brut[0].R / brut[0].B;
        for (const Couleur& c : brut) {
            t.push_back({255 * (1 - c.R / rouge_max), 255 * (1 - kG * c.G / rouge_max),
                         255 * (1 - kB * c.B / rouge_max)});
        }
    } else {
        double plus_grande = 0;
        for (const Couleur& c : brut) {
            plus_grande = std::max({plus_grande, c.R, c.G, c.B});
        }
        for (const Couleur& c : brut) {
            t.push_back(
                {255 * c.R / plus_grande, 255 * c.G / plus_grande, 255 * c.B / plus_grande});
        }
    }
    return t;
}

// Every row of the kernel's table against the reference's, to the fast sums' 1e-9.
void compare_a_la_reference(const Tab_RetardCouleur& t, const std::vector<Couleur>& reference) {
    ASSERT_EQ(t.size(), reference.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_NEAR(t[i].R, reference[i].R, 1e-9) << t[i].nm;
        EXPECT_NEAR(t[i].G, reference[i].G, 1e-9) << t[i].nm;
        EXPECT_NEAR(t[i].B, reference[i].B, 1e-9) << t[i].nm;
    }
}

struct LigneAttendue {
    int retard;
    double R, G, B;
};

TEST(MichelLevy, LignesTemoinsLumiereBlanche) {
    const Tab_Spectre blanc = blanc_calcule();
    const auto t = table(3000, 10, blanc, ModeLumiere::blanche);
    ASSERT_EQ(t.size(), 301u);
    for (std::size_t i = 0; i < t.size(); ++i) {
        ASSERT_EQ(t[i].nm, static_cast<int>(i) * 10);
    }
    const std::vector<Couleur> reference = table_reference(3000, 10, blanc, ModeLumiere::blanche);
    compare_a_la_reference(t, reference);
    // The reference itself, against rows computed by a separate program (Python's math.cos on
    // the white light's knots of calcul/arc_en_ciel.cpp joined by straight lines, the same
    // formula and normalisation) and rounded to one decimal. Row 0 is black by hand: balanced,
    // each channel of row 0 is its red sum 237, which is also the red maximum.
    const LigneAttendue attendues[] = {
        {0, 0.0, 0.0, 0.0},         {100, 61.1, 78.4, 106.2},    {200, 178.7, 215.0, 245.8},
        {300, 236.5, 240.7, 186.9}, {400, 196.7, 129.9, 34.5},   {460, 147.0, 55.3, 12.6},
        {550, 78.0, 19.9, 111.5},   {600, 54.6, 50.0, 185.2},    {800, 106.0, 218.3, 107.1},
        {1100, 155.6, 64.9, 196.2}, {3000, 119.4, 118.5, 126.8},
    };
    for (const auto& a : attendues) {
        const Couleur& l = reference[static_cast<std::size_t>(a.retard / 10)];
        EXPECT_NEAR(l.R, a.R, 0.05) << a.retard;
        EXPECT_NEAR(l.G, a.G, 0.05) << a.retard;
        EXPECT_NEAR(l.B, a.B, 0.05) << a.retard;
    }
}

TEST(MichelLevy, LignesTemoinsBandeMonochromatique) {
    const auto blanc = blanc_calcule();
    Tab_Spectre incident = blanc;
    filtre_bande(blanc, incident, 550, 10);
    const auto t = table(3000, 10, incident, ModeLumiere::monochromatique);
    compare_a_la_reference(t, table_reference(3000, 10, incident, ModeLumiere::monochromatique));
    // By hand: the band keeps 546 to 555 nm, where green is 1, blue 0 and red (nm - 510) / 70,
    // 40.5 / 70 on average. Green has the largest sum, so its peaks near 280 and 830 nm (half a
    // wave, one and a half) reach 255 and red there is about 255 x 40.5 / 70 = 147.5; at 550 nm,
    // a whole wave, every weight is near 0. Python's math.sin on the same band gives the rows
    // (147.5, 255.0, 0), (0.0, 0.1, 0) and (147.5, 254.9, 0) to one decimal.
    EXPECT_NEAR(t[28].R, 255 * 40.5 / 70, 0.05);
    EXPECT_NEAR(t[28].G, 255.0, 0.05);
    EXPECT_NEAR(t[55].R, 0.0, 0.05);
    EXPECT_NEAR(t[55].G, 0.1, 0.05);
    EXPECT_NEAR(t[83].R, 255 * 40.5 / 70, 0.05);
    EXPECT_NEAR(t[83].G, 254.9, 0.05);
    for (const auto& l : t) {
        EXPECT_EQ(l.B, 0.0);
    }
}

// At zero retardation every white-light weight is 1, so the sums are the spectrum's column sums;
// by hand from the knots of the computed white light (arithmetic series over whole nm):
// R = 20.5 (400-439) + 34.5 (510-579) + 65 (580-644) + 117 (645-800) = 237,
// G = 24.5 (440-489) + 20 (490-509) + 70 (510-579) + 33 (580-644) = 147.5,
// B = 40 (400-439) + 50 (440-489) + 10.5 (490-509) = 100.5.
// Monochromatic weights are all 0 there.
TEST(MichelLevy, SommesARetardNul) {
    const auto blanc = blanc_calcule();
    const SommeCanaux s = somme_interferences(0, blanc, ModeLumiere::blanche);
    EXPECT_NEAR(s.R, 237.0, 1e-9);
    EXPECT_NEAR(s.G, 147.5, 1e-9);
    EXPECT_NEAR(s.B, 100.5, 1e-9);
    const SommeCanaux m = somme_interferences(0, blanc, ModeLumiere::monochromatique);
    EXPECT_NEAR(m.R, 0.0, 1e-12);
    EXPECT_NEAR(m.G, 0.0, 1e-12);
    EXPECT_NEAR(m.B, 0.0, 1e-12);
    const SommeCanaux vide = somme_interferences(500, {}, ModeLumiere::blanche);
    EXPECT_EQ(vide.R + vide.G + vide.B, 0.0);
}

// One wavelength at full intensity: white light gives 255 sin^2(pi r / lambda) on every channel,
// and so does monochromatic light once its largest value is scaled to 255.
TEST(MichelLevy, UneSeuleLongueurDOnde) {
    const Tab_Spectre spectre = {{600, 1.0, 1.0, 1.0}};
    for (const ModeLumiere mode : {ModeLumiere::blanche, ModeLumiere::monochromatique}) {
        const auto t = table(600, 10, spectre, mode);
        ASSERT_EQ(t.size(), 61u);
        for (const auto& l : t) {
            const double s = std::sin(std::numbers::pi * l.nm / 600.0);
            EXPECT_NEAR(l.R, 255 * s * s, 1e-9) << l.nm;
            EXPECT_NEAR(l.G, l.R, 1e-9) << l.nm;
            EXPECT_NEAR(l.B, l.R, 1e-9) << l.nm;
        }
        EXPECT_NEAR(t[10].R, 63.75, 1e-9);
        EXPECT_NEAR(t[30].R, 255.0, 1e-9);
    }
}

TEST(MichelLevy, LumiereBlancheDansLEchelle) {
    const auto t = table(3000, 10, blanc_calcule(), ModeLumiere::blanche);
    EXPECT_NEAR(t[0].R, 0.0, 1e-9);
    EXPECT_NEAR(t[0].G, 0.0, 1e-9);
    EXPECT_NEAR(t[0].B, 0.0, 1e-9);
    for (const auto& l : t) {
        for (const double c : {l.R, l.G, l.B}) {
            ASSERT_GE(c, -1e-9) << l.nm;
            ASSERT_LE(c, 255 + 1e-9) << l.nm;
        }
    }
}

TEST(MichelLevy, TableDUneLigne) {
    for (const ModeLumiere mode : {ModeLumiere::blanche, ModeLumiere::monochromatique}) {
        const auto t = table(5, 10, blanc_calcule(), mode);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].nm, 0);
        EXPECT_NEAR(t[0].R, 0.0, 1e-9);
        EXPECT_NEAR(t[0].G, 0.0, 1e-9);
        EXPECT_NEAR(t[0].B, 0.0, 1e-9);
    }
}

TEST(MichelLevy, SansAucuneCouleur) {
    // An empty spectrum, and a band that keeps no row: every sum is 0, nothing is scaled.
    const auto blanc = blanc_calcule();
    Tab_Spectre eteint = blanc;
    filtre_bande(blanc, eteint, 900, 10);
    const struct {
        const Tab_Spectre spectre;
        ModeLumiere mode;
    } cas[] = {
        {{}, ModeLumiere::blanche},
        {{}, ModeLumiere::monochromatique},
        {eteint, ModeLumiere::monochromatique},
        {eteint, ModeLumiere::blanche},
    };
    for (const auto& c : cas) {
        const auto t = table(300, 10, c.spectre, c.mode);
        ASSERT_EQ(t.size(), 31u);
        for (std::size_t i = 0; i < t.size(); ++i) {
            EXPECT_EQ(t[i].nm, static_cast<int>(i) * 10);
            EXPECT_EQ(t[i].R, 0.0);
            EXPECT_EQ(t[i].G, 0.0);
            EXPECT_EQ(t[i].B, 0.0);
        }
    }
}

TEST(MichelLevy, BandeRougeEtVerte) {
    const auto blanc = blanc_calcule();
    Tab_Spectre incident = blanc;
    filtre_bande(blanc, incident, 600, 20); // 591..610 nm: red full, green fading, no blue
    const auto t = table(3000, 10, incident, ModeLumiere::monochromatique);
    double plus_grand = 0;
    for (const auto& l : t) {
        EXPECT_EQ(l.B, 0.0) << l.nm;
        EXPECT_GE(std::min(l.R, l.G), -1e-9) << l.nm;
        plus_grand = std::max({plus_grand, l.R, l.G});
    }
    EXPECT_EQ(plus_grand, 255.0);
    EXPECT_NEAR(t[0].R, 0.0, 1e-9);
}

TEST(MichelLevy, LumiereBlancheSansBleu) {
    const auto blanc = blanc_calcule();
    Tab_Spectre incident = blanc;
    filtre_bande(blanc, incident, 580, 120); // 521..640 nm, where the blue is 0
    const auto t = table(2000, 10, incident, ModeLumiere::blanche);
    for (const auto& l : t) {
        // kB is 1, the blue stays 0 through the balance, and the inversion makes it 255.
        EXPECT_EQ(l.B, 255.0) << l.nm;
        EXPECT_GE(l.G, -1e-9) << l.nm;
        EXPECT_LE(l.G, 255 + 1e-9) << l.nm;
    }
    EXPECT_NEAR(t[0].R, 0.0, 1e-9);
    EXPECT_NEAR(t[0].G, 0.0, 1e-9);
}

TEST(MichelLevy, LumiereBlancheSansRouge) {
    // No red: neither balance nor inversion; the raw weighted sums stay.
    const Tab_Spectre spectre = {{600, 0.0, 1.0, 0.5}};
    const auto t = table(600, 300, spectre, ModeLumiere::blanche);
    ASSERT_EQ(t.size(), 3u);
    const double attendus[][2] = {{1.0, 0.5}, {0.0, 0.0}, {1.0, 0.5}}; // weights 1, 0, 1
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i].R, 0.0);
        EXPECT_NEAR(t[i].G, attendus[i][0], 1e-12) << i;
        EXPECT_NEAR(t[i].B, attendus[i][1], 1e-12) << i;
    }
}

TEST(MichelLevy, RangeesNonLuesSansEffet) {
    // Rows that the file reader did not reach (nm 0, black) add nothing and divide nothing.
    const auto blanc = blanc_calcule();
    Tab_Spectre troue = blanc;
    troue.insert(troue.begin() + 100, 3, LigneSpectre{});
    troue.push_back(LigneSpectre{});
    for (const ModeLumiere mode : {ModeLumiere::blanche, ModeLumiere::monochromatique}) {
        const auto attendu = table(1000, 10, blanc, mode);
        const auto t = table(1000, 10, troue, mode);
        for (std::size_t i = 0; i < t.size(); ++i) {
            ASSERT_TRUE(std::isfinite(t[i].R) && std::isfinite(t[i].G) && std::isfinite(t[i].B));
            EXPECT_NEAR(t[i].R, attendu[i].R, 1e-9) << i;
            EXPECT_NEAR(t[i].G, attendu[i].G, 1e-9) << i;
            EXPECT_NEAR(t[i].B, attendu[i].B, 1e-9) << i;
        }
    }
}

TEST(MichelLevy, TableAgrandieEntierementRecalculee) {
    const auto blanc = blanc_calcule();
    auto t = table(1000, 10, blanc, ModeLumiere::blanche);
    ASSERT_EQ(t.size(), 101u);
    t.resize(static_cast<std::size_t>(taille_michel_levy(3000, 10).valeur()));
    calcule_michel_levy(3000, 10, blanc, t, ModeLumiere::blanche);
    const auto neuve = table(3000, 10, blanc, ModeLumiere::blanche);
    ASSERT_EQ(t.size(), 301u);
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i].nm, static_cast<int>(i) * 10);
        EXPECT_EQ(t[i].R, neuve[i].R) << i;
        EXPECT_EQ(t[i].G, neuve[i].G) << i;
        EXPECT_EQ(t[i].B, neuve[i].B) << i;
    }
}

TEST(MichelLevy, TablePlusLongueQueDemandee) {
    // A table longer than retard_max div pas_retard + 1 rows gets one row more than asked,
    // rows 0 to 990 div 10 + 1 = 100 (to 1000 nm, past retard_max), the extra row counting in
    // the maxima; the rows after it keep what they held.
    const auto blanc = blanc_calcule();
    const RetardCouleur temoin{-7, 1.5, 2.5, 3.5};
    for (const ModeLumiere mode : {ModeLumiere::blanche, ModeLumiere::monochromatique}) {
        Tab_RetardCouleur longue(150, temoin);
        calcule_michel_levy(990, 10, blanc, longue, mode);
        const auto jusqu_a_1000 = table(1000, 10, blanc, mode);
        ASSERT_EQ(jusqu_a_1000.size(), 101u);
        for (std::size_t i = 0; i < jusqu_a_1000.size(); ++i) {
            EXPECT_EQ(longue[i].nm, static_cast<int>(i) * 10);
            EXPECT_EQ(longue[i].R, jusqu_a_1000[i].R) << i;
            EXPECT_EQ(longue[i].G, jusqu_a_1000[i].G) << i;
            EXPECT_EQ(longue[i].B, jusqu_a_1000[i].B) << i;
        }
        for (std::size_t i = jusqu_a_1000.size(); i < longue.size(); ++i) {
            EXPECT_EQ(longue[i].nm, temoin.nm) << i;
            EXPECT_EQ(longue[i].R, temoin.R) << i;
        }
    }
}

TEST(TailleMichelLevy, LignesOuRefus) {
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    const struct {
        std::int32_t retard_max, pas;
        std::int64_t lignes; // 0: refused
        const char* motif;   // a word of the refusal
    } cas[] = {
        {3000, 10, 301, ""},
        {2995, 10, 300, ""},
        {5, 10, 1, ""},
        {-5, 10, 1, ""},
        {0, 1, 1, ""},
        {1'000'000, 1, 1'000'001, ""},
        {max, max, 2, ""},
        // A negative step counts down: the maximum must lie on its side of 0.
        {-30, -10, 4, ""},
        {-35, -10, 4, ""},
        {5, -10, 1, ""},
        {-5, -10, 1, ""},
        {0, -1, 1, ""},
        {3000, min, 1, ""},
        {min, min, 2, ""},
        {-1'000'000, -1, 1'000'001, ""},
        {-10, 10, 0, "aucune ligne"},
        {-3000, 10, 0, "aucune ligne"},
        {3000, -10, 0, "aucune ligne"},
        {30, -10, 0, "aucune ligne"},
        {3000, 0, 0, "nul"},
        {0, 0, 0, "nul"},
        {min, 0, 0, "nul"},
        {1'000'001, 1, 0, "trop grand"},
        {-1'000'001, -1, 0, "trop grand"},
        {max, 1, 0, "trop grand"},
        {min, -1, 0, "trop grand"},
    };
    for (const auto& c : cas) {
        const TailleMichelLevy t = taille_michel_levy(c.retard_max, c.pas);
        if (c.lignes > 0) {
            EXPECT_TRUE(t.ok()) << c.retard_max << " / " << c.pas << " : " << t.erreur();
            EXPECT_EQ(t.valeur(), c.lignes) << c.retard_max << " / " << c.pas;
        } else {
            EXPECT_FALSE(t.ok()) << c.retard_max << " / " << c.pas;
            EXPECT_NE(t.erreur().find(c.motif), std::string::npos) << t.erreur();
        }
    }
}

} // namespace
