// The colour match search on the chart strip: frames seen through the picture's pixels, and the
// exact lines of Memo_coul.
#include "affichage/bandes.h"
#include "affichage/composants/image.h"
#include "affichage/composants/memo.h"
#include "affichage/recherche.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

using iridomel::affichage::cherche_couleur_tolerance_rgb;
using iridomel::affichage::dessine_michel_levy;
using iridomel::affichage::Image;
using iridomel::affichage::Memo;

using iridomel::calcul::RetardCouleur;
using iridomel::calcul::Tab_RetardCouleur;

using namespace Qt::StringLiterals;

namespace {

constexpr std::uint32_t blanc = 0x00FFFFFFu;
constexpr std::uint32_t marine = 0x00800000u;

// Rows nm = 10 i in a green far from the target, except the rows of the given runs, which
// carry the target colour.
constexpr RetardCouleur fond{0, 40.0, 160.0, 40.0};
constexpr int cible_r = 200;
constexpr int cible_g = 60;
constexpr int cible_b = 60;

Tab_RetardCouleur table_avec_plages(int n, const std::vector<std::pair<int, int>>& plages) {
    Tab_RetardCouleur table(static_cast<std::size_t>(n), fond);
    for (int i = 0; i < n; ++i) {
        table[static_cast<std::size_t>(i)].nm = 10 * i;
    }
    for (const auto& [premier, dernier] : plages) {
        for (int i = premier; i <= dernier; ++i) {
            auto& ligne = table[static_cast<std::size_t>(i)];
            ligne.R = cible_r;
            ligne.G = cible_g;
            ligne.B = cible_b;
        }
    }
    return table;
}

std::vector<int> colonnes_de(const Image& image, int y, std::uint32_t couleur) {
    std::vector<int> colonnes;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) == couleur) {
            colonnes.push_back(x);
        }
    }
    return colonnes;
}

std::vector<int> rangees_de(const Image& image, int x, std::uint32_t couleur) {
    std::vector<int> rangees;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(x, y) == couleur) {
            rangees.push_back(y);
        }
    }
    return rangees;
}

int nombre_de(const Image& image, std::uint32_t couleur) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        n += static_cast<int>(colonnes_de(image, y, couleur).size());
    }
    return n;
}

const QString entete = u" retard de    à (nm)     écart"_s;

class RechercheCouleur : public testing::Test {
protected:
    void prepare(int W, int H) {
        image.resize(W, H);
        memo.remplace_lignes({u"Memo_coul"_s});
    }
    Image image;
    Memo memo;
};

// Frames drawn with a pen of width 2 (a band of two pixels ending on the corner coordinate),
// the navy one over the white one: across the lower half at row y, white shows on columns
// x1 - 1 and x2 of the white frame and navy on x1, x1 + 1, x2 - 2 and x2 - 1, clipped to the
// strip.
struct CasCadres {
    const char* nom;
    int W;
    int H;
    int n_lignes;
    std::vector<std::pair<int, int>> plages;
    int y;
    std::vector<int> blancs;
    std::vector<int> marines;
    QStringList lignes;
};

void PrintTo(const CasCadres& c, std::ostream* os) {
    *os << c.nom;
}

class RechercheCadres : public RechercheCouleur, public testing::WithParamInterface<CasCadres> {};

TEST_P(RechercheCadres, EncadreEtListeChaquePlage) {
    const CasCadres& cas = GetParam();
    prepare(cas.W, cas.H);
    const Tab_RetardCouleur table = table_avec_plages(cas.n_lignes, cas.plages);

    cherche_couleur_tolerance_rgb(image, table, cible_r, cible_g, cible_b, 15, memo);

    EXPECT_EQ(colonnes_de(image, cas.y, blanc), cas.blancs);
    EXPECT_EQ(colonnes_de(image, cas.y, marine), cas.marines);
    QStringList attendues{QString(), entete};
    attendues += cas.lignes;
    EXPECT_EQ(memo.lignes(), attendues);
    EXPECT_FALSE(image.pinceau_vide());
}

INSTANTIATE_TEST_SUITE_P(
    Plages, RechercheCadres,
    testing::Values(
        // White (32, 49)-(41, 95), navy (33, 50)-(40, 94).
        CasCadres{"exemple_954x97",
                  954,
                  97,
                  301,
                  {{10, 12}},
                  72,
                  {31, 41},
                  {32, 33, 39, 40},
                  {u"      100         120         21"_s}},
        // x1 = 0: the white band left of 0 falls off the strip, the navy one covers 0 and 1.
        CasCadres{"depuis_la_ligne_0",
                  954,
                  97,
                  301,
                  {{0, 2}},
                  72,
                  {10},
                  {0, 1, 8, 9},
                  {u"        0          20         21"_s}},
        // x2 = W: the run reaches the last row and is listed after the loop.
        CasCadres{"jusqu_a_la_derniere",
                  954,
                  97,
                  301,
                  {{298, 300}},
                  72,
                  {943},
                  {944, 945, 952, 953},
                  {u"     2980        3000         21"_s}},
        // 475.42 and 478.58 rounded.
        CasCadres{"une_seule_ligne",
                  954,
                  97,
                  301,
                  {{150, 150}},
                  72,
                  {474, 479},
                  {475, 476, 477, 478},
                  {u"     1500        1500          1"_s}},
        CasCadres{"deux_plages_separees_d_une_ligne",
                  954,
                  97,
                  301,
                  {{20, 22}, {24, 26}},
                  72,
                  {62, 73, 75, 86},
                  {63, 64, 71, 72, 76, 77, 84, 85},
                  {u"      200         220         21"_s, u"      240         260         21"_s}},
        CasCadres{"toute_la_table",
                  954,
                  97,
                  301,
                  {{0, 300}},
                  72,
                  {},
                  {0, 1, 952, 953},
                  {u"        0        3000       3001"_s}},
        // W x 1 / N = 2.5 and W x 3 / N = 7.5: ties go to the even 2 and 8.
        CasCadres{"arrondi_pair_des_bords",
                  10,
                  20,
                  4,
                  {{1, 2}},
                  15,
                  {1, 8},
                  {2, 3, 6, 7},
                  {u"       10          20         11"_s}},
        CasCadres{"aucune_plage", 954, 97, 301, {}, 72, {}, {}, {}}),
    [](const testing::TestParamInfo<CasCadres>& cas) { return std::string(cas.param.nom); });

TEST_F(RechercheCouleur, LesCadresOccupentLaMoitieBasseDuBandeau) {
    prepare(954, 97);
    const Tab_RetardCouleur table = table_avec_plages(301, {{10, 12}});

    cherche_couleur_tolerance_rgb(image, table, cible_r, cible_g, cible_b, 15, memo);

    // m = 48: white rows m + 1 = 49 and m + 48 - 1 = 95, navy rows 50 and 94, bands of two.
    EXPECT_EQ(rangees_de(image, 36, blanc), (std::vector<int>{48, 95}));
    EXPECT_EQ(rangees_de(image, 36, marine), (std::vector<int>{49, 50, 93, 94}));
    // Inside the navy frame the strip shows through in the run's colour.
    EXPECT_EQ(image.pixel(36, 72),
              static_cast<std::uint32_t>(cible_r | cible_g << 8 | cible_b << 16));
}

TEST_F(RechercheCouleur, UneNouvelleRechercheEffaceLesCadresPrecedents) {
    prepare(954, 97);
    const Tab_RetardCouleur table = table_avec_plages(301, {{10, 12}, {100, 140}});
    cherche_couleur_tolerance_rgb(image, table, cible_r, cible_g, cible_b, 15, memo);
    ASSERT_GT(nombre_de(image, blanc), 0);

    cherche_couleur_tolerance_rgb(image, table, 0, 0, 255, 30, memo);

    Image bandeau;
    bandeau.resize(954, 97);
    dessine_michel_levy(bandeau, table, 954, 97);
    EXPECT_EQ(image.picture(), bandeau.picture());
    EXPECT_EQ(memo.lignes(), (QStringList{QString(), entete}));
}

// The stored channel is rounded, ties to even, before it is compared with the target; a
// difference equal to the tolerance matches on every channel.
struct CasTolerance {
    const char* nom;
    RetardCouleur ligne;
    int r;
    int g;
    int b;
    int tolerance;
    bool trouvee;
};

void PrintTo(const CasTolerance& c, std::ostream* os) {
    *os << c.nom;
}

class RechercheTolerance : public RechercheCouleur,
                           public testing::WithParamInterface<CasTolerance> {};

TEST_P(RechercheTolerance, DecideSiLaLigneCorrespond) {
    const CasTolerance& cas = GetParam();
    prepare(30, 20);
    Tab_RetardCouleur table{{0, 0.0, 0.0, 0.0}, cas.ligne, {20, 0.0, 0.0, 0.0}};
    table[1].nm = 10;

    cherche_couleur_tolerance_rgb(image, table, cas.r, cas.g, cas.b, cas.tolerance, memo);

    QStringList attendues{QString(), entete};
    if (cas.trouvee) {
        attendues << u"       10          10          1"_s;
    }
    EXPECT_EQ(memo.lignes(), attendues);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, RechercheTolerance,
    testing::Values(
        CasTolerance{"rouge_a_la_tolerance", {0, 130, 100, 100}, 100, 100, 100, 30, true},
        CasTolerance{"rouge_au_dela", {0, 131, 100, 100}, 100, 100, 100, 30, false},
        CasTolerance{"vert_a_la_tolerance", {0, 100, 70, 100}, 100, 100, 100, 30, true},
        CasTolerance{"vert_au_dela", {0, 100, 69, 100}, 100, 100, 100, 30, false},
        CasTolerance{"bleu_a_la_tolerance", {0, 100, 100, 130}, 100, 100, 100, 30, true},
        CasTolerance{"bleu_au_dela", {0, 100, 100, 131}, 100, 100, 100, 30, false},
        CasTolerance{"tolerance_15", {0, 115, 85, 100}, 100, 100, 100, 15, true},
        CasTolerance{"tolerance_60_au_dela", {0, 161, 100, 100}, 100, 100, 100, 60, false},
        // 100.5 counts as 100, 101.5 as 102.
        CasTolerance{"demi_vers_le_bas", {0, 100.5, 100, 100}, 70, 100, 100, 30, true},
        CasTolerance{"demi_pas_vers_le_haut", {0, 100.5, 100, 100}, 131, 100, 100, 30, false},
        CasTolerance{"demi_vers_le_haut", {0, 101.5, 100, 100}, 132, 100, 100, 30, true},
        CasTolerance{"demi_pas_tronque", {0, 101.5, 100, 100}, 71, 100, 100, 30, false}),
    [](const testing::TestParamInfo<CasTolerance>& cas) { return std::string(cas.param.nom); });

// A wrapping memo lays every line out again at each change of its text: the search hands it
// the whole listing at once, whatever the number of runs.
TEST_F(RechercheCouleur, LeMemoRecoitToutesLesPlagesEnUneFois) {
    prepare(954, 97);
    memo.setLineWrapMode(Memo::WidgetWidth);
    std::vector<std::pair<int, int>> plages;
    for (int i = 0; i < 40; ++i) {
        plages.emplace_back(5 * i, 5 * i + 1);
    }
    const Tab_RetardCouleur table = table_avec_plages(301, plages);
    int changements = 0;
    QObject::connect(&memo, &Memo::texte_change, [&] { ++changements; });

    cherche_couleur_tolerance_rgb(image, table, cible_r, cible_g, cible_b, 15, memo);
    EXPECT_EQ(memo.nombre_lignes(), 42);
    EXPECT_EQ(changements, 1);

    cherche_couleur_tolerance_rgb(image, table_avec_plages(1, {}), cible_r, cible_g, cible_b, 15,
                                  memo);
    EXPECT_EQ(memo.nombre_lignes(), 2);
    EXPECT_EQ(changements, 2);
}

class RechercheTableCourte : public RechercheCouleur, public testing::WithParamInterface<int> {};

TEST_P(RechercheTableCourte, NeDessineRien) {
    prepare(30, 20);
    image.couleur_stylo(0x00123456u);
    image.largeur_stylo(30);
    image.ligne(15, 0, 15, 20);
    image.pinceau_vide(true);
    const QImage avant = image.picture().copy();
    Tab_RetardCouleur table(static_cast<std::size_t>(GetParam()),
                            {0, double(cible_r), double(cible_g), double(cible_b)});

    cherche_couleur_tolerance_rgb(image, table, cible_r, cible_g, cible_b, 30, memo);

    EXPECT_EQ(memo.lignes(), (QStringList{QString(), entete}));
    EXPECT_EQ(image.picture(), avant);
    EXPECT_TRUE(image.pinceau_vide());
}

INSTANTIATE_TEST_SUITE_P(Lignes, RechercheTableCourte, testing::Values(0, 1));

} // namespace
