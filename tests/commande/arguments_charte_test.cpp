// The command line of iridomel-charte: defaults, every option, the refusals, and the choice of
// minerals in the table.
#include "commande/arguments_charte.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using iridomel::commande::analyse_arguments_charte;
using iridomel::commande::ArgumentsCharte;
using iridomel::commande::choisit_mineraux;
using iridomel::commande::ResultatArgumentsCharte;
using iridomel::commande::ResultatChoixMineraux;
using iridomel::commande::SelectionMineraux;

using iridomel::charte::CouleursCharte;
using iridomel::charte::retard_max_figure;
using iridomel::charte::TypeCharte;

using iridomel::colorimetrie::Illuminant;
using iridomel::colorimetrie::Polariseurs;

using iridomel::calcul::Mineral;

namespace {

ResultatArgumentsCharte analyse(std::vector<std::string_view> a) {
    return analyse_arguments_charte(a);
}

TEST(ArgumentsCharte, ParDefautA4PaysageA300Dpi) {
    const ResultatArgumentsCharte r = analyse({"--sortie", "charte.png"});
    ASSERT_TRUE(r.ok()) << r.erreur();
    const ArgumentsCharte& a = r.valeur();
    EXPECT_EQ(a.sortie, "charte.png");
    EXPECT_EQ(a.taille.largeur, 3508);
    EXPECT_EQ(a.taille.hauteur, 2480);
    EXPECT_EQ(a.taille.dpi, 300);
    EXPECT_EQ(a.options.retard_max, 2000);
    EXPECT_EQ(a.options.epaisseur_max_um, 50);
    EXPECT_EQ(a.options.epaisseur_um, 30);
    EXPECT_EQ(a.options.couleurs, CouleursCharte::cie);
    EXPECT_EQ(a.mineraux.genre, SelectionMineraux::Genre::tous);
    EXPECT_TRUE(a.options.titre.empty());
    EXPECT_FALSE(a.noms_teintes);
    EXPECT_TRUE(analyse({"--noms-teintes", "--sortie", "f.png"}).valeur().noms_teintes);
}

TEST(ArgumentsCharte, ToutesLesOptions) {
    const ResultatArgumentsCharte r = analyse({"--sortie",        "f.pdf",
                                               "--retard-max",    "3000",
                                               "--epaisseur-max", "60",
                                               "--epaisseur",     "25,5",
                                               "--couleurs",      "fichier",
                                               "--fichier",       "arc.txt",
                                               "--mineraux",      "quartz, calcite ,olivine",
                                               "--papier",        "A3",
                                               "--dpi",           "150",
                                               "--titre",         "Lames minces"});
    ASSERT_TRUE(r.ok()) << r.erreur();
    const ArgumentsCharte& a = r.valeur();
    EXPECT_EQ(a.options.retard_max, 3000);
    EXPECT_EQ(a.options.epaisseur_max_um, 60);
    EXPECT_EQ(a.options.epaisseur_um, 25.5);
    EXPECT_EQ(a.options.couleurs, CouleursCharte::fichier);
    EXPECT_EQ(a.options.fichier, "arc.txt");
    EXPECT_EQ(a.mineraux.genre, SelectionMineraux::Genre::liste);
    EXPECT_EQ(a.mineraux.noms, (std::vector<std::string>{"quartz", "calcite", "olivine"}));
    EXPECT_EQ(a.taille.largeur, 2480); // A3 landscape at 150 dpi
    EXPECT_EQ(a.taille.hauteur, 1754);
    EXPECT_EQ(a.options.titre, "Lames minces");

    const ResultatArgumentsCharte px =
        analyse({"--largeur", "1200", "--hauteur", "800", "--sortie", "f.svg", "--mineraux",
                 "aucun", "--couleurs", "calculs"});
    ASSERT_TRUE(px.ok()) << px.erreur();
    EXPECT_EQ(px.valeur().taille.largeur, 1200);
    EXPECT_EQ(px.valeur().taille.hauteur, 800);
    EXPECT_EQ(px.valeur().mineraux.genre, SelectionMineraux::Genre::aucun);
    EXPECT_EQ(px.valeur().options.couleurs, CouleursCharte::calculs);

    EXPECT_EQ(analyse({"--sortie", "f.png", "--help"}).valeur().action,
              ArgumentsCharte::Action::aide);
    EXPECT_EQ(analyse({"--version", "--inconnue"}).valeur().action,
              ArgumentsCharte::Action::version);
}

// Only a thickness asked is refused above the maximum; the default one is left undrawn.
// Words with or without accents and in any case; the conditions with the colorimetric colours.
TEST(ArgumentsCharte, MotsSansCasseNiAccents) {
    const ResultatArgumentsCharte r = analyse_arguments_charte(std::vector<std::string_view>{
        "--sortie", "f.pdf", "--couleurs", "CIE", "--illuminant", "a", "--polariseurs",
        "Parallèles", "--sans-adaptation", "--papier", "a3", "--mineraux", "Tous"});
    ASSERT_TRUE(r.ok()) << r.erreur();
    EXPECT_EQ(r.valeur().options.couleurs, CouleursCharte::cie);
    EXPECT_EQ(r.valeur().options.conditions.illuminant, Illuminant::A);
    EXPECT_EQ(r.valeur().options.conditions.polariseurs, Polariseurs::paralleles);
    EXPECT_FALSE(r.valeur().options.conditions.adaptation);
    EXPECT_EQ(r.valeur().mineraux.genre, SelectionMineraux::Genre::tous);
    EXPECT_EQ(analyse_arguments_charte(
                  std::vector<std::string_view>{"--sortie", "f.pdf", "--polariseurs", "croisés"})
                  .valeur()
                  .options.conditions.polariseurs,
              Polariseurs::croises);
    EXPECT_EQ(analyse_arguments_charte(
                  std::vector<std::string_view>{"--sortie", "f.pdf", "--mineraux", "AUCUN"})
                  .valeur()
                  .mineraux.genre,
              SelectionMineraux::Genre::aucun);
}

TEST(ArgumentsCharte, EpaisseurParDefautAuDelaDuMaximumAcceptee) {
    const ResultatArgumentsCharte r =
        analyse({"--retard-max", "50000", "--epaisseur-max", "1", "--sortie", "a.svg"});
    ASSERT_TRUE(r.ok()) << r.erreur();
    EXPECT_EQ(r.valeur().options.epaisseur_max_um, 1);
    const ResultatArgumentsCharte demandee =
        analyse({"--epaisseur-max", "1", "--epaisseur", "30", "--sortie", "a.svg"});
    EXPECT_EQ(demandee.erreur(), "--epaisseur dépasse l'épaisseur maximum (1 µm)");
}

struct CasRefus {
    const char* nom;
    std::vector<std::string_view> arguments;
    const char* message; // a part of the message
};

void PrintTo(const CasRefus& c, std::ostream* os) {
    *os << c.nom;
}

class RefusCharte : public testing::TestWithParam<CasRefus> {};

TEST_P(RefusCharte, MessageEnFrancais) {
    const ResultatArgumentsCharte r = analyse(GetParam().arguments);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.erreur().find(GetParam().message), std::string::npos) << r.erreur();
}

INSTANTIATE_TEST_SUITE_P(
    Cas, RefusCharte,
    testing::Values(
        CasRefus{"sans_sortie", {"--retard-max", "2000"}, "--sortie"},
        CasRefus{"extension_inconnue", {"--sortie", "f.jpg"}, ".png"},
        CasRefus{"valeur_absente", {"--sortie"}, "attend une valeur"},
        CasRefus{"pas_un_nombre", {"--sortie", "f.png", "--retard-max", "2000nm"}, "pas un nombre"},
        CasRefus{"retard_trop_petit", {"--sortie", "f.png", "--retard-max", "50"}, "hors de"},
        CasRefus{"epaisseur_negative", {"--sortie", "f.png", "--epaisseur", "-1"}, "hors de"},
        CasRefus{"epaisseur_au_dela", {"--sortie", "f.png", "--epaisseur", "60"}, "maximum"},
        CasRefus{"largeur_seule", {"--sortie", "f.png", "--largeur", "800"}, "vont ensemble"},
        CasRefus{"figure_minuscule",
                 {"--sortie", "f.svg", "--largeur", "150", "--hauteur", "600"},
                 "hors de 200"},
        CasRefus{"largeur_fractionnaire",
                 {"--sortie", "f.png", "--largeur", "800.5", "--hauteur", "600"},
                 "entier"},
        CasRefus{"largeur_immense",
                 {"--sortie", "f.png", "--largeur", "100000", "--hauteur", "600"},
                 "hors de"},
        CasRefus{"papier_et_pixels",
                 {"--sortie", "f.png", "--papier", "A4", "--largeur", "800", "--hauteur", "600"},
                 "--papier"},
        CasRefus{"papier_inconnu", {"--sortie", "f.png", "--papier", "A5"}, "A4, A3 ou lettre"},
        CasRefus{"png_trop_grand",
                 {"--sortie", "f.png", "--papier", "A3", "--dpi", "1200"},
                 "millions de pixels"},
        CasRefus{"dpi_trop_grand", {"--sortie", "f.pdf", "--dpi", "5000"}, "hors de"},
        CasRefus{"fichier_sans_couleurs_fichier",
                 {"--sortie", "f.png", "--fichier", "arc.txt"},
                 "--fichier ne s'applique qu'avec --couleurs fichier"},
        CasRefus{"fichier_avec_couleurs_cie",
                 {"--sortie", "f.png", "--couleurs", "cie", "--fichier", "arc.txt"},
                 "--fichier ne s'applique qu'avec --couleurs fichier"},
        CasRefus{"fichier_avec_couleurs_calculs",
                 {"--sortie", "f.png", "--fichier", "arc.txt", "--couleurs", "calculs"},
                 "--fichier ne s'applique qu'avec --couleurs fichier"},
        CasRefus{"couleurs_inconnues", {"--sortie", "f.png", "--couleurs", "rgb"}, "cie"},
        // The conditions belong to the colorimetric colours, as in iridomel-tableau.
        CasRefus{"illuminant_avec_couleurs_fichier",
                 {"--sortie", "f.png", "--illuminant", "A", "--couleurs", "fichier"},
                 "--illuminant ne s'applique qu'avec --couleurs cie"},
        CasRefus{"polariseurs_avec_couleurs_calculs",
                 {"--sortie", "f.png", "--couleurs", "calculs", "--polariseurs", "paralleles"},
                 "--polariseurs ne s'applique qu'avec --couleurs cie"},
        CasRefus{"sans_adaptation_avec_couleurs_fichier",
                 {"--sortie", "f.png", "--sans-adaptation", "--couleurs", "fichier"},
                 "--sans-adaptation ne s'applique qu'avec --couleurs cie"},
        CasRefus{"illuminant_inconnu", {"--sortie", "f.png", "--illuminant", "F13"}, "F1 à F12"},
        CasRefus{"temperature_hors_domaine",
                 {"--sortie", "f.png", "--illuminant", "corps-noir:999"},
                 "hors de 1000 à 25000 K"},
        CasRefus{"polariseurs_inconnus",
                 {"--sortie", "f.png", "--polariseurs", "croisées"},
                 "croises ou paralleles"},
        CasRefus{"nom_vide", {"--sortie", "f.png", "--mineraux", "quartz,,calcite"}, "vide"},
        CasRefus{"vision_inconnue",
                 {"--sortie", "f.png", "--vision", "daltonien"},
                 "normale, deuteranope, protanope ou tritanope"},
        CasRefus{"type_inconnu",
                 {"--sortie", "f.png", "--type", "newton"},
                 "michel-levy ou raith-sorensen"},
        CasRefus{"retard_max_avec_raith_sorensen",
                 {"--sortie", "f.png", "--type", "raith-sorensen", "--retard-max", "3000"},
                 "--retard-max ne s'applique pas à --type raith-sorensen"},
        CasRefus{"biref_max_avec_michel_levy",
                 {"--sortie", "f.png", "--biref-max", "0.1"},
                 "--biref-max ne s'applique qu'avec --type raith-sorensen"},
        CasRefus{"biref_max_hors_domaine",
                 {"--sortie", "f.png", "--type", "raith-sorensen", "--biref-max", "0,6"},
                 "--biref-max : '0,6' hors de 0.001 à 0.5"},
        CasRefus{"retard_du_coin_trop_grand",
                 {"--sortie", "f.png", "--type", "raith-sorensen", "--biref-max", "0.5",
                  "--epaisseur-max", "200"},
                 "retard de 100000 nm au coin de la figure, au-delà de 50000 nm"},
        CasRefus{"option_inconnue", {"--sortie", "f.png", "--couleur", "cie"}, "inconnue"},
        CasRefus{"argument_en_trop", {"--sortie", "f.png", "encore"}, "inattendu"}),
    [](const testing::TestParamInfo<CasRefus>& i) { return std::string(i.param.nom); });

TEST(ArgumentsCharte, FigureDeRaithSorensen) {
    const std::vector<std::string_view> arguments{"--sortie",        "rs.pdf",      "--type",
                                                  "Raith-Sorensen",  "--biref-max", "0,1",
                                                  "--epaisseur-max", "40"};
    const ResultatArgumentsCharte r = analyse_arguments_charte(arguments);
    ASSERT_TRUE(r.ok()) << r.erreur();
    EXPECT_EQ(r.valeur().options.type, TypeCharte::raith_sorensen);
    EXPECT_EQ(r.valeur().options.birefringence_max, 0.1);
    EXPECT_EQ(retard_max_figure(r.valeur().options), 4000);
    const std::vector<std::string_view> defaut{"--sortie", "f.png"};
    const ResultatArgumentsCharte d = analyse_arguments_charte(defaut);
    EXPECT_EQ(d.valeur().options.type, TypeCharte::michel_levy);
    EXPECT_EQ(d.valeur().options.birefringence_max, 0.05);
}

TEST(ChoixMineraux, TousAucunOuLaListe) {
    const std::vector<Mineral> table{{"quartz", 0.009, 0.009, "s"},
                                     {"calcite", 0.172, 0.172, "s"},
                                     {"olivine", 0.033, 0.052, "s"}};
    EXPECT_EQ(choisit_mineraux(table, {SelectionMineraux::Genre::tous, {}}).valeur().size(), 3U);
    EXPECT_TRUE(choisit_mineraux(table, {SelectionMineraux::Genre::aucun, {}}).valeur().empty());
    const ResultatChoixMineraux deux =
        choisit_mineraux(table, {SelectionMineraux::Genre::liste, {"olivine", "quartz"}});
    ASSERT_TRUE(deux.ok());
    ASSERT_EQ(deux.valeur().size(), 2U);
    EXPECT_EQ(deux.valeur()[0].nom, "olivine");
    EXPECT_EQ(deux.valeur()[0].birefringence_max, 0.052);
    EXPECT_EQ(deux.valeur()[1].nom, "quartz");
    // A name as the user types it: any case, accents or not.
    const std::vector<Mineral> accentues{{"épidote", 0.015, 0.049, "s"}};
    for (const char* nom : {"Épidote", "epidote", "EPIDOTE", "épidote"}) {
        const ResultatChoixMineraux lu =
            choisit_mineraux(accentues, {SelectionMineraux::Genre::liste, {nom}});
        ASSERT_TRUE(lu.ok()) << nom << " : " << lu.erreur();
        EXPECT_EQ(lu.valeur().at(0).nom, "épidote");
    }
    EXPECT_EQ(
        choisit_mineraux(table, {SelectionMineraux::Genre::liste, {"Quartz"}}).valeur().at(0).nom,
        "quartz");
    const ResultatChoixMineraux inconnu =
        choisit_mineraux(table, {SelectionMineraux::Genre::liste, {"quartz", "jade"}});
    EXPECT_FALSE(inconnu.ok());
    EXPECT_NE(inconnu.erreur().find("'jade'"), std::string::npos);
    EXPECT_TRUE(inconnu.valeur().empty());
}

} // namespace
