// The conoscope's figure in true colours: the fast colour of a point against the Jones product
// summed wavelength by wavelength through the engine, the isogyres, the sign quadrants with the
// gypsum plate, the figure's symmetry and the stage's rotation.
#include "conoscope/figure_conoscope.h"
#include "optique/jones.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

using iridomel::conoscope::couleur_point;
using iridomel::conoscope::description_conoscope;
using iridomel::conoscope::epaisseur_max_conoscope_um;
using iridomel::conoscope::ImageConoscope;
using iridomel::conoscope::LecturePoint;
using iridomel::conoscope::lit_point;
using iridomel::conoscope::MoteurConoscope;
using iridomel::conoscope::ouverture_max;
using iridomel::conoscope::ParametresConoscope;
using iridomel::conoscope::point_champ;
using iridomel::conoscope::retard_max_figure;
using iridomel::conoscope::retard_plafond_conoscope;
using iridomel::conoscope::TableConoscope;
using iridomel::conoscope::titre_conoscope;

using iridomel::optique::angle_2v;
using iridomel::optique::Biaxe;
using iridomel::optique::Cristal;
using iridomel::optique::OrientationBiaxe;
using iridomel::optique::transmission_jones;
using iridomel::optique::Uniaxe;

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::echantillons_cie;
using iridomel::colorimetrie::Illuminant;
using iridomel::colorimetrie::lineaire_depuis_xyz;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::nm_min_cie;
using iridomel::colorimetrie::Polariseurs;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::RgbLineaire;
using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::srgb8_depuis_xyz;
using iridomel::colorimetrie::TablesCie;
using iridomel::colorimetrie::texte_hex;
using iridomel::colorimetrie::Vision;

namespace {

constexpr double pi = std::numbers::pi;

std::shared_ptr<const TablesCie> tables() {
    static const ResultatTablesCie r = charge_tables_cie();
    EXPECT_TRUE(r.ok()) << r.erreur();
    return r.valeur();
}

// Quartz and calcite at 589 nm (Deer, Howie and Zussman, An Introduction to the Rock-Forming
// Minerals, 2nd ed.): positive and negative.
constexpr Uniaxe quartz{1.5443, 1.5534, 0, 0};
constexpr Uniaxe calcite{1.6584, 1.4864, 0, 0};
constexpr Biaxe muscovite{1.560, 1.594, 1.598, OrientationBiaxe::bissectrice_aigue, 45};

ParametresConoscope parametres(Cristal c, double lame = 0, Polariseurs pol = Polariseurs::croises) {
    ParametresConoscope p;
    p.cristal = c;
    p.lame_nm = lame;
    p.conditions.polariseurs = pol;
    return p;
}

Srgb8 pixel(const ImageConoscope& image, int i, int j) {
    return image.pixels[static_cast<std::size_t>(j) * image.taille + i];
}

bool proches(Srgb8 a, Srgb8 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The colour from the cosine table equals the transmitted spectrum of the Jones product summed
// at every nm by the engine, for plates with and without compensator, crossed and parallel.
TEST(FigureConoscope, couleur_rapide_egale_le_spectre_de_jones) {
    for (const Polariseurs pol : {Polariseurs::croises, Polariseurs::paralleles}) {
        for (const double lame : {0.0, 147.0, 530.0}) {
            ParametresConoscope p = parametres(
                Biaxe{1.635, 1.651, 1.670, OrientationBiaxe::axe_optique, 30}, lame, pol);
            p.conditions.illuminant = Illuminant::A;
            MoteurConoscope m(tables());
            const TableConoscope& table = m.table(p);
            const MoteurCie moteur(tables(), p.conditions);
            for (const double s : {0.1, 0.5, 0.9}) {
                for (const double azimut : {0.2, 1.3, 2.9, 4.0}) {
                    const LecturePoint l = lit_point(p, {s, azimut});
                    std::array<double, echantillons_cie> t{};
                    for (std::size_t k = 0; k < t.size(); ++k) {
                        t[k] = transmission_jones(l.ondes.lente.azimut_vibration, l.ondes.retard_nm,
                                                  lame, nm_min_cie + static_cast<double>(k),
                                                  pol == Polariseurs::croises);
                    }
                    const Srgb8 attendu = srgb8_depuis_xyz(moteur.xyz_spectre(t));
                    EXPECT_TRUE(proches(couleur_point(p, table, l.ondes), attendu, 1))
                        << texte_hex(couleur_point(p, table, l.ondes)) << " au lieu de "
                        << texte_hex(attendu) << " s " << s << " azimut " << azimut;
                }
            }
        }
    }
}

// Every pixel is the colour of its own point of the field: the picture's mapping, and the half
// computed for the figures that look the same from opposite sides.
TEST(FigureConoscope, chaque_pixel_est_son_point_du_champ) {
    for (const Cristal& c :
         {Cristal{calcite}, Cristal{Uniaxe{1.6584, 1.4864, 20, 60}}, Cristal{muscovite}}) {
        ParametresConoscope p = parametres(c, 530);
        p.rotation = 17;
        MoteurConoscope m(tables());
        const ImageConoscope image = m.figure(p, 41);
        ASSERT_EQ(image.pixels.size(), 41u * 41u);
        int dedans = 0;
        for (int j = 0; j < 41; ++j) {
            for (int i = 0; i < 41; ++i) {
                const auto point = point_champ(41, i + 0.5, j + 0.5, p.ouverture);
                const Srgb8 attendu =
                    point ? couleur_point(p, m.table(p), lit_point(p, *point).ondes) : Srgb8{};
                EXPECT_EQ(pixel(image, i, j), attendu) << i << ' ' << j;
                dedans += point ? 1 : 0;
            }
        }
        EXPECT_NEAR(dedans, pi * 20.5 * 20.5, 60);
    }
}

TEST(FigureConoscope, points_du_champ) {
    // 801 pixels: the centre pixel is the field's centre, the disc's edge is the aperture.
    const auto centre = point_champ(801, 400.5, 400.5, 0.85);
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->s, 0);
    const auto est = point_champ(801, 801, 400.5, 0.85);
    ASSERT_TRUE(est);
    EXPECT_NEAR(est->s, 0.85, 1e-15);
    EXPECT_NEAR(est->azimut, 0, 1e-15);
    const auto nord = point_champ(801, 400.5, 100.5, 0.85);
    ASSERT_TRUE(nord);
    EXPECT_NEAR(nord->azimut, pi / 2, 1e-15);
    EXPECT_NEAR(nord->s, 0.85 * 300 / 400.5, 1e-15);
    EXPECT_FALSE(point_champ(801, 0.5, 0.5, 0.85));
}

// Centred uniaxial figure, crossed polarisers: the isogyres are the black cross along the
// polarisers; between them the plate shows its colours.
TEST(FigureConoscope, isogyres_noires_le_long_des_polariseurs) {
    for (const Uniaxe& u : {quartz, calcite}) {
        MoteurConoscope m(tables());
        const ImageConoscope image = m.figure(parametres(u), 201);
        for (int k = 0; k < 201; ++k) {
            if (point_champ(201, k + 0.5, 100.5, 0.85)) {
                EXPECT_EQ(pixel(image, k, 100), Srgb8{}) << k;
                EXPECT_EQ(pixel(image, 100, k), Srgb8{}) << k;
            }
        }
        // On the diagonals near the edge, the plate is lit.
        const Srgb8 diagonale = pixel(image, 170, 30);
        EXPECT_GT(diagonale.r + diagonale.g + diagonale.b, 100);
    }
}

// The gypsum plate (530 nm, slow NE–SW) over a centred uniaxial figure: next to the melatope a
// positive crystal adds in the NE and SW quadrants (second-order blue) and subtracts in NW and
// SE (first-order yellow); a negative one the other way round.
TEST(FigureConoscope, quadrants_du_signe_avec_la_lame_de_gypse) {
    struct Cas {
        Uniaxe cristal;
        double epaisseur_um;
        double s; // where the plate shows about 90 nm, first-order grey
        bool positif;
    };
    for (const Cas& c : {Cas{quartz, 30, 0.8, true}, Cas{calcite, 3, 0.6, false}}) {
        ParametresConoscope p = parametres(c.cristal, 530);
        p.epaisseur_um = c.epaisseur_um;
        const double retard = lit_point(p, {c.s, 0}).ondes.retard_nm;
        EXPECT_GT(retard, 70);
        EXPECT_LT(retard, 120);
        MoteurConoscope m(tables());
        const ImageConoscope image = m.figure(p, 201);
        // The diagonal points at s: s / NA of the radius.
        const int d = static_cast<int>(std::lround(100.5 * c.s / p.ouverture / std::sqrt(2.0)));
        const Srgb8 ne = pixel(image, 100 + d, 100 - d);
        const Srgb8 sw = pixel(image, 100 - d, 100 + d);
        const Srgb8 nw = pixel(image, 100 - d, 100 - d);
        const Srgb8 se = pixel(image, 100 + d, 100 + d);
        // Second-order blue (about 620 nm) and first-order yellow (about 440 nm).
        const auto bleu = [](Srgb8 x) { return x.b > x.r + 40; };
        const auto jaune = [](Srgb8 x) { return x.r > x.b + 40 && x.g > x.b + 40; };
        for (const Srgb8 x : {ne, sw}) {
            EXPECT_EQ(bleu(x), c.positif) << texte_hex(x);
            EXPECT_EQ(jaune(x), !c.positif) << texte_hex(x);
        }
        for (const Srgb8 x : {nw, se}) {
            EXPECT_EQ(jaune(x), c.positif) << texte_hex(x);
            EXPECT_EQ(bleu(x), !c.positif) << texte_hex(x);
        }
        const LecturePoint centre = lit_point(p, {0, 0});
        EXPECT_NEAR(centre.ondes.retard_nm, 0, 1e-9);
    }
}

// Turning the stage by a quarter turn turns the biaxial figure by a quarter turn; by 45° it
// takes the optic plane from the polariser's direction (isogyres crossing at the centre, which
// is dark) to the diagonal (the isogyres part as hyperbolae through the melatopes, the centre
// is lit).
TEST(FigureConoscope, rotation_de_la_platine_tourne_la_figure) {
    ParametresConoscope p = parametres(muscovite);
    p.epaisseur_um = 60;
    MoteurConoscope m(tables());
    p.rotation = -45; // the optic plane E–W
    const ImageConoscope droite = m.figure(p, 101);
    p.rotation = 45; // N–S
    const ImageConoscope quart = m.figure(p, 101);
    for (int j = 0; j < 101; ++j) {
        for (int i = 0; i < 101; ++i) {
            EXPECT_TRUE(proches(pixel(quart, j, 100 - i), pixel(droite, i, j), 1)) << i << ' ' << j;
        }
    }
    EXPECT_EQ(pixel(droite, 50, 50), Srgb8{});
    p.rotation = 0; // diagonal
    const ImageConoscope diagonale = m.figure(p, 101);
    const Srgb8 centre = pixel(diagonale, 50, 50);
    EXPECT_GT(centre.r + centre.g + centre.b, 150) << texte_hex(centre);
    // The melatopes are dark in the diagonal position too: at sin E = nβ sin V on the NE–SW line.
    const double v =
        angle_2v(muscovite.n_alpha, muscovite.n_beta, muscovite.n_gamma) / 2 * pi / 180;
    const double r = muscovite.n_beta * std::sin(v) / p.ouverture * 50.5 / std::sqrt(2.0);
    const Srgb8 melatope = pixel(diagonale, 50 + static_cast<int>(std::lround(r)),
                                 50 - static_cast<int>(std::lround(r)));
    EXPECT_LT(melatope.r + melatope.g + melatope.b, 60) << texte_hex(melatope);
}

// Parallel polarisers show the complementary figure: a bright cross on the centred uniaxial one.
TEST(FigureConoscope, polariseurs_paralleles) {
    MoteurConoscope m(tables());
    const ImageConoscope image = m.figure(parametres(quartz, 0, Polariseurs::paralleles), 101);
    EXPECT_EQ(pixel(image, 50, 10), (Srgb8{255, 255, 255}));
    EXPECT_EQ(pixel(image, 90, 50), (Srgb8{255, 255, 255}));
}

// The thickest plates the options take: the field beyond the table's last retardation shows
// the white of the high orders (grey between crossed polarisers, by sin² 2ψ), and the table
// stays within its bound.
TEST(FigureConoscope, lame_tres_epaisse_blanc_d_ordre_superieur) {
    ParametresConoscope p = parametres(Uniaxe{1.0, 3.0, 0, 0});
    p.epaisseur_um = epaisseur_max_conoscope_um;
    p.ouverture = ouverture_max;
    ASSERT_GT(retard_max_figure(p), 1e7);
    MoteurConoscope m(tables());
    EXPECT_LE(m.table(p).retard_max(), retard_plafond_conoscope);
    const ImageConoscope image = m.figure(p, 101);
    const Srgb8 diagonale = pixel(image, 85, 15);
    EXPECT_GT(diagonale.g, 100) << texte_hex(diagonale);
    EXPECT_LE(std::abs(diagonale.r - diagonale.g), 3) << texte_hex(diagonale);
    EXPECT_LE(std::abs(diagonale.b - diagonale.g), 3) << texte_hex(diagonale);
}

// The colour table against the engine's own colour of a single retardation, between whole nm.
// An exported figure's title: the description, then the vision when it is not normal.
TEST(FigureConoscope, titre_avec_la_vision) {
    const ParametresConoscope p;
    EXPECT_EQ(titre_conoscope(p, Vision::normale), description_conoscope(p));
    EXPECT_EQ(titre_conoscope(p, Vision::tritanope),
              description_conoscope(p) + ", vision tritanope (Machado et al. 2009)");
}

TEST(FigureConoscope, table_des_cosinus) {
    const MoteurCie moteur(tables(), {Illuminant::D65, Polariseurs::croises, true});
    const TableConoscope table(moteur, 3000);
    EXPECT_GE(table.retard_max(), 3000);
    for (const double g : {0.0, 99.5, 551.25, 1906.7, 2999.9}) {
        const RgbLineaire croise = lineaire_depuis_xyz(moteur.xyz(g));
        const RgbLineaire c = table.cosinus(g);
        EXPECT_NEAR(c.r, table.blanc().r - 2 * croise.r, 2e-4) << g;
        EXPECT_NEAR(c.g, table.blanc().g - 2 * croise.g, 2e-4) << g;
        EXPECT_NEAR(c.b, table.blanc().b - 2 * croise.b, 2e-4) << g;
    }
}

} // namespace
