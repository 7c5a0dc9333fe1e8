#include "explorateur/filtre_mineraux.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using iridomel::explorateur::cle_sans_accents;
using iridomel::explorateur::nom_correspond;
using iridomel::explorateur::noms_filtres;

namespace {

TEST(FiltreMineraux, CleSansCasseNiAccents) {
    EXPECT_EQ(cle_sans_accents("Épidote"), "epidote");
    EXPECT_EQ(cle_sans_accents("ZOÏSITE"), "zoisite");
    EXPECT_EQ(cle_sans_accents("disthène"), "disthene");
    EXPECT_EQ(cle_sans_accents("NÉPHÉLINE"), "nepheline");
    EXPECT_EQ(cle_sans_accents("trémolite-actinote"), "tremolite-actinote");
    EXPECT_EQ(cle_sans_accents("Orthopyroxène Ç ñ ù ÿ"), "orthopyroxene c n u y");
    EXPECT_EQ(cle_sans_accents("Œil cœur"), "oeil coeur");
    EXPECT_EQ(cle_sans_accents("straße"), "strasse");
    // Other characters pass through, a cut sequence included.
    EXPECT_EQ(cle_sans_accents("Δn 2×3"), "Δn 2×3");
    EXPECT_EQ(cle_sans_accents("a\xC3"), "a\xC3");
}

TEST(FiltreMineraux, FiltreSurLeNom) {
    const std::vector<std::string> noms = {"quartz",     "épidote", "zoïsite",
                                           "cordiérite", "orthose", "orthopyroxène"};
    EXPECT_EQ(noms_filtres(noms, ""), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(noms_filtres(noms, "   "), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(noms_filtres(noms, "EPI"), (std::vector<std::size_t>{1}));
    EXPECT_EQ(noms_filtres(noms, "Épi"), (std::vector<std::size_t>{1}));
    EXPECT_EQ(noms_filtres(noms, " zoi "), (std::vector<std::size_t>{2}));
    EXPECT_EQ(noms_filtres(noms, "ortho"), (std::vector<std::size_t>{4, 5}));
    EXPECT_EQ(noms_filtres(noms, "iérite"), (std::vector<std::size_t>{3}));
    EXPECT_TRUE(noms_filtres(noms, "calcite").empty());

    EXPECT_TRUE(nom_correspond("Pyroxène", "XÈNE"));
    EXPECT_FALSE(nom_correspond("quartz", "quartzite"));
}

} // namespace
