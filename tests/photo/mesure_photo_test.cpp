// Means in linear light over discs and zones, clipping to the photo, the grey balance.
#include "photo/mesure_photo.h"
#include "photo/reference_blanc.h"

#include "colorimetrie/conversions.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <vector>

using iridomel::photo::applique_gains;
using iridomel::photo::Disque;
using iridomel::photo::FormatPixels;
using iridomel::photo::gains_blanc;
using iridomel::photo::gains_gris;
using iridomel::photo::luminance;
using iridomel::photo::moyenne_de;
using iridomel::photo::moyenne_disque;
using iridomel::photo::moyenne_zone;
using iridomel::photo::note_mesure;
using iridomel::photo::PixelsPhoto;
using iridomel::photo::ResultatBlanc;
using iridomel::photo::ResultatGains;
using iridomel::photo::ResultatMesure;
using iridomel::photo::srgb8_depuis_lineaire;
using iridomel::photo::taille_differente;
using iridomel::photo::Zone;
using iridomel::photo::zone_dans_photo;

using iridomel::colorimetrie::lineaire_depuis_srgb;
using iridomel::colorimetrie::RgbLineaire;
using iridomel::colorimetrie::Srgb8;

// Found by argument-dependent lookup in the enumeration's own namespace.
namespace iridomel::photo {
static void PrintTo(FormatPixels f, std::ostream* os) {
    *os << (f == FormatPixels::argb32 ? "argb32" : "rgba64");
}
} // namespace iridomel::photo

namespace {

// A photo in either layout, every pixel opaque black unless set otherwise.
class PhotoEssai {
public:
    PhotoEssai(std::int32_t largeur, std::int32_t hauteur, FormatPixels format)
        : largeur_(largeur), hauteur_(hauteur), format_(format),
          octets_(static_cast<std::size_t>(largeur * hauteur) * taille_pixel()) {
        remplit(0, 0, 0); // opaque: a zero alpha would leave the pixels out
    }

    // r, g, b as 16-bit codes; the 8-bit layout keeps their high byte.
    void met(std::int32_t x, std::int32_t y, std::uint16_t r, std::uint16_t g, std::uint16_t b) {
        std::byte* p =
            octets_.data() + (static_cast<std::size_t>(y * largeur_ + x)) * taille_pixel();
        if (format_ == FormatPixels::argb32) {
            const std::uint32_t v = 0xff000000u | std::uint32_t(r >> 8) << 16 |
                                    std::uint32_t(g >> 8) << 8 | std::uint32_t(b >> 8);
            std::memcpy(p, &v, sizeof v);
        } else {
            const std::array<std::uint16_t, 4> v{r, g, b, 0xffff};
            std::memcpy(p, v.data(), sizeof v);
        }
    }
    void remplit(std::uint16_t r, std::uint16_t g, std::uint16_t b) {
        for (std::int32_t y = 0; y < hauteur_; ++y) {
            for (std::int32_t x = 0; x < largeur_; ++x) {
                met(x, y, r, g, b);
            }
        }
    }
    PixelsPhoto pixels() const {
        return {largeur_, hauteur_, octets_.data(),
                static_cast<std::ptrdiff_t>(largeur_) * static_cast<std::ptrdiff_t>(taille_pixel()),
                format_};
    }

private:
    std::size_t taille_pixel() const { return format_ == FormatPixels::argb32 ? 4 : 8; }
    std::int32_t largeur_, hauteur_;
    FormatPixels format_;
    std::vector<std::byte> octets_;
};

class MesureDeuxFormats : public testing::TestWithParam<FormatPixels> {};

std::string nom_format(const testing::TestParamInfo<FormatPixels>& p) {
    return p.param == FormatPixels::argb32 ? "huit_bits" : "seize_bits";
}

INSTANTIATE_TEST_SUITE_P(Formats, MesureDeuxFormats,
                         testing::Values(FormatPixels::argb32, FormatPixels::rgba64), nom_format);

// Half black, half white: the linear mean is 0.5, which encodes to 188, not the 128 of a mean
// of codes. Each channel is read from its own place in the pixel.
TEST_P(MesureDeuxFormats, moyenne_en_lumiere_lineaire) {
    PhotoEssai photo(4, 2, GetParam());
    photo.remplit(0, 0, 0);
    for (std::int32_t x = 0; x < 4; ++x) {
        photo.met(x, 1, 0xffff, 0xffff, 0xffff);
    }
    photo.met(0, 0, 0xffff, 0, 0); // the red of one pixel in eight
    const ResultatMesure m = moyenne_zone(photo.pixels(), {0, 0, 4, 2});
    ASSERT_TRUE(m.ok()) << m.erreur();
    EXPECT_EQ(m->pixels, 8);
    EXPECT_DOUBLE_EQ(m->couleur.r, 5.0 / 8);
    EXPECT_DOUBLE_EQ(m->couleur.g, 0.5);
    EXPECT_DOUBLE_EQ(m->couleur.b, 0.5);
    EXPECT_EQ(srgb8_depuis_lineaire(m->couleur), (Srgb8{207, 188, 188}));
}

// A fully transparent pixel shows the background, not its hidden red: it is left out and
// counted; a half-transparent one counts half; a wholly transparent area measures nothing.
TEST(Mesure, pixels_transparents_mesures_comme_vus) {
    const std::array<std::uint32_t, 3> huit{0x00ff0000u, 0xff0000ffu, 0x8000ff00u};
    const PixelsPhoto p8{3, 1, reinterpret_cast<const std::byte*>(huit.data()), 12,
                         FormatPixels::argb32};
    const ResultatMesure m = moyenne_zone(p8, {0, 0, 3, 1});
    ASSERT_TRUE(m.ok()) << m.erreur();
    EXPECT_EQ(m->pixels, 2);
    EXPECT_EQ(m->transparents, 1);
    const double a = 128.0 / 255.0;
    EXPECT_DOUBLE_EQ(m->couleur.r, 0.0);
    EXPECT_DOUBLE_EQ(m->couleur.g, a / (1 + a));
    EXPECT_DOUBLE_EQ(m->couleur.b, 1 / (1 + a));

    const std::array<std::uint16_t, 8> seize{0xffff, 0, 0, 0, 0, 0, 0xffff, 0xffff};
    const PixelsPhoto p16{2, 1, reinterpret_cast<const std::byte*>(seize.data()), 16,
                          FormatPixels::rgba64};
    const ResultatMesure n = moyenne_disque(p16, {0, 0, 1});
    ASSERT_TRUE(n.ok()) << n.erreur();
    EXPECT_EQ(n->transparents, 1);
    EXPECT_EQ(srgb8_depuis_lineaire(n->couleur), (Srgb8{0, 0, 255}));

    const ResultatMesure rien = moyenne_disque(p8, {0, 0, 0});
    EXPECT_FALSE(rien.ok());
    EXPECT_EQ(rien.erreur(), "les pixels mesurés sont tous transparents");
}

// A 16-bit photo is read at its own depth: 0x8000 and 0x80ff are two colours apart.
TEST(Mesure, seize_bits_garde_sa_precision) {
    PhotoEssai photo(1, 1, FormatPixels::rgba64);
    photo.met(0, 0, 0x8000, 0x80ff, 0);
    const ResultatMesure m = moyenne_disque(photo.pixels(), {0, 0, 0});
    EXPECT_DOUBLE_EQ(m->couleur.r, lineaire_depuis_srgb(0x8000 / 65535.0));
    EXPECT_DOUBLE_EQ(m->couleur.g, lineaire_depuis_srgb(0x80ff / 65535.0));
}

// Which pixels a disc takes: those whose centre is within the radius, clipped to the photo.
TEST(Mesure, pixels_du_disque) {
    struct Cas {
        Disque disque;
        std::int64_t pixels;
    };
    const Cas cas[] = {
        {{5, 5, 0}, 1},  {{5, 5, 1}, 5},   {{5, 5, 3}, 29},   {{5, 5, 4}, 49},
        {{0, 0, 3}, 11}, {{10, 5, 3}, 18}, {{0, 0, 50}, 121},
    };
    PhotoEssai photo(11, 11, FormatPixels::argb32);
    for (const Cas& c : cas) {
        const ResultatMesure m = moyenne_disque(photo.pixels(), c.disque);
        EXPECT_TRUE(m.ok());
        EXPECT_EQ(m->pixels, c.pixels)
            << c.disque.x << ", " << c.disque.y << " r " << c.disque.rayon;
    }
    // (2, 2) from the centre is inside a disc of radius 3 (8 <= 9), (3, 1) is not (10 > 9).
    photo.met(7, 7, 0xffff, 0xffff, 0xffff);
    EXPECT_DOUBLE_EQ(moyenne_disque(photo.pixels(), {5, 5, 3})->couleur.g, 1.0 / 29);
    photo.met(7, 7, 0, 0, 0);
    photo.met(8, 6, 0xffff, 0xffff, 0xffff);
    EXPECT_DOUBLE_EQ(moyenne_disque(photo.pixels(), {5, 5, 3})->couleur.g, 0.0);
}

TEST(Mesure, zones_coupees_a_la_photo) {
    constexpr std::int32_t grand = std::numeric_limits<std::int32_t>::max();
    struct Cas {
        Zone zone;
        Zone attendue;
    };
    const Cas cas[] = {
        {{2, 3, 4, 5}, {2, 3, 4, 5}},   {{-3, -2, 5, 4}, {0, 0, 2, 2}},
        {{8, 5, 10, 10}, {8, 5, 2, 3}}, {{grand - 1, 0, grand, 1}, {10, 0, 0, 0}},
        {{-5, 0, 5, 8}, {0, 0, 0, 0}},  {{3, 3, 0, 2}, {3, 3, 0, 0}},
    };
    for (const Cas& c : cas) {
        const Zone z = zone_dans_photo(c.zone, 10, 8);
        EXPECT_EQ((std::array{z.x, z.y, z.largeur, z.hauteur}),
                  (std::array{c.attendue.x, c.attendue.y, c.attendue.largeur, c.attendue.hauteur}))
            << c.zone.x << " " << c.zone.y << " " << c.zone.largeur << " " << c.zone.hauteur;
    }
    PhotoEssai photo(10, 8, FormatPixels::argb32);
    EXPECT_EQ(moyenne_zone(photo.pixels(), {8, 5, 10, 10})->pixels, 6);
}

TEST(Mesure, ce_qui_a_ete_mesure_quand_le_bord_coupe) {
    PhotoEssai photo(10, 8, FormatPixels::argb32);
    const std::variant<Disque, Zone> zone = Zone{8, 5, 10, 10};
    EXPECT_EQ(note_mesure(zone, 10, 8, moyenne_de(photo.pixels(), zone)->pixels),
              "zone réduite à 2 × 3 pixels en (8, 5) : le reste sort de la photo");
    EXPECT_EQ(note_mesure(Zone{2, 3, 4, 5}, 10, 8, 20), "");
    // A disc that fits says nothing; one over the edge says how many pixels it kept; one larger
    // than the photo says it took the whole photo.
    EXPECT_EQ(note_mesure(Disque{5, 4, 3}, 10, 8, 29), "");
    const std::variant<Disque, Zone> bord = Disque{1, 4, 3};
    EXPECT_EQ(
        note_mesure(bord, 10, 8, moyenne_de(photo.pixels(), bord)->pixels),
        "disque réduit à 23 pixels : le bord de la photo coupe le disque de rayon 3 en (1, 4)");
    const std::variant<Disque, Zone> enorme = Disque{5, 4, 5000};
    EXPECT_EQ(note_mesure(enorme, 10, 8, moyenne_de(photo.pixels(), enorme)->pixels),
              "disque réduit à 80 pixels (la photo entière) : le bord de la photo coupe le disque "
              "de rayon 5000 en (5, 4)");
}

TEST(Mesure, hors_de_la_photo_rien_n_est_mesure) {
    PhotoEssai photo(10, 8, FormatPixels::argb32);
    const ResultatMesure point = moyenne_disque(photo.pixels(), {10, 2, 3});
    EXPECT_EQ(point.erreur(), "le point (10, 2) est hors de la photo (10 × 8 pixels)");
    EXPECT_EQ(point->pixels, 0);
    EXPECT_FALSE(moyenne_disque(photo.pixels(), {-1, 0, 3}).ok());
    EXPECT_FALSE(moyenne_disque(photo.pixels(), {0, 0, -1}).ok());
    const ResultatMesure zone = moyenne_zone(photo.pixels(), {-20, 0, 20, 3});
    EXPECT_EQ(zone.erreur(), "la zone (-20, 0, 20 × 3) est hors de la photo (10 × 8 pixels)");
}

// A neutral patch under a cast of luminance factor 1 (channels scaled in linear light): its
// gains undo the cast on every other colour.
TEST(GrisDeReference, les_gains_otent_la_dominante) {
    const RgbLineaire dominante{1.25, 0.95, 0.8};
    const double facteur = luminance(dominante);
    const RgbLineaire k{dominante.r / facteur, dominante.g / facteur, dominante.b / facteur};
    const auto sous_dominante = [&k](RgbLineaire c) {
        return RgbLineaire{c.r * k.r, c.g * k.g, c.b * k.b};
    };
    const ResultatGains g = gains_gris(sous_dominante({0.3, 0.3, 0.3}));
    ASSERT_TRUE(g.ok());
    const RgbLineaire gris = applique_gains(sous_dominante({0.3, 0.3, 0.3}), *g);
    EXPECT_NEAR(gris.r, 0.3, 1e-12);
    EXPECT_NEAR(gris.g, 0.3, 1e-12);
    EXPECT_NEAR(gris.b, 0.3, 1e-12);
    const RgbLineaire couleur = applique_gains(sous_dominante({0.1, 0.5, 0.7}), *g);
    EXPECT_NEAR(couleur.r, 0.1, 1e-12);
    EXPECT_NEAR(couleur.g, 0.5, 1e-12);
    EXPECT_NEAR(couleur.b, 0.7, 1e-12);
}

TEST(GrisDeReference, neutre_a_la_meme_luminance_et_coupe_a_1) {
    const RgbLineaire reference{0.6, 0.3, 0.15};
    const ResultatGains g = gains_gris(reference);
    ASSERT_TRUE(g.ok());
    const RgbLineaire neutre = applique_gains(reference, *g);
    EXPECT_NEAR(neutre.r, luminance(reference), 1e-12);
    EXPECT_NEAR(neutre.b, luminance(reference), 1e-12);
    EXPECT_NEAR(luminance(neutre), luminance(reference), 1e-12);
    // Blue's gain is above 2: a bright blue is clipped, not carried past white.
    EXPECT_DOUBLE_EQ(applique_gains({0.9, 0.9, 0.9}, *g).b, 1.0);
    EXPECT_EQ(srgb8_depuis_lineaire(applique_gains({0.9, 0.9, 0.9}, *g)).b, 255);
}

TEST(GrisDeReference, un_canal_noir_est_refuse) {
    for (const RgbLineaire& c :
         {RgbLineaire{0.5, 0.0, 0.5}, RgbLineaire{}, RgbLineaire{-0.1, 1, 1}}) {
        const ResultatGains g = gains_gris(c);
        EXPECT_FALSE(g.ok());
        EXPECT_EQ(g->r, 1.0);
    }
}

// The bright field: a white zone at the photo's exposure. Its 8-bit codes 200, 180, 150 decode
// (IEC 61966-2-1, by hand) to 0.5775804, 0.4564110, 0.3049873; the gains are their inverses, and
// they bring every colour under the same exposure and cast back to itself.
TEST_P(MesureDeuxFormats, le_blanc_de_reference_rend_le_blanc) {
    PhotoEssai photo(10, 4, GetParam());
    photo.remplit(200 * 257, 180 * 257, 150 * 257);
    const ResultatBlanc b = gains_blanc(photo.pixels(), {2, 0, 8, 4});
    ASSERT_TRUE(b.ok()) << b.erreur();
    EXPECT_EQ(b->pixels, 32);
    EXPECT_EQ(b->satures, 0);
    // 200, 180 and 150 of 255 decoded by IEC 61966-2-1's curve, worked by hand.
    EXPECT_NEAR(b->blanc.r, 0.5775804, 1e-7);
    EXPECT_NEAR(b->gains.r, 1 / 0.5775804, 1e-6);
    EXPECT_NEAR(b->gains.g, 1 / 0.4564110, 1e-6);
    EXPECT_NEAR(b->gains.b, 1 / 0.3049873, 1e-6);
    const RgbLineaire blanc = applique_gains(b->blanc, b->gains);
    EXPECT_DOUBLE_EQ(blanc.r, 1.0);
    EXPECT_DOUBLE_EQ(blanc.b, 1.0);
    // A colour seen under that white: 0.2, 0.5, 0.8 of the light on each channel.
    const RgbLineaire vu{0.2 * b->blanc.r, 0.5 * b->blanc.g, 0.8 * b->blanc.b};
    const RgbLineaire corrige = applique_gains(vu, b->gains);
    EXPECT_NEAR(corrige.r, 0.2, 1e-12);
    EXPECT_NEAR(corrige.g, 0.5, 1e-12);
    EXPECT_NEAR(corrige.b, 0.8, 1e-12);
    // A pixel at the top code of its layout is clipped, and one in 32 is more than 1 %; outside
    // the zone it does not count.
    photo.met(1, 1, 200 * 257, 180 * 257, 0xffff);
    EXPECT_TRUE(gains_blanc(photo.pixels(), {2, 0, 8, 4}).ok());
    photo.met(4, 1, 200 * 257, 180 * 257, 0xffff);
    EXPECT_EQ(gains_blanc(photo.pixels(), {2, 0, 8, 4}).erreur(),
              "le blanc de référence est saturé (1 pixel sur 32 au maximum d'un canal) : son "
              "niveau vrai est inconnu, une photo moins exposée est attendue");
}

// What is no usable bright field: nothing of the zone in the photo, only transparent pixels, a
// channel too dark for its gain (code 38 is below 0.02, 39 above), more than 1 % of the pixels
// clipped on a channel (2 of 100; 1 of 100 passes).
TEST(BlancDeReference, refus) {
    PhotoEssai photo(10, 10, FormatPixels::argb32);
    photo.remplit(230 * 257, 220 * 257, 39 * 257);
    EXPECT_TRUE(gains_blanc(photo.pixels(), {0, 0, 10, 10}).ok());
    EXPECT_EQ(gains_blanc(photo.pixels(), {10, 0, 5, 5}).erreur(),
              "la zone (10, 0, 5 × 5) est hors de la photo (10 × 10 pixels)");

    photo.met(3, 3, 255 * 257, 220 * 257, 39 * 257);
    const ResultatBlanc un = gains_blanc(photo.pixels(), {0, 0, 10, 10});
    EXPECT_TRUE(un.ok()) << un.erreur();
    EXPECT_EQ(un->satures, 1);
    photo.met(7, 2, 230 * 257, 220 * 257, 255 * 257);
    EXPECT_EQ(gains_blanc(photo.pixels(), {0, 0, 10, 10}).erreur(),
              "le blanc de référence est saturé (2 pixels sur 100 au maximum d'un canal) : son "
              "niveau vrai est inconnu, une photo moins exposée est attendue");
    // The clipped pixels outside the zone do not count.
    EXPECT_TRUE(gains_blanc(photo.pixels(), {0, 4, 10, 6}).ok());

    photo.remplit(230 * 257, 220 * 257, 38 * 257);
    const ResultatBlanc sombre = gains_blanc(photo.pixels(), {0, 0, 10, 10});
    EXPECT_EQ(sombre.erreur(),
              "le blanc de référence est sombre (un canal à 38 sur 255, 39 au moins) : une zone "
              "du champ clair, analyseur retiré ou polariseurs parallèles, est attendue");
    EXPECT_EQ(sombre->gains.b, 1.0);

    PhotoEssai transparente(4, 4, FormatPixels::rgba64);
    const std::vector<std::byte> rien(4 * 4 * 8, std::byte{0});
    PixelsPhoto p = transparente.pixels();
    p.debut = rien.data();
    EXPECT_EQ(gains_blanc(p, {0, 0, 4, 4}).erreur(), "les pixels mesurés sont tous transparents");
}

TEST(BlancDeReference, meme_taille_attendue) {
    EXPECT_EQ(taille_differente("la photo du champ clair", 200, 56, 200, 56), "");
    EXPECT_EQ(taille_differente("la photo du champ clair", 200, 57, 200, 56),
              "la photo du champ clair fait 200 × 57 pixels, la photo mesurée 200 × 56 : le même "
              "cadrage, à la même taille, est attendu");
}

} // namespace
