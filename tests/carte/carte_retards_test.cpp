// The map on sections made from the engine's own colours: grains of known first-order
// retardations come back within 10 nm, and every pixel is the tint search's first candidate.
#include "carte/carte_retards.h"
#include "carte/recherche_carte.h"

#include "colorimetrie/analyse_teinte.h"
#include "colorimetrie/conversions.h"
#include "colorimetrie/moteur_cie.h"
#include "colorimetrie/tables_cie.h"
#include "tests/carte/image_argb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

using iridomel::carte::birefringences_carte;
using iridomel::carte::borne_ciede2000_carre;
using iridomel::carte::carte_retards;
using iridomel::carte::CarteRetards;
using iridomel::carte::histogramme_carte;
using iridomel::carte::ParametresCarte;
using iridomel::carte::pixel_carte;
using iridomel::carte::PixelCarte;
using iridomel::carte::retard_sans_reponse;
using iridomel::carte::texte_histogramme;

using iridomel::photo::FormatPixels;
using iridomel::photo::PixelsPhoto;

using iridomel::colorimetrie::analyse_teinte;
using iridomel::colorimetrie::AnalyseTeinte;
using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::ciede2000;
using iridomel::colorimetrie::ConditionsCie;
using iridomel::colorimetrie::Lab;
using iridomel::colorimetrie::lab_depuis_srgb8;
using iridomel::colorimetrie::labs_des_couleurs;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::ParametresTeinte;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::teintes_des_conditions;
using iridomel::colorimetrie::TeintesConditions;
using iridomel::colorimetrie::texte_hex;

namespace {

class Carte : public ::testing::Test {
protected:
    void SetUp() override {
        const ResultatTablesCie tables = charge_tables_cie();
        ASSERT_TRUE(tables.ok()) << tables.erreur();
        couleurs = MoteurCie(tables.valeur(), conditions).table_srgb8(3000, 1);
    }
    ConditionsCie conditions;
    std::vector<Srgb8> couleurs;
};

TEST_F(Carte, GrainsDuPremierOrdreRetrouvesA10nmPres) {
    // Five grains side by side, 20 × 12 pixels each, between dark boundaries two pixels wide,
    // a transparent corner, and ±2 of noise on each channel.
    const std::int32_t retards[] = {150, 250, 350, 450, 520};
    ImageArgb image{5 * 22, 12, {}};
    image.pixels.assign(std::size_t(image.largeur) * 12, argb({8, 8, 8}));
    std::mt19937 alea(23);
    std::uniform_int_distribution<int> bruit(-2, 2);
    const auto bruite = [&](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::clamp(v + bruit(alea), 0, 255));
    };
    for (std::int32_t g = 0; g < 5; ++g) {
        const Srgb8 c = couleurs[std::size_t(retards[g])];
        for (std::int32_t y = 0; y < 12; ++y) {
            for (std::int32_t x = g * 22 + 2; x < g * 22 + 22; ++x) {
                image.pixels[std::size_t(y * image.largeur + x)] =
                    argb({bruite(c.r), bruite(c.g), bruite(c.b)});
            }
        }
    }
    image.pixels[0] = argb({200, 100, 50}, 0);
    ParametresCarte p;
    p.fils = 3;
    const CarteRetards carte = carte_retards(image.vue(), couleurs, p);
    ASSERT_EQ(carte.largeur, image.largeur);
    ASSERT_EQ(carte.hauteur, 12);
    for (std::int32_t g = 0; g < 5; ++g) {
        for (std::int32_t y = 0; y < 12; ++y) {
            for (std::int32_t x = g * 22 + 2; x < g * 22 + 22; ++x) {
                const std::uint16_t r = carte.retards[std::size_t(y * image.largeur + x)];
                ASSERT_LE(std::abs(r - retards[g]), 10)
                    << "grain " << retards[g] << " nm, pixel " << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(carte.retards[0], retard_sans_reponse);
    const std::vector<float> dn = birefringences_carte(carte, 30);
    EXPECT_TRUE(std::isnan(dn[0]));
    const std::size_t milieu = std::size_t(5 * image.largeur + 2 * 22 + 10);
    EXPECT_FLOAT_EQ(dn[milieu], static_cast<float>(carte.retards[milieu] / 30000.0));
}

TEST_F(Carte, ChaqueCouleurEstLePremierCandidatDIridomelTeinte) {
    // Colours of every kind: random ones (mostly far from the chart, and dark ones), the chart's
    // own with ±3 of noise (near ties between retardations), some repeated, and greys. Each
    // distinct colour's answer must be the first candidate of iridomel-teinte's analysis with
    // the same options, or none where that analysis says the grain is dark or no chart colour
    // is within the threshold.
    std::mt19937 alea(7);
    std::uniform_int_distribution<int> octet(0, 255), bruit(-3, 3), retard(0, 3000);
    ImageArgb image{40, 30, {}};
    for (std::int32_t i = 0; i < image.largeur * image.hauteur; ++i) {
        Srgb8 c;
        if (i % 4 == 0) {
            c = {static_cast<std::uint8_t>(octet(alea)), static_cast<std::uint8_t>(octet(alea)),
                 static_cast<std::uint8_t>(octet(alea))};
        } else if (i % 4 == 3 && i > 8) {
            image.pixels.push_back(image.pixels[std::size_t(i / 2)]);
            continue;
        } else if (i % 50 == 1) {
            const auto v = static_cast<std::uint8_t>(octet(alea));
            c = {v, v, v};
        } else {
            const Srgb8 t = couleurs[std::size_t(retard(alea))];
            const auto b = [&](std::uint8_t v) {
                return static_cast<std::uint8_t>(std::clamp(v + bruit(alea), 0, 255));
            };
            c = {b(t.r), b(t.g), b(t.b)};
        }
        image.pixels.push_back(argb(c));
    }
    // The analysis looks for the high-order white up to 50000 nm; the chart up to the largest
    // --max below keeps the test quick, and the white does not decide whether a pixel answers.
    TeintesConditions teintes = teintes_des_conditions(charge_tables_cie().valeur(), {});
    teintes.couleurs = std::make_shared<const std::vector<Srgb8>>(teintes.couleurs->begin(),
                                                                  teintes.couleurs->begin() + 8001);
    teintes.labs = std::make_shared<const std::vector<Lab>>(labs_des_couleurs(*teintes.couleurs));
    ParametresTeinte fin{12, 1500, 1, 2, 3.0};
    ParametresTeinte large;
    large.seuil = 100;
    ParametresTeinte loin;
    loin.retard_max = 8000;
    loin.kL = 0.5;
    for (const ParametresTeinte& teinte : {ParametresTeinte{}, fin, large, loin}) {
        ParametresCarte p{teinte};
        const CarteRetards carte = carte_retards(image.vue(), *teintes.couleurs, p);
        EXPECT_GT(carte.couleurs_distinctes, 800);
        int repondus = 0, sans_reponse = 0;
        for (std::size_t i = 0; i < image.pixels.size(); ++i) {
            const PixelCarte px =
                pixel_carte(image.vue(), std::int32_t(i % 40), std::int32_t(i / 40));
            const AnalyseTeinte a = analyse_teinte(px.couleur, teintes, teinte, {});
            ASSERT_FALSE(a.candidats.empty());
            const bool repond =
                !a.eteint && !a.aucune_proche && a.candidats.front().distance <= teinte.seuil;
            (repond ? repondus : sans_reponse) += 1;
            ASSERT_EQ(carte.retards[i], repond ? a.candidats.front().retard : retard_sans_reponse)
                << "pixel " << i << " " << texte_hex(px.couleur) << ", seuil " << teinte.seuil;
        }
        EXPECT_GT(repondus, 500) << teinte.seuil;
        EXPECT_GT(sans_reponse, 2) << teinte.seuil;
    }
}

// Rows given one by one by another thread while the map is searched, as a decoder gives them:
// the same map as from the whole photo; a decoding that fails halfway stops the map (no pixel
// answered) instead of leaving it waiting.
TEST_F(Carte, LignesDonneesPendantLaRecherche) {
    std::mt19937 alea(11);
    std::uniform_int_distribution<int> bruit(-3, 3), retard(0, 3000);
    ImageArgb source{50, 70, {}};
    for (std::int32_t i = 0; i < source.largeur * source.hauteur; ++i) {
        const Srgb8 t = couleurs[std::size_t(retard(alea))];
        const auto b = [&](std::uint8_t v) {
            return static_cast<std::uint8_t>(std::clamp(v + bruit(alea), 0, 255));
        };
        source.pixels.push_back(argb({b(t.r), b(t.g), b(t.b)}, i % 97 == 0 ? 0 : 255));
    }
    ParametresCarte p;
    p.fils = 4;
    const CarteRetards entiere = carte_retards(source.vue(), couleurs, p);
    for (const std::int32_t echec_a : {-1, 35}) {
        ImageArgb decodee{source.largeur, source.hauteur,
                          std::vector<std::uint32_t>(source.pixels.size(), 0)};
        std::atomic<std::int32_t> lignes{0};
        std::thread decodeur([&] {
            for (std::int32_t y = 0; y < source.hauteur; ++y) {
                if (y == echec_a) {
                    lignes.store(-1, std::memory_order_release);
                    lignes.notify_all();
                    return;
                }
                const auto debut = source.pixels.begin() + std::ptrdiff_t(y) * source.largeur;
                std::copy(debut, debut + source.largeur,
                          decodee.pixels.begin() + std::ptrdiff_t(y) * source.largeur);
                lignes.store(y + 1, std::memory_order_release);
                lignes.notify_all();
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        ParametresCarte q = p;
        q.lignes_pretes = &lignes;
        const CarteRetards carte = carte_retards(decodee.vue(), couleurs, q);
        decodeur.join();
        if (echec_a < 0) {
            EXPECT_EQ(carte.retards, entiere.retards);
            EXPECT_EQ(carte.couleurs_distinctes, entiere.couleurs_distinctes);
        } else {
            EXPECT_EQ(std::count(carte.retards.begin(), carte.retards.end(), retard_sans_reponse),
                      std::ptrdiff_t(carte.retards.size()));
        }
    }
    EXPECT_GT(std::count_if(entiere.retards.begin(), entiere.retards.end(),
                            [](std::uint16_t r) { return r != retard_sans_reponse; }),
              3000);
}

TEST(BorneCiede2000, JamaisAuDessusDeLaDistance) {
    // Pairs everywhere in the sRGB gamut, and close pairs (where the bound is tightest), blue
    // ones among them where R_T counts most.
    std::mt19937 alea(11);
    std::uniform_int_distribution<int> octet(0, 255), pas(-6, 6);
    const auto couleur = [&] {
        return Srgb8{static_cast<std::uint8_t>(octet(alea)), static_cast<std::uint8_t>(octet(alea)),
                     static_cast<std::uint8_t>(octet(alea))};
    };
    const auto voisine = [&](Srgb8 c) {
        const auto v = [&](std::uint8_t x) {
            return static_cast<std::uint8_t>(std::clamp(x + pas(alea), 0, 255));
        };
        return Srgb8{v(c.r), v(c.g), v(c.b)};
    };
    int serrees = 0;
    for (int i = 0; i < 200000; ++i) {
        const Srgb8 s =
            i % 3 == 0 ? Srgb8{0, 0, static_cast<std::uint8_t>(octet(alea))} : couleur();
        const Srgb8 t = i % 2 == 0 ? voisine(s) : couleur();
        const Lab a = lab_depuis_srgb8(s), b = lab_depuis_srgb8(t);
        for (const double kL : {0.5, 1.0, 2.0}) {
            const double d = ciede2000(a, b, kL);
            const double borne =
                borne_ciede2000_carre(a, std::hypot(a.a, a.b), b, std::hypot(b.a, b.b), kL);
            ASSERT_LE(borne, d * d * (1 + 1e-9) + 1e-12)
                << texte_hex(s) << " " << texte_hex(t) << " kL " << kL;
            serrees += borne > 0.95 * 0.95 * d * d;
        }
    }
    // A bound that rules nothing out would pass the check above: it must also be near, within
    // 5 % of the distance for most pairs.
    EXPECT_GT(serrees, 500000);
}

TEST(BorneCiede2000, JamaisAuDessusAuxTeintesDifficiles) {
    // Where the bound reads the mean hue: pairs at every hue whose hue difference is near 180°
    // (where CIEDE2000 may take either bisector), or small (where ΔH′ changes sign), greys
    // (no hue at all), the mean hue near 275° (R_T at its largest) and near 0°/360°.
    int paires = 0;
    for (double phi = 0; phi < 360; phi += 7.3) {
        for (const double ecart : {180.0, 180 - 1e-6, 180 + 1e-6, 180 - 1e-3, 180 + 1e-3, 179.9,
                                   180.2, 175.0, 0.0, 1e-7, -1e-7, 0.5, -3.0, 40.0, -90.0}) {
            for (const double ca : {0.0, 1e-12, 0.7, 6.0, 30.0, 90.0}) {
                for (const double cb : {0.0, 1e-12, 0.7, 6.0, 30.0, 31.0, 90.0}) {
                    const double h = phi * std::numbers::pi / 180,
                                 k = (phi + ecart) * std::numbers::pi / 180;
                    const Lab a{50, ca * std::cos(h), ca * std::sin(h)};
                    for (const double lb : {50.0, 50.3, 62.0}) {
                        const Lab b{lb, cb * std::cos(k), cb * std::sin(k)};
                        for (const auto& [x, y] : {std::pair{a, b}, {b, a}}) {
                            const double d = ciede2000(x, y, 1);
                            const double borne = borne_ciede2000_carre(x, std::hypot(x.a, x.b), y,
                                                                       std::hypot(y.a, y.b), 1);
                            ASSERT_LE(borne, d * d * (1 + 1e-9) + 1e-12)
                                << "teinte " << phi << " écart " << ecart << " chromas " << ca
                                << ", " << cb << " L " << lb;
                            ++paires;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(paires, 90000);
}

TEST(PixelCarte, SeizeBitsArrondisEtTransparence) {
    const std::uint16_t pixels[] = {65535, 32896, 128, 65535, 1, 2, 3, 0};
    const PixelsPhoto vue{2, 1, reinterpret_cast<const std::byte*>(pixels), 16,
                          FormatPixels::rgba64};
    const PixelCarte a = pixel_carte(vue, 0, 0);
    EXPECT_EQ(a.couleur, (Srgb8{255, 128, 0}));
    EXPECT_TRUE(a.visible);
    EXPECT_FALSE(pixel_carte(vue, 1, 0).visible);
}

TEST(HistogrammeCarte, ParDixNanometres) {
    CarteRetards carte{3, 2, {0, 9, 10, 35, retard_sans_reponse, 39}, 0};
    const std::vector<std::int64_t> h = histogramme_carte(carte);
    EXPECT_EQ(h, (std::vector<std::int64_t>{2, 1, 0, 2}));
    EXPECT_EQ(texte_histogramme(h), "retard (nm),pixels\n0,2\n10,1\n20,0\n30,2\n");
}

} // namespace
