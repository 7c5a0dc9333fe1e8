// The command line of iridomel-conoscope: what each option sets, and the refusals.
#include "conoscope/options_conoscope.h"
#include "tests/commun/impression_cas.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

using iridomel::conoscope::analyse_options_conoscope;
using iridomel::conoscope::applique_mineral;
using iridomel::conoscope::OptionsConoscope;
using iridomel::conoscope::ParametresConoscope;
using iridomel::conoscope::ResultatOptionsConoscope;

using iridomel::optique::Biaxe;
using iridomel::optique::OrientationBiaxe;
using iridomel::optique::Uniaxe;

using iridomel::colorimetrie::Illuminant;
using iridomel::colorimetrie::Polariseurs;
using iridomel::colorimetrie::Vision;

using iridomel::calcul::Caractere;
using iridomel::calcul::Mineral;

namespace {

ResultatOptionsConoscope lit(std::vector<std::string_view> a) {
    return analyse_options_conoscope(a);
}

TEST(OptionsConoscope, defauts_et_valeurs) {
    const ResultatOptionsConoscope d = lit({});
    ASSERT_TRUE(d.ok()) << d.erreur();
    EXPECT_EQ(d.valeur().action, OptionsConoscope::Action::fenetre);
    const auto& q = std::get<Uniaxe>(d.valeur().parametres.cristal);
    EXPECT_EQ(q.n_omega, 1.5443);
    EXPECT_EQ(q.n_epsilon, 1.5534);
    EXPECT_EQ(d.valeur().parametres.epaisseur_um, 30);
    EXPECT_EQ(d.valeur().parametres.ouverture, 0.85);
    EXPECT_EQ(d.valeur().taille, 801);
    EXPECT_FALSE(d.valeur().vision.has_value());
    EXPECT_EQ(lit({"--vision", "tritanope"}).valeur().vision, Vision::tritanope);
    // The vision is no part of the figure the window starts on.
    EXPECT_FALSE(lit({"--vision", "deuteranope"}).valeur().parametres_donnes);

    const ResultatOptionsConoscope u =
        lit({"--sortie", "f.PNG",    "--indices", "1,6584",        "1.4864",     "--inclinaison",
             "20",       "--azimut", "-30",       "--epaisseur",   "12,5",       "--ouverture",
             "0.95",     "--lame",   "530",       "--polariseurs", "paralleles", "--illuminant",
             "A",        "--taille", "301",       "--rotation",    "15"});
    ASSERT_TRUE(u.ok()) << u.erreur();
    EXPECT_EQ(u.valeur().action, OptionsConoscope::Action::figure);
    EXPECT_EQ(u.valeur().sortie, "f.PNG");
    const auto& c = std::get<Uniaxe>(u.valeur().parametres.cristal);
    EXPECT_EQ(c.n_omega, 1.6584);
    EXPECT_EQ(c.n_epsilon, 1.4864);
    EXPECT_EQ(c.inclinaison, 20);
    EXPECT_EQ(c.azimut, -30);
    const ParametresConoscope& p = u.valeur().parametres;
    EXPECT_EQ(p.epaisseur_um, 12.5);
    EXPECT_EQ(p.ouverture, 0.95);
    EXPECT_EQ(p.lame_nm, 530);
    EXPECT_EQ(p.rotation, 15);
    EXPECT_EQ(p.conditions.polariseurs, Polariseurs::paralleles);
    EXPECT_EQ(p.conditions.illuminant, Illuminant::A);
    EXPECT_EQ(u.valeur().taille, 301);

    // Three indices in any order: biaxial, sorted; the optic plane at 45° unless asked.
    const ResultatOptionsConoscope b = lit({"--indices", "1.598", "1.560", "1.594", "--orientation",
                                            "axe-optique", "--sortie", "f.pdf", "--lame", "147"});
    ASSERT_TRUE(b.ok()) << b.erreur();
    const auto& m = std::get<Biaxe>(b.valeur().parametres.cristal);
    EXPECT_EQ(m.n_alpha, 1.560);
    EXPECT_EQ(m.n_beta, 1.594);
    EXPECT_EQ(m.n_gamma, 1.598);
    EXPECT_EQ(m.orientation, OrientationBiaxe::axe_optique);
    EXPECT_EQ(m.azimut, 45);
    EXPECT_EQ(b.valeur().parametres.lame_nm, 147);

    // The quartz wedge: its insertion is the compensator's retardation, comma or point.
    EXPECT_EQ(lit({"--coin", "265,5"}).valeur().parametres.lame_nm, 265.5);
    EXPECT_EQ(lit({"--coin", "2000"}).valeur().parametres.lame_nm, 2000);
    EXPECT_EQ(lit({"--coin", "0"}).valeur().parametres.lame_nm, 0);

    EXPECT_EQ(lit({"--sortie", "f.png", "--help"}).valeur().action, OptionsConoscope::Action::aide);
    EXPECT_EQ(lit({"--version"}).valeur().action, OptionsConoscope::Action::version);
}

struct Refus {
    const char* nom;
    std::vector<std::string_view> arguments;
    std::string_view message; // a part of it
};

void PrintTo(const Refus& r, std::ostream* os) {
    texte_cas(os, r.nom);
}

class OptionsRefusees : public testing::TestWithParam<Refus> {};

TEST_P(OptionsRefusees, une_ligne_francaise) {
    const ResultatOptionsConoscope r = analyse_options_conoscope(GetParam().arguments);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.erreur().find(GetParam().message), std::string::npos) << r.erreur();
    EXPECT_EQ(r.erreur().find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Conoscope, OptionsRefusees,
    testing::Values(
        Refus{"un_indice", {"--indices", "1.55"}, "deux indices"},
        Refus{"quatre_indices", {"--indices", "1.5", "1.6", "1.7", "1.8"}, "pas 4"},
        Refus{"aucun_indice", {"--indices", "--epaisseur", "30"}, "pas 0"},
        Refus{"indice_pas_nombre", {"--indices", "1.5", "x"}, "'x' n'est pas un nombre"},
        Refus{"indice_hors_bornes", {"--indices", "0.5", "1.6"}, "de 1 à 3"},
        Refus{"ouverture_trop_petite", {"--ouverture", "0.05"}, "de 0.1 à 0.95"},
        Refus{"ouverture_trop_grande", {"--ouverture", "0,96"}, "de 0.1 à 0.95"},
        Refus{"epaisseur_nulle", {"--epaisseur", "0"}, "au-dessus de 0"},
        Refus{"epaisseur_negative", {"--epaisseur", "-3"}, "au-dessus de 0"},
        Refus{"epaisseur_manquante", {"--epaisseur"}, "attend une valeur"},
        Refus{"orientation_inconnue",
              {"--indices", "1.5", "1.6", "1.7", "--orientation", "aigue"},
              "n'est pas connu (bissectrice-aigue"},
        Refus{"orientation_uniaxe", {"--orientation", "axe-optique"}, "biaxe"},
        Refus{"inclinaison_biaxe",
              {"--indices", "1.5", "1.6", "1.7", "--inclinaison", "10"},
              "uniaxe"},
        Refus{"lame_inconnue", {"--lame", "550"}, "530 ou 147"},
        Refus{"coin_trop_enfonce",
              {"--coin", "2000,5"},
              "--coin : '2000,5' n'est pas un nombre de 0 à 2000"},
        Refus{"coin_negatif", {"--coin", "-1"}, "de 0 à 2000"},
        Refus{"coin_pas_un_nombre", {"--coin", "beaucoup"}, "de 0 à 2000"},
        Refus{"lame_et_coin",
              {"--lame", "530", "--coin", "100"},
              "--lame et --coin ne vont pas ensemble"},
        Refus{"polariseurs_inconnus", {"--polariseurs", "tournes"}, "croises ou paralleles"},
        Refus{"illuminant_inconnu", {"--illuminant", "F13"}, "F1 à F12"},
        Refus{"vision_inconnue",
              {"--vision", "daltonien"},
              "normale, deuteranope, protanope ou tritanope"},
        Refus{"vision_manquante", {"--vision"}, "attend une valeur"},
        Refus{"sortie_svg", {"--sortie", "f.svg"}, ".png ou .pdf"},
        Refus{"sortie_sans_extension", {"--sortie", "f"}, ".png ou .pdf"},
        Refus{"taille_decimale", {"--taille", "300.5"}, "entier"},
        Refus{"taille_trop_grande", {"--taille", "9000"}, "de 50 à 8000"},
        Refus{"option_inconnue", {"--mineral-x", "quartz"}, "option inconnue"},
        Refus{"mot_isole", {"quartz"}, "argument inattendu"},
        Refus{"mineral_et_indices",
              {"--mineral", "quartz", "--indices", "1.5", "1.6"},
              "ne vont pas ensemble"},
        Refus{"indice_vide", {"--indices", "1.5", "1.6", ""}, "argument inattendu"}));

// --mineral takes the table's indices, uniaxial or biaxial as the table says, and the
// orientation options given with it.
TEST(OptionsConoscope, mineral_de_la_table) {
    std::vector<Mineral> table(4);
    table[0].nom = "quartz";
    table[0].caractere = Caractere::uniaxe;
    table[0].indices = {1.544, 1.553};
    table[1].nom = "muscovite";
    table[1].indices = {1.560, 1.594, 1.598};
    table[2].nom = "épidote";
    table[3].nom = "grenat";
    table[3].caractere = Caractere::isotrope;
    table[3].indices = {1.8};

    ResultatOptionsConoscope r = lit({"--mineral", "Quartz", "--inclinaison", "30"});
    ASSERT_TRUE(r.ok()) << r.erreur();
    EXPECT_EQ(applique_mineral(r.valeur(), table), "");
    const auto& q = std::get<Uniaxe>(r.valeur().parametres.cristal);
    EXPECT_EQ(q.n_omega, 1.544);
    EXPECT_EQ(q.n_epsilon, 1.553);
    EXPECT_EQ(q.inclinaison, 30);
    EXPECT_EQ(r.valeur().mineral, "quartz"); // the table's spelling, for the window's list

    r = lit({"--mineral", "muscovite", "--orientation", "normale-optique"});
    ASSERT_TRUE(r.ok()) << r.erreur();
    EXPECT_EQ(applique_mineral(r.valeur(), table), "");
    EXPECT_EQ(std::get<Biaxe>(r.valeur().parametres.cristal).orientation,
              OrientationBiaxe::normale_optique);
    EXPECT_EQ(std::get<Biaxe>(r.valeur().parametres.cristal).n_beta, 1.594);

    r = lit({"--mineral", "grenat"});
    EXPECT_EQ(applique_mineral(r.valeur(), table), "");
    EXPECT_EQ(std::get<Uniaxe>(r.valeur().parametres.cristal).n_epsilon, 1.8);

    const std::pair<std::vector<std::string_view>, std::string_view> refus[] = {
        {{"--mineral", "epidote"}, "ne donne pas les indices"},
        {{"--mineral", "olivine"}, "n'est pas dans la table"},
        {{"--mineral", "quartz", "--orientation", "axe-optique"}, "biaxe"},
        {{"--mineral", "muscovite", "--inclinaison", "10"}, "uniaxe"},
    };
    for (const auto& [arguments, message] : refus) {
        r = lit(arguments);
        ASSERT_TRUE(r.ok()) << r.erreur();
        const std::string erreur = applique_mineral(r.valeur(), table);
        EXPECT_NE(erreur.find(message), std::string::npos) << erreur;
    }
}

} // namespace
