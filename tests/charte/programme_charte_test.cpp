// Runs of iridomel-charte itself: the files it writes, their colours, no display needed, and the
// refusals that leave nothing behind.
#include "charte/couleurs_charte.h"
#include "charte/peintre_charte.h"
#include "charte/peintre_raith_sorensen.h"
#include "tests/commun/dossier_temporaire.h"
#include "tests/commun/execution.h"
#include "tests/commun/mineraux_dispersifs.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using iridomel::charte::cadre_trace;
using iridomel::charte::CadreTrace;
using iridomel::charte::couleurs_charte;
using iridomel::charte::CouleursCharte;
using iridomel::charte::geometrie_raith_sorensen_qt;
using iridomel::charte::GeometrieRaithSorensen;
using iridomel::charte::legende_charte;
using iridomel::charte::OptionsCharte;
using iridomel::charte::ResultatCouleursCharte;
using iridomel::charte::retards_des_colonnes;
using iridomel::charte::retards_des_pixels;
using iridomel::charte::TypeCharte;
using iridomel::charte::x_de_la_birefringence;
using iridomel::charte::y_de_l_epaisseur;

using iridomel::colorimetrie::Illuminant;
using iridomel::colorimetrie::Polariseurs;
using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::Vision;
using iridomel::colorimetrie::vue_par;

using iridomel::calcul::Mineral;
using iridomel::calcul::mineral_nomme;

using iridomel::calcul::lit_mineraux;
using iridomel::calcul::nom_fichier_mineraux;
using iridomel::calcul::ResultatMineraux;

namespace fs = std::filesystem;

// Found by the test framework next to the type, in its namespace.
namespace iridomel::colorimetrie {
void PrintTo(const Srgb8& c, std::ostream* os) {
    *os << texte_hex(c);
}
} // namespace iridomel::colorimetrie

namespace {

// Runs the program in the build folder (where its data files are) with only HOME and PATH in
// its environment, and the variables of plus: no display and no platform unless asked for.
Execution lance(const fs::path& captures, const std::vector<std::string>& arguments,
                const std::vector<std::string>& plus = {}) {
    Lancement l;
    l.programme = IRIDOMEL_CHARTE;
    l.arguments = arguments;
    l.captures = captures;
    l.courant = IRIDOMEL_DOSSIER_BUILD;
    l.environnement = std::vector<std::string>{"HOME=" + captures.string(), "PATH=/usr/bin:/bin"};
    l.environnement->insert(l.environnement->end(), plus.begin(), plus.end());
    return ::lance(l);
}

std::vector<fs::path> fichiers(const fs::path& dossier) {
    std::vector<fs::path> f;
    for (const auto& e : fs::directory_iterator(dossier)) {
        f.push_back(e.path().filename());
    }
    return f;
}

// The colour of the bottom row of each column against the table of the same options.
void verifie_colonnes(const QImage& image, const OptionsCharte& o) {
    const ResultatCouleursCharte table = couleurs_charte(o);
    ASSERT_TRUE(table.ok()) << table.erreur();
    const CadreTrace k = cadre_trace(o, QSizeF(image.width(), image.height()));
    const std::vector<std::int32_t> retards = retards_des_colonnes(k, o);
    // Near the bottom edge, right of where the shallowest mineral lines still run.
    const int y = static_cast<int>(k.haut + k.hauteur) - 4;
    int verifiees = 0;
    for (std::size_t i = 200; i + 3 < retards.size(); i += 7) {
        const std::vector<double> lignes = table->ordres.fins_avant(o.retard_max);
        if (std::any_of(lignes.begin(), lignes.end(),
                        [&](double l) { return std::abs(retards[i] - l) < 8; })) {
            continue; // an order line
        }
        const QRgb p = image.pixel(static_cast<int>(k.gauche + static_cast<double>(i)), y);
        EXPECT_EQ((Srgb8{static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
                         static_cast<std::uint8_t>(qBlue(p))}),
                  table->couleurs[static_cast<std::size_t>(retards[i])])
            << "retard " << retards[i];
        ++verifiees;
    }
    EXPECT_GT(verifiees, 100);
}

TEST(ProgrammeCharte, PngA4ParDefautAuxCouleursCie) {
    const DossierTemporaire d;
    const fs::path png = d.chemin() / "charte.png";
    const Execution e = lance(d.chemin(), {"--sortie", png.string(), "--epaisseur", "0"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(e.sortie, "");
    const QImage image(QString::fromStdString(png.string()));
    ASSERT_EQ(image.width(), 3508);
    ASSERT_EQ(image.height(), 2480);
    OptionsCharte o;
    o.epaisseur_um = 0;
    // Same layout as the program's: every mineral of the table, the legend of its colours.
    const ResultatMineraux table =
        lit_mineraux(fs::path(IRIDOMEL_DOSSIER_BUILD) / nom_fichier_mineraux);
    ASSERT_TRUE(table.ok()) << table.erreur();
    o.mineraux = table.valeur();
    o.legende = legende_charte(o);
    verifie_colonnes(image, o);
    EXPECT_EQ(fichiers(d.chemin()), std::vector<fs::path>{"charte.png"});
}

TEST(ProgrammeCharte, TableauDeLaLumiereCalculeeEnPng) {
    const DossierTemporaire d;
    const fs::path png = d.chemin() / "calculs.png";
    const Execution e =
        lance(d.chemin(), {"--sortie", png.string(), "--couleurs", "calculs", "--largeur", "1600",
                           "--hauteur", "1000", "--retard-max", "3000", "--mineraux", "aucun"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    OptionsCharte o;
    o.couleurs = CouleursCharte::calculs;
    o.retard_max = 3000;
    o.legende = legende_charte(o);
    verifie_colonnes(QImage(QString::fromStdString(png.string())), o);
}

TEST(ProgrammeCharte, LampeHalogeneEnPng) {
    const DossierTemporaire d;
    const fs::path png = d.chemin() / "halogene.png";
    const Execution e = lance(d.chemin(), {"--sortie", png.string(), "--illuminant",
                                           "corps-noir:3200", "--sans-adaptation", "--largeur",
                                           "1600", "--hauteur", "1000", "--mineraux", "aucun"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    OptionsCharte o;
    o.conditions = {Illuminant::planckien(3200), Polariseurs::croises, false};
    o.legende = legende_charte(o);
    EXPECT_EQ(o.legende,
              "CIE 1931 2°, illuminant corps noir à 3200 K, polariseurs croisés, sans adaptation");
    verifie_colonnes(QImage(QString::fromStdString(png.string())), o);
}

// Each point of the plot in the colour of 1000 d Δn: checked away from every line and text.
// --mineral NOM: the columns in that mineral's own colours, the legend saying so. Calcite's
// measured dispersion moves its colours off the common chart's.
TEST(ProgrammeCharte, CouleursPropresDUnMineral) {
    const DossierTemporaire d;
    const fs::path png = d.chemin() / "calcite.png";
    const Execution e =
        lance(d.chemin(), {"--sortie", png.string(), "--mineral", "Calcite", "--largeur", "1600",
                           "--hauteur", "1000", "--retard-max", "3000", "--mineraux", "aucun"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    const ResultatMineraux table =
        lit_mineraux(fs::path(IRIDOMEL_DOSSIER_BUILD) / nom_fichier_mineraux);
    ASSERT_TRUE(table.ok()) << table.erreur();
    const Mineral* calcite = mineral_nomme(table.valeur(), "calcite");
    ASSERT_NE(calcite, nullptr);
    OptionsCharte o;
    o.retard_max = 3000;
    o.mineral_propre = *calcite;
    o.legende = legende_charte(o);
    EXPECT_EQ(o.legende, "CIE 1931 2°, illuminant D65, polariseurs croisés, couleurs propres de "
                         "calcite (dispersion mesurée, retard à 589,3 nm)");
    // Elided before a vowel.
    OptionsCharte olivine = o;
    olivine.mineral_propre = *mineral_nomme(table.valeur(), "olivine");
    EXPECT_EQ(legende_charte(olivine), "CIE 1931 2°, illuminant D65, polariseurs croisés, couleurs "
                                       "propres d'olivine (sans dispersion, retard à 589,3 nm)");
    const QImage image(QString::fromStdString(png.string()));
    verifie_colonnes(image, o);
    OptionsCharte commune = o;
    commune.mineral_propre.reset();
    const ResultatCouleursCharte propres = couleurs_charte(o);
    const ResultatCouleursCharte communes = couleurs_charte(commune);
    ASSERT_EQ(propres->couleurs.size(), communes->couleurs.size());
    EXPECT_NE(propres->couleurs, communes->couleurs);
}

TEST(ProgrammeCharte, RaithSorensenAuxCouleursDuRetard) {
    const DossierTemporaire d;
    const fs::path png = d.chemin() / "rs.png";
    const Execution e =
        lance(d.chemin(), {"--sortie", png.string(), "--type", "raith-sorensen", "--largeur",
                           "1600", "--hauteur", "1100", "--mineraux", "aucun", "--epaisseur", "0"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    const QImage image(QString::fromStdString(png.string()));
    ASSERT_EQ(image.width(), 1600);
    OptionsCharte o;
    o.type = TypeCharte::raith_sorensen;
    o.epaisseur_um = 0;
    o.legende = legende_charte(o);
    const ResultatCouleursCharte table = couleurs_charte(o);
    ASSERT_TRUE(table.ok()) << table.erreur();
    ASSERT_EQ(table->couleurs.size(), 2501u); // 0 to 1000 × 50 µm × 0.05 nm
    o.ordres = table->ordres;
    const GeometrieRaithSorensen g = geometrie_raith_sorensen_qt(o, QSizeF(1600, 1100));
    const CadreTrace& k = g.figure.cadre;
    // Known points: (Δn, d) → Γ, none on a curve of the sensitive tints (551, 1106, 1666 and
    // 2226 nm under D65).
    const struct {
        double dn, d, retard;
    } points[] = {{0.009, 30, 270}, {0.02, 20, 400},   {0.04, 20, 800},
                  {0.03, 45, 1350}, {0.045, 45, 2025}, {0.001, 5, 5}};
    for (const auto& p : points) {
        const int x = static_cast<int>(std::floor(x_de_la_birefringence(k, o, p.dn)));
        const int y = static_cast<int>(std::floor(y_de_l_epaisseur(k, o, p.d)));
        const std::vector<std::int32_t> retards = retards_des_pixels(k, o);
        const auto colonnes = static_cast<std::size_t>(k.largeur);
        const std::int32_t r =
            retards[static_cast<std::size_t>(y - static_cast<int>(k.haut)) * colonnes +
                    static_cast<std::size_t>(x - static_cast<int>(k.gauche))];
        EXPECT_NEAR(r, p.retard, 2) << p.dn << " " << p.d;
        const QRgb c = image.pixel(x, y);
        EXPECT_EQ((Srgb8{static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                         static_cast<std::uint8_t>(qBlue(c))}),
                  table->couleurs[static_cast<std::size_t>(r)])
            << p.dn << " " << p.d;
    }
}

TEST(ProgrammeCharte, VisionDeuteranopeEnPng) {
    const DossierTemporaire d;
    const fs::path png = d.chemin() / "deuteranope.png";
    const Execution e =
        lance(d.chemin(), {"--sortie", png.string(), "--vision", "deuteranope", "--largeur", "1600",
                           "--hauteur", "1000", "--mineraux", "aucun", "--epaisseur", "0"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    OptionsCharte o;
    o.epaisseur_um = 0;
    o.vision = Vision::deuteranope;
    o.legende = legende_charte(o);
    EXPECT_EQ(o.legende, "CIE 1931 2°, illuminant D65, polariseurs croisés, vision deutéranope "
                         "(Machado et al. 2009)");
    const QImage image(QString::fromStdString(png.string()));
    const ResultatCouleursCharte table = couleurs_charte(o);
    ASSERT_TRUE(table.ok());
    o.ordres = table->ordres;
    const CadreTrace k = cadre_trace(o, QSizeF(image.width(), image.height()));
    const std::vector<std::int32_t> retards = retards_des_colonnes(k, o);
    const int y = static_cast<int>(k.haut + k.hauteur) - 4;
    for (const std::size_t i : {150u, 400u, 700u, 1000u}) {
        const QRgb p = image.pixel(static_cast<int>(k.gauche) + static_cast<int>(i), y);
        EXPECT_EQ(
            (Srgb8{static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
                   static_cast<std::uint8_t>(qBlue(p))}),
            vue_par(Vision::deuteranope, table->couleurs[static_cast<std::size_t>(retards[i])]))
            << retards[i] << " nm";
    }
}

TEST(ProgrammeCharte, SvgEtPdf) {
    const DossierTemporaire d;
    for (const char* nom : {"charte.svg", "charte.pdf"}) {
        const Execution e =
            lance(d.chemin(), {"--sortie", (d.chemin() / nom).string(), "--mineraux",
                               "quartz,calcite", "--titre", "Lames minces"});
        ASSERT_EQ(e.statut, 0) << nom << " " << e.erreurs;
    }
    const std::string svg = contenu(d.chemin() / "charte.svg");
    EXPECT_NE(svg.find("quartz"), std::string::npos);
    EXPECT_NE(svg.find("Lames minces"), std::string::npos);
    EXPECT_EQ(svg.find("olivine"), std::string::npos); // only those asked
    EXPECT_TRUE(contenu(d.chemin() / "charte.pdf").starts_with("%PDF-"));
}

// --noms-teintes names the tints of the table found beside the program: in an SVG, the names as
// texts and the legend citing Newton's table, on both figures; without it, none of them.
TEST(ProgrammeCharte, NomsDesTeintes) {
    const std::string source = "noms des teintes de Newton (Opticks, 1730)";
    for (const char* type : {"michel-levy", "raith-sorensen"}) {
        const DossierTemporaire d;
        for (const auto& [nom, noms] :
             {std::pair{"noms.svg", true}, std::pair{"sans.svg", false}}) {
            std::vector<std::string> a{
                "--sortie", (d.chemin() / nom).string(), "--mineraux", "aucun", "--type", type};
            if (noms) {
                a.emplace_back("--noms-teintes");
            }
            const Execution e = lance(d.chemin(), a);
            ASSERT_EQ(e.statut, 0) << type << " " << nom << " " << e.erreurs;
        }
        const std::string avec = contenu(d.chemin() / "noms.svg");
        const std::string sans = contenu(d.chemin() / "sans.svg");
        for (const char* teinte :
             {">noir profond<", ">blanc<", ">violet<", ">écarlate<", ">rouge bleuâtre<"}) {
            EXPECT_NE(avec.find(teinte), std::string::npos) << type << " " << teinte;
            EXPECT_EQ(sans.find(teinte), std::string::npos) << type << " " << teinte;
        }
        // The legend line drawn on the figure (a text of its own), not only the description.
        EXPECT_NE(avec.find(", " + source + "<"), std::string::npos) << type;
        EXPECT_EQ(sans.find(source), std::string::npos) << type;
    }
}

// A maximum thickness below the default highlighted one: the figure is drawn, without that line.
TEST(ProgrammeCharte, EpaisseurParDefautHorsDuCadreNonTracee) {
    const DossierTemporaire d;
    const fs::path svg = d.chemin() / "a.svg";
    const Execution e = lance(
        d.chemin(), {"--retard-max", "50000", "--epaisseur-max", "1", "--sortie", svg.string()});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(e.erreurs, "");
    const std::string texte = contenu(svg);
    EXPECT_NE(texte.find("Épaisseur (µm)"), std::string::npos);
    EXPECT_EQ(texte.find("30 µm"), std::string::npos);
}

struct CasRefus {
    const char* nom;
    std::vector<std::string> arguments; // "@" stands for the test's folder
    const char* message;
};

void PrintTo(const CasRefus& c, std::ostream* os) {
    *os << c.nom;
}

class RefusProgramme : public testing::TestWithParam<CasRefus> {};

TEST_P(RefusProgramme, UneLigneStatut2EtRienSurLeDisque) {
    const DossierTemporaire d;
    std::vector<std::string> arguments = GetParam().arguments;
    for (std::string& a : arguments) {
        if (a.starts_with("@")) {
            a = d.chemin().string() + a.substr(1);
        }
    }
    const Execution e = lance(d.chemin(), arguments);
    EXPECT_EQ(e.statut, 2);
    EXPECT_TRUE(e.erreurs.starts_with("iridomel-charte : ")) << e.erreurs;
    EXPECT_EQ(std::count(e.erreurs.begin(), e.erreurs.end(), '\n'), 1) << e.erreurs;
    EXPECT_NE(e.erreurs.find(GetParam().message), std::string::npos) << e.erreurs;
    EXPECT_TRUE(fichiers(d.chemin()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cas, RefusProgramme,
    testing::Values(
        CasRefus{"valeur_mauvaise", {"--sortie", "@/c.png", "--retard-max", "beaucoup"}, "nombre"},
        CasRefus{"mineral_inconnu", {"--sortie", "@/c.png", "--mineraux", "quartz,jade"}, "jade"},
        CasRefus{"dossier_absent", {"--sortie", "@/absent/c.png"}, "c.png"},
        CasRefus{"extension", {"--sortie", "@/c.gif"}, ".png"},
        CasRefus{"fichier_arc_en_ciel_absent",
                 {"--sortie", "@/c.png", "--couleurs", "fichier", "--fichier", "@/rien.txt"},
                 "rien.txt"},
        // A folder is told as the rainbow reader tells it everywhere else.
        CasRefus{"fichier_arc_en_ciel_dossier",
                 {"--sortie", "@/c.png", "--couleurs", "fichier", "--fichier", "@"},
                 "introuvable"},
        CasRefus{"fichier_sans_couleurs_fichier",
                 {"--sortie", "@/c.png", "--couleurs", "cie", "--fichier", "@/rien.txt"},
                 "--fichier ne s'applique qu'avec --couleurs fichier"},
        CasRefus{"couleurs_propres_inconnu",
                 {"--sortie", "@/c.png", "--mineral", "jade"},
                 "--mineral : 'jade' n'est pas un minéral de la table des minéraux"},
        // The common chart under "couleurs propres de grenat" would show colours it never has.
        CasRefus{"couleurs_propres_isotrope",
                 {"--sortie", "@/c.png", "--mineral", "grenat"},
                 "--mineral : grenat est isotrope : sans biréfringence"},
        CasRefus{"couleurs_propres_sans_cie",
                 {"--sortie", "@/c.png", "--mineral", "quartz", "--couleurs", "calculs"},
                 "--mineral ne s'applique qu'avec --couleurs cie"},
        CasRefus{"couleurs_propres_raith_sorensen",
                 {"--sortie", "@/c.png", "--mineral", "quartz", "--type", "raith-sorensen"},
                 "--mineral ne s'applique qu'avec --type michel-levy"}),
    [](const testing::TestParamInfo<CasRefus>& i) { return std::string(i.param.nom); });

// The figure goes by the retardation at 589.3 nm: a mineral whose birefringence vanishes there
// has no such chart. One line, its numbers with a point, pointing to the listing by thickness;
// an isotropic one is only refused. Nothing written.
TEST(ProgrammeCharte, MineralSansCharteParRetard) {
    const DossierTemporaire d;
    std::string table = mineraux_dispersifs::table();
    table.insert(table.find("nom\tindice"),
                 "verre\t0\t0\tisotrope\t1.5\tabsente\tEssai\t-\tune source\n");
    d.ecrit("mineraux.tsv", table); // read from the current folder first
    const fs::path png = d.chemin() / "c.png";
    const auto lance_ici = [&](const std::string& mineral) {
        Lancement l;
        l.programme = IRIDOMEL_CHARTE;
        l.arguments = {"--sortie",  png.string(), "--mineral", mineral,
                       "--largeur", "400",        "--hauteur", "300"};
        l.captures = d.chemin();
        l.courant = d.chemin();
        l.environnement =
            std::vector<std::string>{"HOME=" + d.chemin().string(), "PATH=/usr/bin:/bin"};
        return ::lance(l);
    };
    const struct {
        const char* mineral;
        std::string message;
    } cas[] = {
        {"nul", "--mineral : la biréfringence de nul s'annule presque à 589.3 nm (|Δn| < 0.0001) : "
                "le retard à 589.3 nm ne peut pas compter les lignes de sa charte "
                "(iridomel-tableau --epaisseur-max liste ses couleurs par épaisseur)"},
        {"verre", "--mineral : verre est isotrope : sans biréfringence, le retard à 589.3 nm ne "
                  "peut pas compter les lignes de sa charte"},
    };
    for (const auto& c : cas) {
        const Execution e = lance_ici(c.mineral);
        EXPECT_EQ(e.statut, 2) << c.mineral;
        EXPECT_EQ(e.erreurs, "iridomel-charte : " + c.message + "\n");
        EXPECT_FALSE(fs::exists(png)) << c.mineral;
    }
    // The modelled mineral of the same table has its chart.
    const Execution e = lance_ici("anormal");
    EXPECT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_TRUE(fs::is_regular_file(png));
}

TEST(ProgrammeCharte, UnePlateformeDEcranSansEcranNeLArretePas) {
    const DossierTemporaire d;
    const fs::path svg = d.chemin() / "charte.svg";
    const Execution e = lance(d.chemin(), {"--sortie", svg.string(), "--mineraux", "aucun"},
                              {"QT_QPA_PLATFORM=xcb", "DISPLAY=:7391"});
    EXPECT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(e.erreurs, "");
    EXPECT_TRUE(fs::is_regular_file(svg));
}

TEST(ProgrammeCharte, AideEtVersion) {
    const DossierTemporaire d;
    const Execution aide = lance(d.chemin(), {"--help"});
    EXPECT_EQ(aide.statut, 0);
    EXPECT_NE(aide.sortie.find("--mineraux tous|aucun|NOM,NOM"), std::string::npos);
    const Execution version = lance(d.chemin(), {"--version"});
    EXPECT_EQ(version.statut, 0);
    EXPECT_TRUE(version.sortie.starts_with("iridomel-charte "));
}

} // namespace
