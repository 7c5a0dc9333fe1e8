#include "calcul/lecteur_arc_en_ciel.h"

#include "tests/commun/dossier_temporaire.h"

#include "tests/commun/sans_droits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using iridomel::calcul::charge_lignes;
using iridomel::calcul::decoupe_lignes;
using iridomel::calcul::ErreurLecture;
using iridomel::calcul::LigneSpectre;
using iridomel::calcul::lit_arc_en_ciel;
using iridomel::calcul::lit_lignes_arc_en_ciel;
using iridomel::calcul::ResultatLecture;
using iridomel::calcul::Tab_Spectre;

namespace {

using Cause = ErreurLecture::Cause;

// A data line per wavelength: field 1 the wavelength, then the three channels.
std::string ligne(int lambda, int r, int g, int b) {
    return std::to_string(lambda) + "\t" + std::to_string(r) + "\t" + std::to_string(g) + "\t" +
           std::to_string(b);
}

// The complete file: 401 lines whose channels tell the row they belong to.
std::string fichier_complet(std::string_view fin = "\r\n") {
    std::string t = "lambda\tR\tG\tB" + std::string(fin);
    for (int k = 0; k <= 400; ++k) {
        t += ligne(400 + k, k % 256, k / 256, 255 - k % 256) + std::string(fin);
    }
    return t;
}

class LecteurArcEnCiel : public ::testing::Test {
protected:
    // Reads text as the rainbow file into a fresh 401-row table.
    ResultatLecture lit(std::string_view texte) {
        const std::string nom = dossier.ecrit("rgb-arc-en-ciel.txt", texte);
        table.assign(401, LigneSpectre{});
        return lit_arc_en_ciel(nom, memo, 400, 800, table);
    }

    DossierTemporaire dossier;
    std::vector<std::string> memo{"Memo_fichier"};
    Tab_Spectre table;
};

TEST_F(LecteurArcEnCiel, FichierComplet) {
    const ResultatLecture r = lit(fichier_complet());
    ASSERT_TRUE(r.ok()) << r.erreur().message;
    EXPECT_TRUE(r.erreur().message.empty());
    EXPECT_EQ(memo.size(), 402u);
    EXPECT_EQ(memo.front(), "lambda\tR\tG\tB");
    EXPECT_EQ(memo.back(), "800\t144\t1\t111");
    for (int k = 0; k <= 400; ++k) {
        const LigneSpectre& l = table[static_cast<std::size_t>(k)];
        EXPECT_EQ(l.nm, 400 + k);
        EXPECT_DOUBLE_EQ(l.R, (k % 256) / 255.0) << k;
        EXPECT_DOUBLE_EQ(l.G, (k / 256) / 255.0) << k;
        EXPECT_DOUBLE_EQ(l.B, (255 - k % 256) / 255.0) << k;
    }
}

TEST_F(LecteurArcEnCiel, FinsDeLigne) {
    // CR LF, LF and CR alone give the same table.
    ASSERT_TRUE(lit(fichier_complet("\r\n")).ok());
    const Tab_Spectre crlf = table;
    for (const char* fin : {"\n", "\r"}) {
        ASSERT_TRUE(lit(fichier_complet(fin)).ok());
        EXPECT_EQ(memo.size(), 402u);
        for (std::size_t k = 0; k < table.size(); ++k) {
            ASSERT_EQ(table[k].nm, crlf[k].nm);
            ASSERT_EQ(table[k].R, crlf[k].R);
            ASSERT_EQ(table[k].B, crlf[k].B);
        }
    }
}

struct CasEntete {
    const char* entete;
    bool accepte;
};

TEST_F(LecteurArcEnCiel, Entete) {
    const CasEntete cas[] = {
        {"lambda\tR\tG\tB", true},
        {"lambda\tr\tg\tb", true}, // upper-cased first
        {"x\tB\tG\tR", true},      // any order
        {"\t\tRGB\t", true},       // the letters anywhere, three tabs
        {"lambda\tR\tG\tX", true}, // the B of LAMBDA counts
        {"nm\tR\tG\tX", false},    // no B
        {"lambda;R;G;B", false},   // no tab
        {"lambda R G B", false},
        {"lambda\tR\tG\tB\t", false}, // four tabs
        {"lambda\tR\tGB", false},     // two tabs
        {"", false},
    };
    for (const auto& c : cas) {
        const std::string texte =
            std::string(c.entete) + "\n" + ligne(400, 1, 2, 3) + "\n" + ligne(800, 4, 5, 6) + "\n";
        const ResultatLecture r = lit(texte);
        EXPECT_EQ(r.ok(), c.accepte) << "'" << c.entete << "'";
        EXPECT_EQ(table[400].nm, c.accepte ? 800 : 0) << "'" << c.entete << "'";
        if (!c.accepte) {
            EXPECT_EQ(r.erreur().cause, Cause::incompatible);
            EXPECT_EQ(r.erreur().message, "x R G B  " + dossier.chemin().string() +
                                              "/rgb-arc-en-ciel.txt incompatible");
            // The memo shows the rejected file all the same.
            EXPECT_EQ(memo.size(), 3u);
            EXPECT_EQ(memo[0], c.entete);
        }
    }
}

TEST_F(LecteurArcEnCiel, TropPeuDeLignes) {
    // Fewer than three lines: no header at all, whatever the first line says.
    for (const char* texte : {"", "lambda\tR\tG\tB\n", "lambda\tR\tG\tB\n400\t1\t2\t3\n"}) {
        const ResultatLecture r = lit(texte);
        EXPECT_EQ(r.erreur().cause, Cause::incompatible) << texte;
        for (const LigneSpectre& l : table) {
            ASSERT_EQ(l.nm, 0);
            ASSERT_EQ(l.R, 0.0);
        }
    }
}

TEST_F(LecteurArcEnCiel, DeuxLignesDeDonnees) {
    ASSERT_TRUE(lit("lambda\tR\tG\tB\n400\t255\t0\t0\n800\t0\t0\t255\n").ok());
    EXPECT_EQ(table[0].nm, 400);
    EXPECT_EQ(table[0].R, 1.0);
    EXPECT_EQ(table[400].nm, 800);
    EXPECT_EQ(table[400].B, 1.0);
    for (std::size_t k = 1; k < 400; ++k) {
        EXPECT_EQ(table[k].nm, 0) << k;
        EXPECT_EQ(table[k].R + table[k].G + table[k].B, 0.0) << k;
    }
}

TEST_F(LecteurArcEnCiel, PlusDeLignesQueDeRangees) {
    // 801 data lines: line number j (from 0) aims at row j / 2, halves going to the even row,
    // so an even row takes lines 2k - 1, 2k, 2k + 1 and keeps the last; an odd row only 2k.
    std::string texte = "lambda\tR\tG\tB\n";
    for (int j = 0; j <= 800; ++j) {
        texte += ligne(j, j % 256, j / 256, 0) + "\n";
    }
    ASSERT_TRUE(lit(texte).ok());
    for (const LigneSpectre& l : table) {
        ASSERT_NE(l.nm, 0); // every row written
    }
    const struct {
        std::size_t rangee;
        int j;
    } attendues[] = {{0, 1}, {1, 2}, {2, 5}, {3, 6}, {200, 401}, {399, 798}, {400, 800}};
    for (const auto& a : attendues) {
        const LigneSpectre& l = table[a.rangee];
        EXPECT_EQ(l.nm, 400 + static_cast<int>(a.rangee));
        EXPECT_DOUBLE_EQ(l.R * 255 + l.G * 255 * 256, a.j) << "rangée " << a.rangee;
    }
}

struct CasChamps {
    const char* ligne;
    int r, g, b;
};

TEST_F(LecteurArcEnCiel, Champs) {
    const CasChamps cas[] = {
        {"400\t\t255\t128\t0", 255, 128, 0},       // two tabs are one separator
        {" 400 \t 255 \t 128 \t 0 ", 255, 128, 0}, // blanks around the fields
        {"400\t255", 255, 0, 0},                   // missing fields read 0
        {"400\t255\tabc\t7", 255, 0, 7},           // so do fields that are not integers
        {"400\t12.5\t300\t-5", 0, 300, -5},        // values are not clamped
        {"\t400\t1\t2\t3", 1, 2, 3},               // a leading tab opens no field
        {"400\t1\t2\t3\t99\t", 1, 2, 3},           // further fields are ignored
        {"400\t$FF\t0x10\t+7", 255, 16, 7},
        {"", 0, 0, 0}, // a blank line
        {"   ", 0, 0, 0},
        {"400 1 2 3", 0, 0, 0}, // blanks do not separate
    };
    for (const auto& c : cas) {
        ASSERT_TRUE(lit("lambda\tR\tG\tB\n" + std::string(c.ligne) + "\n800\t1\t1\t1\n").ok());
        EXPECT_EQ(table[0].nm, 400) << "'" << c.ligne << "'";
        EXPECT_DOUBLE_EQ(table[0].R, c.r / 255.0) << "'" << c.ligne << "'";
        EXPECT_DOUBLE_EQ(table[0].G, c.g / 255.0) << "'" << c.ligne << "'";
        EXPECT_DOUBLE_EQ(table[0].B, c.b / 255.0) << "'" << c.ligne << "'";
    }
}

TEST_F(LecteurArcEnCiel, LigneVideParmiLesDonnees) {
    std::string texte = "lambda\tR\tG\tB\n";
    for (int k = 0; k <= 400; ++k) {
        if (k != 199) {
            texte += ligne(400 + k, k % 256, 1, 1);
        }
        texte += '\n';
    }
    ASSERT_TRUE(lit(texte).ok());
    EXPECT_EQ(table[199].nm, 599);
    EXPECT_EQ(table[199].R + table[199].G + table[199].B, 0.0);
    EXPECT_EQ(table[198].nm, 598);
    EXPECT_DOUBLE_EQ(table[198].R, 198 / 255.0);
}

TEST_F(LecteurArcEnCiel, SautsDeLigneFinaux) {
    const std::string debut = "lambda\tR\tG\tB\n400\t1\t1\t1\n800\t2\t2\t2";
    // Without or with one final line break: two data lines.
    for (const char* fin : {"", "\n", "\r\n", "\r"}) {
        ASSERT_TRUE(lit(debut + fin).ok());
        EXPECT_EQ(memo.size(), 3u) << "fin '" << fin << "'";
        EXPECT_EQ(table[400].nm, 800);
        EXPECT_DOUBLE_EQ(table[400].R, 2 / 255.0);
    }
    // Two: a third, blank data line; the second line moves to the middle, 800 nm turns black.
    ASSERT_TRUE(lit(debut + "\n\n").ok());
    EXPECT_EQ(memo.size(), 4u);
    EXPECT_EQ(table[200].nm, 600);
    EXPECT_DOUBLE_EQ(table[200].R, 2 / 255.0);
    EXPECT_EQ(table[400].nm, 800);
    EXPECT_EQ(table[400].R, 0.0);
}

TEST(DecoupeLignes, FinsDeLigne) {
    using Lignes = std::vector<std::string>;
    const struct {
        const char* texte;
        Lignes lignes;
    } cas[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r", {"a"}},
        {"\n", {""}},
        {"a\n\n", {"a", ""}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}}, // LF CR is two line ends
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\tb\nc d", {"a\tb", "c d"}},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(decoupe_lignes(c.texte), c.lignes) << "'" << c.texte << "'";
    }
}

TEST_F(LecteurArcEnCiel, FichierIntrouvable) {
    table.assign(401, LigneSpectre{1, 0.5, 0.5, 0.5});
    const std::string nom = (dossier.chemin() / "rgb-arc-en-ciel.txt").string();
    ResultatLecture r = lit_arc_en_ciel(nom, memo, 400, 800, table);
    EXPECT_EQ(r.erreur().cause, Cause::introuvable);
    EXPECT_EQ(r.erreur().message, "fichier " + nom + " introuvable");

    // A directory of that name is no file.
    std::filesystem::create_directory(nom);
    r = lit_arc_en_ciel(nom, memo, 400, 800, table);
    EXPECT_EQ(r.erreur().cause, Cause::introuvable);
    EXPECT_EQ(r.erreur().message, "fichier " + nom + " introuvable");

    // Neither the memo nor the table is touched.
    EXPECT_EQ(memo, std::vector<std::string>{"Memo_fichier"});
    EXPECT_EQ(table[0].nm, 1);
    EXPECT_EQ(table[400].R, 0.5);
}

// Root opens any file whatever its mode: the refusal is checked in a child without root's rights.
TEST_F(LecteurArcEnCiel, FichierIllisible) {
    const std::string nom = dossier.ecrit("rgb-arc-en-ciel.txt", fichier_complet());
    ::chmod(dossier.chemin().c_str(), 0755);
    ::chmod(nom.c_str(), 0);
    const int statut = dans_un_enfant_sans_droits([&] {
        std::vector<std::string> lignes{"avant"};
        const ResultatLecture r = charge_lignes(nom, lignes);
        return r.erreur().cause == Cause::illisible &&
               r.erreur().message == "Impossible d'ouvrir le fichier " + nom &&
               lignes == std::vector<std::string>{"avant"};
    });
    ASSERT_NE(statut, statut_droits_gardes) << "impossible de quitter les droits de root";
    EXPECT_EQ(statut, 0);
}

TEST(ChargeLignes, ErreurDeLecture) {
    // Opening succeeds but reading at offset 0 of one's own memory fails.
    const std::string nom = "/proc/self/mem";
    if (!std::filesystem::exists(nom)) {
        GTEST_SKIP() << nom << " absent";
    }
    std::vector<std::string> lignes{"avant"};
    const ResultatLecture r = charge_lignes(nom, lignes);
    EXPECT_EQ(r.erreur().cause, Cause::illisible);
    EXPECT_EQ(r.erreur().message, "Impossible d'ouvrir le fichier /proc/self/mem");
    EXPECT_EQ(lignes, std::vector<std::string>{"avant"});
}

TEST(LitLignesArcEnCiel, AutreEtendue) {
    // The reader spreads over lambda_min..lambda_max, whatever they are.
    const std::vector<std::string> lignes = {"lambda\tR\tG\tB", "1\t255\t0\t0", "2\t0\t255\t0",
                                             "3\t0\t0\t255"};
    Tab_Spectre table(11);
    ASSERT_TRUE(lit_lignes_arc_en_ciel("x", lignes, 500, 510, table).ok());
    EXPECT_EQ(table[0].nm, 500);
    EXPECT_EQ(table[0].R, 1.0);
    EXPECT_EQ(table[5].nm, 505);
    EXPECT_EQ(table[5].G, 1.0);
    EXPECT_EQ(table[10].nm, 510);
    EXPECT_EQ(table[10].B, 1.0);
    EXPECT_EQ(table[1].nm, 0);

    // Reversed, the range sends every line but the first below row 0, off the table.
    Tab_Spectre inverse(11);
    ASSERT_TRUE(lit_lignes_arc_en_ciel("x", lignes, 510, 500, inverse).ok());
    EXPECT_EQ(inverse[0].nm, 510);
    EXPECT_EQ(inverse[0].R, 1.0);
    for (std::size_t k = 1; k < inverse.size(); ++k) {
        EXPECT_EQ(inverse[k].nm, 0) << k;
    }
}

} // namespace
