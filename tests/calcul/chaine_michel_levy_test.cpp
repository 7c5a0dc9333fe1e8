#include "calcul/chaine_michel_levy.h"

#include "calcul/arc_en_ciel.h"
#include "calcul/filtre_bande.h"
#include "tests/commun/dossier_temporaire.h"

#include <gtest/gtest.h>

using iridomel::calcul::BandeLumiere;
using iridomel::calcul::blanc_calcule;
using iridomel::calcul::blanc_du_fichier;
using iridomel::calcul::calcule_arc_en_ciel;
using iridomel::calcul::calcule_michel_levy;
using iridomel::calcul::DemandeMichelLevy;
using iridomel::calcul::dernier_nm_arc_en_ciel;
using iridomel::calcul::filtre_bande;
using iridomel::calcul::lignes_spectre_blanc;
using iridomel::calcul::LigneSpectre;
using iridomel::calcul::ModeLumiere;
using iridomel::calcul::ResultatMichelLevy;
using iridomel::calcul::SourceBlanche;
using iridomel::calcul::Tab_RetardCouleur;
using iridomel::calcul::Tab_Spectre;
using iridomel::calcul::tableau_michel_levy;
using iridomel::calcul::taille_michel_levy;

namespace {

// A three-line rainbow file: the header, then two lines that land on rows 0 and 400.
constexpr std::string_view petit_fichier = "lambda\tR\tG\tB\n400\t255\t0\t0\n800\t0\t0\t255\n";

} // namespace

// A spectrum left longer or shorter by an earlier run is remade with 401 rows, every row the
// file does not reach black with nm 0.
TEST(ChaineMichelLevy, BlancDuFichierRefaitLesRangees) {
    const DossierTemporaire dossier;
    const std::string fichier = dossier.ecrit("arc.txt", petit_fichier);
    for (const std::size_t avant : {std::size_t{0}, std::size_t{5}, std::size_t{900}}) {
        Tab_Spectre blanc(avant, LigneSpectre{7, 1, 1, 1});
        std::vector<std::string> lignes;
        ASSERT_TRUE(blanc_du_fichier(fichier, lignes, blanc).ok());
        ASSERT_EQ(blanc.size(), lignes_spectre_blanc);
        EXPECT_EQ(lignes.size(), 3u);
        EXPECT_EQ(blanc.front().nm, 400);
        EXPECT_EQ(blanc.front().R, 1.0);
        EXPECT_EQ(blanc.back().nm, 800);
        EXPECT_EQ(blanc.back().B, 1.0);
        EXPECT_EQ(blanc[200].nm, 0);
        EXPECT_EQ(blanc[200].G, 0.0);
    }
    Tab_Spectre calcule(3);
    blanc_calcule(calcule);
    ASSERT_EQ(calcule.size(), lignes_spectre_blanc);
    EXPECT_EQ(calcule.back().nm, dernier_nm_arc_en_ciel);
}

// The whole chain gives the table of its steps run one by one: white light, band, table.
TEST(ChaineMichelLevy, TableDesEtapes) {
    Tab_Spectre blanc(lignes_spectre_blanc);
    calcule_arc_en_ciel(blanc);
    Tab_Spectre incident = blanc;
    filtre_bande(blanc, incident, 600, 10);
    Tab_RetardCouleur attendue(301);
    calcule_michel_levy(3000, 10, incident, attendue, ModeLumiere::monochromatique);

    DemandeMichelLevy demande;
    demande.source = SourceBlanche::calculs;
    demande.retard_max = 3000;
    demande.pas_retard = 10;
    demande.bande = BandeLumiere{600, 10};
    const ResultatMichelLevy r = tableau_michel_levy(demande);
    ASSERT_TRUE(r.ok()) << r.erreur();
    ASSERT_EQ(r.valeur().size(), attendue.size());
    for (std::size_t i = 0; i < attendue.size(); ++i) {
        EXPECT_EQ(r.valeur()[i].nm, attendue[i].nm);
        EXPECT_EQ(r.valeur()[i].R, attendue[i].R) << i;
        EXPECT_EQ(r.valeur()[i].B, attendue[i].B) << i;
    }
}

// A refused size is reported before the file is looked at; a file that is missing or names no
// R, G and B is an error of the chain, with the reader's message.
TEST(ChaineMichelLevy, ErreursDansLOrdre) {
    const DossierTemporaire dossier;
    DemandeMichelLevy demande;
    demande.fichier = (dossier.chemin() / "absent.txt").string();
    demande.retard_max = 100;
    demande.pas_retard = 0;
    EXPECT_EQ(tableau_michel_levy(demande).erreur(), taille_michel_levy(100, 0).erreur());

    demande.pas_retard = 10;
    std::vector<std::string> lignes;
    Tab_Spectre blanc;
    const ResultatMichelLevy absent = tableau_michel_levy(demande);
    EXPECT_FALSE(absent.ok());
    EXPECT_EQ(absent.erreur(), blanc_du_fichier(demande.fichier, lignes, blanc).erreur().message);
    EXPECT_TRUE(absent.valeur().empty());

    demande.fichier = dossier.ecrit("entete.txt", "lambda\tX\tY\tZ\n400\t1\t2\t3\n");
    const ResultatMichelLevy incompatible = tableau_michel_levy(demande);
    EXPECT_FALSE(incompatible.ok());
    EXPECT_EQ(incompatible.erreur(),
              blanc_du_fichier(demande.fichier, lignes, blanc).erreur().message);
}
