// Runs of the built program: exact bytes out, exit status, and what is left on the disk.
#include "calcul/arc_en_ciel.h"
#include "calcul/dossiers_donnees.h"
#include "calcul/filtre_bande.h"
#include "calcul/lecteur_arc_en_ciel.h"
#include "calcul/listes.h"
#include "calcul/michel_levy.h"
#include "colorimetrie/conversions.h"
#include "colorimetrie/moteur_cie.h"
#include "tests/commun/couleur_formule.h"
#include "tests/commun/dossier_temporaire.h"
#include "tests/commun/execution.h"
#include "tests/commun/fichiers_particuliers.h"
#include "tests/commun/mineraux_dispersifs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::ConditionsCie;
using iridomel::colorimetrie::Illuminant;
using iridomel::colorimetrie::Lab;
using iridomel::colorimetrie::lab_depuis_srgb8;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::Polariseurs;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Srgb8;

using iridomel::calcul::calcule_arc_en_ciel;
using iridomel::calcul::calcule_michel_levy_direct;
using iridomel::calcul::dossier_donnees_installees;
using iridomel::calcul::ecrit_liste_interferences;
using iridomel::calcul::entete_interferences;
using iridomel::calcul::filtre_bande;
using iridomel::calcul::ligne_interference;
using iridomel::calcul::lit_arc_en_ciel;
using iridomel::calcul::ModeLumiere;
using iridomel::calcul::nom_fichier_arc_en_ciel;
using iridomel::calcul::Tab_RetardCouleur;
using iridomel::calcul::Tab_Spectre;
using iridomel::calcul::taille_michel_levy;

namespace fs = std::filesystem;

namespace {

// Runs iridomel-tableau with the arguments in the directory courant (see lance_programme).
Execution lance_dans(const fs::path& captures, const fs::path& courant,
                     const std::vector<std::string>& arguments, rlim_t limite_fichier = 0) {
    return lance_programme(IRIDOMEL_TABLEAU, captures, courant, arguments, limite_fichier);
}

// What the listing of this computation must be: the core's direct sums, one cosine per pair.
std::string liste_attendue(const Tab_Spectre& blanc, std::int32_t max, std::int32_t pas,
                           bool mono = false, std::int32_t centre = 0, std::int32_t largeur = 0) {
    Tab_Spectre incident = blanc;
    if (mono) {
        filtre_bande(blanc, incident, centre, largeur);
    }
    Tab_RetardCouleur t(static_cast<std::size_t>(taille_michel_levy(max, pas).valeur()));
    calcule_michel_levy_direct(max, pas, incident, t,
                               mono ? ModeLumiere::monochromatique : ModeLumiere::blanche);
    std::string s;
    ecrit_liste_interferences(t, "\r\n", s);
    return s;
}

Tab_Spectre blanc_calcule() {
    Tab_Spectre s(401);
    calcule_arc_en_ciel(s);
    return s;
}

// A rainbow file that is black but at 600 nm, full white there; CR LF line ends.
std::string arc_en_ciel_une_raie() {
    std::string t = "lambda\tR\tG\tB\r\n";
    for (int nm = 400; nm <= 800; ++nm) {
        t += std::to_string(nm) + (nm == 600 ? "\t255\t255\t255\r\n" : "\t0\t0\t0\r\n");
    }
    return t;
}

std::vector<std::string> lignes_de(const std::string& texte) {
    std::vector<std::string> lignes;
    std::size_t debut = 0;
    for (std::size_t p; (p = texte.find("\r\n", debut)) != std::string::npos; debut = p + 2) {
        lignes.push_back(texte.substr(debut, p - debut));
    }
    EXPECT_EQ(debut, texte.size()) << "texte non terminé par CR LF";
    return lignes;
}

class Programme : public ::testing::Test {
protected:
    // Runs the program in courant, capturing its output in the test's own directory.
    Execution lance(const fs::path& courant, const std::vector<std::string>& arguments,
                    rlim_t limite_fichier = 0) const {
        return lance_dans(dossier.chemin(), courant, arguments, limite_fichier);
    }

    DossierTemporaire dossier;
};

TEST_F(Programme, PetitTableauCalcule) {
    const Execution e =
        lance(dossier.chemin(), {"--source", "calculs", "--max", "30", "--pas", "10"});
    EXPECT_EQ(e.statut, 0);
    EXPECT_EQ(e.erreurs, "");
    EXPECT_EQ(e.sortie, liste_attendue(blanc_calcule(), 30, 10));
    EXPECT_TRUE(e.sortie.starts_with("i\tretard(nm)\tR\tG\tB\r\n0\t0\t0\t0\t0\r\n")) << e.sortie;
    EXPECT_EQ(lignes_de(e.sortie).size(), 5u);
}

// --indices NOM lists the mineral's indices instead of the table; quartz's from the dispersion
// formulas of Ghosh, Opt. Commun. 163 (1999) 95, at 360 nm. A name not in the table: one line,
// status 2.
TEST_F(Programme, IndicesDUnMineral) {
    const Execution e = lance(dossier.chemin(), {"--indices", "QUARTZ"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_TRUE(e.sortie.starts_with("λ (nm)\tnω\tnε\tΔn\n360\t1.563689\t1.573458\t0.009769\n"))
        << e.sortie;
    EXPECT_EQ(std::count(e.sortie.begin(), e.sortie.end(), '\n'), 49);
    const Execution inconnu = lance(dossier.chemin(), {"--indices", "quarz"});
    EXPECT_EQ(inconnu.statut, 2);
    EXPECT_EQ(inconnu.sortie, "");
    EXPECT_EQ(inconnu.erreurs, "iridomel-tableau : --indices : 'quarz' n'est pas un minéral de la "
                               "table des minéraux\n");
    const Execution sans = lance(dossier.chemin(), {"--indices", "chlorite"});
    EXPECT_EQ(sans.statut, 2);
    EXPECT_EQ(sans.erreurs, "iridomel-tableau : --indices : la table ne donne pas les indices de "
                            "chlorite\n");
    // With --sortie the list goes to the file, as the table does.
    const Execution fichier =
        lance(dossier.chemin(), {"--indices", "QUARTZ", "--sortie", "indices.txt"});
    EXPECT_EQ(fichier.statut, 0) << fichier.erreurs;
    EXPECT_EQ(fichier.sortie, "");
    EXPECT_EQ(contenu(dossier.chemin() / "indices.txt"), e.sortie);
}

// A --sortie that names a data file the listing reads, by its name or another: refused, the
// file left as it was (the listing in its place made every later run fail).
TEST_F(Programme, SortieSurUneDonneeLue) {
    const std::string arc = dossier.ecrit("rgb-arc-en-ciel.txt", arc_en_ciel_une_raie());
    const std::string table = dossier.ecrit("mineraux.tsv", mineraux_dispersifs::table());
    const struct {
        std::vector<std::string> arguments;
        std::string erreur;
    } cas[] = {
        {{"--sortie", "rgb-arc-en-ciel.txt"},
         "--sortie : 'rgb-arc-en-ciel.txt' est le fichier arc-en-ciel lu : il serait remplacé"},
        {{"--fichier", arc, "--max", "20", "--sortie", "./rgb-arc-en-ciel.txt"},
         "--sortie : './rgb-arc-en-ciel.txt' est le fichier arc-en-ciel lu : il serait remplacé"},
        {{"--indices", "normal", "--sortie", table},
         "--sortie : '" + table + "' est la table des minéraux lue : elle serait remplacée"},
        {{"--couleurs", "cie", "--mineral", "normal", "--sortie", "mineraux.tsv"},
         "--sortie : 'mineraux.tsv' est la table des minéraux lue : elle serait remplacée"},
    };
    for (const auto& c : cas) {
        const Execution e = lance(dossier.chemin(), c.arguments);
        EXPECT_EQ(e.statut, 2) << c.erreur;
        EXPECT_EQ(e.erreurs, "iridomel-tableau : " + c.erreur + "\n");
    }
    EXPECT_EQ(contenu(arc), arc_en_ciel_une_raie());
    EXPECT_EQ(contenu(table), mineraux_dispersifs::table());
    // A file the options do not read may be replaced.
    EXPECT_EQ(
        lance(dossier.chemin(), {"--source", "calculs", "--sortie", "rgb-arc-en-ciel.txt"}).statut,
        0);
}

TEST_F(Programme, PasNegatif) {
    // A negative step counts the retardations down from 0 to a negative maximum.
    dossier.ecrit("rgb-arc-en-ciel.txt", arc_en_ciel_une_raie());
    Execution e = lance(dossier.chemin(), {"--max", "-300", "--pas", "-100"});
    EXPECT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(e.sortie, "i\tretard(nm)\tR\tG\tB\r\n"
                        "0\t0\t0\t0\t0\r\n"
                        "1\t-100\t64\t64\t64\r\n"
                        "2\t-200\t191\t191\t191\r\n"
                        "3\t-300\t255\t255\t255\r\n");
    // A maximum short of one step gives the single row 0.
    e = lance(dossier.chemin(), {"--max", "5", "--pas", "-10"});
    EXPECT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(e.sortie, "i\tretard(nm)\tR\tG\tB\r\n0\t0\t0\t0\t0\r\n");
    // Large enough for the fast table: it lists what the direct sums give.
    e = lance(dossier.chemin(), {"--source", "calculs", "--max", "-3000", "--pas", "-7"});
    EXPECT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(e.sortie, liste_attendue(blanc_calcule(), -3000, -7));
    EXPECT_EQ(lignes_de(e.sortie).size(), 430u);
}

TEST_F(Programme, LignesTemoinsDuTableauParDefaut) {
    const Execution e = lance(dossier.chemin(), {"--source", "calculs"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    const auto lignes = lignes_de(e.sortie);
    ASSERT_EQ(lignes.size(), 302u); // header and 0 to 3000 nm in steps of 10 nm
    EXPECT_EQ(lignes[0], "i\tretard(nm)\tR\tG\tB");
    const struct {
        std::size_t i;
        const char* ligne;
    } temoins[] = {
        {0, "0\t0\t0\t0\t0"},
        {10, "10\t100\t61\t78\t106"},
        {20, "20\t200\t179\t215\t246"},
        {46, "46\t460\t147\t55\t13"},
        {60, "60\t600\t55\t50\t185"},
        {80, "80\t800\t106\t218\t107"},
        {110, "110\t1100\t156\t65\t196"},
    };
    for (const auto& t : temoins) {
        EXPECT_EQ(lignes[t.i + 1], t.ligne);
    }
    EXPECT_TRUE(lignes.back().starts_with("300\t3000\t"));
}

TEST_F(Programme, FichierDuDossierCourant) {
    // White light of one line at 600 nm lists 255 sin^2(pi r / 600) on all three channels.
    dossier.ecrit("rgb-arc-en-ciel.txt", arc_en_ciel_une_raie());
    const Execution e = lance(dossier.chemin(), {"--max", "600", "--pas", "100"});
    EXPECT_EQ(e.statut, 0);
    EXPECT_EQ(e.erreurs, "");
    EXPECT_EQ(e.sortie, "i\tretard(nm)\tR\tG\tB\r\n"
                        "0\t0\t0\t0\t0\r\n"
                        "1\t100\t64\t64\t64\r\n"
                        "2\t200\t191\t191\t191\r\n"
                        "3\t300\t255\t255\t255\r\n"
                        "4\t400\t191\t191\t191\r\n"
                        "5\t500\t64\t64\t64\r\n"
                        "6\t600\t0\t0\t0\r\n");
}

TEST_F(Programme, FichierTrouveDeNImporteOu) {
    // Without --fichier and without a rainbow file here, the one beside the program is read: the
    // build tree's copy. A folder of the file's name is passed over.
    fs::create_directory(dossier.chemin() / nom_fichier_arc_en_ciel);
    const fs::path a_cote = fs::path(IRIDOMEL_TABLEAU).parent_path() / nom_fichier_arc_en_ciel;
    ASSERT_TRUE(fs::is_regular_file(a_cote)) << a_cote;
    const Execution e = lance(dossier.chemin(), {"--max", "30"});
    EXPECT_EQ(e.statut, 0) << e.erreurs;
    Tab_Spectre blanc(401);
    std::vector<std::string> lignes;
    ASSERT_TRUE(lit_arc_en_ciel(a_cote.string(), lignes, 400, 800, blanc).ok());
    EXPECT_EQ(e.sortie, liste_attendue(blanc, 30, 10));

    // Installed under a prefix: bin/ beside share/iridomel.
    const fs::path prefixe = dossier.chemin() / "prefixe";
    fs::create_directories(prefixe / "bin");
    const fs::path programme = prefixe / "bin" / "iridomel-tableau";
    fs::copy_file(IRIDOMEL_TABLEAU, programme);
    fs::create_directories(prefixe / "share" / "iridomel");
    dossier.ecrit("prefixe/share/iridomel/rgb-arc-en-ciel.txt", arc_en_ciel_une_raie());
    const fs::path vide = dossier.chemin() / "vide";
    fs::create_directory(vide);
    const Execution installe = lance_programme(programme.string(), dossier.chemin(), vide,
                                               {"--max", "200", "--pas", "100"});
    EXPECT_EQ(installe.statut, 0) << installe.erreurs;
    EXPECT_EQ(installe.sortie, "i\tretard(nm)\tR\tG\tB\r\n0\t0\t0\t0\t0\r\n"
                               "1\t100\t64\t64\t64\r\n2\t200\t191\t191\t191\r\n");

    // Nowhere: the message names every place looked in.
    fs::remove_all(prefixe / "share");
    const fs::path installe_compile = dossier_donnees_installees() / nom_fichier_arc_en_ciel;
    if (!fs::exists(installe_compile)) {
        const Execution nulle_part =
            lance_programme(programme.string(), dossier.chemin(), vide, {});
        EXPECT_EQ(nulle_part.statut, 2);
        EXPECT_EQ(nulle_part.sortie, "");
        EXPECT_EQ(nulle_part.erreurs,
                  "iridomel-tableau : fichier rgb-arc-en-ciel.txt introuvable, ni dans le dossier "
                  "courant, ni dans " +
                      (prefixe / "bin").string() + ", ni dans " +
                      (prefixe / "share" / "iridomel").string() + ", ni dans " +
                      dossier_donnees_installees().string() + "\n");
    }
    // --fichier names the one file read: no other place is tried.
    const Execution nomme = lance(dossier.chemin(), {"--fichier", "absent.txt"});
    EXPECT_EQ(nomme.statut, 2);
    EXPECT_EQ(nomme.erreurs, "iridomel-tableau : fichier absent.txt introuvable\n");
}

TEST_F(Programme, FichierNommeEtBandeMonochromatique) {
    const std::string nom = dossier.ecrit("raie.txt", arc_en_ciel_une_raie());
    // The band 600..601 nm keeps the line: monochromatic light scaled to 255 gives the same
    // values; a band beside it keeps nothing and the table is black.
    Execution e =
        lance("/", {"--fichier", nom, "--max", "600", "--pas", "100", "--mono", "600", "2"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    auto lignes = lignes_de(e.sortie);
    ASSERT_EQ(lignes.size(), 8u);
    EXPECT_EQ(lignes[2], "1\t100\t64\t64\t64");
    EXPECT_EQ(lignes[4], "3\t300\t255\t255\t255");

    e = lance("/", {"--fichier", nom, "--max", "600", "--pas", "100", "--mono", "650", "10"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    lignes = lignes_de(e.sortie);
    ASSERT_EQ(lignes.size(), 8u);
    EXPECT_EQ(lignes[4], "3\t300\t0\t0\t0");
}

TEST_F(Programme, BandeDeLumiereCalculee) {
    const Execution e =
        lance(dossier.chemin(), {"--source", "calculs", "--mono", "550", "10", "--max", "1000"});
    EXPECT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(e.sortie, liste_attendue(blanc_calcule(), 1000, 10, true, 550, 10));
    const auto lignes = lignes_de(e.sortie);
    ASSERT_EQ(lignes.size(), 102u);
    EXPECT_EQ(lignes[1], "0\t0\t0\t0\t0");
    EXPECT_EQ(lignes[56], "55\t550\t0\t0\t0");
    EXPECT_TRUE(lignes[29].starts_with("28\t280\t")) << lignes[29];
    EXPECT_TRUE(lignes[29].ends_with("\t255\t0")) << lignes[29];
    for (std::size_t i = 1; i < lignes.size(); ++i) {
        EXPECT_TRUE(lignes[i].ends_with("\t0")) << "bleu non nul : " << lignes[i];
    }
}

TEST_F(Programme, SortieDansUnFichier) {
    const std::vector<std::string> calcul = {"--source", "calculs", "--max", "200"};
    const std::string attendu = liste_attendue(blanc_calcule(), 200, 10);
    std::vector<std::string> arguments = calcul;
    arguments.insert(arguments.end(), {"--sortie", "tableau.txt"});

    // A new file, then the same name again: replaced, not appended to.
    for (int fois = 0; fois < 2; ++fois) {
        const Execution e = lance(dossier.chemin(), arguments);
        EXPECT_EQ(e.statut, 0) << e.erreurs;
        EXPECT_EQ(e.sortie, "");
        EXPECT_EQ(e.erreurs, "");
        EXPECT_EQ(contenu(dossier.chemin() / "tableau.txt"), attendu);
    }
    const mode_t masque = ::umask(0);
    ::umask(masque);
    struct stat etat {};
    ASSERT_EQ(::stat((dossier.chemin() / "tableau.txt").c_str(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 07777, 0666u & ~masque);

    // An existing file of other content and mode keeps its mode.
    const std::string ancien = dossier.ecrit("ancien.txt", "ancien contenu, bien plus long que le "
                                                           "tableau ne le sera jamais" +
                                                               std::string(5000, '.'));
    ::chmod(ancien.c_str(), 0640);
    arguments.back() = ancien;
    EXPECT_EQ(lance("/", arguments).statut, 0);
    EXPECT_EQ(contenu(ancien), attendu);
    ASSERT_EQ(::stat(ancien.c_str(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 07777, 0640u);

    // Nothing but the two files is left in the directory.
    std::vector<std::string> noms;
    for (const auto& f : fs::directory_iterator(dossier.chemin())) {
        noms.push_back(f.path().filename().string());
    }
    std::sort(noms.begin(), noms.end());
    EXPECT_EQ(noms, (std::vector<std::string>{"ancien.txt", "tableau.txt"}));
}

std::vector<std::string> noms_dans(const fs::path& d) {
    std::vector<std::string> noms;
    for (const auto& f : fs::directory_iterator(d)) {
        noms.push_back(f.path().filename().string());
    }
    std::sort(noms.begin(), noms.end());
    return noms;
}

TEST_F(Programme, SortieParUnLienSymbolique) {
    const std::vector<std::string> calcul = {"--source", "calculs", "--max", "200", "--sortie"};
    const std::string attendu = liste_attendue(blanc_calcule(), 200, 10);
    const fs::path d = dossier.chemin();
    fs::create_directory(d / "ailleurs");
    const std::string vrai = dossier.ecrit("ailleurs/vrai.txt", "ancien");
    ::chmod(vrai.c_str(), 0640);
    fs::create_symlink("ailleurs/vrai.txt", d / "relatif");        // relative to its folder
    fs::create_symlink(vrai, d / "ailleurs" / "absolu");           // absolute
    fs::create_symlink("relatif", d / "chaine");                   // a link to a link
    fs::create_symlink("ailleurs/nouveau.txt", d / "vers_absent"); // target still to be made

    for (const char* lien : {"relatif", "chaine"}) {
        dossier.ecrit("ailleurs/vrai.txt", "ancien");
        std::vector<std::string> arguments = calcul;
        arguments.push_back(lien);
        const Execution e = lance(d, arguments);
        EXPECT_EQ(e.statut, 0) << lien << " : " << e.erreurs;
        EXPECT_EQ(contenu(vrai), attendu) << lien;
    }
    std::vector<std::string> arguments = calcul;
    arguments.push_back((d / "ailleurs" / "absolu").string());
    dossier.ecrit("ailleurs/vrai.txt", "ancien");
    EXPECT_EQ(lance("/", arguments).statut, 0);
    EXPECT_EQ(contenu(vrai), attendu);
    arguments.back() = "vers_absent";
    EXPECT_EQ(lance(d, arguments).statut, 0);
    EXPECT_EQ(contenu(d / "ailleurs" / "nouveau.txt"), attendu);

    // Every link is still a link to the same place, the target kept its mode, and no temporary
    // file is left in either folder.
    for (const char* lien : {"relatif", "chaine", "vers_absent", "ailleurs/absolu"}) {
        EXPECT_TRUE(fs::is_symlink(d / lien)) << lien;
    }
    EXPECT_EQ(fs::read_symlink(d / "relatif"), "ailleurs/vrai.txt");
    EXPECT_EQ(fs::read_symlink(d / "chaine"), "relatif");
    struct stat etat {};
    ASSERT_EQ(::stat(vrai.c_str(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 07777, 0640u);
    EXPECT_EQ(noms_dans(d),
              (std::vector<std::string>{"ailleurs", "chaine", "relatif", "vers_absent"}));
    EXPECT_EQ(noms_dans(d / "ailleurs"),
              (std::vector<std::string>{"absolu", "nouveau.txt", "vrai.txt"}));

    // A link to a directory and a loop of links are refused; the links stay.
    fs::create_symlink("ailleurs", d / "vers_dossier");
    fs::create_symlink("boucle_b", d / "boucle_a");
    fs::create_symlink("boucle_a", d / "boucle_b");
    const struct {
        const char* lien;
        const char* message;
    } refus[] = {
        {"vers_dossier", "Impossible de remplacer le fichier vers_dossier : un dossier porte ce "
                         "nom"},
        {"boucle_a", "Impossible d'écrire le fichier boucle_a : trop de liens symboliques"},
    };
    for (const auto& r : refus) {
        arguments.back() = r.lien;
        const Execution e = lance(d, arguments);
        EXPECT_EQ(e.statut, 2) << r.lien;
        EXPECT_EQ(e.erreurs, std::string("iridomel-tableau : ") + r.message + "\n");
        EXPECT_TRUE(fs::is_symlink(d / r.lien)) << r.lien;
    }
    EXPECT_EQ(noms_dans(d / "ailleurs"),
              (std::vector<std::string>{"absolu", "nouveau.txt", "vrai.txt"}));
}

TEST_F(Programme, SortieDansUnTube) {
    // A reader holds the FIFO open, the test a writing end too, so that the reader sees the end
    // of the data only once the program is done, whatever it did to the path.
    const fs::path tube = dossier.chemin() / "tube";
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    const int lecteur = ::open(tube.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(lecteur, 0);
    const int garde = ::open(tube.c_str(), O_WRONLY);
    ASSERT_GE(garde, 0);
    ASSERT_EQ(::fcntl(lecteur, F_SETFL, 0), 0);
    std::string lu;
    std::thread lecture([&] {
        char tampon[4096];
        for (ssize_t n; (n = ::read(lecteur, tampon, sizeof tampon)) > 0;) {
            lu.append(tampon, static_cast<std::size_t>(n));
        }
    });
    const Execution e =
        lance(dossier.chemin(), {"--source", "calculs", "--max", "3000", "--sortie", "tube"});
    ::close(garde);
    lecture.join();
    ::close(lecteur);
    EXPECT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(lu, liste_attendue(blanc_calcule(), 3000, 10));
    struct stat etat {};
    ASSERT_EQ(::lstat(tube.c_str(), &etat), 0);
    EXPECT_TRUE(S_ISFIFO(etat.st_mode));
    EXPECT_EQ(noms_dans(dossier.chemin()), std::vector<std::string>{"tube"});
}

// A character device to write to: as root one of the test's own, made like /dev/<nom> (the
// system's must not be put at risk by a failing run); otherwise /dev/<nom> itself, which only
// root could replace. Empty when there is none to use.
std::string peripherique(const DossierTemporaire& dossier, const char* nom, unsigned mineur) {
    if (::geteuid() != 0) {
        const std::string systeme = std::string("/dev/") + nom;
        return fs::exists(systeme) ? systeme : std::string();
    }
    return peripherique_propre(dossier, nom, mineur);
}

TEST_F(Programme, SortieSurUnPeripherique) {
    const std::string nul = peripherique(dossier, "null", 3);
    const std::string plein = peripherique(dossier, "full", 7);
    if (nul.empty() || plein.empty()) {
        GTEST_SKIP() << "pas de périphérique utilisable ici";
    }
    const Execution e =
        lance(dossier.chemin(), {"--source", "calculs", "--max", "200", "--sortie", nul});
    EXPECT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(e.erreurs, "");
    // A device that refuses the data is a failure like any other.
    const Execution refus = lance(dossier.chemin(), {"--source", "calculs", "--sortie", plein});
    EXPECT_EQ(refus.statut, 2);
    EXPECT_EQ(refus.erreurs, "iridomel-tableau : Impossible d'écrire le fichier " + plein +
                                 " : plus de place sur le disque\n");

    for (const auto& [chemin, mineur] : {std::pair{nul, 3u}, std::pair{plein, 7u}}) {
        struct stat etat {};
        ASSERT_EQ(::lstat(chemin.c_str(), &etat), 0);
        EXPECT_TRUE(S_ISCHR(etat.st_mode)) << chemin;
        EXPECT_EQ(etat.st_rdev, ::makedev(1, mineur)) << chemin;
    }
    if (::geteuid() == 0) {
        EXPECT_EQ(noms_dans(dossier.chemin()), (std::vector<std::string>{"full", "null"}));
    }
}

TEST_F(Programme, AideEtVersion) {
    Execution e = lance(dossier.chemin(), {"--version"});
    EXPECT_EQ(e.statut, 0);
    EXPECT_EQ(e.sortie, "iridomel-tableau 1.6\n");
    EXPECT_EQ(e.erreurs, "");

    e = lance(dossier.chemin(), {"--help"});
    EXPECT_EQ(e.statut, 0);
    EXPECT_TRUE(e.sortie.starts_with("Usage : iridomel-tableau")) << e.sortie;
    EXPECT_NE(e.sortie.find("--mono CENTRE LARGEUR"), std::string::npos);
    EXPECT_EQ(e.erreurs, "");
}

// The help or the version onto an output that takes nothing (a device of the test's own like
// /dev/full, made as root only): a line says so, besides the status.
TEST_F(Programme, AideSurUnPeripheriquePlein) {
    const std::string plein = peripherique(dossier, "full", 7);
    if (plein.empty() || ::geteuid() != 0) {
        GTEST_SKIP() << "pas de périphérique à soi ici";
    }
    const fs::path erreurs = dossier.chemin() / "erreurs";
    for (const char* option : {"--help", "--version"}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const int sortie = ::open(plein.c_str(), O_WRONLY);
            const int fe = ::open(erreurs.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (sortie < 0 || fe < 0 || ::dup2(sortie, 1) < 0 || ::dup2(fe, 2) < 0) {
                ::_exit(127);
            }
            ::execl(IRIDOMEL_TABLEAU, IRIDOMEL_TABLEAU, option, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int statut = 0;
        ASSERT_EQ(::waitpid(pid, &statut, 0), pid);
        EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 2) << option;
        EXPECT_EQ(contenu(erreurs),
                  "iridomel-tableau : écriture impossible sur la sortie standard : plus de place "
                  "sur le disque\n")
            << option;
    }
}

TEST_F(Programme, AideCommeDansLeReadme) {
    // The README shows the help of the Debian package, installed under /usr.
    const std::string readme = contenu(IRIDOMEL_README);
    const std::string debut = "./iridomel-tableau --help\n\n```\n";
    const std::size_t p = readme.find(debut);
    ASSERT_NE(p, std::string::npos);
    const std::size_t q = readme.find("```\n", p + debut.size());
    ASSERT_NE(q, std::string::npos);
    std::string aide = lance(dossier.chemin(), {"--help"}).sortie;
    const std::string installe = dossier_donnees_installees().string();
    const std::size_t i = aide.find(installe);
    ASSERT_NE(i, std::string::npos);
    aide.replace(i, installe.size(), "/usr/share/iridomel");
    EXPECT_EQ(readme.substr(p + debut.size(), q - p - debut.size()), aide);
}

TEST_F(Programme, Erreurs) {
    const fs::path d = dossier.chemin();
    dossier.ecrit("mauvais.txt", "lambda R G B\n400\t1\t2\t3\n800\t1\t2\t3\n");
    fs::create_directory(d / "un-dossier");
    dossier.ecrit("un-dossier/garde.txt", "garde");
    const std::string ancien = "ancien contenu\r\n";
    const struct {
        std::vector<std::string> arguments;
        std::string message; // the whole line on standard error, line end excluded
    } cas[] = {
        {{"--max", "abc"},
         "--max : 'abc' n'est pas une valeur entière correcte (voir iridomel-tableau --help)"},
        {{"--bidule"}, "option inconnue '--bidule' (voir iridomel-tableau --help)"},
        {{"--source", "calculs", "--pas"},
         "l'option --pas attend une valeur (voir iridomel-tableau --help)"},
        {{"--source", "calculs", "--pas", "0"}, "Le pas de retard ne peut pas être nul."},
        {{"--source", "calculs", "--pas", "-3"},
         "Le retard maximum 3000 nm ne donne aucune ligne de tableau."},
        {{"--source", "calculs", "--max", "-10"},
         "Le retard maximum -10 nm ne donne aucune ligne de tableau."},
        // Blanks on either side, refused alike (as the other programs' numbers are).
        {{"--max", " 10"},
         "--max : ' 10' n'est pas une valeur entière correcte (voir iridomel-tableau --help)"},
        {{"--max", "10 "},
         "--max : '10 ' n'est pas une valeur entière correcte (voir iridomel-tableau --help)"},
        // A band that keeps no light: no width, or outside the white spectrum.
        {{"--source", "calculs", "--mono", "600", "0"},
         "La bande de 0 nm centrée sur 600 nm ne garde aucune longueur d'onde du spectre blanc "
         "(400 à "
         "800 nm, largeur positive)."},
        {{"--source", "calculs", "--mono", "600", "-20"},
         "La bande de -20 nm centrée sur 600 nm ne garde aucune longueur d'onde du spectre blanc "
         "(400 à "
         "800 nm, largeur positive)."},
        {{"--source", "calculs", "--mono", "2000", "10"},
         "La bande de 10 nm centrée sur 2000 nm ne garde aucune longueur d'onde du spectre blanc "
         "(400 à "
         "800 nm, largeur positive)."},
        {{"--source", "calculs", "--max", "1000001", "--pas", "1"},
         "Tableau trop grand : 1000002 lignes demandées, au plus 1000001 (augmenter le pas ou "
         "diminuer le retard maximum)."},
        {{"--fichier", "un-dossier"}, "fichier un-dossier introuvable"},
        {{"--fichier", "mauvais.txt"}, "x R G B  mauvais.txt incompatible"},
        {{"--fichier", "/proc/self/mem"}, "Impossible d'ouvrir le fichier /proc/self/mem"},
        {{"--source", "calculs", "--sortie", "absent/tableau.txt"},
         "Impossible de créer le fichier absent/tableau.txt : dossier introuvable"},
        {{"--source", "calculs", "--sortie", "un-dossier"},
         "Impossible de remplacer le fichier un-dossier : un dossier porte ce nom"},
    };
    for (const auto& c : cas) {
        const std::string texte = ::testing::PrintToString(c.arguments);
        // Every case but the last two also names an existing output file, which must survive.
        std::vector<std::string> arguments = c.arguments;
        const bool ajoute_sortie =
            std::find(arguments.begin(), arguments.end(), "--sortie") == arguments.end();
        if (ajoute_sortie) {
            dossier.ecrit("existant.txt", ancien);
            arguments.insert(arguments.begin(), {"--sortie", "existant.txt"});
        }
        const Execution e = lance(d, arguments);
        EXPECT_EQ(e.statut, 2) << texte;
        EXPECT_EQ(e.sortie, "") << texte;
        EXPECT_EQ(e.erreurs, "iridomel-tableau : " + c.message + "\n") << texte;
        if (ajoute_sortie) {
            EXPECT_EQ(contenu(d / "existant.txt"), ancien) << texte;
        }
    }
    // The failed replacement of a directory left it and the directory around it as they were.
    EXPECT_EQ(contenu(d / "un-dossier" / "garde.txt"), "garde");
    std::size_t fichiers = 0;
    for ([[maybe_unused]] const auto& f : fs::directory_iterator(d)) {
        ++fichiers;
    }
    EXPECT_EQ(fichiers, 3u); // mauvais.txt, un-dossier, existant.txt
}

TEST_F(Programme, EcritureInterrompue) {
    // The table does not fit under the size limit: the old file stays whole, nothing is left.
    const std::string ancien = dossier.ecrit("tableau.txt", "ancien contenu\r\n");
    const Execution e =
        lance(dossier.chemin(), {"--source", "calculs", "--sortie", "tableau.txt"}, 1000);
    EXPECT_EQ(e.statut, 2);
    EXPECT_EQ(
        e.erreurs,
        "iridomel-tableau : Impossible d'écrire le fichier tableau.txt : fichier trop grand\n");
    EXPECT_EQ(contenu(ancien), "ancien contenu\r\n");
    std::size_t fichiers = 0;
    for ([[maybe_unused]] const auto& f : fs::directory_iterator(dossier.chemin())) {
        ++fichiers;
    }
    EXPECT_EQ(fichiers, 1u);
}

TEST_F(Programme, SortieStandardPleine) {
    const std::string plein = peripherique(dossier, "full", 7);
    if (plein.empty()) {
        GTEST_SKIP() << "pas de périphérique plein";
    }
    Lancement l;
    l.programme = IRIDOMEL_TABLEAU;
    l.arguments = {"--source", "calculs"};
    l.captures = dossier.chemin();
    l.sortie_vers = plein;
    EXPECT_EQ(::lance(l).statut, 2);
}

// The CIE listing the program must write: the engine's direct formula at each retardation.
std::string liste_cie_attendue(const ConditionsCie& conditions, std::int32_t max, std::int32_t pas,
                               bool lab = false) {
    const ResultatTablesCie tables = charge_tables_cie();
    EXPECT_TRUE(tables.ok()) << tables.erreur();
    const MoteurCie moteur(tables.valeur(), conditions);
    std::string s = std::string(entete_interferences) + (lab ? "\tL\ta\tb" : "") + "\r\n";
    for (std::int64_t i = 0; i <= max / pas; ++i) {
        const auto retard = static_cast<std::int32_t>(i * pas);
        const Srgb8 c = moteur.srgb8(retard);
        s += ligne_interference(i, {retard, static_cast<double>(c.r), static_cast<double>(c.g),
                                    static_cast<double>(c.b)});
        if (lab) {
            const Lab l = lab_depuis_srgb8(c);
            for (const double v : {l.L, l.a, l.b}) {
                char t[32];
                std::snprintf(t, sizeof t, "\t%.1f", v);
                s += std::string(t) == "\t-0.0" ? "\t0.0" : t;
            }
        }
        s += "\r\n";
    }
    return s;
}

TEST_F(Programme, CouleursFichierEtCalculsCommeSource) {
    dossier.ecrit("rgb-arc-en-ciel.txt", arc_en_ciel_une_raie());
    const struct {
        std::vector<std::string> couleurs, source;
    } cas[] = {
        {{"--couleurs", "fichier", "--max", "2000"}, {"--max", "2000"}},
        {{"--couleurs", "calculs", "--pas", "7"}, {"--source", "calculs", "--pas", "7"}},
        {{"--couleurs", "cie", "--couleurs", "calculs", "--mono", "600", "20"},
         {"--source", "calculs", "--mono", "600", "20"}},
    };
    for (const auto& c : cas) {
        const Execution a = lance(dossier.chemin(), c.couleurs);
        const Execution b = lance(dossier.chemin(), c.source);
        EXPECT_EQ(a.statut, 0) << a.erreurs;
        EXPECT_EQ(a.sortie, b.sortie) << ::testing::PrintToString(c.couleurs);
        EXPECT_FALSE(a.sortie.empty());
    }
}

TEST_F(Programme, CouleursCie) {
    // The landmarks of crossed polars under D65: black, first-order red, third-order green.
    Execution e = lance(dossier.chemin(), {"--couleurs", "cie", "--max", "1300", "--pas", "50"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    const auto lignes = lignes_de(e.sortie);
    ASSERT_EQ(lignes.size(), 28u);
    EXPECT_EQ(lignes[0], "i\tretard(nm)\tR\tG\tB");
    EXPECT_EQ(lignes[1], "0\t0\t0\t0\t0");
    EXPECT_EQ(lignes[12], "11\t550\t106\t0\t177");
    EXPECT_EQ(lignes[27], "26\t1300\t0\t244\t126");
    EXPECT_EQ(e.sortie, liste_cie_attendue({}, 1300, 50));

    // The default table, and every condition changed at once, as the direct formula gives them.
    e = lance(dossier.chemin(), {"--couleurs", "cie"});
    EXPECT_EQ(e.sortie, liste_cie_attendue({}, 3000, 10));
    e = lance(dossier.chemin(), {"--illuminant", "A", "--polariseurs", "paralleles",
                                 "--sans-adaptation", "--couleurs", "cie", "--pas", "3"});
    EXPECT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(e.sortie,
              liste_cie_attendue({Illuminant::A, Polariseurs::paralleles, false}, 3000, 3));
    EXPECT_TRUE(e.sortie.starts_with("i\tretard(nm)\tR\tG\tB\r\n0\t0\t255\t234\t133\r\n"));

    // Counted down, the colours are those of the positive retardations.
    e = lance(dossier.chemin(), {"--couleurs", "cie", "--max", "-1300", "--pas", "-650"});
    EXPECT_EQ(e.sortie, "i\tretard(nm)\tR\tG\tB\r\n0\t0\t0\t0\t0\r\n1\t-650\t" +
                            lignes_de(liste_cie_attendue({}, 650, 650))[2].substr(6) +
                            "\r\n2\t-1300\t0\t244\t126\r\n");

    // Into a file, replaced whole as the other tables are.
    e = lance(dossier.chemin(), {"--couleurs", "cie", "--illuminant", "C", "--sortie", "c.txt"});
    EXPECT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(e.sortie, "");
    EXPECT_EQ(contenu(dossier.chemin() / "c.txt"),
              liste_cie_attendue({Illuminant::C, Polariseurs::croises, true}, 3000, 10));

    // A fluorescent lamp and a halogen lamp, in any case, as the engine gives them.
    e = lance(dossier.chemin(), {"--couleurs", "cie", "--illuminant", "f11", "--max", "1000"});
    EXPECT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(e.sortie, liste_cie_attendue({Illuminant::F11}, 1000, 10));
    e = lance(dossier.chemin(),
              {"--couleurs", "cie", "--illuminant", "Corps-Noir:3200", "--sans-adaptation",
               "--polariseurs", "paralleles", "--max", "1000"});
    EXPECT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(e.sortie,
              liste_cie_attendue({Illuminant::planckien(3200), Polariseurs::paralleles, false},
                                 1000, 10));
    EXPECT_NE(e.sortie,
              liste_cie_attendue({Illuminant::A, Polariseurs::paralleles, false}, 1000, 10));
}

TEST_F(Programme, ColonnesLab) {
    Execution e = lance(dossier.chemin(), {"--couleurs", "cie", "--lab", "--max", "1100"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(e.sortie, liste_cie_attendue({}, 1100, 10, true));
    const auto lignes = lignes_de(e.sortie);
    EXPECT_EQ(lignes[0], "i\tretard(nm)\tR\tG\tB\tL\ta\tb");
    EXPECT_EQ(lignes[1], "0\t0\t0\t0\t0\t0.0\t0.0\t0.0");

    // The white light's colours, listed as they are, with the CIELAB of their 8-bit values.
    dossier.ecrit("rgb-arc-en-ciel.txt", arc_en_ciel_une_raie());
    e = lance(dossier.chemin(), {"--lab", "--max", "300", "--pas", "100"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    const auto gris = [](std::uint8_t v, const char* debut) {
        char ligne[80];
        std::snprintf(ligne, sizeof ligne, "%s\t%.1f\t0.0\t0.0", debut,
                      lab_depuis_srgb8({v, v, v}).L);
        return std::string(ligne);
    };
    EXPECT_EQ(lignes_de(e.sortie),
              (std::vector<std::string>{
                  "i\tretard(nm)\tR\tG\tB\tL\ta\tb", "0\t0\t0\t0\t0\t0.0\t0.0\t0.0",
                  gris(64, "1\t100\t64\t64\t64"), gris(191, "2\t200\t191\t191\t191"),
                  "3\t300\t255\t255\t255\t100.0\t0.0\t0.0"}));
}

TEST_F(Programme, ErreursDesCouleursCie) {
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cas[] = {
        {{"--couleurs", "cie", "--mono", "550", "10"},
         "--mono ne s'applique pas à --couleurs cie : une bande de lumière ne vaut que pour les "
         "couleurs fichier ou calculs (voir iridomel-tableau --help)"},
        {{"--polariseurs", "paralleles"},
         "--polariseurs ne s'applique qu'avec --couleurs cie (voir iridomel-tableau --help)"},
        {{"--couleurs", "cie", "--sans-adaptation", "--couleurs", "calculs"},
         "--sans-adaptation ne s'applique qu'avec --couleurs cie (voir iridomel-tableau --help)"},
        {{"--couleurs", "CIE1931"},
         "--couleurs : 'CIE1931' n'est pas connu (fichier, calculs ou "
         "cie) (voir iridomel-tableau --help)"},
        {{"--couleurs", "cie", "--illuminant", "F13"},
         "--illuminant : 'F13' n'est pas connu (A, B, C, D50, D55, D65, D93, E, F1 à F12, ou "
         "corps-noir:T, T en kelvins entiers de 1000 à 25000) (voir iridomel-tableau --help)"},
        {{"--couleurs", "cie", "--illuminant", "corps-noir:30000"},
         "--illuminant : 'corps-noir:30000' a une température hors de 1000 à 25000 K (A, B, C, "
         "D50, D55, D65, D93, E, F1 à F12, ou corps-noir:T, T en kelvins entiers de 1000 à "
         "25000) (voir iridomel-tableau --help)"},
        {{"--couleurs", "cie", "--polariseurs", "croisé"},
         "--polariseurs : 'croisé' n'est pas connu (croises ou paralleles) (voir "
         "iridomel-tableau --help)"},
        {{"--couleurs", "cie", "--pas", "0"}, "Le pas de retard ne peut pas être nul."},
        {{"--couleurs", "cie", "--max", "1000001", "--pas", "1"},
         "Tableau trop grand : 1000002 lignes demandées, au plus 1000001 (augmenter le pas ou "
         "diminuer le retard maximum)."},
    };
    for (const auto& c : cas) {
        const Execution e = lance(dossier.chemin(), c.arguments);
        EXPECT_EQ(e.statut, 2) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(e.sortie, "");
        EXPECT_EQ(e.erreurs, "iridomel-tableau : " + c.message + "\n");
    }
}

// A listed line's fields, split at the tabs.
std::vector<std::string> champs(const std::string& ligne) {
    std::vector<std::string> c;
    std::size_t debut = 0;
    for (std::size_t p; (p = ligne.find('\t', debut)) != std::string::npos; debut = p + 1) {
        c.push_back(ligne.substr(debut, p - debut));
    }
    c.push_back(ligne.substr(debut));
    return c;
}

Srgb8 couleur_listee(const std::vector<std::string>& c) {
    return {static_cast<std::uint8_t>(std::stoi(c.at(2))),
            static_cast<std::uint8_t>(std::stoi(c.at(3))),
            static_cast<std::uint8_t>(std::stoi(c.at(4)))};
}

// --couleurs cie --mineral NOM: a mineral without dispersion lists the colorimetric mode's
// bytes; a dispersive one, by the retardation at 589.3 nm or by thickness, the transmission
// formula's colours (within a step of a channel where sums in another order round otherwise).
TEST_F(Programme, CouleursDUnMineral) {
    dossier.ecrit("mineraux.tsv", mineraux_dispersifs::table());
    for (const std::vector<std::string>& conditions :
         {std::vector<std::string>{},
          {"--illuminant", "A", "--polariseurs", "paralleles", "--lab"}}) {
        std::vector<std::string> commun = {"--couleurs", "cie", "--max", "5000", "--pas", "2"};
        commun.insert(commun.end(), conditions.begin(), conditions.end());
        std::vector<std::string> mineral = commun;
        mineral.insert(mineral.end(), {"--mineral", "Normal"});
        const Execution a = lance(dossier.chemin(), commun);
        const Execution b = lance(dossier.chemin(), mineral);
        ASSERT_EQ(b.statut, 0) << b.erreurs;
        EXPECT_EQ(b.sortie, a.sortie);
    }

    const ResultatTablesCie tables = charge_tables_cie();
    ASSERT_TRUE(tables.ok());
    const MoteurCie moteur(*tables, {});
    const mineraux_dispersifs::Dispersion& d = mineraux_dispersifs::dispersif;
    Execution e =
        lance(dossier.chemin(), {"--couleurs", "cie", "--mineral", "dispersif", "--max", "3000"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    std::vector<std::string> lignes = lignes_de(e.sortie);
    ASSERT_EQ(lignes.size(), 302u);
    EXPECT_EQ(lignes[0], "i\tretard(nm)\tR\tG\tB");
    for (std::size_t i = 1; i < lignes.size(); ++i) {
        const std::vector<std::string> c = champs(lignes[i]);
        ASSERT_EQ(c.size(), 5u);
        const double g = 10.0 * static_cast<double>(i - 1);
        EXPECT_EQ(c[1], std::to_string(10 * (i - 1)));
        const Srgb8 attendue =
            couleur_formule(moteur, [&](double l) { return g * d.delta_n(l) / d.delta_n(589.3); });
        EXPECT_LE(ecart_srgb8(couleur_listee(c), attendue), 1) << lignes[i];
    }
    // Not the common chart: quartz-like dispersion moves the second order's colours.
    EXPECT_NE(e.sortie, liste_cie_attendue({}, 3000, 10));

    // By thickness: 0 to 30 µm in steps of 0.25 µm (written with a comma), the second column the
    // thickness with two decimals; the anomalous model's sign change and the mineral whose
    // birefringence vanishes at 589.3 nm both have their rows.
    for (const auto& [nom, dn] : {std::pair{"anormal", mineraux_dispersifs::anormal},
                                  std::pair{"nul", mineraux_dispersifs::nul}}) {
        e = lance(dossier.chemin(), {"--couleurs", "cie", "--mineral", nom, "--epaisseur-max", "30",
                                     "--pas-epaisseur", "0,25"});
        ASSERT_EQ(e.statut, 0) << e.erreurs;
        lignes = lignes_de(e.sortie);
        ASSERT_EQ(lignes.size(), 122u);
        EXPECT_EQ(lignes[0], "i\tépaisseur(µm)\tR\tG\tB");
        EXPECT_TRUE(lignes[3].starts_with("2\t0.50\t")) << lignes[3];
        EXPECT_TRUE(lignes[121].starts_with("120\t30.00\t")) << lignes[121];
        for (std::size_t i = 1; i < lignes.size(); ++i) {
            const double um = 0.25 * static_cast<double>(i - 1);
            const Srgb8 attendue =
                couleur_formule(moteur, [&](double l) { return 1000 * um * dn.delta_n(l); });
            EXPECT_LE(ecart_srgb8(couleur_listee(champs(lignes[i])), attendue), 1) << lignes[i];
        }
    }
    // The default step is 0.1 µm; --lab adds its columns there too.
    e = lance(dossier.chemin(),
              {"--couleurs", "cie", "--mineral", "normal", "--epaisseur-max", "1", "--lab"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    lignes = lignes_de(e.sortie);
    ASSERT_EQ(lignes.size(), 12u);
    EXPECT_EQ(lignes[0], "i\tépaisseur(µm)\tR\tG\tB\tL\ta\tb");
    EXPECT_EQ(lignes[1], "0\t0.00\t0\t0\t0\t0.0\t0.0\t0.0");
    EXPECT_TRUE(lignes[11].starts_with("10\t1.00\t")) << lignes[11];
}

TEST_F(Programme, ErreursDesCouleursDUnMineral) {
    std::string table = mineraux_dispersifs::table();
    table.insert(table.find("nom\tindice"),
                 "verre\t0\t0\tisotrope\t1.5\tabsente\tEssai\t-\tune source\n");
    dossier.ecrit("mineraux.tsv", table);
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cas[] = {
        {{"--couleurs", "cie", "--mineral", "nul"},
         "--mineral : la biréfringence de nul s'annule presque à 589.3 nm (|Δn| < 0.0001) : le "
         "retard à 589.3 nm ne peut pas compter les lignes de sa charte, donnez-les par "
         "épaisseur avec --epaisseur-max"},
        {{"--couleurs", "cie", "--mineral", "verre"},
         "--mineral : verre est isotrope : sans biréfringence, le retard à 589.3 nm ne peut pas "
         "compter les lignes de sa charte, donnez-les par épaisseur avec --epaisseur-max"},
        {{"--couleurs", "cie", "--mineral", "quarz"},
         "--mineral : 'quarz' n'est pas un minéral de la table des minéraux"},
        {{"--mineral", "normal"},
         "--mineral ne s'applique qu'avec --couleurs cie (voir iridomel-tableau --help)"},
        {{"--couleurs", "cie", "--mineral", " "},
         "--mineral : nom de minéral vide (voir iridomel-tableau --help)"},
        {{"--couleurs", "cie", "--epaisseur-max", "30"},
         "--epaisseur-max ne s'applique qu'avec --mineral (voir iridomel-tableau --help)"},
        {{"--couleurs", "cie", "--mineral", "normal", "--pas-epaisseur", "1"},
         "--pas-epaisseur ne s'applique qu'avec --epaisseur-max (voir iridomel-tableau --help)"},
        {{"--couleurs", "cie", "--mineral", "normal", "--epaisseur-max", "30", "--pas", "5"},
         "--pas compte les lignes par retard : il ne s'applique pas avec --epaisseur-max (lignes "
         "par épaisseur, --pas-epaisseur) (voir iridomel-tableau --help)"},
        {{"--couleurs", "cie", "--mineral", "normal", "--epaisseur-max", "30", "--pas-epaisseur",
          "0"},
         "--pas-epaisseur : '0' n'est pas un nombre de 0.001 à 1000 (chiffres, virgule ou point "
         "décimal) (voir iridomel-tableau --help)"},
        {{"--couleurs", "cie", "--mineral", "normal", "--epaisseur-max", "-1"},
         "--epaisseur-max : '-1' n'est pas un nombre de 0 à 100000 (chiffres, virgule ou point "
         "décimal) (voir iridomel-tableau --help)"},
        {{"--couleurs", "cie", "--mineral", "normal", "--epaisseur-max", "100000",
          "--pas-epaisseur", "0.001"},
         "--epaisseur-max : tableau trop grand : 100000001 lignes demandées, au plus 1000001 "
         "(augmenter le pas d'épaisseur ou diminuer l'épaisseur maximum)"},
    };
    for (const auto& c : cas) {
        const Execution e = lance(dossier.chemin(), c.arguments);
        EXPECT_EQ(e.statut, 2) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(e.sortie, "");
        EXPECT_EQ(e.erreurs, "iridomel-tableau : " + c.message + "\n");
    }
}

} // namespace
