// The chart computed from the rainbow file in white light shows the Michel-Lévy sequence of
// interference colours, order by order.
#include "calcul/lecteur_arc_en_ciel.h"
#include "calcul/michel_levy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using iridomel::calcul::calcule_michel_levy;
using iridomel::calcul::lit_arc_en_ciel;
using iridomel::calcul::ModeLumiere;
using iridomel::calcul::RetardCouleur;
using iridomel::calcul::Tab_RetardCouleur;
using iridomel::calcul::Tab_Spectre;
using iridomel::calcul::taille_michel_levy;

namespace {

Tab_RetardCouleur charte_du_fichier_livre() {
    Tab_Spectre spectre(401);
    std::vector<std::string> memo;
    const auto lu = lit_arc_en_ciel(std::string(IRIDOMEL_DONNEES) + "/rgb-arc-en-ciel.txt", memo,
                                    400, 800, spectre);
    EXPECT_TRUE(lu.ok()) << lu.erreur().message;
    Tab_RetardCouleur table(static_cast<std::size_t>(taille_michel_levy(3000, 10).valeur()));
    calcule_michel_levy(3000, 10, spectre, table, ModeLumiere::blanche);
    return table;
}

struct Teinte {
    int retard; // nm, a multiple of 10
    const char* nom;
    std::function<bool(double R, double G, double B)> vraie;
};

TEST(CharteDuFichierLivre, SuitLaSuiteDeMichelLevy) {
    const Tab_RetardCouleur table = charte_du_fichier_livre();
    ASSERT_EQ(table.size(), 301u);
    const Teinte teintes[] = {
        {100, "gris du premier ordre",
         [](double R, double G, double B) {
             return std::max({R, G, B}) < 128 && std::min({R, G, B}) > 30 &&
                    std::max({R, G, B}) - std::min({R, G, B}) < 50;
         }},
        {250, "blanc du premier ordre",
         [](double R, double G, double B) {
             return std::min({R, G, B}) > 225;
         }},
        {320, "jaune pâle du premier ordre",
         [](double R, double G, double B) { return R > 200 && G > 200 && B < R - 60; }},
        {420, "orangé du premier ordre",
         [](double R, double G, double B) { return R > G + 40 && G > B + 40 && B < 40; }},
        {530, "rouge-pourpre du premier ordre",
         [](double R, double G, double B) { return R > 2 * G && B > 2 * G; }},
        {550, "pourpre du premier ordre",
         [](double R, double G, double B) { return R > 2 * G && B > 2 * G; }},
        {560, "pourpre du premier ordre",
         [](double R, double G, double B) { return R > 2 * G && B > 2 * G; }},
        {650, "bleu du deuxième ordre",
         [](double R, double G, double B) { return B > 200 && B > G + 100 && G > R; }},
        {790, "vert du deuxième ordre",
         [](double R, double G, double B) { return G > 220 && G > R + 50 && G > B + 50; }},
        {880, "jaune du deuxième ordre",
         [](double R, double G, double B) { return R > 180 && G > 180 && B < 40; }},
        {1050, "rouge-pourpre du deuxième ordre",
         [](double R, double G, double B) { return R > 130 && B > 130 && G < 40; }},
        {1300, "vert du troisième ordre",
         [](double R, double G, double B) { return G > 200 && G > R + 100 && G > B + 100; }},
    };
    for (const Teinte& t : teintes) {
        const RetardCouleur& l = table[static_cast<std::size_t>(t.retard / 10)];
        ASSERT_EQ(l.nm, t.retard);
        EXPECT_TRUE(t.vraie(l.R, l.G, l.B))
            << t.nom << " à " << t.retard << " nm : " << l.R << ", " << l.G << ", " << l.B;
    }
}

TEST(CharteDuFichierLivre, NoireAuRetardNulEtBorneePartout) {
    const Tab_RetardCouleur table = charte_du_fichier_livre();
    ASSERT_FALSE(table.empty());
    EXPECT_NEAR(table[0].R, 0.0, 1e-9);
    EXPECT_NEAR(table[0].G, 0.0, 1e-9);
    EXPECT_NEAR(table[0].B, 0.0, 1e-9);
    for (const RetardCouleur& l : table) {
        for (const double c : {l.R, l.G, l.B}) {
            EXPECT_GE(c, -1e-9) << l.nm;
            EXPECT_LE(c, 255.0 + 1e-9) << l.nm;
        }
    }
}

// Through the first order the brightness climbs from black to white, then falls into the red.
TEST(CharteDuFichierLivre, PremierOrdreDuNoirAuBlancPuisAuRouge) {
    const Tab_RetardCouleur table = charte_du_fichier_livre();
    const auto somme = [&](int retard) {
        const RetardCouleur& l = table[static_cast<std::size_t>(retard / 10)];
        return l.R + l.G + l.B;
    };
    for (int retard = 10; retard <= 250; retard += 10) {
        EXPECT_GT(somme(retard), somme(retard - 10)) << retard;
    }
    for (int retard = 300; retard <= 500; retard += 10) {
        EXPECT_LT(somme(retard), somme(retard - 10)) << retard;
    }
}

} // namespace
