#include "calcul/teintes_nommees.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using iridomel::calcul::lit_lignes_teintes;
using iridomel::calcul::lit_teintes;
using iridomel::calcul::ResultatTeintes;
using iridomel::calcul::retard_lame_air;
using iridomel::calcul::teinte_nommee;
using iridomel::calcul::TeinteNommee;

namespace {

const std::string entete = "ordre\tnom\tnom_newton\tepaisseur_air";

ResultatTeintes lit(std::vector<std::string> lignes) {
    lignes.insert(lignes.begin(), entete);
    return lit_lignes_teintes("t.tsv", lignes);
}

// The project's table, as the programs find it beside the binaries.
ResultatTeintes table_du_projet() {
    return lit_teintes(std::string(IRIDOMEL_DONNEES) + "/teintes-newton.tsv");
}

TEST(TeintesNommees, RetardDUneLameDAir) {
    // Twice the thickness, 1 inch = 25.4 mm: 1 millionth of an inch of air is 50.8 nm.
    EXPECT_DOUBLE_EQ(retard_lame_air(1), 50.8);
    EXPECT_DOUBLE_EQ(retard_lame_air(0.5), 25.4);
}

TEST(TeintesNommees, TableDuProjet) {
    const ResultatTeintes r = table_du_projet();
    ASSERT_TRUE(r.ok()) << r.erreur();
    ASSERT_EQ(r.valeur().size(), 23u);
    // Newton, Opticks (1730), book II part II, the "Air" column: first order "Very black" 1/2,
    // "Red" 9; second order "Violet" 11-1/6, "Scarlet" 19-2/3; third order "Bluish red" 32.
    struct Attendu {
        std::size_t rang;
        std::int32_t ordre;
        const char* nom;
        const char* nom_source;
        double epaisseur;
    };
    for (const Attendu& a :
         {Attendu{0, 1, "noir profond", "Very black", 0.5}, Attendu{7, 1, "rouge", "Red", 9.0},
          Attendu{8, 2, "violet", "Violet", 11.0 + 1.0 / 6},
          Attendu{15, 2, "écarlate", "Scarlet", 19.0 + 2.0 / 3},
          Attendu{22, 3, "rouge bleuâtre", "Bluish red", 32.0}}) {
        const TeinteNommee& t = r.valeur()[a.rang];
        EXPECT_EQ(t.ordre, a.ordre) << a.nom;
        EXPECT_EQ(t.nom, a.nom);
        EXPECT_EQ(t.nom_source, a.nom_source);
        EXPECT_DOUBLE_EQ(t.epaisseur_air, a.epaisseur) << a.nom;
        EXPECT_DOUBLE_EQ(t.retard, 50.8 * a.epaisseur) << a.nom;
    }
}

TEST(TeintesNommees, NombresDeLaTable) {
    // Whole numbers, fractions and mixed numbers as the source prints them; comments and CR LF.
    const ResultatTeintes r =
        lit_lignes_teintes("t.tsv", {"# essai", entete, "1\tnoir\tBlack\t1/2",
                                     "1\tbleu\tBlue\t2-2/5", "2\tvert\tGreen\t15", "# fin"});
    ASSERT_TRUE(r.ok()) << r.erreur();
    ASSERT_EQ(r.valeur().size(), 3u);
    EXPECT_DOUBLE_EQ(r.valeur()[0].epaisseur_air, 0.5);
    EXPECT_DOUBLE_EQ(r.valeur()[1].epaisseur_air, 2.4);
    EXPECT_DOUBLE_EQ(r.valeur()[2].epaisseur_air, 15);
    EXPECT_EQ(r.valeur()[2].ordre, 2);
}

TEST(TeintesNommees, Refus) {
    struct Cas {
        std::vector<std::string> lignes; // after the header
        const char* message;
    };
    const std::vector<Cas> cas{
        {{"1\tnoir\tBlack"},
         "t.tsv, ligne 2 : 4 champs séparés par des tabulations attendus, 3 trouvés"},
        {{"1\tnoir\tBlack\t1\textra"},
         "t.tsv, ligne 2 : 4 champs séparés par des tabulations attendus, 5 trouvés"},
        {{"1\t\tBlack\t1"}, "t.tsv, ligne 2 : le nom est vide"},
        {{"1\tnoir \tBlack\t1"}, "t.tsv, ligne 2 : le nom commence ou finit par une espace"},
        {{"1\tno\x01ir\tBlack\t1"},
         "t.tsv, ligne 2 : le nom n'est pas un texte UTF-8 sans caractère de contrôle"},
        {{"1\tno\xe9r\tBlack\t1"},
         "t.tsv, ligne 2 : le nom n'est pas un texte UTF-8 sans caractère de contrôle"},
        {{"0\tnoir\tBlack\t1"}, "t.tsv, ligne 2 : l'ordre '0' n'est pas 1, 2 ou 3"},
        {{"4\tnoir\tBlack\t1"}, "t.tsv, ligne 2 : l'ordre '4' n'est pas 1, 2 ou 3"},
        {{"+1\tnoir\tBlack\t1"}, "t.tsv, ligne 2 : l'ordre '+1' n'est pas 1, 2 ou 3"},
        {{"2\tnoir\tBlack\t1"},
         "t.tsv, ligne 2 : la première teinte est de l'ordre 2 : les ordres commencent à 1 et se "
         "suivent de 1 en 1"},
        {{"1\tnoir\tBlack\t1", "3\tvert\tGreen\t2"},
         "t.tsv, ligne 3 : l'ordre 3 suit l'ordre 1 : les ordres commencent à 1 et se suivent de "
         "1 en 1"},
        {{"1\tnoir\tBlack\t1", "2\tvert\tGreen\t2", "1\tbleu\tBlue\t3"},
         "t.tsv, ligne 4 : l'ordre 1 suit l'ordre 2 : les ordres commencent à 1 et se suivent de "
         "1 en 1"},
        {{"1\tnoir\tBlack\t1", "1\tnoir\tBlack\t2"},
         "t.tsv, ligne 3 : 'noir' est déjà une teinte de l'ordre 1"},
        {{"1\tnoir\tBlack\t1", "1\tbleu\tBlue\t1"},
         "t.tsv, ligne 3 : l'épaisseur d'air 1 ne dépasse pas celle de la ligne d'avant"},
        {{"1\tnoir\tBlack\t2", "1\tbleu\tBlue\t1-1/2"},
         "t.tsv, ligne 3 : l'épaisseur d'air 1-1/2 ne dépasse pas celle de la ligne d'avant"},
        {{"1\tligne vide après\tX\t1", ""}, "t.tsv, ligne 3 : ligne vide"},
    };
    for (const Cas& c : cas) {
        const ResultatTeintes r = lit(c.lignes);
        EXPECT_EQ(r.erreur(), c.message) << c.lignes.front();
        EXPECT_TRUE(r.valeur().empty());
    }
    // Thicknesses that are not as the source writes them.
    for (const char* e : {"", "1.5", "-1", "1/0", "3/2", "1/1", "0-0/1", "1-0/3", "1-1/2/3",
                          "1/2-1", "a", "1-", "-1/2", "1 1/2", "1234567890"}) {
        const ResultatTeintes r = lit({std::string("1\tnoir\tBlack\t") + e});
        EXPECT_FALSE(r.ok()) << e;
    }
    EXPECT_EQ(lit_lignes_teintes("t.tsv", {"ordre\tnom\tnom_newton"}).erreur(),
              "t.tsv, ligne 1 : en-tête « ordre, nom, nom_newton, epaisseur_air » séparés par des "
              "tabulations attendu");
    EXPECT_EQ(lit_lignes_teintes("t.tsv", {"# rien"}).erreur(),
              "t.tsv : en-tête « ordre, nom, nom_newton, epaisseur_air » absent");
    EXPECT_EQ(lit({}).erreur(), "t.tsv : aucune teinte");
    EXPECT_EQ(lit_teintes("/nulle/part/t.tsv").erreur(),
              "table des teintes /nulle/part/t.tsv introuvable");
}

TEST(TeintesNommees, LaPlusProcheDansSonOrdre) {
    const ResultatTeintes r = table_du_projet();
    ASSERT_TRUE(r.ok()) << r.erreur();
    const auto nom = [&](double retard, std::int32_t ordre) -> std::string {
        const TeinteNommee* t = teinte_nommee(r.valeur(), retard, ordre);
        return t ? t->nom + " " + std::to_string(t->ordre) : "aucune";
    };
    // Red of the first order at 457.2 nm, violet of the second at 567.3 nm: 520 nm is nearer the
    // violet but is read in the first order; 1080 nm of the second order is its scarlet
    // (999.1 nm), though the third order's purple (1066.8 nm) is nearer.
    EXPECT_EQ(nom(520, 1), "rouge 1");
    EXPECT_EQ(nom(520, 2), "violet 2");
    EXPECT_EQ(nom(1080, 2), "écarlate 2");
    EXPECT_EQ(nom(1080, 3), "pourpre 3");
    EXPECT_EQ(nom(0, 1), "noir profond 1");
    EXPECT_EQ(nom(2500, 4), "aucune");
    EXPECT_EQ(teinte_nommee({}, 100, 1), nullptr);
}

} // namespace
