// The conditions' colours kept between runs: the file gives back what the engine computes, to
// the last bit; a damaged, foreign or stale file is computed again and replaced; a file is read
// (not recomputed) when it passes its checks.
#include "colorimetrie/cache_teintes.h"

#include "colorimetrie/conversions.h"
#include "colorimetrie/tables_cie.h"

#include "tests/commun/dossier_temporaire.h"

#include "calcul/lecture_sure.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::cle_teintes;
using iridomel::colorimetrie::ConditionsCie;
using iridomel::colorimetrie::dossier_cache_teintes;
using iridomel::colorimetrie::Illuminant;
using iridomel::colorimetrie::Lab;
using iridomel::colorimetrie::lab_depuis_srgb8;
using iridomel::colorimetrie::labs_des_couleurs;
using iridomel::colorimetrie::octets_teintes;
using iridomel::colorimetrie::Polariseurs;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::TablesCie;
using iridomel::colorimetrie::teintes_des_conditions;
using iridomel::colorimetrie::teintes_des_octets;
using iridomel::colorimetrie::teintes_en_cache;
using iridomel::colorimetrie::TeintesConditions;

using iridomel::calcul::FichierLu;
using iridomel::calcul::lit_fichier_sur;

namespace {

class CacheTeintes : public testing::Test {
protected:
    void SetUp() override {
        const ResultatTablesCie t = charge_tables_cie();
        ASSERT_TRUE(t.ok()) << t.erreur();
        tables_ = t.valeur();
    }
    static void egales(const TeintesConditions& a, const TeintesConditions& b) {
        EXPECT_EQ(*a.couleurs, *b.couleurs);
        EXPECT_EQ(a.ordres, b.ordres);
        EXPECT_EQ(a.debut_blanc, b.debut_blanc);
        ASSERT_TRUE(a.labs && b.labs);
        ASSERT_EQ(a.labs->size(), b.labs->size());
        for (std::size_t g = 0; g < a.labs->size(); ++g) {
            const Lab& x = (*a.labs)[g];
            const Lab& y = (*b.labs)[g];
            ASSERT_TRUE(x.L == y.L && x.a == y.a && x.b == y.b) << g;
        }
    }
    std::filesystem::path seul_fichier() const {
        std::filesystem::path f;
        for (const auto& e : std::filesystem::directory_iterator(dossier_.chemin() / "iridomel")) {
            EXPECT_TRUE(f.empty()) << e.path();
            f = e.path();
        }
        return f;
    }

    std::shared_ptr<const TablesCie> tables_;
    DossierTemporaire dossier_;
};

// Two sets of conditions, each in its own file; the second reading is the first's values.
TEST_F(CacheTeintes, le_fichier_rend_ce_que_le_moteur_calcule) {
    const std::filesystem::path cache = dossier_.chemin() / "iridomel";
    for (const ConditionsCie& c :
         {ConditionsCie{}, ConditionsCie{Illuminant::A, Polariseurs::paralleles, false}}) {
        TeintesConditions calculees = teintes_des_conditions(tables_, c);
        calculees.labs =
            std::make_shared<const std::vector<Lab>>(labs_des_couleurs(*calculees.couleurs));
        const TeintesConditions premiere = teintes_en_cache(tables_, c, cache);
        const TeintesConditions relue = teintes_en_cache(tables_, c, cache);
        egales(premiere, calculees);
        egales(relue, calculees);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache),
                            std::filesystem::directory_iterator()),
              2);
    EXPECT_NE(cle_teintes(*tables_, {}), cle_teintes(*tables_, {Illuminant::planckien(3200)}));
    EXPECT_NE(cle_teintes(*tables_, {Illuminant::planckien(3400)}),
              cle_teintes(*tables_, {Illuminant::planckien(3200)}));
}

// Every damage refused: the bytes cut, one byte changed, another key.
TEST_F(CacheTeintes, octets_abimes_refuses) {
    TeintesConditions t = teintes_des_conditions(tables_, {});
    t.labs = std::make_shared<const std::vector<Lab>>(labs_des_couleurs(*t.couleurs));
    const std::uint64_t cle = cle_teintes(*tables_, {});
    const std::string octets = octets_teintes(t, cle);
    ASSERT_TRUE(teintes_des_octets(octets, cle).has_value());
    EXPECT_FALSE(teintes_des_octets(octets, cle + 1).has_value());
    EXPECT_FALSE(teintes_des_octets(octets.substr(0, octets.size() - 1), cle).has_value());
    EXPECT_FALSE(teintes_des_octets(octets + "x", cle).has_value());
    EXPECT_FALSE(teintes_des_octets("", cle).has_value());
    for (const std::size_t i : {std::size_t{3}, std::size_t{20}, octets.size() / 2}) {
        std::string abime = octets;
        abime[i] = static_cast<char>(abime[i] ^ 0x10);
        EXPECT_FALSE(teintes_des_octets(abime, cle).has_value()) << i;
    }
}

// A file that passes its checks is what the answer reads: a colour changed where the engine is
// not asked again comes back. One changed where it is asked (the white's start), or garbage, is
// computed again and the file replaced.
TEST_F(CacheTeintes, un_fichier_lu_ou_remplace) {
    const std::filesystem::path cache = dossier_.chemin() / "iridomel";
    const TeintesConditions juste = teintes_en_cache(tables_, {}, cache);
    const std::filesystem::path fichier = seul_fichier();
    const std::uint64_t cle = cle_teintes(*tables_, {});

    TeintesConditions change = juste;
    std::vector<Srgb8> couleurs = *juste.couleurs;
    couleurs[4321] = {1, 2, 3};
    change.couleurs = std::make_shared<const std::vector<Srgb8>>(couleurs);
    std::vector<Lab> labs = *juste.labs;
    labs[4321] = lab_depuis_srgb8({1, 2, 3});
    change.labs = std::make_shared<const std::vector<Lab>>(labs);
    dossier_.ecrit(fichier.lexically_relative(dossier_.chemin()).string(),
                   octets_teintes(change, cle));
    EXPECT_EQ((*teintes_en_cache(tables_, {}, cache).couleurs)[4321], (Srgb8{1, 2, 3}));

    couleurs[static_cast<std::size_t>(juste.debut_blanc)] = {1, 2, 3};
    change.couleurs = std::make_shared<const std::vector<Srgb8>>(couleurs);
    labs[static_cast<std::size_t>(juste.debut_blanc)] = lab_depuis_srgb8({1, 2, 3});
    change.labs = std::make_shared<const std::vector<Lab>>(labs);
    for (const std::string& contenu : {octets_teintes(change, cle), std::string("rien")}) {
        dossier_.ecrit(fichier.lexically_relative(dossier_.chemin()).string(), contenu);
        egales(teintes_en_cache(tables_, {}, cache), juste);
        const FichierLu lu = lit_fichier_sur(fichier.string(), 8u << 20);
        EXPECT_EQ(lu.valeur(), octets_teintes(juste, cle));
    }
}

// The cache's name is the program's own: a link planted there, to a stale copy or to nowhere, is
// replaced by a file of the folder and its target left untouched (never created, never rewritten);
// so is a second name of another file.
TEST_F(CacheTeintes, un_lien_a_la_place_du_fichier_est_remplace_pas_suivi) {
    const std::filesystem::path cache = dossier_.chemin() / "iridomel";
    const TeintesConditions juste = teintes_en_cache(tables_, {}, cache);
    const std::filesystem::path fichier = seul_fichier();
    dossier_.ecrit("ailleurs", "rien");
    for (const std::string& cible : {std::string("ailleurs"), std::string("nulle-part")}) {
        SCOPED_TRACE(cible);
        std::filesystem::remove(fichier);
        std::filesystem::create_symlink(dossier_.chemin() / cible, fichier);
        egales(teintes_en_cache(tables_, {}, cache), juste);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(fichier)));
        EXPECT_EQ(lit_fichier_sur(fichier.string(), 8u << 20).valeur(),
                  octets_teintes(juste, cle_teintes(*tables_, {})));
    }
    EXPECT_EQ(lit_fichier_sur((dossier_.chemin() / "ailleurs").string(), 100).valeur(), "rien");
    // A second name of the same file keeps its content: the cache gets a file of its own.
    std::filesystem::remove(fichier);
    std::filesystem::create_hard_link(dossier_.chemin() / "ailleurs", fichier);
    egales(teintes_en_cache(tables_, {}, cache), juste);
    EXPECT_EQ(lit_fichier_sur((dossier_.chemin() / "ailleurs").string(), 100).valeur(), "rien");
    EXPECT_EQ(std::filesystem::hard_link_count(fichier), 1u);
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::symlink_status(dossier_.chemin() / "nulle-part")));
}

// The folder: the XDG variable, else the home's .cache; relative paths name none.
TEST(DossierCacheTeintes, variables) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    const std::string xdg_avant = xdg ? xdg : "", home_avant = home ? home : "";
    ::setenv("XDG_CACHE_HOME", "/tmp/c", 1);
    EXPECT_EQ(dossier_cache_teintes(), "/tmp/c/iridomel");
    ::setenv("XDG_CACHE_HOME", "relatif", 1);
    ::setenv("HOME", "/maison/u", 1);
    EXPECT_EQ(dossier_cache_teintes(), "/maison/u/.cache/iridomel");
    ::unsetenv("XDG_CACHE_HOME");
    ::setenv("HOME", "", 1);
    EXPECT_EQ(dossier_cache_teintes(), "");
    xdg ? ::setenv("XDG_CACHE_HOME", xdg_avant.c_str(), 1) : ::unsetenv("XDG_CACHE_HOME");
    home ? ::setenv("HOME", home_avant.c_str(), 1) : ::unsetenv("HOME");
}

} // namespace
