#include "explorateur/stockage_fichier.h"

#include "explorateur/place_fenetre.h"

#include "tests/commun/fichiers_particuliers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

using iridomel::explorateur::ecrit_reglages;
using iridomel::explorateur::lit_reglages;
using iridomel::explorateur::lit_texte_ini;
using iridomel::explorateur::place_dans_ecran;
using iridomel::explorateur::RectangleEcran;
using iridomel::explorateur::ReglagesExplorateur;
using iridomel::explorateur::StockageFichier;
using iridomel::explorateur::texte_ini;
using iridomel::explorateur::ValeursReglages;

namespace fs = std::filesystem;

TEST(TexteIni, LitLesTextesEtRienDAutre) {
    const ValeursReglages v = lit_texte_ini(
        "; a comment\n"
        "[General]\n"
        "epaisseur=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\tQPolygonF\\xff\\xff\\xff\\xff)\n"
        "retard_max=@ByteArray(3000)\n"
        "illuminant = D50 \r\n"
        "dossier_export=\"/tmp/a, b\"\n"
        "mineraux_caches=\"quartz\\nzo\\xefsite\"\n"
        "arobase=@@moi\n"
        "liste=a, b\n"
        "ouvert=\"sans fin\n"
        "coupe=fin\\\n"
        "[Autre]\n"
        "couleurs=calculs\n");
    const ValeursReglages attendu = {{"illuminant", "D50"},
                                     {"dossier_export", "/tmp/a, b"},
                                     {"mineraux_caches", "quartz\nzoïsite"},
                                     {"arobase", "@moi"}};
    EXPECT_EQ(v, attendu);
}

TEST(TexteIni, TextesHostilesRelusALIdentique) {
    const ValeursReglages v = {{"a", "@Variant(x)"},
                               {"b", "\"guillemets\" et \\ barres\\"},
                               {"c", "ligne\nautre\r\t"},
                               {"d", std::string("\x01\x1f"
                                                 "af\x7f",
                                                 5)},
                               {"e", " espaces "},
                               {"f", "virgule, point-virgule ; égal = dièse #"},
                               {"g", "\xff\xfe non UTF-8"},
                               {"h", "[General]"},
                               {"i", ""}};
    EXPECT_EQ(lit_texte_ini(texte_ini(v)), v);
}

TEST(StockageFichier, ValeurVariantLueCommeSonDefaut) {
    DossierTemporaire dossier;
    const std::string chemin = dossier.ecrit(
        "explorateur.conf",
        "[General]\nepaisseur=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\tQPolygonF\\xff\\xff\\xff\\xff)\n"
        "retard_max=3500\n");
    const StockageFichier s(chemin);
    EXPECT_EQ(s.probleme(), "");
    const ReglagesExplorateur r = lit_reglages(s);
    EXPECT_EQ(r.epaisseur_um, ReglagesExplorateur{}.epaisseur_um);
    EXPECT_EQ(r.retard_max, 3500);
}

TEST(StockageFichier, EnregistreEtRelit) {
    DossierTemporaire dossier;
    const fs::path chemin = dossier.chemin() / "sous-dossier" / "explorateur.conf";
    ReglagesExplorateur r;
    r.epaisseur_um = 27.5;
    r.mineraux_caches = {"quartz", "zoïsite"};
    r.dossier_export = "/tmp/chartes, à \"montrer\"";
    {
        StockageFichier s(chemin.string());
        ecrit_reglages(s, r);
        EXPECT_EQ(s.enregistre(), "");
    }
    EXPECT_TRUE(contenu_de(chemin).starts_with("[General]\nadaptation=true\n"))
        << contenu_de(chemin);
    EXPECT_EQ(lit_reglages(StockageFichier(chemin.string())), r);

    // Through a link, the target is replaced and the link stays.
    const fs::path lien = dossier.chemin() / "lien.conf";
    fs::create_symlink(chemin, lien);
    StockageFichier s(lien.string());
    r.epaisseur_um = 12;
    ecrit_reglages(s, r);
    EXPECT_EQ(s.enregistre(), "");
    EXPECT_EQ(type_de(lien), S_IFLNK);
    EXPECT_EQ(lit_reglages(StockageFichier(chemin.string())).epaisseur_um, 12);
}

TEST(StockageFichier, FichierSpecialNiLuNiRemplace) {
    DossierTemporaire dossier;
    const fs::path tube = dossier.chemin() / "tube";
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    const fs::path repertoire = dossier.chemin() / "repertoire";
    fs::create_directory(repertoire);
    const fs::path boucle = dossier.chemin() / "boucle";
    fs::create_symlink(boucle, boucle);
    std::vector<fs::path> noms = {tube, repertoire, boucle};
    // As root, a device of the test's own, like /dev/zero (1, 5), and a link to it.
    const fs::path zero = dossier.chemin() / "zero";
    const fs::path lien_zero = dossier.chemin() / "lien-zero";
    const bool peripherique = !peripherique_propre(dossier, "zero", 5).empty();
    if (peripherique) {
        fs::create_symlink(zero, lien_zero);
        noms.push_back(zero);
        noms.push_back(lien_zero);
    }
    for (const fs::path& nom : noms) {
        StockageFichier s(nom.string());
        EXPECT_NE(s.probleme(), "") << nom;
        EXPECT_NE(s.probleme().find(nom.string()), std::string::npos) << s.probleme();
        EXPECT_EQ(lit_reglages(s), ReglagesExplorateur{});
        ecrit_reglages(s, ReglagesExplorateur{});
        EXPECT_NE(s.enregistre(), "") << nom;
    }
    EXPECT_EQ(type_de(tube), S_IFIFO);
    EXPECT_EQ(type_de(repertoire), S_IFDIR);
    EXPECT_EQ(type_de(boucle), S_IFLNK);
    if (peripherique) {
        EXPECT_EQ(type_de(zero), S_IFCHR);
        EXPECT_EQ(type_de(lien_zero), S_IFLNK);
    }
    EXPECT_EQ(fs::is_empty(repertoire), true);
}

TEST(PlaceFenetre, DansLEcran) {
    const RectangleEcran ecran{0, 30, 1600, 970};
    struct Cas {
        RectangleEcran fenetre, attendu;
    };
    const Cas cas[] = {
        {{100, 100, 1280, 860}, {100, 100, 1280, 860}}, // already inside
        {{0, 0, 2'000'000'000, 2'000'000'000}, {0, 30, 1600, 970}},
        {{1500, 900, 400, 300}, {1200, 700, 400, 300}}, // moved back, size kept
        {{-5000, -5000, 800, 600}, {0, 30, 800, 600}},
        {{10, 40, 0, -3}, {10, 40, 1, 1}},
        {{9'000'000'000'000'000'000, 50, 100, 100}, {1500, 50, 100, 100}},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(place_dans_ecran(c.fenetre, ecran), c.attendu)
            << c.fenetre.x << " " << c.fenetre.y << " " << c.fenetre.largeur;
    }
}
