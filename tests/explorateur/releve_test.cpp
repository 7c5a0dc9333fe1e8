#include "explorateur/charte_photo.h"
#include "explorateur/options_explorateur.h"
#include "explorateur/phrases.h"
#include "explorateur/releve.h"

#include <gtest/gtest.h>

using iridomel::explorateur::candidats_non_marques;
using iridomel::explorateur::lecture_au_point;
using iridomel::explorateur::lit_options_explorateur;
using iridomel::explorateur::mineral_de_la_photo;
using iridomel::explorateur::phrase;
using iridomel::explorateur::Releve;
using iridomel::explorateur::ResultatOptionsExplorateur;
using iridomel::explorateur::texte_ordre_et_teinte;
using iridomel::explorateur::texte_releve;
using iridomel::explorateur::texte_retard;

namespace {

TEST(Releve, LigneDuPressePapiers) {
    Releve r;
    r.lecture = lecture_au_point(270, 30, 2000);
    r.couleur = {106, 0, 177};
    r.mineraux = {"quartz", "gypse"};
    EXPECT_EQ(texte_releve(r), "Γ = 270 nm\td = 30,0 µm\tΔn = 0,0090\tsRGB 106 ; 0 ; 177\t#6a00b1"
                               "\t1er ordre\tminéraux : quartz, gypse");
    r.mineraux.clear();
    r.lecture = lecture_au_point(800, 0, 2000);
    r.ordre = 2;
    r.retard_compense = 270;
    r.couleur_compensee = {255, 250, 10};
    EXPECT_EQ(texte_releve(r), "Γ = 800 nm\td = 0,0 µm\tΔn = —\tsRGB 106 ; 0 ; 177\t#6a00b1"
                               "\t2e ordre\tminéraux : aucun\tavec la lame : 270 nm\t#fffa0a");
    r.teinte = "indigo";
    EXPECT_EQ(texte_ordre_et_teinte(r), "2e ordre, indigo");
    EXPECT_NE(texte_releve(r).find("\t2e ordre, indigo\tminéraux"), std::string::npos);
    // Read on a mineral's own chart: the retardation at 589.3 nm, and whose chart it is.
    r.charte_propre = "chamosite";
    r.retard_compense.reset();
    r.teinte.clear();
    EXPECT_EQ(texte_retard(r), "retard à 589,3 nm = 800 nm (charte propre de chamosite)");
    EXPECT_EQ(texte_releve(r).substr(0, texte_releve(r).find("\tΔn")),
              "retard à 589,3 nm = 800 nm (charte propre de chamosite)\td = 0,0 µm");
}

TEST(OptionsExplorateur, AideVersionPhotosEtErreurs) {
    EXPECT_TRUE(lit_options_explorateur({"--help"})->aide);
    EXPECT_TRUE(lit_options_explorateur({"--version"})->version);
    const ResultatOptionsExplorateur photos = lit_options_explorateur({"a.png", "--", "--b.jpg"});
    ASSERT_TRUE(photos.ok()) << photos.erreur();
    EXPECT_EQ(photos->photos, (std::vector<std::string>{"a.png", "--b.jpg"}));
    EXPECT_EQ(lit_options_explorateur({"-x"}).erreur(), "option inconnue '-x'");
    EXPECT_EQ(lit_options_explorateur({"--aide", "a.png"}).erreur(), "option inconnue '--aide'");
    // A lone "-" is a file name, as for most programs.
    EXPECT_EQ(lit_options_explorateur({"-"})->photos, (std::vector<std::string>{"-"}));
}

} // namespace

namespace {

TEST(Phrase, PremiereLettreEnMajuscule) {
    EXPECT_EQ(phrase("impossible d'écrire"), "Impossible d'écrire");
    EXPECT_EQ(phrase("échec"), "Échec");
    EXPECT_EQ(phrase("à côté"), "À côté");
    EXPECT_EQ(phrase("Déjà"), "Déjà");
    EXPECT_EQ(phrase("« x »"), "« x »");
    EXPECT_EQ(phrase("÷"), "÷");
    EXPECT_EQ(phrase(""), "");
}

// The chart a photo searches: its own mineral holds, else the explorer's; its candidates are
// marked only on that chart, and otherwise the explorer's chart says where they were searched.
TEST(ChartePhoto, MineralChercheEtCandidatsMarques) {
    struct Cas {
        std::string photo, explorateur, cherche, reponse, montree, texte;
    };
    const Cas cas[] = {
        {"", "", "", "", "", ""},
        {"", "chamosite", "chamosite", "chamosite", "chamosite", ""},
        {"orthose", "chamosite", "orthose", "", "chamosite",
         "cherchés sur la charte commune, non marqués ici"},
        {"chamosite", "", "chamosite", "chamosite", "",
         "cherchés sur la charte propre de chamosite, non marqués ici"},
        {"quartz", "chamosite", "quartz", "quartz", "chamosite",
         "cherchés sur la charte propre de quartz, non marqués ici"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.photo + " / " + c.explorateur);
        EXPECT_EQ(mineral_de_la_photo(c.photo, c.explorateur), c.cherche);
        EXPECT_EQ(candidats_non_marques(c.reponse, c.montree), c.texte);
    }
}

} // namespace
