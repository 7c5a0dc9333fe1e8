// Runs of the built iridomel-carte: a photo of two grains gives its three files; each refusal
// is one French line, status 2, and leaves no file; the outputs follow links and write into
// FIFOs and devices as they are.
#include "tests/commun/dossier_temporaire.h"
#include "tests/commun/execution.h"
#include "tests/commun/fichiers_particuliers.h"
#include "tests/commun/sans_droits.h"

#include "colorimetrie/moteur_cie.h"
#include "colorimetrie/tables_cie.h"

#include <QImage>
#include <gtest/gtest.h>
#include <tiffio.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Srgb8;

namespace {

class ProgrammeCarte : public ::testing::Test {
protected:
    Execution lance(const std::vector<std::string>& arguments) const {
        return lance_programme(IRIDOMEL_CARTE, dossier.chemin(), dossier.chemin(), arguments);
    }
    // A 6 × 4 PNG: left half the colour of 200 nm, right half that of 400 nm.
    std::string photo() const {
        const ResultatTablesCie tables = charge_tables_cie();
        EXPECT_TRUE(tables.ok()) << tables.erreur();
        const std::vector<Srgb8> c = MoteurCie(tables.valeur(), {}).table_srgb8(3000, 1);
        QImage image(6, 4, QImage::Format_RGB32);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                const Srgb8 s = c[x < 3 ? 200 : 400];
                image.setPixel(x, y, qRgb(s.r, s.g, s.b));
            }
        }
        const std::string chemin = (dossier.chemin() / "coupe.png").string();
        EXPECT_TRUE(image.save(QString::fromStdString(chemin)));
        return chemin;
    }
    std::size_t fichiers() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& f :
             std::filesystem::directory_iterator(dossier.chemin())) {
            ++n;
        }
        return n;
    }
    DossierTemporaire dossier;
};

struct FermeTiff {
    void operator()(TIFF* t) const { TIFFClose(t); }
};

TEST_F(ProgrammeCarte, CarteBirefringenceEtHistogramme) {
    const std::string image = photo();
    const Execution e = lance({"--image", image, "--sortie", "carte.tif", "--birefringence",
                               "dn.TIFF", "--histogramme", "h.csv", "--epaisseur", "25"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(e.erreurs, "");
    {
        std::unique_ptr<TIFF, FermeTiff> t(TIFFOpen((dossier.chemin() / "carte.tif").c_str(), "r"));
        ASSERT_TRUE(t);
        std::uint32_t largeur = 0, hauteur = 0;
        std::uint16_t bits = 0;
        TIFFGetField(t.get(), TIFFTAG_IMAGEWIDTH, &largeur);
        TIFFGetField(t.get(), TIFFTAG_IMAGELENGTH, &hauteur);
        TIFFGetField(t.get(), TIFFTAG_BITSPERSAMPLE, &bits);
        EXPECT_EQ(largeur, 6u);
        EXPECT_EQ(hauteur, 4u);
        EXPECT_EQ(bits, 16);
        std::uint16_t ligne[6];
        ASSERT_EQ(TIFFReadScanline(t.get(), ligne, 3, 0), 1);
        EXPECT_EQ(ligne[0], 200);
        EXPECT_EQ(ligne[5], 400);
    }
    {
        std::unique_ptr<TIFF, FermeTiff> t(TIFFOpen((dossier.chemin() / "dn.TIFF").c_str(), "r"));
        ASSERT_TRUE(t);
        float ligne[6];
        ASSERT_EQ(TIFFReadScanline(t.get(), ligne, 0, 0), 1);
        EXPECT_FLOAT_EQ(ligne[0], 200 / 25000.0f);
        EXPECT_FLOAT_EQ(ligne[5], 400 / 25000.0f);
    }
    std::ifstream h(dossier.chemin() / "h.csv");
    std::stringstream lu;
    lu << h.rdbuf();
    const std::string t = lu.str();
    EXPECT_TRUE(t.starts_with("retard (nm),pixels\n0,0\n")) << t;
    EXPECT_NE(t.find("\n200,12\n"), std::string::npos) << t;
    EXPECT_TRUE(t.ends_with("\n400,12\n")) << t;
}

// A JPEG is searched while it is decoded: its map is the map of the same pixels read whole (the
// PNG of its decoding), byte for byte; damaged data met halfway is refused, leaving no file.
TEST_F(ProgrammeCarte, JpegCommeSesPixelsDecodesEntiers) {
    const ResultatTablesCie tables = charge_tables_cie();
    ASSERT_TRUE(tables.ok()) << tables.erreur();
    const std::vector<Srgb8> c = MoteurCie(tables.valeur(), {}).table_srgb8(3000, 1);
    QImage image(203, 131, QImage::Format_RGB32);
    std::uint32_t graine = 5;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            graine = graine * 1664525u + 1013904223u;
            const Srgb8 s = c[std::size_t((x / 20 * 7 + y / 16 * 13) * 37 % 2000 + 100)];
            const int b = int(graine >> 29) - 4;
            image.setPixel(x, y,
                           qRgb(std::clamp(s.r + b, 0, 255), s.g, std::clamp(s.b - b, 0, 255)));
        }
    }
    const std::string jpeg = (dossier.chemin() / "coupe.jpg").string();
    const std::string png = (dossier.chemin() / "decodee.png").string();
    ASSERT_TRUE(image.save(QString::fromStdString(jpeg), "jpeg", 92));
    ASSERT_TRUE(QImage(QString::fromStdString(jpeg)).save(QString::fromStdString(png)));
    const auto contenu = [&](const std::string& nom) {
        std::ifstream f(dossier.chemin() / nom, std::ios::binary);
        std::stringstream lu;
        lu << f.rdbuf();
        return lu.str();
    };
    for (const auto& [photo, sortie] : {std::pair{jpeg, "j.tif"}, {png, "p.tif"}}) {
        const Execution e = lance({"--image", photo, "--sortie", sortie, "--silencieux"});
        ASSERT_EQ(e.statut, 0) << e.erreurs;
    }
    EXPECT_GT(contenu("j.tif").size(), 203u * 131u * 2u);
    EXPECT_EQ(contenu("j.tif"), contenu("p.tif"));

    std::string abimee = contenu("coupe.jpg");
    for (std::size_t i = abimee.size() / 2 - 300; i < abimee.size() / 2 + 300; ++i) {
        graine = graine * 1664525u + 1013904223u;
        abimee[i] = static_cast<char>(std::min(graine >> 24, 0xfeu)); // no marker
    }
    const std::string chemin = dossier.ecrit("abimee.jpg", abimee);
    const Execution e = lance({"--image", chemin, "--sortie", "a.tif"});
    EXPECT_EQ(e.statut, 2);
    EXPECT_TRUE(e.erreurs.starts_with("iridomel-carte : impossible d'ouvrir la photo"))
        << e.erreurs;
    EXPECT_NE(e.erreurs.find("corrompu"), std::string::npos) << e.erreurs;
    EXPECT_FALSE(std::filesystem::exists(dossier.chemin() / "a.tif"));
}

TEST_F(ProgrammeCarte, RefusSurUneLigneSansFichier) {
    const std::string image = photo();
    const std::string illisible = dossier.ecrit("illisible.png", "pas une image");
    const struct {
        std::vector<std::string> arguments;
        std::string debut;
    } cas[] = {
        {{"--image", illisible, "--sortie", "c.tif"}, "iridomel-carte : "},
        {{"--image", "absente.png", "--sortie", "c.tif"}, "iridomel-carte : "},
        {{"--image", image, "--sortie", "c.png"},
         "iridomel-carte : --sortie : 'c.png' doit finir par .tif ou .tiff"},
        {{"--image", image, "--sortie", "c.tif", "--birefringence", "dn.csv"},
         "iridomel-carte : --birefringence : 'dn.csv' doit finir par .tif ou .tiff"},
        {{"--image", image, "--sortie", "c.tif", "--histogramme", "h.txt"},
         "iridomel-carte : --histogramme : 'h.txt' doit finir par .csv"},
        {{"--image", image, "--sortie", "absent/c.tif"},
         "iridomel-carte : --sortie : le dossier 'absent' n'existe pas"},
        {{"--image", image, "--sortie", "c.tif", "--histogramme", "absent/h.csv"},
         "iridomel-carte : --histogramme : le dossier 'absent' n'existe pas"},
        {{"--image", image, "--sortie", "c.tif", "--apercu", image + "/a.png"},
         "iridomel-carte : --apercu : '" + image + "' n'est pas un dossier"},
        // A later output refused by the writer leaves no earlier one.
        {{"--image", image, "--sortie", "c.tif", "--birefringence", "dn.tif", "--histogramme",
          "un-dossier.csv"},
         "iridomel-carte : Impossible de remplacer le fichier un-dossier.csv : un dossier porte "
         "ce nom"},
        {{"--image", image, "--sortie", "c.tif", "--apercu", "a.jpg"},
         "iridomel-carte : --apercu : 'a.jpg' doit finir par .png"},
        {{"--sortie", "c.tif"}, "iridomel-carte : --image PHOTO manque"},
        {{"--image", image}, "iridomel-carte : --sortie CARTE.tif manque"},
        {{"--image", image, "--sortie", "c.tif", "--seuil", "-1"}, "iridomel-carte : --seuil : "},
    };
    std::filesystem::create_directory(dossier.chemin() / "un-dossier.csv");
    const std::size_t avant = fichiers();
    for (const auto& c : cas) {
        const Execution e = lance(c.arguments);
        EXPECT_EQ(e.statut, 2) << c.debut;
        EXPECT_TRUE(e.erreurs.starts_with(c.debut)) << e.erreurs;
        EXPECT_EQ(std::count(e.erreurs.begin(), e.erreurs.end(), '\n'), 1) << e.erreurs;
        EXPECT_EQ(e.sortie, "");
        EXPECT_EQ(fichiers(), avant) << c.debut;
    }
}

// An output that is a photo read, or another output's file, by its name or through a link or a
// hard link: refused before anything is read or written, the photos left as they were.
TEST_F(ProgrammeCarte, SortieQuiEstUneEntreeOuUneAutreSortie) {
    const std::string png = photo();
    const std::string tif = (dossier.chemin() / "coupe.tif").string();
    ASSERT_TRUE(QImage(QString::fromStdString(png)).save(QString::fromStdString(tif)));
    const std::filesystem::path d = dossier.chemin();
    std::filesystem::create_symlink("coupe.tif", d / "lien.tif");
    std::filesystem::create_hard_link(d / "coupe.png", d / "double.png");
    const struct {
        std::vector<std::string> arguments;
        std::string erreur;
    } cas[] = {
        {{"--image", tif, "--sortie", tif},
         "--sortie : '" + tif + "' est la photo de --image : elle serait remplacée"},
        {{"--image", png, "--sortie", "c.tif", "--apercu", "double.png"},
         "--apercu : 'double.png' est la photo de --image : elle serait remplacée"},
        {{"--image", png, "--sortie", "lien.tif", "--image-blanc", tif, "--blanc", "0", "0", "2",
          "2"},
         "--sortie : 'lien.tif' est la photo de --image-blanc : elle serait remplacée"},
        {{"--image", png, "--sortie", "c.tif", "--birefringence", "./c.tif"},
         "--birefringence : './c.tif' est déjà le fichier de --sortie"},
    };
    const auto contenu = [](const std::string& chemin) {
        std::ifstream f(chemin, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    const std::string avant_png = contenu(png), avant_tif = contenu(tif);
    const std::size_t avant = fichiers();
    for (const auto& c : cas) {
        const Execution e = lance(c.arguments);
        EXPECT_EQ(e.statut, 2) << c.erreur;
        EXPECT_EQ(e.erreurs, "iridomel-carte : " + c.erreur + "\n");
        EXPECT_EQ(fichiers(), avant) << c.erreur;
    }
    EXPECT_EQ(contenu(png), avant_png);
    EXPECT_EQ(contenu(tif), avant_tif);
    // Two names of one folder that are not one file are two outputs.
    EXPECT_EQ(lance({"--image", png, "--sortie", "c.tif", "--birefringence", "./dn.tif"}).statut,
              0);
}

// Each output goes through the safe writer: a link is followed (its target gets the map, the
// link stays), a FIFO and a device are written into as they are, with the bytes a plain run
// writes to ordinary files.
TEST_F(ProgrammeCarte, SortiesParLiensTubeEtPeripherique) {
    namespace fs = std::filesystem;
    const std::string image = photo();
    const fs::path d = dossier.chemin();
    dossier.ecrit("cible.tif", "ancienne carte");
    fs::create_symlink("cible.tif", d / "lien.tif");
    // A reader holds the FIFO open, the test a writing end too, so that the reader sees the end
    // of the data only once the program is done.
    const fs::path tube = d / "tube.csv";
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
    std::vector<std::string> arguments{"--image",  image,           "--sortie",
                                       "lien.tif", "--histogramme", "tube.csv"};
    // A device of the test's own (root only), made like /dev/null.
    const std::string nul = peripherique_propre(dossier, "nul.tif", 3);
    if (!nul.empty()) {
        arguments.insert(arguments.end(), {"--birefringence", nul});
    }
    const Execution e = lance(arguments);
    ::close(garde);
    lecture.join();
    ::close(lecteur);
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(e.erreurs, "");

    const Execution ordinaire =
        lance({"--image", image, "--sortie", "c.tif", "--histogramme", "h.csv"});
    ASSERT_EQ(ordinaire.statut, 0) << ordinaire.erreurs;
    EXPECT_EQ(type_de(d / "lien.tif"), S_IFLNK);
    EXPECT_EQ(contenu(d / "cible.tif"), contenu(d / "c.tif"));
    EXPECT_EQ(lu, contenu(d / "h.csv"));
    EXPECT_EQ(type_de(tube), S_IFIFO);
    if (!nul.empty()) {
        EXPECT_EQ(type_de(nul), S_IFCHR);
    }
}

// A folder the user may not write to (checked as nobody when the test runs as root): refused
// in one line, status 2, and the outputs meant for a writable folder are not left there.
TEST_F(ProgrammeCarte, DossierInterditEnEcriture) {
    namespace fs = std::filesystem;
    const std::string image = photo();
    const fs::path d = dossier.chemin();
    const fs::perms lecture = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(d, lecture);
    for (const char* nom : {"ouvert", "captures"}) {
        fs::create_directory(d / nom);
        fs::permissions(d / nom, fs::perms::all);
    }
    fs::create_directory(d / "ferme");
    fs::permissions(d / "ferme", lecture & ~fs::perms::owner_write);
    const std::string ferme = (d / "ferme").string(), ouvert = (d / "ouvert").string();
    const struct {
        std::vector<std::string> arguments;
        std::string erreur;
    } cas[] = {
        {{"--image", image, "--sortie", ferme + "/c.tif"},
         "iridomel-carte : Impossible de créer le fichier " + ferme +
             "/c.tif : permission refusée\n"},
        {{"--image", image, "--sortie", ouvert + "/c.tif", "--histogramme", ouvert + "/h.csv",
          "--apercu", ferme + "/a.png"},
         "iridomel-carte : Impossible de créer le fichier " + ferme +
             "/a.png : permission refusée\n"},
    };
    for (const auto& c : cas) {
        // The child's run told back through a file: its status, then its standard error.
        const fs::path compte = d / "captures" / "compte";
        const int statut = dans_un_enfant_sans_droits([&] {
            const Execution e =
                lance_programme(IRIDOMEL_CARTE, d / "captures", d / "captures", c.arguments);
            std::ofstream(compte) << e.statut << "\n" << e.erreurs;
            return true;
        });
        if (statut == statut_droits_gardes) {
            GTEST_SKIP() << "root n'a pu être quitté";
        }
        ASSERT_EQ(statut, 0);
        EXPECT_EQ(contenu(compte), "2\n" + c.erreur);
        EXPECT_TRUE(fs::is_empty(d / "ferme"));
        EXPECT_TRUE(fs::is_empty(d / "ouvert"));
    }
}

TEST_F(ProgrammeCarte, Aide) {
    const Execution e = lance({"--help"});
    EXPECT_EQ(e.statut, 0);
    for (const char* option :
         {"--image",  "--sortie",     "--birefringence", "--histogramme",     "--epaisseur",
          "--max",    "--illuminant", "--polariseurs",   "--sans-adaptation", "--kl",
          "--seuil",  "--gris",       "--blanc",         "--image-blanc",     "--silencieux",
          "--apercu", "--image-lame", "--lame",          "--position",        "--mineral"}) {
        EXPECT_NE(e.sortie.find(option), std::string::npos) << option;
    }
    // On an output that refuses them (a full disk's device), the help and the version say so.
    const std::string plein = peripherique_propre(dossier, "plein", 7);
    if (plein.empty()) {
        GTEST_SKIP() << "pas de périphérique à soi ici";
    }
    for (const char* option : {"--help", "--version"}) {
        Lancement l;
        l.programme = IRIDOMEL_CARTE;
        l.arguments = {option};
        l.captures = dossier.chemin();
        l.sortie_vers = plein;
        const Execution refus = ::lance(l);
        EXPECT_EQ(refus.statut, 2) << option;
        EXPECT_EQ(refus.erreurs, "iridomel-carte : écriture impossible sur la sortie standard : "
                                 "plus de place sur le disque\n")
            << option;
    }
}

} // namespace
