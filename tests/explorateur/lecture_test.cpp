#include "explorateur/lecture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using iridomel::explorateur::birefringence_de;
using iridomel::explorateur::Compensateur;
using iridomel::explorateur::dans_la_charte;
using iridomel::explorateur::deplace_lecture;
using iridomel::explorateur::ecart_retards;
using iridomel::explorateur::Lecture;
using iridomel::explorateur::lecture_au_point;
using iridomel::explorateur::PositionCompensateur;
using iridomel::explorateur::retard_compense;
using iridomel::explorateur::retard_compense_max;
using iridomel::explorateur::retard_lame;
using iridomel::explorateur::texte_birefringence;
using iridomel::explorateur::texte_ecart;

namespace {

struct CasPoint {
    std::string nom;
    double retard, epaisseur_um;
    std::int32_t retard_max;
    Lecture attendue;
};

void PrintTo(const CasPoint& c, std::ostream* os) {
    *os << c.nom;
}

class LecturePoint : public testing::TestWithParam<CasPoint> {};

TEST_P(LecturePoint, ArrondiEtBornes) {
    const CasPoint& c = GetParam();
    const Lecture l = lecture_au_point(c.retard, c.epaisseur_um, c.retard_max);
    EXPECT_EQ(l.retard, c.attendue.retard);
    EXPECT_DOUBLE_EQ(l.epaisseur_um, c.attendue.epaisseur_um);
    ASSERT_EQ(l.birefringence.has_value(), c.attendue.birefringence.has_value());
    if (l.birefringence) {
        EXPECT_NEAR(*l.birefringence, *c.attendue.birefringence, 1e-12);
    }
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Lecture, LecturePoint,
    testing::Values(
        // Quartz in a standard section: 270 nm at 30 µm is Δn 0.009.
        CasPoint{"quartz", 270.4, 30.04, 2000, {270, 30.0, 0.009}},
        // Δn from the rounded numbers shown, not from the raw pointer position.
        CasPoint{"arrondis", 499.6, 9.96, 2000, {500, 10.0, 0.05}},
        CasPoint{"arrondi_au_dessus", 550.5, 20, 2000, {551, 20.0, 551.0 / 20000.0}},
        CasPoint{"arrondi_au_dessous", 550.4, 20, 2000, {550, 20.0, 550.0 / 20000.0}},
        CasPoint{"au_dela_du_max", 2600, 50, 2000, {2000, 50.0, 0.04}},
        CasPoint{"negatif", -12, 5, 2000, {0, 5.0, 0.0}},
        CasPoint{"epaisseur_nulle", 800, 0.04, 2000, {800, 0.0, std::nullopt}},
        CasPoint{"epaisseur_negative", 800, -3, 2000, {800, 0.0, std::nullopt}},
        CasPoint{"non_nombres", nan, nan, 2000, {0, 0.0, std::nullopt}}),
    [](const testing::TestParamInfo<CasPoint>& i) { return i.param.nom; });

TEST(Lecture, CompensateurAjouteOuRetranche) {
    const auto lame = [](Compensateur c) { return static_cast<std::int32_t>(retard_lame(c, 321)); };
    EXPECT_EQ(lame(Compensateur::aucun), 0);
    EXPECT_EQ(lame(Compensateur::onde), 530);
    EXPECT_EQ(lame(Compensateur::quart_onde), 147);
    EXPECT_EQ(lame(Compensateur::saisi), 321);
    EXPECT_EQ(retard_lame(Compensateur::saisi, -50), 0.0);
    EXPECT_EQ(retard_lame(Compensateur::saisi, nan), 0.0);

    EXPECT_EQ(retard_compense(270, 530, PositionCompensateur::addition), 800);
    EXPECT_EQ(retard_compense(270, 530, PositionCompensateur::soustraction), 260);
    EXPECT_EQ(retard_compense(800, 530, PositionCompensateur::soustraction), 270);
    EXPECT_EQ(retard_compense(400, 147, PositionCompensateur::addition), 547);
    EXPECT_EQ(retard_compense(400, 0, PositionCompensateur::soustraction), 400);

    // The colours the window keeps must reach every compensated retardation.
    EXPECT_EQ(retard_compense_max(2000, 530, PositionCompensateur::addition), 2530);
    EXPECT_EQ(retard_compense_max(2000, 530, PositionCompensateur::soustraction), 2000);
    EXPECT_EQ(retard_compense_max(300, 530, PositionCompensateur::soustraction), 530);
}

TEST(Lecture, PointEpingleDeplaceEtEcart) {
    const Lecture premier = lecture_au_point(270, 30, 2000);
    Lecture second = deplace_lecture(premier, 10, 2000);
    EXPECT_EQ(second.retard, 280);
    EXPECT_DOUBLE_EQ(second.epaisseur_um, 30.0);
    EXPECT_NEAR(*second.birefringence, 280.0 / 30000.0, 1e-12);
    second = deplace_lecture(lecture_au_point(530, 30, 2000), -1, 2000);
    EXPECT_EQ(second.retard, 529);
    EXPECT_EQ(deplace_lecture(lecture_au_point(3, 30, 2000), -10, 2000).retard, 0);
    EXPECT_EQ(deplace_lecture(lecture_au_point(1995, 30, 2000), 10, 2000).retard, 2000);

    const Lecture a = lecture_au_point(270, 30, 2000);
    const Lecture b = lecture_au_point(530, 12, 2000);
    EXPECT_EQ(ecart_retards(a, b), 260);
    EXPECT_EQ(ecart_retards(b, a), -260);
    EXPECT_EQ(texte_ecart(260), "+260 nm");
    EXPECT_EQ(texte_ecart(-260), "−260 nm");
    EXPECT_EQ(texte_ecart(0), "0 nm");
}

TEST(Lecture, BirefringenceQuatreDecimales) {
    EXPECT_EQ(texte_birefringence(0.009), "0,0090");
    EXPECT_EQ(texte_birefringence(270.0 / 30000.0), "0,0090");
    EXPECT_EQ(texte_birefringence(2000.0 / 10000.0), "0,2000");
    EXPECT_EQ(texte_birefringence(0.01236), "0,0124");
    EXPECT_EQ(texte_birefringence(0.01234), "0,0123");
    EXPECT_EQ(texte_birefringence(0.0), "0,0000");
    EXPECT_EQ(texte_birefringence(std::nullopt), "—");
    EXPECT_FALSE(birefringence_de(100, 0).has_value());
    EXPECT_NEAR(*birefringence_de(500, 10), 0.05, 1e-15);
}

} // namespace

namespace {

TEST(Lecture, DansLaChartePourLesDeuxPlages) {
    const Lecture l = lecture_au_point(1498, 30, 5000);
    EXPECT_TRUE(dans_la_charte(l, 2000, 50));
    EXPECT_TRUE(dans_la_charte(l, 1498, 30));
    EXPECT_FALSE(dans_la_charte(l, 300, 50));
    EXPECT_FALSE(dans_la_charte(l, 2000, 29));
}

} // namespace
