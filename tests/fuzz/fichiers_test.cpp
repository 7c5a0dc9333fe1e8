// Big and odd rainbow files: each is read correctly or refused with a clear message.
#include "calcul/lecteur_arc_en_ciel.h"

#include "tests/commun/sans_droits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using iridomel::calcul::ErreurLecture;
using iridomel::calcul::LigneSpectre;
using iridomel::calcul::lit_arc_en_ciel;
using iridomel::calcul::nom_fichier_arc_en_ciel;
using iridomel::calcul::ResultatLecture;
using iridomel::calcul::Tab_Spectre;

namespace {

namespace fs = std::filesystem;

constexpr std::size_t rangees = 401;

// A fresh directory for one test, removed with everything in it at the end.
class Dossier {
public:
    Dossier() {
        std::string modele = (fs::temp_directory_path() / "iridomel-fichiers-XXXXXX").string();
        if (::mkdtemp(modele.data()) == nullptr) {
            throw std::runtime_error("mkdtemp: " + modele);
        }
        chemin_ = modele;
    }
    Dossier(const Dossier&) = delete;
    Dossier& operator=(const Dossier&) = delete;
    ~Dossier() {
        std::error_code ec;
        fs::permissions(fichier(), fs::perms::owner_all, ec);
        fs::remove_all(chemin_, ec);
    }

    const fs::path& chemin() const { return chemin_; }
    std::string fichier() const { return (chemin_ / nom_fichier_arc_en_ciel).string(); }

    // Writes the text and returns the file's path.
    std::string ecrit(std::string_view contenu) const {
        std::ofstream f(fichier(), std::ios::binary);
        f.write(contenu.data(), static_cast<std::streamsize>(contenu.size()));
        if (!f) {
            throw std::runtime_error("écriture impossible : " + fichier());
        }
        return fichier();
    }

private:
    fs::path chemin_;
};

struct Lecture {
    ResultatLecture resultat;
    std::vector<std::string> memo{"Memo_fichier"};
    Tab_Spectre table = Tab_Spectre(rangees);
};

Lecture lit(const std::string& nom) {
    Lecture l;
    l.resultat = lit_arc_en_ciel(nom, l.memo, 400, 800, l.table);
    return l;
}

bool table_nulle(const Tab_Spectre& t) {
    for (const LigneSpectre& r : t) {
        if (r.nm != 0 || r.R != 0.0 || r.G != 0.0 || r.B != 0.0) {
            return false;
        }
    }
    return true;
}

void attend_intacts(const Lecture& l) {
    EXPECT_EQ(l.memo, std::vector<std::string>{"Memo_fichier"});
    EXPECT_TRUE(table_nulle(l.table));
}

void attend_rangee(const Tab_Spectre& t, std::size_t k, int r, int g, int b) {
    ASSERT_LT(k, t.size());
    EXPECT_EQ(t[k].nm, 400 + static_cast<int>(k)) << "rangée " << k;
    EXPECT_EQ(t[k].R, r / 255.0) << "rangée " << k;
    EXPECT_EQ(t[k].G, g / 255.0) << "rangée " << k;
    EXPECT_EQ(t[k].B, b / 255.0) << "rangée " << k;
}

const std::string entete = "lambda\tR\tG\tB\n";

TEST(FichiersArcEnCiel, AbsentOuDossierEstIntrouvable) {
    const Dossier d;
    const Lecture absent = lit(d.fichier());
    EXPECT_EQ(absent.resultat.erreur().cause, ErreurLecture::Cause::introuvable);
    EXPECT_EQ(absent.resultat.erreur().message, "fichier " + d.fichier() + " introuvable");
    attend_intacts(absent);

    fs::create_directory(d.fichier());
    const Lecture dossier = lit(d.fichier());
    EXPECT_EQ(dossier.resultat.erreur().cause, ErreurLecture::Cause::introuvable);
    EXPECT_EQ(dossier.resultat.erreur().message, "fichier " + d.fichier() + " introuvable");
    attend_intacts(dossier);
}

// Root reads a file without rights: as root the read runs in a child that gave root up.
TEST(FichiersArcEnCiel, SansDroitDeLectureEstIllisible) {
    const Dossier d;
    const std::string nom = d.ecrit(entete + "400\t1\t2\t3\n401\t4\t5\t6\n");
    fs::permissions(d.chemin(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(nom, fs::perms::none);
    const int statut = dans_un_enfant_sans_droits([&] {
        const Lecture l = lit(nom);
        return l.resultat.erreur().cause == ErreurLecture::Cause::illisible &&
               l.resultat.erreur().message == "Impossible d'ouvrir le fichier " + nom &&
               l.memo == std::vector<std::string>{"Memo_fichier"} && table_nulle(l.table);
    });
    ASSERT_NE(statut, statut_droits_gardes) << "impossible de quitter les droits de root";
    EXPECT_EQ(statut, 0);
}

// /proc/self/mem is a regular file that opens for anyone, but reading at offset 0 fails (the
// page is never mapped): a read error of the system that permissions cannot mask for root.
TEST(FichiersArcEnCiel, IllisibleMemeParRoot) {
    const std::string nom = "/proc/self/mem";
    if (!fs::is_regular_file(nom)) {
        GTEST_SKIP() << nom << " n'existe pas ici";
    }
    const Lecture l = lit(nom);
    EXPECT_EQ(l.resultat.erreur().cause, ErreurLecture::Cause::illisible);
    EXPECT_EQ(l.resultat.erreur().message, "Impossible d'ouvrir le fichier " + nom);
    attend_intacts(l);
}

// A FIFO would block the open until a writer comes, a device may never end: both are refused
// without being opened.
TEST(FichiersArcEnCiel, FichierSpecialRefuseSansAttendre) {
    const Dossier d;
    ASSERT_EQ(::mkfifo(d.fichier().c_str(), 0600), 0);
    for (const std::string& nom : {d.fichier(), std::string("/dev/zero")}) {
        const Lecture l = lit(nom);
        EXPECT_EQ(l.resultat.erreur().cause, ErreurLecture::Cause::illisible) << nom;
        EXPECT_EQ(l.resultat.erreur().message, "Impossible d'ouvrir le fichier " + nom);
        attend_intacts(l);
    }
}

TEST(FichiersArcEnCiel, VideEstIncompatibleEtVideLeMemo) {
    const Dossier d;
    const Lecture l = lit(d.ecrit(""));
    EXPECT_EQ(l.resultat.erreur().cause, ErreurLecture::Cause::incompatible);
    EXPECT_EQ(l.resultat.erreur().message, "x R G B  " + d.fichier() + " incompatible");
    EXPECT_TRUE(l.memo.empty());
    EXPECT_TRUE(table_nulle(l.table));
}

// NUL, control and high bytes are ordinary characters: they stay in the lines and make a
// field that is not an integer, which reads 0.
TEST(FichiersArcEnCiel, OctetsBinairesLusCommeDuTexte) {
    const std::string binaire("\x00\t\xff\x80\t12\t\x01\x7f", 9);
    std::string contenu = entete;
    for (std::size_t i = 0; i < rangees; ++i) {
        contenu += binaire + "\n";
    }
    const Dossier d;
    const Lecture l = lit(d.ecrit(contenu));
    ASSERT_TRUE(l.resultat.ok()) << l.resultat.erreur().message;
    ASSERT_EQ(l.memo.size(), rangees + 1);
    EXPECT_EQ(l.memo[1], binaire);
    for (std::size_t k = 0; k < rangees; ++k) {
        attend_rangee(l.table, k, 0, 12, 0);
    }

    // Without a header, the same bytes are refused but still shown.
    const Lecture sans_entete = lit(d.ecrit(contenu.substr(entete.size())));
    EXPECT_EQ(sans_entete.resultat.erreur().cause, ErreurLecture::Cause::incompatible);
    EXPECT_EQ(sans_entete.memo.size(), rangees);
    EXPECT_TRUE(table_nulle(sans_entete.table));
}

// Ten million data lines: every row is written, each by the last line that lands on it.
TEST(FichiersArcEnCiel, DixMillionsDeLignes) {
    constexpr std::size_t donnees = 10'000'000;
    std::string contenu = entete;
    contenu.reserve(entete.size() + 8 * donnees);
    for (std::size_t i = 0; i + 1 < donnees; ++i) {
        contenu += "4\t9\t8\t7\n";
    }
    contenu += "8\t1\t2\t3\n";
    const Dossier d;
    const std::string nom = d.ecrit(contenu);
    contenu = {};
    const Lecture l = lit(nom);
    ASSERT_TRUE(l.resultat.ok()) << l.resultat.erreur().message;
    ASSERT_EQ(l.memo.size(), donnees + 1);
    EXPECT_EQ(l.memo.back(), "8\t1\t2\t3");
    for (std::size_t k = 0; k + 1 < rangees; ++k) {
        attend_rangee(l.table, k, 9, 8, 7);
    }
    attend_rangee(l.table, rangees - 1, 1, 2, 3);
}

// Past 2^24 lines or 256 MiB the file is refused before its lines are built.
TEST(FichiersArcEnCiel, TropGrandRefuseAvecLaRaison) {
    const Dossier d;
    const std::string message =
        "Impossible d'ouvrir le fichier " + d.fichier() + " : fichier trop grand";

    const Lecture lignes = lit(d.ecrit(entete + std::string((std::size_t{1} << 24), '\n')));
    EXPECT_EQ(lignes.resultat.erreur().cause, ErreurLecture::Cause::illisible);
    EXPECT_EQ(lignes.resultat.erreur().message, message);
    attend_intacts(lignes);

    // A sparse file: large on paper, nothing on the disk.
    d.ecrit(entete);
    fs::resize_file(d.fichier(), (std::uintmax_t{256} << 20) + 1);
    const Lecture taille = lit(d.fichier());
    EXPECT_EQ(taille.resultat.erreur().cause, ErreurLecture::Cause::illisible);
    EXPECT_EQ(taille.resultat.erreur().message, message);
    attend_intacts(taille);
}

// Lines of 1 MiB: a long header, a long ignored fifth field, long runs of blanks and tabs
// around the values.
TEST(FichiersArcEnCiel, LignesDUnMio) {
    const std::string mio(std::size_t{1} << 20, 'x');
    const std::string blancs(std::size_t{1} << 20, ' ');
    const std::string tabulations(std::size_t{1} << 20, '\t');
    const std::string lignes[] = {
        "lambda" + mio + "\tR\tG\tB",
        "4\t200\t100\t50\t" + mio,
        "5" + tabulations + blancs + "10" + blancs + "\t20\t" + tabulations + "30",
    };
    const Dossier d;
    const Lecture l = lit(d.ecrit(lignes[0] + "\n" + lignes[1] + "\r\n" + lignes[2]));
    ASSERT_TRUE(l.resultat.ok()) << l.resultat.erreur().message;
    ASSERT_EQ(l.memo.size(), 3U);
    EXPECT_EQ(l.memo[1], lignes[1]);
    EXPECT_EQ(l.memo[2], lignes[2]);
    attend_rangee(l.table, 0, 200, 100, 50);
    attend_rangee(l.table, rangees - 1, 10, 20, 30);
    for (std::size_t k = 1; k + 1 < rangees; ++k) {
        EXPECT_EQ(l.table[k].nm, 0) << "rangée " << k;
    }

    // One line of 1 MiB with no line end is a header alone.
    const Lecture seule = lit(d.ecrit(lignes[0]));
    EXPECT_EQ(seule.resultat.erreur().cause, ErreurLecture::Cause::incompatible);
    EXPECT_EQ(seule.memo, std::vector<std::string>{lignes[0]});
}

} // namespace
