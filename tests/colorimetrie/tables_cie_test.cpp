// Reading the CIE tables of colord-data, and what a missing or broken table gives.
#include "colorimetrie/tables_cie.h"

#include "tests/commun/dossier_temporaire.h"
#include "tests/commun/locale_virgule.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::chemin_fonctions_cie;
using iridomel::colorimetrie::chemin_illuminant;
using iridomel::colorimetrie::dossier_colord;
using iridomel::colorimetrie::IlluminantCie;
using iridomel::colorimetrie::nm_min_cie;
using iridomel::colorimetrie::nom_illuminant_cie;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::TablesCie;

namespace {

std::size_t indice(int nm) {
    return static_cast<std::size_t>(nm - nm_min_cie);
}

const TablesCie& tables() {
    static const ResultatTablesCie r = charge_tables_cie();
    EXPECT_TRUE(r.ok()) << r.erreur();
    return *r.valeur();
}

TEST(TablesCie, fonctions_aux_noeuds_et_interpolees_au_nanometre) {
    const TablesCie& t = tables();
    // Nodes of the 5 nm file.
    EXPECT_DOUBLE_EQ(t.x_barre[indice(360)], 0.0001299);
    EXPECT_DOUBLE_EQ(t.y_barre[indice(555)], 1.0);
    EXPECT_DOUBLE_EQ(t.z_barre[indice(445)], 1.7826);
    EXPECT_DOUBLE_EQ(t.y_barre[indice(830)], 0.00000045181);
    // Between them, linear: 555 nm 1.0, 560 nm 0.995.
    EXPECT_DOUBLE_EQ(t.y_barre[indice(557)], 1.0 + (0.995 - 1.0) * 0.4);
    EXPECT_DOUBLE_EQ(t.x_barre[indice(603)], 1.0622 + (1.0456 - 1.0622) * 0.6);
}

// Under a comma locale, the one a Qt program takes from a French desktop, the tables read the
// same: Little CMS writes back each number it parses in the locale's form.
TEST(TablesCie, memes_valeurs_sous_une_locale_a_virgule) {
    const TablesCie& sous_c = tables();
    const LocaleVirgule virgule;
    if (!virgule.chargee()) {
        GTEST_SKIP() << "aucune locale à virgule installée";
    }
    const ResultatTablesCie r = charge_tables_cie();
    ASSERT_TRUE(r.ok()) << r.erreur();
    const TablesCie& t = *r.valeur();
    EXPECT_EQ(t.x_barre, sous_c.x_barre);
    EXPECT_EQ(t.y_barre, sous_c.y_barre);
    EXPECT_EQ(t.z_barre, sous_c.z_barre);
    EXPECT_EQ(t.illuminants, sous_c.illuminants);
    EXPECT_DOUBLE_EQ(t.x_barre[indice(360)], 0.0001299);
}

TEST(TablesCie, illuminants_a_leur_place_et_nuls_hors_de_leur_domaine) {
    const TablesCie& t = tables();
    // The files give relative powers, 1 at 560 nm but for C (1.053, CIE's 105.3).
    for (const IlluminantCie i :
         {IlluminantCie::D65, IlluminantCie::A, IlluminantCie::D50, IlluminantCie::E}) {
        EXPECT_DOUBLE_EQ(t.illuminant(i)[indice(560)], 1.0) << nom_illuminant_cie(i);
    }
    EXPECT_DOUBLE_EQ(t.illuminant(IlluminantCie::C)[indice(560)], 1.053);
    // D65 from 5 nm nodes: 360 nm is a node, 362 nm lies 0.4 of the way to 365 nm.
    EXPECT_DOUBLE_EQ(t.illuminant(IlluminantCie::D65)[indice(360)], 0.466383);
    // C and D50 stop at 780 nm, E starts at 380 nm; D65 and A cover 300 to 830 nm.
    EXPECT_EQ(t.illuminant(IlluminantCie::C)[indice(360)], 0.0);
    EXPECT_EQ(t.illuminant(IlluminantCie::C)[indice(781)], 0.0);
    EXPECT_GT(t.illuminant(IlluminantCie::C)[indice(780)], 0.0);
    EXPECT_EQ(t.illuminant(IlluminantCie::D50)[indice(830)], 0.0);
    EXPECT_EQ(t.illuminant(IlluminantCie::E)[indice(379)], 0.0);
    EXPECT_EQ(t.illuminant(IlluminantCie::E)[indice(380)], 1.0);
    EXPECT_GT(t.illuminant(IlluminantCie::D65)[indice(360)], 0.0);
    EXPECT_GT(t.illuminant(IlluminantCie::A)[indice(830)], 0.0);
}

// A copy of the colour data folder where one file can be replaced or taken away.
class CopieColord : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(dossier_colord() / "cmf", dossier_.chemin() / "cmf",
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy(dossier_colord() / "illuminant", dossier_.chemin() / "illuminant",
                              std::filesystem::copy_options::recursive);
    }
    const std::filesystem::path& dossier() const { return dossier_.chemin(); }

    void remplace(const std::filesystem::path& chemin, const std::string& contenu) const {
        std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
        f << contenu;
    }

    // The file's text with one value replaced.
    static std::string avec(const std::filesystem::path& chemin, const std::string& avant,
                            const std::string& apres) {
        std::ifstream f(chemin, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        const std::string t = s.str();
        const std::size_t p = t.find(avant);
        if (p == std::string::npos) {
            ADD_FAILURE() << avant;
            return t;
        }
        return t.substr(0, p) + apres + t.substr(p + avant.size());
    }

    // The file's text with every data value 0.
    static std::string toutes_nulles(const std::filesystem::path& chemin) {
        const std::string t = avec(chemin, "BEGIN_DATA\n", "BEGIN_DATA\n");
        const std::size_t debut = t.find("BEGIN_DATA\n") + 11;
        const std::size_t fin = t.find("END_DATA", debut);
        std::string donnees;
        bool dans_nombre = false;
        for (const char ch : t.substr(debut, fin - debut)) {
            const bool chiffre = ch != ' ' && ch != '\t' && ch != '\n';
            if (chiffre && !dans_nombre) {
                donnees += '0';
            } else if (!chiffre) {
                donnees += ch;
            }
            dans_nombre = chiffre;
        }
        return t.substr(0, debut) + donnees + t.substr(fin);
    }

    void attend_refus(const std::filesystem::path& fichier) const {
        const ResultatTablesCie r = charge_tables_cie(dossier());
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.valeur(), nullptr);
        EXPECT_NE(r.erreur().find(fichier.string()), std::string::npos) << r.erreur();
        EXPECT_NE(r.erreur().find("colord-data"), std::string::npos) << r.erreur();
    }

private:
    DossierTemporaire dossier_;
};

TEST_F(CopieColord, copie_intacte_lue) {
    const ResultatTablesCie r = charge_tables_cie(dossier());
    ASSERT_TRUE(r.ok()) << r.erreur();
    EXPECT_EQ(r.valeur()->illuminant(IlluminantCie::A), tables().illuminant(IlluminantCie::A));
}

TEST_F(CopieColord, dossier_absent_nomme_les_fonctions) {
    const std::filesystem::path absent = dossier() / "absent";
    const ResultatTablesCie r = charge_tables_cie(absent);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.erreur(), "Table CIE " + chemin_fonctions_cie(absent).string() +
                              " introuvable : elle vient du paquet colord-data, à installer "
                              "(apt install colord-data).");
}

TEST_F(CopieColord, illuminant_absent_nomme) {
    const std::filesystem::path d50 = chemin_illuminant(dossier(), IlluminantCie::D50);
    std::filesystem::remove(d50);
    attend_refus(d50);
}

// A table that is not a regular file is said to be what it is, not missing; a FIFO is never
// opened (that would wait for a writer).
TEST_F(CopieColord, table_qui_n_est_pas_un_fichier) {
    const std::filesystem::path d65 = chemin_illuminant(dossier(), IlluminantCie::D65);
    const std::string fin = " : elle vient du paquet colord-data, à installer (apt install "
                            "colord-data).";
    const struct {
        const char* nom;
        std::string raison;
    } cas[] = {
        {"dossier", "illisible (c'est un dossier)"},
        {"tube", "illisible (ce n'est pas un fichier ordinaire : tube, périphérique ou socket)"},
        {"boucle", "illisible (boucle de liens symboliques)"},
    };
    for (const auto& c : cas) {
        std::filesystem::remove_all(d65);
        if (std::string(c.nom) == "dossier") {
            std::filesystem::create_directory(d65);
        } else if (std::string(c.nom) == "tube") {
            ASSERT_EQ(::mkfifo(d65.c_str(), 0600), 0);
        } else {
            std::filesystem::create_symlink(d65, d65);
        }
        EXPECT_EQ(charge_tables_cie(dossier()).erreur(),
                  "Table CIE " + d65.string() + " " + c.raison + fin);
    }
}

TEST_F(CopieColord, fichiers_casses_nommes) {
    const std::filesystem::path cmf = chemin_fonctions_cie(dossier());
    const std::filesystem::path e = chemin_illuminant(dossier(), IlluminantCie::E);
    const std::filesystem::path c = chemin_illuminant(dossier(), IlluminantCie::C);
    struct Cas {
        const char* nom;
        std::filesystem::path fichier;
        std::string contenu;
    };
    const Cas cas[] = {
        {"vide", e, ""},
        {"pas du CGATS", e, "bonjour\n"},
        {"valeur illisible", c, avec(c, "\t0.3992\t", "\tabc\t")},
        {"valeur negative", c, avec(c, "\t0.3992\t", "\t-0.3992\t")},
        {"bandes fausses", c, avec(c, "SPECTRAL_BANDS\t81", "SPECTRAL_BANDS\t80")},
        {"fonctions tronquees", cmf,
         avec(cmf, "SPECTRAL_START_NM\t360.0", "SPECTRAL_START_NM\t370.0")},
        {"spectre nul", e,
         avec(e, "SPECTRAL_START_NM\t380.0\nSPECTRAL_END_NM\t830.0",
              "SPECTRAL_START_NM\t900.0\nSPECTRAL_END_NM\t1350.0")},
        // The header read as strictly as the data.
        {"debut NaN", c, avec(c, "SPECTRAL_START_NM\t380.0", "SPECTRAL_START_NM\tNaN")},
        {"debut -1e300", c, avec(c, "SPECTRAL_START_NM\t380.0", "SPECTRAL_START_NM\t-1e300")},
        {"fin avant debut", c, avec(c, "SPECTRAL_END_NM\t780.0", "SPECTRAL_END_NM\t370.0")},
        {"fin infinie", c, avec(c, "SPECTRAL_END_NM\t780.0", "SPECTRAL_END_NM\t1e400")},
        {"bandes non entieres", c, avec(c, "SPECTRAL_BANDS\t81", "SPECTRAL_BANDS\t81.5")},
        {"fonctions nulles", cmf, toutes_nulles(cmf)},
        {"illuminant nul", c, toutes_nulles(c)},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const std::string original = avec(k.fichier, "BEGIN_DATA", "BEGIN_DATA");
        remplace(k.fichier, k.contenu);
        attend_refus(k.fichier);
        remplace(k.fichier, original);
    }
    EXPECT_TRUE(charge_tables_cie(dossier()).ok());
}

} // namespace
