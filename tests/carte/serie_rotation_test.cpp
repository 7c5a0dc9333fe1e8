// A rotation series made one photo: the per-pixel fit number by number, the angle sets that do
// not determine it, the brightest photo, and a synthetic section turned at 0, 30 and 60° whose
// colours at 45° and extinction angles come back.
#include "carte/serie_rotation.h"

#include "carte/carte_retards.h"
#include "colorimetrie/moteur_cie.h"
#include "colorimetrie/tables_cie.h"
#include "tests/carte/coupe_tournee.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

using iridomel::carte::ajuste_serie;
using iridomel::carte::amplitude_min_extinction;
using iridomel::carte::carte_retards;
using iridomel::carte::CarteRetards;
using iridomel::carte::ImageSerie;
using iridomel::carte::ModeleRotation;
using iridomel::carte::photo_d_autre_taille;
using iridomel::carte::plus_lumineuse;
using iridomel::carte::SerieAjustee;

using iridomel::photo::FormatPixels;
using iridomel::photo::PixelsPhoto;

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::RgbLineaire;
using iridomel::colorimetrie::Srgb8;

namespace {

constexpr double rad = std::numbers::pi / 180;

// The sums of one pixel whose channels follow m − a cos 4(φ − θ), plus bruit[i] on photo i.
ModeleRotation::Sommes sommes(const ModeleRotation& modele, std::span<const double> angles,
                              RgbLineaire m, RgbLineaire a, double theta,
                              std::span<const double> bruit = {}) {
    ModeleRotation::Sommes s;
    const double mk[] = {m.r, m.g, m.b}, ak[] = {a.r, a.g, a.b};
    for (std::size_t i = 0; i < angles.size(); ++i) {
        for (std::size_t k = 0; k < 3; ++k) {
            const double v = mk[k] - ak[k] * std::cos(4 * (angles[i] - theta) * rad) +
                             (bruit.empty() ? 0 : bruit[i]);
            s.i[k] += v;
            s.ic[k] += v * modele.cos4(i);
            s.is[k] += v * modele.sin4(i);
        }
    }
    return s;
}

TEST(ModeleRotation, UnPixelCalculeALaMain) {
    // A grey pixel at 0, 30 and 60°: 0, 0.75, 0.75. The mean is 0.5; Σ I cos 4φ = −0.75 and
    // Σ I sin 4φ = 0, so c = 2/3 · (−0.75) = −0.5, s = 0: a = 0.5, θ = 0, and m + a = 1.
    const double angles[] = {0, 30, 60};
    const auto modele = ModeleRotation::des_angles(angles);
    ASSERT_TRUE(modele);
    ModeleRotation::Sommes s;
    for (std::size_t k = 0; k < 3; ++k) {
        s.i[k] = 1.5;
        s.ic[k] = -0.75;
        s.is[k] = 0;
    }
    const ModeleRotation::Ajustement a = modele->ajuste(s);
    EXPECT_NEAR(a.m.g, 0.5, 1e-12);
    EXPECT_NEAR(a.a.g, 0.5, 1e-12);
    EXPECT_NEAR(a.couleur.r, 1.0, 1e-12);
    EXPECT_NEAR(a.amplitude, 0.5, 1e-12);
    ASSERT_TRUE(a.extinction);
    EXPECT_NEAR(*a.extinction, 0, 1e-9);
}

TEST(ModeleRotation, RetrouveMAEtThetaExactement) {
    // Balanced and unbalanced angle sets, extinctions across the whole quadrant (89.9 is near the
    // wrap to 0), channels of different contrast, one with a negative a (parallel polarisers).
    const std::vector<std::vector<double>> jeux = {
        {0, 30, 60}, {0, 22.5, 45, 67.5}, {10, 25, 70, 115, 150}, {-40, 5, 33}};
    const double thetas[] = {0, 7.5, 22.5, 44.9, 45, 63, 89.9};
    for (const auto& angles : jeux) {
        const auto modele = ModeleRotation::des_angles(angles);
        ASSERT_TRUE(modele) << angles.size();
        for (const double theta : thetas) {
            const RgbLineaire m{0.3, 0.42, 0.1}, a{0.28, 0.4, -0.05};
            const ModeleRotation::Ajustement r =
                modele->ajuste(sommes(*modele, angles, m, a, theta));
            ASSERT_TRUE(r.extinction);
            EXPECT_NEAR(*r.extinction, theta, 1e-9) << angles[1] << " θ " << theta;
            EXPECT_GE(*r.extinction, 0);
            EXPECT_LT(*r.extinction, 90);
            EXPECT_NEAR(r.m.r, m.r, 1e-12);
            EXPECT_NEAR(r.a.g, a.g, 1e-12);
            EXPECT_NEAR(r.a.b, a.b, 1e-12);
            EXPECT_NEAR(r.couleur.g, m.g + a.g, 1e-12);
            EXPECT_NEAR(r.couleur.b, m.b + a.b, 1e-12);
        }
    }
}

TEST(ModeleRotation, MoindresCarresAvecThetaCommun) {
    // Noisy intensities at unbalanced angles: with θ fixed by the luminance, each channel's m and
    // a minimise Σ r², so the residuals are orthogonal to 1 and to cos 4(φ − θ); and the
    // luminance's own three-term fit leaves residuals orthogonal to 1, cos 4φ and sin 4φ.
    const double angles[] = {0, 12, 50, 71, 133};
    const double bruit[] = {0.013, -0.02, 0.007, 0.018, -0.011};
    const auto modele = ModeleRotation::des_angles(angles);
    ASSERT_TRUE(modele);
    const RgbLineaire m{0.2, 0.3, 0.25}, a{0.15, 0.3, 0.1};
    const ModeleRotation::Ajustement r = modele->ajuste(sommes(*modele, angles, m, a, 31, bruit));
    ASSERT_TRUE(r.extinction);
    const double theta = *r.extinction;
    EXPECT_NEAR(theta, 31, 2);
    const double mk[] = {m.r, m.g, m.b}, ak[] = {a.r, a.g, a.b};
    const double fm[] = {r.m.r, r.m.g, r.m.b}, fa[] = {r.a.r, r.a.g, r.a.b};
    const double poids[] = {0.2126, 0.7152, 0.0722};
    for (std::size_t k = 0; k < 3; ++k) {
        double r1 = 0, ru = 0;
        for (std::size_t i = 0; i < std::size(angles); ++i) {
            const double u = std::cos(4 * (angles[i] - theta) * rad);
            const double v = mk[k] - ak[k] * std::cos(4 * (angles[i] - 31) * rad) + bruit[i];
            const double residu = v - (fm[k] - fa[k] * u);
            r1 += residu;
            ru += residu * u;
        }
        EXPECT_NEAR(r1, 0, 1e-12) << k;
        EXPECT_NEAR(ru, 0, 1e-12) << k;
    }
    // The luminance's three-term fit m_Y + c cos 4φ + s sin 4φ, c = −a_Y cos 4θ and
    // s = −a_Y sin 4θ as found; m_Y is what leaves no mean residual. Its residuals must also be
    // orthogonal to cos 4φ and sin 4φ.
    const double c = -r.amplitude * std::cos(4 * theta * rad),
                 s = -r.amplitude * std::sin(4 * theta * rad);
    std::vector<double> y(std::size(angles), 0.0);
    double m_y = 0;
    for (std::size_t i = 0; i < y.size(); ++i) {
        for (std::size_t k = 0; k < 3; ++k) {
            y[i] += poids[k] * (mk[k] - ak[k] * std::cos(4 * (angles[i] - 31) * rad) + bruit[i]);
        }
        m_y += (y[i] - c * std::cos(4 * angles[i] * rad) - s * std::sin(4 * angles[i] * rad)) /
               double(y.size());
    }
    double lyc = 0, lys = 0;
    for (std::size_t i = 0; i < y.size(); ++i) {
        const double residu =
            y[i] - (m_y + c * std::cos(4 * angles[i] * rad) + s * std::sin(4 * angles[i] * rad));
        lyc += residu * std::cos(4 * angles[i] * rad);
        lys += residu * std::sin(4 * angles[i] * rad);
    }
    EXPECT_NEAR(lyc, 0, 1e-12);
    EXPECT_NEAR(lys, 0, 1e-12);
}

TEST(ModeleRotation, TropSombrePourUnAngle) {
    // The luminance's amplitude a against the threshold: a grain of the same swing in every
    // channel has a_Y = a.
    const double angles[] = {0, 30, 60};
    const auto modele = ModeleRotation::des_angles(angles);
    ASSERT_TRUE(modele);
    const struct {
        double a;
        bool angle;
    } cas[] = {{0, false},
               {0.9 * amplitude_min_extinction, false},
               {1.1 * amplitude_min_extinction, true},
               {0.3, true}};
    for (const auto& c : cas) {
        const RgbLineaire a{c.a, c.a, c.a};
        const ModeleRotation::Ajustement r = modele->ajuste(sommes(*modele, angles, a, a, 40));
        EXPECT_EQ(r.extinction.has_value(), c.angle) << c.a;
        EXPECT_NEAR(r.couleur.g, 2 * c.a, 1e-12);
    }
}

TEST(ModeleRotation, AnglesQuiNeDeterminentRien) {
    // A plate between polarisers repeats every 90°: only 4φ modulo 360° counts.
    const std::vector<std::vector<double>> refuses = {
        {}, {0, 30}, {0, 90, 180}, {0, 45, 90, 135}, {10, 100, 55, 145}, {0, 30, NAN}};
    for (const auto& angles : refuses) {
        EXPECT_FALSE(ModeleRotation::des_angles(angles)) << angles.size();
    }
    const std::vector<std::vector<double>> acceptes = {{0, 30, 60}, {0, 90, 30, 60}, {5, 50, 80}};
    for (const auto& angles : acceptes) {
        EXPECT_TRUE(ModeleRotation::des_angles(angles)) << angles.size();
    }
}

class SerieRotation : public ::testing::Test {
protected:
    void SetUp() override {
        const ResultatTablesCie tables = charge_tables_cie();
        ASSERT_TRUE(tables.ok()) << tables.erreur();
        couleurs = MoteurCie(tables.valeur(), {}).table_srgb8(3000, 1);
    }
    std::vector<Srgb8> couleurs;
};

TEST_F(SerieRotation, CouleurA45EtExtinctionRetrouvees) {
    // Six first-order grains and two of the second order, extinctions across the quadrant,
    // turned to 0, 30 and 60°, 16 × 16 pixels between dark boundaries. Without noise the colour
    // at 45° comes back within the rounding of the photos; with ±2 levels on every photo, within
    // 3 levels (the dimmer photos' noise weighs on the fit).
    const GrainTourne grains[] = {{150, 5},  {250, 20}, {350, 35}, {450, 50},
                                  {520, 65}, {800, 80}, {300, 89}, {1100, 0}};
    const double angles[] = {0, 30, 60};
    const auto modele = ModeleRotation::des_angles(angles);
    ASSERT_TRUE(modele);
    const struct { int bruit, ecart_couleur; } cas[] = {{0, 1}, {2, 3}};
    for (const auto& k : cas) {
        std::vector<ImageArgb> images;
        std::vector<PixelsPhoto> vues;
        for (std::size_t i = 0; i < 3; ++i) {
            images.push_back(
                coupe_tournee(grains, couleurs, angles[i], 16, 3, k.bruit, unsigned(i + 1)));
        }
        for (const ImageArgb& im : images) {
            vues.push_back(im.vue());
        }
        std::atomic<int> avancement{0};
        const SerieAjustee serie = ajuste_serie(vues, *modele, {3, &avancement, nullptr});
        EXPECT_EQ(avancement.load(), 1000);
        ASSERT_EQ(serie.image.largeur, images[0].largeur);
        ASSERT_EQ(serie.extinction.size(), images[0].pixels.size());

        const CarteRetards carte = carte_retards(serie.image.vue(), couleurs, {});
        const std::int32_t largeur = images[0].largeur;
        for (std::size_t g = 0; g < std::size(grains); ++g) {
            const GrainTourne& grain = grains[g];
            for (std::int32_t y = 3; y < 19; ++y) {
                for (std::int32_t x = 3 + std::int32_t(g) * 19; x < std::int32_t(g + 1) * 19; ++x) {
                    const std::size_t i = std::size_t(y) * std::size_t(largeur) + std::size_t(x);
                    const float theta = serie.extinction[i];
                    ASSERT_FALSE(std::isnan(theta)) << grain.retard;
                    // θ near 90 may come back near 0: the same position.
                    const double e = std::abs(theta - grain.extinction);
                    ASSERT_LE(std::min(e, 90 - e), 3.0)
                        << grain.retard << " " << x << ", " << y << " bruit " << k.bruit;
                    const Srgb8 attendu = couleurs[std::size_t(grain.retard)];
                    const std::uint32_t p = serie.image.pixels[i];
                    for (const auto& [lu, voulu] : {std::pair{(p >> 16) & 0xff, attendu.r},
                                                    {(p >> 8) & 0xff, attendu.g},
                                                    {p & 0xff, attendu.b}}) {
                        ASSERT_LE(std::abs(int(lu) - int(voulu)), k.ecart_couleur)
                            << grain.retard << " bruit " << k.bruit;
                    }
                    if (grain.retard < 600) {
                        ASSERT_LE(std::abs(carte.retards[i] - grain.retard), 10)
                            << grain.retard << " " << x << ", " << y << " bruit " << k.bruit;
                    }
                }
            }
        }
        // The dark boundaries are too dim for an angle.
        EXPECT_TRUE(std::isnan(serie.extinction[0]));
        EXPECT_TRUE(std::isnan(serie.extinction[std::size_t(largeur) * 10 + 2]));
    }
}

TEST_F(SerieRotation, TransparentSiUnePhotoLEst) {
    const GrainTourne grains[] = {{400, 10}};
    std::vector<ImageArgb> images;
    for (const double phi : {0.0, 30.0, 60.0}) {
        images.push_back(coupe_tournee(grains, couleurs, phi, 4, 1, 0, 1));
    }
    images[1].pixels[7] &= 0x00ffffffu;
    const std::vector<PixelsPhoto> vues{images[0].vue(), images[1].vue(), images[2].vue()};
    const double angles[] = {0, 30, 60};
    const SerieAjustee serie = ajuste_serie(vues, *ModeleRotation::des_angles(angles));
    EXPECT_EQ(serie.image.pixels[7] >> 24, 0u);
    EXPECT_TRUE(std::isnan(serie.extinction[7]));
    EXPECT_EQ(serie.image.pixels[8] >> 24, 255u);
    EXPECT_FALSE(std::isnan(serie.extinction[8]));
    EXPECT_EQ(plus_lumineuse(vues).pixels[7] >> 24, 0u);
}

TEST(PlusLumineuse, ChaquePixelSaPhotoLaPlusClaire) {
    // Three pixels, three photos: the brightest by luminance, not by the sum of the channels
    // (pure blue 255 is darker than a grey of 100), a 16-bit photo among 8-bit ones rounded as
    // the map reads it.
    const std::uint32_t a[] = {0xff0000ffu, 0xff101010u, 0xff808080u};
    const std::uint32_t b[] = {0xff646464u, 0xff202020u, 0xff7f7f7fu};
    const std::uint16_t c[] = {0, 0, 0, 65535, 0x3030, 0x3030, 0x3131, 65535, 0, 0, 0, 65535};
    const std::vector<PixelsPhoto> vues{
        {3, 1, reinterpret_cast<const std::byte*>(a), 12, FormatPixels::argb32},
        {3, 1, reinterpret_cast<const std::byte*>(b), 12, FormatPixels::argb32},
        {3, 1, reinterpret_cast<const std::byte*>(c), 24, FormatPixels::rgba64}};
    EXPECT_FALSE(photo_d_autre_taille(vues));
    const ImageSerie image = plus_lumineuse(vues);
    EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0xff646464u, 0xff303031u, 0xff808080u}));

    const std::vector<PixelsPhoto> tailles{vues[0],
                                           {3, 2, nullptr, 12, FormatPixels::argb32},
                                           {2, 1, nullptr, 8, FormatPixels::argb32}};
    EXPECT_EQ(photo_d_autre_taille(tailles), 1u);
}

TEST(SerieRotationConduite, AnnulationArreteTot) {
    std::vector<std::uint32_t> pixels(64 * 512, 0xff808080u);
    const PixelsPhoto vue{64, 512, reinterpret_cast<const std::byte*>(pixels.data()), 256,
                          FormatPixels::argb32};
    const std::vector<PixelsPhoto> vues(3, vue);
    const std::atomic<bool> annulee{true};
    std::atomic<int> avancement{0};
    const double angles[] = {0, 30, 60};
    const SerieAjustee serie =
        ajuste_serie(vues, *ModeleRotation::des_angles(angles), {2, &avancement, &annulee});
    EXPECT_EQ(avancement.load(), 0);
    EXPECT_EQ(serie.image.pixels.front(), 0u); // not made
}

} // namespace
