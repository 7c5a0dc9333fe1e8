#include "commande/options_teinte.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using iridomel::commande::analyse_options_teinte;
using iridomel::commande::OptionsTeinte;
using iridomel::commande::ResultatOptionsTeinte;

using iridomel::colorimetrie::Illuminant;
using iridomel::colorimetrie::Polariseurs;
using iridomel::colorimetrie::PositionLame;
using iridomel::colorimetrie::Srgb8;

namespace {

ResultatOptionsTeinte analyse(const std::vector<std::string_view>& arguments) {
    return analyse_options_teinte(arguments);
}

TEST(OptionsTeinte, ParDefaut) {
    const ResultatOptionsTeinte r = analyse({"106", "0", "177"});
    ASSERT_TRUE(r.ok()) << r.erreur();
    const OptionsTeinte& o = r.valeur();
    EXPECT_EQ(o.action, OptionsTeinte::Action::teinte);
    EXPECT_EQ(o.couleur, (Srgb8{106, 0, 177}));
    EXPECT_EQ(o.conditions.illuminant, Illuminant::D65);
    EXPECT_EQ(o.conditions.polariseurs, Polariseurs::croises);
    EXPECT_TRUE(o.conditions.adaptation);
    EXPECT_EQ(o.parametres.epaisseur_um, 30.0);
    EXPECT_EQ(o.parametres.retard_max, 3000);
    EXPECT_EQ(o.parametres.nombre, 5);
    EXPECT_EQ(o.parametres.kL, 1.0);
    EXPECT_EQ(o.parametres.seuil, 5.0);
    EXPECT_FALSE(o.parametres.tous_mineraux);
    const ResultatOptionsTeinte v = analyse({"--seuil", "2.5", "--tous-mineraux", "1", "2", "3"});
    ASSERT_TRUE(v.ok()) << v.erreur();
    EXPECT_EQ(v.valeur().parametres.seuil, 2.5);
    EXPECT_TRUE(v.valeur().parametres.tous_mineraux);
    // The plate's colour as three channels or "#rrggbb".
    const ResultatOptionsTeinte l =
        analyse({"1", "2", "3", "--avec-lame", "10", "20", "30", "--position", "Soustraction"});
    ASSERT_TRUE(l.ok()) << l.erreur();
    ASSERT_TRUE(l.valeur().parametres.lame.has_value());
    EXPECT_EQ(l.valeur().parametres.lame->couleur, (Srgb8{10, 20, 30}));
    EXPECT_EQ(l.valeur().parametres.lame->retard, 530);
    EXPECT_EQ(l.valeur().parametres.lame->position, PositionLame::soustraction);
    EXPECT_EQ(l.valeur().couleur, (Srgb8{1, 2, 3}));
    const ResultatOptionsTeinte h =
        analyse({"--avec-lame", "#0a141e", "--lame", "147", "1", "2", "3"});
    ASSERT_TRUE(h.ok()) << h.erreur();
    EXPECT_EQ(h.valeur().parametres.lame->couleur, (Srgb8{10, 20, 30}));
    EXPECT_EQ(h.valeur().parametres.lame->retard, 147);
}

TEST(OptionsTeinte, ToutesLesOptionsDansNImporteQuelOrdre) {
    const ResultatOptionsTeinte r =
        analyse({"--epaisseur", "25", "--illuminant", "A", "#6A00b1", "--polariseurs", "paralleles",
                 "--sans-adaptation", "--max", "50000", "--nombre", "20", "--kl", "2.5",
                 "--epaisseur", "30.5"});
    ASSERT_TRUE(r.ok()) << r.erreur();
    const OptionsTeinte& o = r.valeur();
    EXPECT_EQ(o.couleur, (Srgb8{0x6a, 0x00, 0xb1}));
    EXPECT_EQ(o.conditions.illuminant, Illuminant::A);
    EXPECT_EQ(o.conditions.polariseurs, Polariseurs::paralleles);
    EXPECT_FALSE(o.conditions.adaptation);
    EXPECT_EQ(o.parametres.epaisseur_um, 30.5); // the later one
    EXPECT_EQ(o.parametres.retard_max, 50000);
    EXPECT_EQ(o.parametres.nombre, 20);
    EXPECT_EQ(o.parametres.kL, 2.5);

    // The colour's channels may be split by options; bounds are accepted.
    const ResultatOptionsTeinte b =
        analyse({"0", "--epaisseur", "1", "255", "--max", "0", "007", "--nombre", "1"});
    ASSERT_TRUE(b.ok()) << b.erreur();
    EXPECT_EQ(b.valeur().couleur, (Srgb8{0, 255, 7}));
    EXPECT_EQ(b.valeur().parametres.epaisseur_um, 1.0);
    EXPECT_EQ(b.valeur().parametres.retard_max, 0);
    EXPECT_EQ(analyse({"1", "2", "3", "--epaisseur", "1000", "--kl", "0.1"}).valeur().parametres.kL,
              0.1);
}

// Words with or without accents and in any case, numbers with a decimal comma or point.
TEST(OptionsTeinte, MotsSansCasseNiAccentsEtVirguleDecimale) {
    const ResultatOptionsTeinte r = analyse({"1", "2", "3", "--illuminant", "d50", "--polariseurs",
                                             "Parallèles", "--epaisseur", "30,5", "--kl", "0,5"});
    ASSERT_TRUE(r.ok()) << r.erreur();
    EXPECT_EQ(r.valeur().conditions.illuminant, Illuminant::D50);
    EXPECT_EQ(r.valeur().conditions.polariseurs, Polariseurs::paralleles);
    EXPECT_EQ(r.valeur().parametres.epaisseur_um, 30.5);
    EXPECT_EQ(r.valeur().parametres.kL, 0.5);
    EXPECT_EQ(analyse({"1", "2", "3", "--polariseurs", "CROISÉS"}).valeur().conditions.polariseurs,
              Polariseurs::croises);
}

TEST(OptionsTeinte, MineralGardeTelQuel) {
    EXPECT_EQ(analyse({"1", "2", "3"}).valeur().mineral, "");
    EXPECT_EQ(analyse({"--mineral", "Épidote", "1", "2", "3"}).valeur().mineral, "Épidote");
}

TEST(OptionsTeinte, AideEtVersionArretentLaLecture) {
    EXPECT_EQ(analyse({"--help", "--frobnique"}).valeur().action, OptionsTeinte::Action::aide);
    EXPECT_EQ(analyse({"1", "--version", "300"}).valeur().action, OptionsTeinte::Action::version);
    EXPECT_TRUE(analyse({"--version"}).ok());
}

struct CasRefuse {
    const char* nom;
    std::vector<std::string_view> arguments;
    std::string erreur;
};

void PrintTo(const CasRefuse& c, std::ostream* os) {
    *os << c.nom;
}

class OptionsTeinteRefusees : public ::testing::TestWithParam<CasRefuse> {};

TEST_P(OptionsTeinteRefusees, Message) {
    EXPECT_EQ(analyse(GetParam().arguments).erreur(), GetParam().erreur);
}

const std::string forme = " : R G B (entiers de 0 à 255) ou '#rrggbb' attendu";

INSTANTIATE_TEST_SUITE_P(
    Teinte, OptionsTeinteRefusees,
    ::testing::Values(
        CasRefuse{"SansCouleur", {"--max", "100"}, "couleur manquante" + forme},
        CasRefuse{"ComposanteTropGrande",
                  {"255", "256", "0"},
                  "composante '256' hors de 0..255 ou mal formée" + forme},
        CasRefuse{"ComposanteNegative",
                  {"-1", "0", "0"},
                  "composante '-1' hors de 0..255 ou mal formée" + forme},
        CasRefuse{"ComposanteDecimale",
                  {"1", "2.5", "3"},
                  "composante '2.5' hors de 0..255 ou mal formée" + forme},
        CasRefuse{"ComposanteHexadecimale",
                  {"0x10", "0", "0"},
                  "composante '0x10' hors de 0..255 ou mal formée" + forme},
        CasRefuse{"DeuxComposantes", {"1", "2"}, "couleur '1 2' mal formée" + forme},
        CasRefuse{
            "QuatreComposantes", {"1", "2", "3", "4"}, "couleur '1 2 3 4' mal formée" + forme},
        CasRefuse{"HexCourt", {"#12345"}, "couleur '#12345' mal formée" + forme},
        CasRefuse{"HexNonHex", {"#12345g"}, "couleur '#12345g' mal formée" + forme},
        CasRefuse{"UnSeulEntier", {"255"}, "couleur '255' mal formée" + forme},
        CasRefuse{"EpaisseurDeuxVirgules",
                  {"--epaisseur", "30,5,1", "1", "2", "3"},
                  "--epaisseur : '30,5,1' n'est pas un nombre de 1 à 1000 (chiffres, virgule ou "
                  "point décimal)"},
        CasRefuse{"EpaisseurTropPetite",
                  {"--epaisseur", "0.5"},
                  "--epaisseur : '0.5' n'est pas un nombre de 1 à 1000 (chiffres, virgule ou point "
                  "décimal)"},
        CasRefuse{"EpaisseurTropGrande",
                  {"--epaisseur", "1000.01"},
                  "--epaisseur : '1000.01' n'est pas un nombre de 1 à 1000 (chiffres, virgule "
                  "ou point décimal)"},
        CasRefuse{"EpaisseurExposant",
                  {"--epaisseur", "3e1"},
                  "--epaisseur : '3e1' n'est pas un nombre de 1 à 1000 (chiffres, virgule ou point "
                  "décimal)"},
        CasRefuse{"EpaisseurVide",
                  {"--epaisseur", ""},
                  "--epaisseur : '' n'est pas un nombre de 1 à 1000 (chiffres, virgule ou point "
                  "décimal)"},
        CasRefuse{"EpaisseurManquante",
                  {"1", "2", "3", "--epaisseur"},
                  "l'option --epaisseur attend une valeur"},
        CasRefuse{
            "MaxTropGrand", {"--max", "50001"}, "--max : '50001' n'est pas un entier de 0 à 50000"},
        CasRefuse{"MaxNegatif", {"--max", "-5"}, "--max : '-5' n'est pas un entier de 0 à 50000"},
        CasRefuse{
            "MineralVide", {"1", "2", "3", "--mineral", " "}, "--mineral : nom de minéral vide"},
        CasRefuse{"MaxDebordant",
                  {"--max", "99999999999"},
                  "--max : '99999999999' n'est pas un entier de 0 à 50000"},
        CasRefuse{"NombreNul", {"--nombre", "0"}, "--nombre : '0' n'est pas un entier de 1 à 20"},
        CasRefuse{"SeuilNul",
                  {"--seuil", "0", "1", "2", "3"},
                  "--seuil : '0' n'est pas un nombre de 0.1 à 100 (chiffres, virgule ou point "
                  "décimal)"},
        CasRefuse{"LameSansCouleur",
                  {"--lame", "530", "1", "2", "3"},
                  "--lame et --position décrivent la lame : --avec-lame ou --image-lame manque"},
        CasRefuse{"LameNulle",
                  {"--avec-lame", "#ffffff", "--lame", "0", "1", "2", "3"},
                  "--lame : '0' n'est pas un entier de 1 à 5000"},
        CasRefuse{"CouleurDeLameMalFormee",
                  {"--avec-lame", "#12345", "1", "2", "3"},
                  "--avec-lame : couleur '#12345' mal formée" + forme},
        CasRefuse{"ImageLameSansImage",
                  {"--image-lame", "b.png", "1", "2", "3"},
                  "--image-lame mesure une photo avec la lame : --image manque"},
        CasRefuse{"PositionInconnue",
                  {"--avec-lame", "1", "2", "3", "--position", "droite", "1", "2", "3"},
                  "--position : 'droite' n'est pas connu (addition, soustraction ou inconnue)"},
        CasRefuse{
            "SeuilManquant", {"1", "2", "3", "--seuil"}, "l'option --seuil attend une valeur"},
        CasRefuse{
            "NombreTropGrand", {"--nombre", "21"}, "--nombre : '21' n'est pas un entier de 1 à 20"},
        CasRefuse{
            "KlNul",
            {"--kl", "0"},
            "--kl : '0' n'est pas un nombre de 0.1 à 10 (chiffres, virgule ou point décimal)"},
        CasRefuse{"IlluminantInconnu",
                  {"--illuminant", "D75"},
                  "--illuminant : 'D75' n'est pas connu (A, B, C, D50, D55, D65, D93, E, F1 à "
                  "F12, ou corps-noir:T, T en kelvins entiers de 1000 à 25000)"},
        CasRefuse{"TemperatureHorsDomaine",
                  {"--illuminant", "corps-noir:900"},
                  "--illuminant : 'corps-noir:900' a une température hors de 1000 à 25000 K (A, "
                  "B, C, D50, D55, D65, D93, E, F1 à F12, ou corps-noir:T, T en kelvins entiers "
                  "de 1000 à 25000)"},
        CasRefuse{"PolariseursInconnus",
                  {"--polariseurs", "croisées"},
                  "--polariseurs : 'croisées' n'est pas connu (croises ou paralleles)"},
        CasRefuse{"OptionInconnue", {"1", "2", "3", "--mono"}, "option inconnue '--mono'"}),
    [](const auto& cas) { return std::string(cas.param.nom); });

} // namespace
