// The map with the plate's photo, on sections made from the engine's own colours: grains of the
// second order whose colour looks like a first-order one get the wrong order from the photo
// alone and the right one from the pair, and every pair's answer is the first candidate of
// iridomel-teinte's joint ranking.
#include "carte/carte_lame.h"
#include "carte/carte_retards.h"

#include "colorimetrie/analyse_teinte.h"
#include "colorimetrie/conversions.h"
#include "colorimetrie/moteur_cie.h"
#include "colorimetrie/tables_cie.h"
#include "tests/carte/image_argb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using iridomel::carte::borne_rapide_ciede2000_carre;
using iridomel::carte::carte_retards;
using iridomel::carte::carte_retards_lame;
using iridomel::carte::CarteRetards;
using iridomel::carte::ParametresCarte;
using iridomel::carte::pixel_carte;
using iridomel::carte::PixelCarte;
using iridomel::carte::retard_sans_reponse;

using iridomel::colorimetrie::analyse_teinte;
using iridomel::colorimetrie::AnalyseTeinte;
using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::ciede2000;
using iridomel::colorimetrie::Lab;
using iridomel::colorimetrie::lab_depuis_srgb8;
using iridomel::colorimetrie::labs_des_couleurs;
using iridomel::colorimetrie::LameTeinte;
using iridomel::colorimetrie::OrdresTeintes;
using iridomel::colorimetrie::ParametresTeinte;
using iridomel::colorimetrie::PositionLame;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::teintes_des_conditions;
using iridomel::colorimetrie::TeintesConditions;
using iridomel::colorimetrie::texte_hex;

namespace {

std::uint8_t octet(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// t of the way from a to b in 8-bit sRGB.
Srgb8 entre(Srgb8 a, Srgb8 b, double t) {
    return {octet(a.r + t * (b.r - a.r)), octet(a.g + t * (b.g - a.g)),
            octet(a.b + t * (b.b - a.b))};
}

class CarteLame : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const ResultatTablesCie tables = charge_tables_cie();
        ASSERT_TRUE(tables.ok()) << tables.erreur();
        teintes = new TeintesConditions(teintes_des_conditions(tables.valeur(), {}));
        // The joint ranking's table as far as the largest --max below plus the plate reaches.
        teintes->couleurs = std::make_shared<const std::vector<Srgb8>>(
            teintes->couleurs->begin(), teintes->couleurs->begin() + 5001);
        teintes->labs =
            std::make_shared<const std::vector<Lab>>(labs_des_couleurs(*teintes->couleurs));
    }
    static void TearDownTestSuite() { delete teintes; }
    static const std::vector<Srgb8>& couleurs() { return *teintes->couleurs; }
    static TeintesConditions* teintes;
};

TeintesConditions* CarteLame::teintes = nullptr;

TEST_F(CarteLame, OrdreDeChaqueGrainJusteAvecLaLame) {
    // Grains of the second and third orders whose colour comes within 4 CIEDE2000 of a
    // first-order one (the yellows near 930 and 1430 nm under D65, like 400 and 365 nm),
    // each photographed nearer that first-order colour than its own (the camera's drift), and
    // first-order grains shown as they are; with the gypsum plate in addition, each grain shows
    // the colour 530 nm higher. ±1 of noise on both photos.
    const OrdresTeintes& ordres = teintes->ordres;
    struct Grain {
        std::int32_t retard;
        Srgb8 sans, avec;
    };
    std::vector<Grain> grains;
    for (std::int32_t g2 = 600; g2 <= 1650 && grains.size() < 4; ++g2) {
        std::int32_t g1 = 0;
        double proche = 1e9;
        for (std::int32_t g = 150; g < 540; ++g) {
            const double d = ciede2000(lab_depuis_srgb8(couleurs()[std::size_t(g)]),
                                       lab_depuis_srgb8(couleurs()[std::size_t(g2)]), 1);
            if (d < proche) {
                proche = d;
                g1 = g;
            }
        }
        if (proche < 4 && (grains.empty() || g2 - grains.back().retard >= 10)) {
            grains.push_back({g2,
                              entre(couleurs()[std::size_t(g2)], couleurs()[std::size_t(g1)], 0.7),
                              couleurs()[std::size_t(g2 + 530)]});
        }
    }
    ASSERT_EQ(grains.size(), 4u) << "too few high-order colours look like first-order ones";
    for (const std::int32_t g : {200, 300, 420}) {
        grains.push_back({g, couleurs()[std::size_t(g)], couleurs()[std::size_t(g + 530)]});
    }
    const std::int32_t cote = 10;
    const auto n = static_cast<std::int32_t>(grains.size());
    ImageArgb sans{n * cote, cote, {}}, avec{n * cote, cote, {}};
    std::mt19937 alea(5);
    std::uniform_int_distribution<int> bruit(-1, 1);
    const auto bruite = [&](Srgb8 c) {
        return Srgb8{octet(c.r + bruit(alea)), octet(c.g + bruit(alea)), octet(c.b + bruit(alea))};
    };
    for (std::int32_t y = 0; y < cote; ++y) {
        for (std::int32_t x = 0; x < n * cote; ++x) {
            sans.pixels.push_back(argb(bruite(grains[std::size_t(x / cote)].sans)));
            avec.pixels.push_back(argb(bruite(grains[std::size_t(x / cote)].avec)));
        }
    }
    ParametresCarte seule;
    seule.fils = 3;
    ParametresCarte paire = seule;
    paire.teinte.lame = LameTeinte{};
    const CarteRetards sans_lame = carte_retards(sans.vue(), couleurs(), seule);
    const CarteRetards avec_lame = carte_retards_lame(sans.vue(), avec.vue(), couleurs(), paire);
    int mauvais_ordres_seule = 0;
    for (std::size_t i = 0; i < sans.pixels.size(); ++i) {
        const std::int32_t vrai = grains[i % std::size_t(n * cote) / std::size_t(cote)].retard;
        ASSERT_NE(avec_lame.retards[i], retard_sans_reponse) << "pixel " << i;
        EXPECT_EQ(ordres.ordre(avec_lame.retards[i]), ordres.ordre(vrai))
            << "grain " << vrai << " nm read " << avec_lame.retards[i] << " with the plate";
        EXPECT_LE(std::abs(avec_lame.retards[i] - vrai), 40) << "grain " << vrai;
        mauvais_ordres_seule += sans_lame.retards[i] != retard_sans_reponse &&
                                ordres.ordre(sans_lame.retards[i]) != ordres.ordre(vrai);
    }
    // Most pixels of the higher-order grains, whose colour looks first-order.
    EXPECT_GE(mauvais_ordres_seule, 2 * cote * cote);
}

TEST_F(CarteLame, ChaquePaireEstLePremierCandidatDuClassementJoint) {
    // Pairs of every kind: a retardation's colour and its colour with the plate (either way,
    // with ±2 of noise), a colour with a random one, dark grains, transparent pixels in either
    // photo; some pairs repeated, some colours without the plate shared by several pairs.
    std::mt19937 alea(17);
    std::uniform_int_distribution<int> canal(0, 255), bruit(-2, 2), retard(0, 3000);
    const auto bruite = [&](Srgb8 c) {
        return Srgb8{octet(c.r + bruit(alea)), octet(c.g + bruit(alea)), octet(c.b + bruit(alea))};
    };
    const auto hasard = [&] {
        return Srgb8{octet(canal(alea)), octet(canal(alea)), octet(canal(alea))};
    };
    ImageArgb sans{30, 20, {}}, avec{30, 20, {}};
    for (std::int32_t i = 0; i < 600; ++i) {
        const std::int32_t g = retard(alea);
        const std::int32_t l = i % 2 == 0 ? 530 : 147;
        Srgb8 a = bruite(couleurs()[std::size_t(g)]);
        Srgb8 b = bruite(couleurs()[std::size_t(i % 3 == 0 ? std::abs(g - l) : g + l)]);
        if (i % 7 == 0) {
            b = hasard();
        } else if (i % 11 == 0) {
            a = hasard();
        } else if (i % 13 == 0) {
            a = {octet(canal(alea) % 30), octet(canal(alea) % 30), octet(canal(alea) % 30)};
        } else if (i % 5 == 0 && i > 20) {
            a = Srgb8{static_cast<std::uint8_t>(sans.pixels[std::size_t(i / 2)] >> 16),
                      static_cast<std::uint8_t>(sans.pixels[std::size_t(i / 2)] >> 8),
                      static_cast<std::uint8_t>(sans.pixels[std::size_t(i / 2)])};
            if (i % 10 == 0) {
                b = Srgb8{static_cast<std::uint8_t>(avec.pixels[std::size_t(i / 2)] >> 16),
                          static_cast<std::uint8_t>(avec.pixels[std::size_t(i / 2)] >> 8),
                          static_cast<std::uint8_t>(avec.pixels[std::size_t(i / 2)])};
            }
        }
        sans.pixels.push_back(argb(a, i % 97 == 5 ? 0 : 255));
        avec.pixels.push_back(argb(b, i % 89 == 7 ? 0 : 255));
    }
    const auto lame = [](std::int32_t nm, PositionLame position) {
        LameTeinte l;
        l.retard = nm;
        l.position = position;
        return l;
    };
    ParametresTeinte defaut;
    defaut.lame = lame(530, PositionLame::inconnue);
    ParametresTeinte mica{12, 1500, 1, 2, 3.0};
    mica.lame = lame(147, PositionLame::addition);
    ParametresTeinte large;
    large.seuil = 20;
    large.lame = lame(530, PositionLame::soustraction);
    ParametresTeinte loin;
    loin.retard_max = 4500;
    loin.lame = lame(530, PositionLame::addition);
    for (const ParametresTeinte& teinte : {defaut, mica, large, loin}) {
        ParametresCarte p{teinte};
        p.fils = 4;
        const CarteRetards carte = carte_retards_lame(sans.vue(), avec.vue(), couleurs(), p);
        EXPECT_GT(carte.couleurs_distinctes, 400);
        int repondus = 0, sans_reponse = 0;
        for (std::size_t i = 0; i < sans.pixels.size(); ++i) {
            const auto x = std::int32_t(i % 30), y = std::int32_t(i / 30);
            const PixelCarte a = pixel_carte(sans.vue(), x, y), b = pixel_carte(avec.vue(), x, y);
            ParametresTeinte avec_couleur = teinte;
            avec_couleur.lame->couleur = b.couleur;
            const AnalyseTeinte r = analyse_teinte(a.couleur, *teintes, avec_couleur, {});
            ASSERT_FALSE(r.candidats.empty());
            const auto& premier = r.candidats.front();
            const bool repond =
                a.visible && b.visible && !r.eteint &&
                std::max(premier.distance_sans_lame, premier.distance_avec_lame) <= teinte.seuil;
            (repond ? repondus : sans_reponse) += 1;
            ASSERT_EQ(carte.retards[i], repond ? premier.retard : retard_sans_reponse)
                << "pixel " << i << " " << texte_hex(a.couleur) << " / " << texte_hex(b.couleur)
                << ", lame " << teinte.lame->retard << ", seuil " << teinte.seuil;
        }
        EXPECT_GT(repondus, 40) << teinte.seuil;
        EXPECT_GT(sans_reponse, 20) << teinte.seuil;
    }
}

TEST(BorneRapideCiede2000, JamaisAuDessusDeLaDistance) {
    // Pairs everywhere in the sRGB gamut, close pairs, and blue ones (b < 0, where R_T counts),
    // under three lightness weights.
    std::mt19937 alea(29);
    std::uniform_int_distribution<int> canal(0, 255), pas(-6, 6);
    const auto couleur = [&] {
        return Srgb8{octet(canal(alea)), octet(canal(alea)), octet(canal(alea))};
    };
    int utiles = 0;
    for (int i = 0; i < 200000; ++i) {
        const Srgb8 s =
            i % 3 == 0 ? Srgb8{octet(canal(alea) / 4), 0, octet(canal(alea))} : couleur();
        const Srgb8 t = i % 2 == 0 ? Srgb8{octet(s.r + pas(alea)), octet(s.g + pas(alea)),
                                           octet(s.b + pas(alea))}
                                   : couleur();
        const Lab a = lab_depuis_srgb8(s), b = lab_depuis_srgb8(t);
        for (const double kL : {0.5, 1.0, 2.0}) {
            const double d = ciede2000(a, b, kL);
            const double borne =
                borne_rapide_ciede2000_carre(a, std::hypot(a.a, a.b), b, std::hypot(b.a, b.b), kL);
            ASSERT_LE(borne, d * d * (1 + 1e-9) + 1e-12)
                << texte_hex(s) << " " << texte_hex(t) << " kL " << kL;
            utiles += borne > 0.25 * d * d;
        }
    }
    // A bound of zero would pass the check above: it must also rule colours out.
    EXPECT_GT(utiles, 200000);
}

TEST_F(CarteLame, PhotoAvecLameDUneAutreTailleSansReponse) {
    const ImageArgb sans{4, 2, std::vector<std::uint32_t>(8, argb(couleurs()[300]))};
    const ImageArgb avec{2, 4, std::vector<std::uint32_t>(8, argb(couleurs()[830]))};
    ParametresCarte p;
    p.teinte.lame = LameTeinte{};
    const CarteRetards carte = carte_retards_lame(sans.vue(), avec.vue(), couleurs(), p);
    EXPECT_EQ(carte.largeur, 4);
    EXPECT_EQ(carte.retards, std::vector<std::uint16_t>(8, retard_sans_reponse));
}

} // namespace
