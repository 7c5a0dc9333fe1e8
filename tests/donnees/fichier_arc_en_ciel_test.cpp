// The committed rainbow file is exactly what the generator writes, and the reader takes it whole.
#include "donnees/arc_en_ciel_cie.h"

#include "calcul/lecteur_arc_en_ciel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using iridomel::donnees::lignes_arc_en_ciel;
using iridomel::donnees::texte_arc_en_ciel;

using iridomel::calcul::lit_arc_en_ciel;
using iridomel::calcul::ResultatLecture;
using iridomel::calcul::Tab_Spectre;

namespace {

namespace fs = std::filesystem;

const std::string fichier_livre = std::string(IRIDOMEL_DONNEES) + "/rgb-arc-en-ciel.txt";

std::string lit_octets(const fs::path& chemin) {
    std::ifstream entree(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(entree), std::istreambuf_iterator<char>()};
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) on chains of + around short literals.
std::string entre_guillemets(const std::string& texte) {
    std::string resultat(1, '"');
    resultat.append(texte).push_back('"');
    return resultat;
}

int lance_generateur(const std::string& arguments) {
    std::string commande = entre_guillemets(IRIDOMEL_GENERATEUR);
    commande.append(" ").append(arguments);
    const int etat = std::system(commande.c_str());
    return WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
}

class Generateur : public ::testing::Test {
protected:
    void SetUp() override {
        dossier_ = fs::temp_directory_path() /
                   ("genere-arc-en-ciel-" +
                    std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dossier_);
        fs::create_directories(dossier_);
    }
    void TearDown() override { fs::remove_all(dossier_); }
    fs::path dossier_;
};

TEST_F(Generateur, EcritOctetPourOctetLeFichierLivre) {
    const fs::path sortie = dossier_ / "rgb-arc-en-ciel.txt";
    ASSERT_EQ(lance_generateur(entre_guillemets(sortie.string())), 0);
    const std::string livre = lit_octets(fichier_livre);
    ASSERT_FALSE(livre.empty()) << fichier_livre;
    EXPECT_EQ(lit_octets(sortie), livre);
    EXPECT_EQ(livre, texte_arc_en_ciel());
}

TEST_F(Generateur, ParDefautEcritDansLeDossierCourant) {
    std::string commande = "cd ";
    commande.append(entre_guillemets(dossier_.string()))
        .append(" && ")
        .append(entre_guillemets(IRIDOMEL_GENERATEUR));
    ASSERT_EQ(std::system(commande.c_str()), 0);
    EXPECT_EQ(lit_octets(dossier_ / "rgb-arc-en-ciel.txt"), texte_arc_en_ciel());
}

TEST_F(Generateur, EchecsSignalesParLeCodeDeSortie) {
    const fs::path introuvable = dossier_ / "absent" / "rgb-arc-en-ciel.txt";
    EXPECT_EQ(lance_generateur(entre_guillemets(introuvable.string())), 1);
    EXPECT_FALSE(fs::exists(introuvable));
    EXPECT_EQ(lance_generateur("a b"), 2);
}

TEST(FichierLivre, LuEnEntierParLeLecteur) {
    Tab_Spectre spectre(401);
    std::vector<std::string> memo;
    const ResultatLecture lu = lit_arc_en_ciel(fichier_livre, memo, 400, 800, spectre);
    ASSERT_TRUE(lu.ok()) << lu.erreur().message;
    EXPECT_EQ(memo.size(), 402u);
    const auto lignes = lignes_arc_en_ciel();
    for (std::size_t k = 0; k < spectre.size(); ++k) {
        EXPECT_EQ(spectre[k].nm, 400 + static_cast<int>(k));
        EXPECT_DOUBLE_EQ(spectre[k].R, lignes[k].rgb[0] / 255.0) << spectre[k].nm;
        EXPECT_DOUBLE_EQ(spectre[k].G, lignes[k].rgb[1] / 255.0) << spectre[k].nm;
        EXPECT_DOUBLE_EQ(spectre[k].B, lignes[k].rgb[2] / 255.0) << spectre[k].nm;
    }
}

} // namespace
