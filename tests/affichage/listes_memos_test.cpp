#include "affichage/listes_memos.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

using iridomel::affichage::liste_fichier;
using iridomel::affichage::liste_interferences;
using iridomel::affichage::liste_lumiere;
using iridomel::affichage::Memo;

using iridomel::calcul::LigneSpectre;
using iridomel::calcul::RetardCouleur;

using namespace Qt::StringLiterals;

namespace {

const std::vector<LigneSpectre> spectre = {
    {400, 0.5, 1.5, 0.0}, {401, 1.0, 0.0, -0.01}, {402, 0.002, 0.998, 0.25}};

TEST(ListeFichier, EntetePuisLongueurDOndeDepuisLambdaMin) {
    Memo memo;
    liste_fichier(memo, spectre, 400, true);
    EXPECT_EQ(memo.lignes(), (QStringList{u"lambda\tR\tG\tB"_s, u"400\t128\t382\t0"_s,
                                          u"401\t255\t0\t-3"_s, u"402\t1\t254\t64"_s}));
    // The first column counts from lambda_min, not from the rows' nm.
    liste_fichier(memo, spectre, 0, true);
    EXPECT_EQ(memo.ligne(1), u"0\t128\t382\t0"_s);
    EXPECT_EQ(memo.ligne(3), u"2\t1\t254\t64"_s);
    liste_fichier(memo, {}, 400, true);
    EXPECT_EQ(memo.lignes(), QStringList{u"lambda\tR\tG\tB"_s});
}

TEST(ListeLumiere, IndexPuisTroisCanaux) {
    Memo memo;
    liste_lumiere(memo, spectre, true);
    EXPECT_EQ(memo.lignes(),
              (QStringList{u"i =0  128  382  0"_s, u"i =1  255  0  -3"_s, u"i =2  1  254  64"_s}));
    liste_lumiere(memo, {}, true);
    EXPECT_EQ(memo.nombre_lignes(), 0);
}

TEST(ListeInterferences, FormatPourCentZeroEtLabel12) {
    const std::vector<RetardCouleur> table = {
        {0, 126.5, 127.5, 0.4}, {10, -2.5, -0.4, 254.5}, {20, 255.0, 0.5, 1.5}};
    Memo memo;
    QLabel label12(u"n ---"_s);
    liste_interferences(memo, table, &label12, true);
    EXPECT_EQ(memo.lignes(), (QStringList{u"i\tretard(nm)\tR\tG\tB"_s, u"0\t0\t127\t128\t0"_s,
                                          u"1\t10\t-3\t0\t255"_s, u"2\t20\t255\t1\t2"_s}));
    EXPECT_EQ(label12.text(), u"3 valeurs"_s);

    liste_interferences(memo, {}, &label12, true);
    EXPECT_EQ(memo.lignes(), QStringList{u"i\tretard(nm)\tR\tG\tB"_s});
    EXPECT_EQ(label12.text(), u"0 valeurs"_s);
}

TEST(Listes, SansListeRienNeChange) {
    Memo fichier, lumiere, interferences;
    fichier.remplace_texte(u"Memo_fichier"_s);
    lumiere.remplace_texte(u"Memo_lumiere"_s);
    interferences.remplace_texte(u"memo_interferences"_s);
    QLabel label12(u"n ---"_s);
    const std::vector<RetardCouleur> table = {{0, 1, 2, 3}};
    liste_fichier(fichier, spectre, 400, false);
    liste_lumiere(lumiere, spectre, false);
    liste_interferences(interferences, table, &label12, false);
    EXPECT_EQ(fichier.lignes(), QStringList{u"Memo_fichier"_s});
    EXPECT_EQ(lumiere.lignes(), QStringList{u"Memo_lumiere"_s});
    EXPECT_EQ(interferences.lignes(), QStringList{u"memo_interferences"_s});
    EXPECT_EQ(label12.text(), u"n ---"_s);
}

TEST(Listes, RemplieEnUneFoisGeleeSiVisible) {
    // Each change of the text is seen while the memo's repainting is off, for a visible memo;
    // a hidden memo is filled without suspending and ends with the same text.
    QWidget fenetre;
    auto* visible = new Memo(&fenetre);
    auto* cache = new Memo(&fenetre);
    cache->hide();
    fenetre.show();
    struct Vu {
        int changements = 0;
        bool toujours_gele = true;
        bool jamais_gele = true;
    };
    const auto observe = [](Memo* memo, Vu& vu) {
        QObject::connect(memo, &Memo::texte_change, memo, [memo, &vu] {
            ++vu.changements;
            vu.toujours_gele = vu.toujours_gele && !memo->updatesEnabled();
            vu.jamais_gele = vu.jamais_gele && memo->updatesEnabled();
        });
    };
    Vu vu_visible, vu_cache;
    observe(visible, vu_visible);
    observe(cache, vu_cache);
    std::vector<RetardCouleur> table;
    for (int nm = 0; nm <= 3000; nm += 10) {
        table.push_back({nm, 10.0, 20.0, 30.0});
    }
    liste_interferences(*visible, table, nullptr, true);
    liste_interferences(*cache, table, nullptr, true);
    EXPECT_GE(vu_visible.changements, 1);
    EXPECT_LE(vu_visible.changements, 2); // one hand-over (clearing may count once)
    EXPECT_TRUE(vu_visible.toujours_gele);
    EXPECT_TRUE(visible->updatesEnabled());
    EXPECT_GE(vu_cache.changements, 1);
    EXPECT_TRUE(vu_cache.jamais_gele);
    EXPECT_EQ(visible->nombre_lignes(), 302);
    EXPECT_EQ(visible->lignes(), cache->lignes());
    EXPECT_EQ(visible->ligne(301), u"300\t3000\t10\t20\t30"_s);
}

} // namespace
