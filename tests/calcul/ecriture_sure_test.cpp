#include "calcul/ecriture_sure.h"

#include "tests/commun/fichiers_particuliers.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using iridomel::calcul::ecrit_fichier_sur;
using iridomel::calcul::EcrituresSures;
using iridomel::calcul::FichiersSpeciaux;

namespace fs = std::filesystem;

TEST(EcritureSure, TubeSansLecteurRefuseSansAttendre) {
    DossierTemporaire dossier;
    const fs::path tube = dossier.chemin() / "tube";
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    // In a child bound by an alarm, so that a writer that waits for a reader fails the test
    // instead of hanging it.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::alarm(10);
        const std::string m = ecrit_fichier_sur(tube.string(), "données");
        ::_exit(m == "Impossible d'ouvrir le fichier " + tube.string() +
                            " : aucun programme ne lit ce tube"
                    ? 0
                    : 1);
    }
    int statut = 0;
    ASSERT_EQ(::waitpid(pid, &statut, 0), pid);
    EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << statut;
    EXPECT_EQ(type_de(tube), S_IFIFO);
}

TEST(EcritureSure, LienVersUnTubeEcritDansLeTube) {
    // /dev/stdout onto a pipe is such a link: /proc/self/fd/1, whose target "pipe:[…]" is no
    // path. Both that name and a link to it reach the pipe.
    DossierTemporaire dossier;
    int bouts[2];
    ASSERT_EQ(::pipe(bouts), 0);
    const std::string proc = "/proc/self/fd/" + std::to_string(bouts[1]);
    const fs::path lien = dossier.chemin() / "sortie";
    fs::create_symlink(proc, lien);
    for (const std::string& nom : {proc, lien.string()}) {
        EXPECT_EQ(ecrit_fichier_sur(nom, "ligne\n"), "") << nom;
        char lu[16] = {};
        EXPECT_EQ(::read(bouts[0], lu, sizeof lu), 6) << nom;
        EXPECT_EQ(std::string(lu), "ligne\n");
    }
    ::close(bouts[0]);
    ::close(bouts[1]);
    EXPECT_EQ(type_de(lien), S_IFLNK);
}

TEST(EcritureSure, FichiersSpeciauxRefusesSansRienRemplacer) {
    DossierTemporaire dossier;
    const fs::path tube = dossier.chemin() / "tube";
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    const fs::path lien_tube = dossier.chemin() / "lien-tube";
    fs::create_symlink(tube, lien_tube);
    std::vector<std::string> speciaux = {tube.string(), lien_tube.string()};
    const std::string nul = peripherique_propre(dossier, "nul", 3);
    const fs::path lien_nul = dossier.chemin() / "lien-nul";
    if (!nul.empty()) {
        fs::create_symlink(nul, lien_nul);
        speciaux.push_back(nul);
        speciaux.push_back(lien_nul.string());
    }
    for (const std::string& nom : speciaux) {
        EXPECT_EQ(ecrit_fichier_sur(nom, "x", FichiersSpeciaux::refuses),
                  "Impossible d'écrire le fichier " + nom + " : ce n'est pas un fichier ordinaire");
    }
    EXPECT_EQ(type_de(tube), S_IFIFO);
    EXPECT_EQ(type_de(lien_tube), S_IFLNK);
    if (!nul.empty()) {
        EXPECT_EQ(type_de(nul), S_IFCHR);
        EXPECT_EQ(type_de(lien_nul), S_IFLNK);
        // Written into, never replaced, when special files are allowed.
        EXPECT_EQ(ecrit_fichier_sur(lien_nul.string(), "x"), "");
        EXPECT_EQ(type_de(nul), S_IFCHR);
    }

    // A link to a regular file: the target replaced, the link kept.
    const std::string cible = dossier.ecrit("reglages.conf", "ancien");
    const fs::path lien = dossier.chemin() / "lien.conf";
    fs::create_symlink(cible, lien);
    EXPECT_EQ(ecrit_fichier_sur(lien.string(), "nouveau", FichiersSpeciaux::refuses), "");
    EXPECT_EQ(contenu_de(cible), "nouveau");
    EXPECT_EQ(type_de(lien), S_IFLNK);
}

TEST(EcritureSure, LectureSeuleEtLiensPhysiques) {
    DossierTemporaire dossier;
    const std::string protege = dossier.ecrit("protege.txt", "gardé");
    ASSERT_EQ(::chmod(protege.c_str(), 0444), 0);
    EXPECT_EQ(ecrit_fichier_sur(protege, "perdu"),
              "Impossible de remplacer le fichier " + protege + " : fichier en lecture seule");
    EXPECT_EQ(contenu_de(protege), "gardé");

    // Every name of a hard-linked file sees the new content.
    const std::string premier = dossier.ecrit("premier.txt", "ancien contenu plus long");
    const fs::path second = dossier.chemin() / "second.txt";
    fs::create_hard_link(premier, second);
    EXPECT_EQ(ecrit_fichier_sur(premier, "nouveau"), "");
    EXPECT_EQ(contenu_de(premier), "nouveau");
    EXPECT_EQ(contenu_de(second), "nouveau");
    EXPECT_EQ(fs::hard_link_count(premier), 2u);
}

// Content given in pieces: the file holds them one after the other, whether it goes through a
// temporary file (new or replaced), is written in place (hard links) or straight into what is
// there (a FIFO, whose reader gets every piece).
TEST(EcrituresSures, MorceauxBoutABout) {
    DossierTemporaire dossier;
    const std::string debut(70000, 'd');
    const std::string_view morceaux[] = {debut, "", "milieu", std::string_view("\0fin", 4)};
    const std::string attendu = debut + "milieu" + std::string("\0fin", 4);
    const std::string remplace = dossier.ecrit("remplace.bin", "ancien");
    const std::string lie = dossier.ecrit("lie.bin", "ancien");
    fs::create_hard_link(lie, dossier.chemin() / "autre-nom.bin");
    const std::string nouveau = (dossier.chemin() / "nouveau.bin").string();
    const std::string tube = (dossier.chemin() / "tube").string();
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    const int lecteur = ::open(tube.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(lecteur, 0);
    EcrituresSures e;
    for (const std::string& nom : {nouveau, remplace, lie}) {
        EXPECT_EQ(e.ajoute(nom, morceaux), "") << nom;
    }
    const std::string_view courts[] = {"a", "b"};
    EXPECT_EQ(e.ajoute(tube, courts), "");
    EXPECT_EQ(e.valide(), "");
    for (const std::string& nom : {nouveau, remplace, lie}) {
        EXPECT_EQ(contenu_de(nom), attendu) << nom;
    }
    EXPECT_EQ(contenu_de((dossier.chemin() / "autre-nom.bin").string()), attendu);
    char lu[4] = {};
    EXPECT_EQ(::read(lecteur, lu, sizeof lu), 2);
    EXPECT_EQ(std::string(lu, 2), "ab");
    ::close(lecteur);
}

TEST(EcrituresSures, ToutesOuAucune) {
    DossierTemporaire dossier;
    const auto noms = [&] {
        std::vector<std::string> n;
        for (const auto& f : fs::directory_iterator(dossier.chemin())) {
            n.push_back(f.path().filename().string());
        }
        std::sort(n.begin(), n.end());
        return n;
    };
    const std::string ancien = dossier.ecrit("a.txt", "ancien");
    const std::string nouveau = (dossier.chemin() / "b.txt").string();
    fs::create_directory(dossier.chemin() / "dossier");
    const std::string dans_le_chemin = (dossier.chemin() / "dossier").string();
    const std::vector<std::string> au_debut{"a.txt", "dossier"};

    // A later refusal leaves none of the earlier files and no temporary file.
    {
        EcrituresSures e;
        EXPECT_EQ(e.ajoute(ancien, "remplacé"), "");
        EXPECT_EQ(e.ajoute(nouveau, "nouveau"), "");
        EXPECT_EQ(e.ajoute(dans_le_chemin, "x"), "Impossible de remplacer le fichier " +
                                                     dans_le_chemin + " : un dossier porte ce nom");
        EXPECT_EQ(e.valide(), "");
    }
    EXPECT_EQ(contenu_de(ancien), "ancien");
    EXPECT_EQ(noms(), au_debut);

    // Nothing appears before valide, nor at all when it never comes.
    {
        EcrituresSures e;
        EXPECT_EQ(e.ajoute(nouveau, "nouveau"), "");
        EXPECT_FALSE(fs::exists(nouveau));
    }
    EXPECT_EQ(noms(), au_debut);

    // A device that refuses the content when it is written into, at the end (a full disk's):
    // the files beside it are not put in place either.
    if (const std::string plein = peripherique_propre(dossier, "plein", 7); !plein.empty()) {
        {
            EcrituresSures e;
            EXPECT_EQ(e.ajoute(ancien, "remplacé"), "");
            EXPECT_EQ(e.ajoute(nouveau, "nouveau"), "");
            EXPECT_EQ(e.ajoute(plein, "x"), "");
            EXPECT_EQ(e.valide(),
                      "Impossible d'écrire le fichier " + plein + " : plus de place sur le disque");
        }
        EXPECT_EQ(contenu_de(ancien), "ancien");
        EXPECT_FALSE(fs::exists(nouveau));
        fs::remove(plein);
    }
    EXPECT_EQ(noms(), au_debut);

    // A name taken by a non-empty folder before the last step: the files put in place before
    // it are taken back, each old one under its name as the very file it was (a symbolic link
    // followed to its target among them), each new one removed.
    {
        const std::string cible = dossier.ecrit("cible.txt", "ancienne cible");
        const fs::path lien = dossier.chemin() / "lien.txt";
        fs::create_symlink("cible.txt", lien);
        const fs::path tard = dossier.chemin() / "tard.txt";
        const auto inode = [](const std::string& chemin) {
            struct stat e {};
            return ::stat(chemin.c_str(), &e) == 0 ? e.st_ino : 0;
        };
        const auto inodes = std::pair{inode(ancien), inode(cible)};
        {
            EcrituresSures e;
            EXPECT_EQ(e.ajoute(ancien, "remplacé"), "");
            EXPECT_EQ(e.ajoute(nouveau, "nouveau"), "");
            EXPECT_EQ(e.ajoute(lien.string(), "par le lien"), "");
            EXPECT_EQ(e.ajoute(tard.string(), "tard"), "");
            fs::create_directory(tard);
            dossier.ecrit("tard.txt/dedans", "x");
            EXPECT_EQ(e.valide(), "Impossible d'écrire le fichier " + tard.string() +
                                      " : il a changé pendant son ouverture");
        }
        EXPECT_EQ(contenu_de(ancien), "ancien");
        EXPECT_FALSE(fs::exists(nouveau));
        EXPECT_EQ(contenu_de(cible), "ancienne cible");
        EXPECT_TRUE(fs::is_symlink(lien));
        EXPECT_EQ(std::pair(inode(ancien), inode(cible)), inodes);
        EXPECT_EQ(contenu_de((tard / "dedans").string()), "x");
        EXPECT_EQ(noms(), (std::vector<std::string>{"a.txt", "cible.txt", "dossier", "lien.txt",
                                                    "tard.txt"}));
        fs::remove_all(tard);
        fs::remove(lien);
        fs::remove(cible);
    }
    EXPECT_EQ(noms(), au_debut);

    // Validated, both are in place, a FIFO with its reader among them.
    const fs::path tube = dossier.chemin() / "tube";
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    const int lecteur = ::open(tube.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(lecteur, 0);
    {
        EcrituresSures e;
        EXPECT_EQ(e.ajoute(ancien, "remplacé"), "");
        EXPECT_EQ(e.ajoute(tube.string(), "par le tube"), "");
        EXPECT_EQ(e.ajoute(nouveau, "nouveau"), "");
        EXPECT_EQ(e.valide(), "");
    }
    char lu[32] = {};
    EXPECT_EQ(::read(lecteur, lu, sizeof lu), 11);
    EXPECT_EQ(std::string(lu), "par le tube");
    ::close(lecteur);
    EXPECT_EQ(contenu_de(ancien), "remplacé");
    EXPECT_EQ(contenu_de(nouveau), "nouveau");
    EXPECT_EQ(noms(), (std::vector<std::string>{"a.txt", "b.txt", "dossier", "tube"}));
}
