#include "commande/options.h"

#include "calcul/dossiers_donnees.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using iridomel::commande::analyse_options;
using iridomel::commande::OptionsTableau;
using iridomel::commande::ResultatOptions;
using iridomel::commande::texte_aide;

using iridomel::colorimetrie::ConditionsCie;
using iridomel::colorimetrie::Illuminant;
using iridomel::colorimetrie::Polariseurs;

using iridomel::calcul::dossier_donnees_installees;
using iridomel::calcul::SourceBlanche;

namespace {

ResultatOptions analyse(std::initializer_list<std::string_view> arguments) {
    const std::vector<std::string_view> v(arguments);
    return analyse_options(v);
}

TEST(Options, ParDefaut) {
    const ResultatOptions r = analyse({});
    ASSERT_TRUE(r.ok()) << r.erreur();
    const OptionsTableau& o = r.valeur();
    EXPECT_EQ(o.action, OptionsTableau::Action::tableau);
    EXPECT_EQ(o.source, SourceBlanche::fichier);
    EXPECT_FALSE(o.fichier.has_value()); // the current folder's, else the installed one
    EXPECT_EQ(o.retard_max, 3000);
    EXPECT_EQ(o.pas_retard, 10);
    EXPECT_FALSE(o.monochromatique);
    EXPECT_FALSE(o.sortie.has_value());
}

TEST(Options, Acceptees) {
    using A = OptionsTableau::Action;
    const struct {
        std::vector<std::string_view> arguments;
        A action;
        SourceBlanche source;
        std::string fichier; // "" when --fichier is not given
        std::int32_t max, pas;
        bool mono;
        std::int32_t centre, largeur;
        std::string sortie; // "" for standard output
    } cas[] = {
        {{"--source", "calculs"},
         A::tableau,
         SourceBlanche::calculs,
         "",
         3000,
         10,
         false,
         550,
         2,
         ""},
        {{"--source", "calculs", "--source", "fichier"},
         A::tableau,
         SourceBlanche::fichier,
         "",
         3000,
         10,
         false,
         550,
         2,
         ""},
        {{"--fichier", "/tmp/a b.txt", "--max", "5000", "--pas", "$10"},
         A::tableau,
         SourceBlanche::fichier,
         "/tmp/a b.txt",
         5000,
         16,
         false,
         550,
         2,
         ""},
        {{"--max", "-5", "--pas", "3", "--max", "30"},
         A::tableau,
         SourceBlanche::fichier,
         "",
         30,
         3,
         false,
         550,
         2,
         ""},
        {{"--mono", "600", "-4", "--sortie", "t.txt"},
         A::tableau,
         SourceBlanche::fichier,
         "",
         3000,
         10,
         true,
         600,
         -4,
         "t.txt"},
        // Values that look like options are values all the same.
        {{"--fichier", "--max", "--sortie", "--pas"},
         A::tableau,
         SourceBlanche::fichier,
         "--max",
         3000,
         10,
         false,
         550,
         2,
         "--pas"},
        // A step the table refuses is still a number: the refusal comes with the table.
        {{"--pas", "0"}, A::tableau, SourceBlanche::fichier, "", 3000, 0, false, 550, 2, ""},
        {{"--max", "7", "--help"}, A::aide, SourceBlanche::fichier, "", 7, 10, false, 550, 2, ""},
        // --help and --version end the reading: what follows is not looked at.
        {{"--version", "--bidule"},
         A::version,
         SourceBlanche::fichier,
         "",
         3000,
         10,
         false,
         550,
         2,
         ""},
        {{"--help", "--max"}, A::aide, SourceBlanche::fichier, "", 3000, 10, false, 550, 2, ""},
    };
    for (const auto& c : cas) {
        const ResultatOptions r = analyse_options(c.arguments);
        const std::string texte = ::testing::PrintToString(c.arguments);
        ASSERT_TRUE(r.ok()) << texte << " : " << r.erreur();
        const OptionsTableau& o = r.valeur();
        EXPECT_EQ(o.action, c.action) << texte;
        EXPECT_EQ(o.source, c.source) << texte;
        EXPECT_EQ(o.fichier.value_or(""), c.fichier) << texte;
        EXPECT_EQ(o.retard_max, c.max) << texte;
        EXPECT_EQ(o.pas_retard, c.pas) << texte;
        EXPECT_EQ(o.monochromatique, c.mono) << texte;
        if (c.mono) {
            EXPECT_EQ(o.centre, c.centre) << texte;
            EXPECT_EQ(o.largeur, c.largeur) << texte;
        }
        EXPECT_EQ(o.sortie.value_or(""), c.sortie) << texte;
    }
}

TEST(Options, Refusees) {
    const struct {
        std::vector<std::string_view> arguments;
        const char* erreur;
    } cas[] = {
        {{"--max", "3e3"}, "--max : '3e3' n'est pas une valeur entière correcte"},
        {{"--pas", ""}, "--pas : '' n'est pas une valeur entière correcte"},
        {{"--pas", "10 "}, "--pas : '10 ' n'est pas une valeur entière correcte"},
        {{"--pas", " 10"}, "--pas : ' 10' n'est pas une valeur entière correcte"},
        {{"--max", "2147483648"}, "--max : '2147483648' n'est pas une valeur entière correcte"},
        {{"--mono", "550", "x"}, "--mono : 'x' n'est pas une valeur entière correcte"},
        {{"--mono", "5.5", "2"}, "--mono : '5.5' n'est pas une valeur entière correcte"},
        {{"--max"}, "l'option --max attend une valeur"},
        {{"--pas", "5", "--pas"}, "l'option --pas attend une valeur"},
        {{"--mono", "550"}, "l'option --mono attend une valeur"},
        {{"--mono"}, "l'option --mono attend une valeur"},
        {{"--fichier"}, "l'option --fichier attend une valeur"},
        {{"--sortie"}, "l'option --sortie attend une valeur"},
        {{"--source"}, "l'option --source attend une valeur"},
        {{"--sortie", ""}, "--sortie : le nom de fichier est vide"},
        {{"--source", "cie"}, "--source : 'cie' n'est pas connu (fichier ou calculs)"},
        {{"--bidule"}, "option inconnue '--bidule'"},
        {{"-h"}, "option inconnue '-h'"},
        {{"--max=30"}, "option inconnue '--max=30'"},
        {{"tableau.txt"}, "argument inattendu 'tableau.txt'"},
        // The first problem is the one told.
        {{"--max", "x", "--bidule"}, "--max : 'x' n'est pas une valeur entière correcte"},
    };
    for (const auto& c : cas) {
        const ResultatOptions r = analyse_options(c.arguments);
        EXPECT_EQ(r.erreur(), c.erreur) << ::testing::PrintToString(c.arguments);
    }
}

TEST(Options, CouleursCie) {
    const struct {
        std::vector<std::string_view> arguments;
        bool cie;
        SourceBlanche source;
        ConditionsCie conditions;
        bool lab;
    } cas[] = {
        {{"--couleurs", "cie"}, true, SourceBlanche::fichier, {}, false},
        {{"--couleurs", "calculs"}, false, SourceBlanche::calculs, {}, false},
        {{"--couleurs", "cie", "--couleurs", "fichier"}, false, SourceBlanche::fichier, {}, false},
        {{"--couleurs", "cie", "--source", "calculs"}, false, SourceBlanche::calculs, {}, false},
        {{"--lab"}, false, SourceBlanche::fichier, {}, true},
        // The conditions may come before the choice of colours, a later one overriding.
        {{"--illuminant", "C", "--polariseurs", "paralleles", "--sans-adaptation", "--illuminant",
          "D50", "--couleurs", "cie", "--lab"},
         true,
         SourceBlanche::fichier,
         {Illuminant::D50, Polariseurs::paralleles, false},
         true},
        {{"--couleurs", "cie", "--polariseurs", "paralleles", "--polariseurs", "croises",
          "--illuminant", "E"},
         true,
         SourceBlanche::fichier,
         {Illuminant::E, Polariseurs::croises, true},
         false},
        // Words with or without accents, in any case.
        {{"--couleurs", "CIE", "--illuminant", "d65", "--polariseurs", "Parallèles"},
         true,
         SourceBlanche::fichier,
         {Illuminant::D65, Polariseurs::paralleles, true},
         false},
        {{"--source", "Calculs", "--couleurs", "FICHIER"},
         false,
         SourceBlanche::fichier,
         {},
         false},
        {{"--source", "CALCULS"}, false, SourceBlanche::calculs, {}, false},
    };
    for (const auto& c : cas) {
        const ResultatOptions r = analyse_options(c.arguments);
        const std::string texte = ::testing::PrintToString(c.arguments);
        ASSERT_TRUE(r.ok()) << texte << " : " << r.erreur();
        const OptionsTableau& o = r.valeur();
        EXPECT_EQ(o.cie, c.cie) << texte;
        EXPECT_EQ(o.source, c.source) << texte;
        EXPECT_EQ(o.conditions.illuminant, c.conditions.illuminant) << texte;
        EXPECT_EQ(o.conditions.polariseurs, c.conditions.polariseurs) << texte;
        EXPECT_EQ(o.conditions.adaptation, c.conditions.adaptation) << texte;
        EXPECT_EQ(o.lab, c.lab) << texte;
    }
    const struct {
        std::vector<std::string_view> arguments;
        const char* erreur;
    } refus[] = {
        {{"--couleurs"}, "l'option --couleurs attend une valeur"},
        {{"--illuminant"}, "l'option --illuminant attend une valeur"},
        {{"--couleurs", "cie", "--illuminant", "D 65"},
         "--illuminant : 'D 65' n'est pas connu (A, B, C, D50, D55, D65, D93, E, F1 à F12, ou "
         "corps-noir:T, T en kelvins entiers de 1000 à 25000)"},
        {{"--mono", "550", "10", "--couleurs", "cie"},
         "--mono ne s'applique pas à --couleurs cie : une bande de lumière ne vaut que pour les "
         "couleurs fichier ou calculs"},
        {{"--illuminant", "A"}, "--illuminant ne s'applique qu'avec --couleurs cie"},
        {{"--couleurs", "cie", "--sans-adaptation", "--source", "fichier"},
         "--sans-adaptation ne s'applique qu'avec --couleurs cie"},
    };
    for (const auto& c : refus) {
        EXPECT_EQ(analyse_options(c.arguments).erreur(), c.erreur)
            << ::testing::PrintToString(c.arguments);
    }
}

TEST(Options, AideEnFrancais) {
    const std::string aide = texte_aide();
    for (const char* option : {"--source fichier|calculs", "--fichier CHEMIN", "--max N", "--pas N",
                               "--mono CENTRE LARGEUR", "--sortie FICHIER", "--help", "--version",
                               "--couleurs fichier|calculs|cie", "--illuminant NOM", "corps-noir:T",
                               "--polariseurs croises|paralleles", "--sans-adaptation", "--lab"}) {
        EXPECT_NE(aide.find(option), std::string::npos) << option;
    }
    // Where the rainbow file comes from without --fichier, and every hexadecimal prefix.
    EXPECT_NE(aide.find("celui installé\n                            dans " +
                        dossier_donnees_installees().string() + ")\n"),
              std::string::npos)
        << aide;
    EXPECT_NE(aide.find("$, x, X, 0x ou 0X"), std::string::npos) << aide;
    for (const std::string_view nombre : {"$1F", "x1F", "X1F", "0x1F", "0X1F", "-$1F", "+31"}) {
        const std::string_view arguments[] = {"--max", nombre};
        const ResultatOptions r = analyse_options(arguments);
        EXPECT_EQ(std::abs(r.valeur().retard_max), 31) << nombre << " " << r.erreur();
    }
    EXPECT_TRUE(aide.starts_with("Usage : iridomel-tableau"));
    EXPECT_TRUE(aide.ends_with("\n"));
}

} // namespace
