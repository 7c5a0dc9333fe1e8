#include "calcul/mineraux.h"
#include "calcul/textes_decimaux.h"

#include "tests/commun/dossier_temporaire.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <sys/stat.h>
#include <vector>

using iridomel::calcul::Caractere;
using iridomel::calcul::de_mineral;
using iridomel::calcul::decimal_point;
using iridomel::calcul::Dispersion;
using iridomel::calcul::entete_dispersion;
using iridomel::calcul::entete_mineraux;
using iridomel::calcul::FormuleIndice;
using iridomel::calcul::indice_a;
using iridomel::calcul::indices_principaux;
using iridomel::calcul::ligne_mineral;
using iridomel::calcul::lignes_dispersion;
using iridomel::calcul::liste_indices;
using iridomel::calcul::lit_lignes_mineraux;
using iridomel::calcul::lit_mineraux;
using iridomel::calcul::Mineral;
using iridomel::calcul::mineral_nomme;
using iridomel::calcul::mineraux_pour;
using iridomel::calcul::noms_mineraux;
using iridomel::calcul::ResultatMineraux;
using iridomel::calcul::Signe;
using iridomel::calcul::taille_max_mineraux;
using iridomel::calcul::texte_caractere;

namespace {

const std::string entete = "nom\tbirefringence_min\tbirefringence_max\tcaractere\tindices_589\t"
                           "dispersion\tsource_1\tsource_2\tremarque\n";

// One line of the table, fields given in file order after the name.
std::string ligne(const std::string& nom, const std::string& min, const std::string& max,
                  const std::string& caractere = "uniaxe+", const std::string& indices = "-",
                  const std::string& source_1 = "Nesse 2013", const std::string& source_2 = "-",
                  const std::string& remarque = "-", const std::string& dispersion = "absente") {
    return nom + "\t" + min + "\t" + max + "\t" + caractere + "\t" + indices + "\t" + dispersion +
           "\t" + source_1 + "\t" + source_2 + "\t" + remarque + "\n";
}

std::vector<std::string> noms(const std::vector<const Mineral*>& mineraux) {
    std::vector<std::string> r;
    for (const Mineral* m : mineraux) {
        r.push_back(m->nom);
    }
    return r;
}

TEST(LitMineraux, TableCorrecte) {
    DossierTemporaire dossier;
    // Comments anywhere, CR LF and LF mixed, no line end on the last line, UTF-8 names; each
    // character with its indices, and a line without indices.
    std::string derniere = ligne("grenat", "0", "0.000", "isotrope", "1.83", "ROM", "Nesse 2013");
    derniere.pop_back();
    const std::string chemin = dossier.ecrit(
        "mineraux.tsv",
        "# table d'essai\r\n" + entete +
            "quartz\t0.009\t0.009\tuniaxe+\t1.544 1.553\tabsente\tNesse 2013\tSmith College\t-\r\n"
            "# les feldspaths\n" +
            ligne("néphéline", "0.003", "0.005", "uniaxe-", "1.537 1.533",
                  "Deer, Howie & Zussman 1992", "MinTS", "plage de MinTS : 0.003 à 0.006") +
            ligne("olivine", "0.035", "0.052", "biaxe±", "1.635 1.651 1.670", "MinTS",
                  "Nesse 1991") +
            ligne("muscovite", "0.035", "0.049", "biaxe-", "1.560 1.595 1.600", "MinTS") +
            ligne("chlorite", "0.000", "0.020", "biaxe±", "-", "MinTS", "Nesse 1991") + derniere);
    const ResultatMineraux r = lit_mineraux(chemin);
    ASSERT_TRUE(r.ok()) << r.erreur();
    ASSERT_EQ(r.valeur().size(), 6u);
    const Mineral& quartz = r.valeur()[0];
    EXPECT_EQ(quartz.nom, "quartz");
    EXPECT_DOUBLE_EQ(quartz.birefringence_min, 0.009);
    EXPECT_DOUBLE_EQ(quartz.birefringence_max, 0.009);
    EXPECT_EQ(quartz.caractere, Caractere::uniaxe);
    EXPECT_EQ(quartz.signe, Signe::positif);
    EXPECT_EQ(quartz.indices, (std::vector{1.544, 1.553}));
    EXPECT_EQ(quartz.dispersion, Dispersion::absente);
    EXPECT_EQ(quartz.source, "Nesse 2013");
    EXPECT_EQ(quartz.source_2, "Smith College");
    EXPECT_EQ(quartz.remarque, "");
    const Mineral& nepheline = r.valeur()[1];
    EXPECT_EQ(nepheline.nom, "néphéline");
    EXPECT_DOUBLE_EQ(nepheline.birefringence_min, 0.003);
    EXPECT_DOUBLE_EQ(nepheline.birefringence_max, 0.005);
    EXPECT_EQ(nepheline.signe, Signe::negatif);
    EXPECT_EQ(nepheline.source, "Deer, Howie & Zussman 1992");
    EXPECT_EQ(nepheline.remarque, "plage de MinTS : 0.003 à 0.006");
    EXPECT_EQ(r.valeur()[2].caractere, Caractere::biaxe);
    EXPECT_EQ(r.valeur()[2].signe, Signe::variable);
    EXPECT_EQ(r.valeur()[3].signe, Signe::negatif);
    EXPECT_EQ(r.valeur()[3].source_2, "");
    EXPECT_TRUE(r.valeur()[4].indices.empty());
    const Mineral& grenat = r.valeur()[5];
    EXPECT_EQ(grenat.birefringence_max, 0.0);
    EXPECT_EQ(grenat.caractere, Caractere::isotrope);
    EXPECT_EQ(grenat.signe, Signe::sans);
    EXPECT_EQ(grenat.indices, (std::vector{1.83}));

    // Written back line by line, the table reads the same.
    std::vector<std::string> lignes{entete.substr(0, entete.size() - 1)};
    for (const Mineral& m : r.valeur()) {
        lignes.push_back(ligne_mineral(m));
    }
    const ResultatMineraux relu = lit_lignes_mineraux("m.tsv", lignes);
    ASSERT_TRUE(relu.ok()) << relu.erreur();
    for (std::size_t i = 0; i < r.valeur().size(); ++i) {
        EXPECT_EQ(ligne_mineral(relu.valeur()[i]), ligne_mineral(r.valeur()[i]));
    }
    EXPECT_EQ(lignes[1], "quartz\t0.009\t0.009\tuniaxe+\t1.544 1.553\tabsente\tNesse 2013\t"
                         "Smith College\t-");
}

// The indicatrix's axes in ascending order whatever the character.
TEST(LitMineraux, IndicesPrincipaux) {
    Mineral m{"x", 0.009, 0.009, "s"};
    m.caractere = Caractere::uniaxe;
    m.signe = Signe::positif;
    m.indices = {1.544, 1.553};
    EXPECT_EQ(indices_principaux(m), (std::array{1.544, 1.544, 1.553}));
    m.signe = Signe::negatif;
    m.indices = {1.658, 1.486};
    EXPECT_EQ(indices_principaux(m), (std::array{1.486, 1.658, 1.658}));
    m.caractere = Caractere::isotrope;
    m.indices = {1.434};
    EXPECT_EQ(indices_principaux(m), (std::array{1.434, 1.434, 1.434}));
    m.caractere = Caractere::biaxe;
    m.indices = {1.635, 1.651, 1.670};
    EXPECT_EQ(indices_principaux(m), (std::array{1.635, 1.651, 1.670}));
    m.indices.clear();
    EXPECT_FALSE(indices_principaux(m));
    EXPECT_EQ(texte_caractere(m), "biaxe-");
}

struct CasRefuse {
    const char* nom;
    std::string texte;
    std::string message; // after "<file>, " (after "<file> " when it begins with ":")
};

void PrintTo(const CasRefuse& c, std::ostream* os) {
    *os << c.nom;
}

class LignesRefusees : public ::testing::TestWithParam<CasRefuse> {};

// Every refusal names the line; the table of a refused file is empty even when good lines
// came before the bad one.
TEST_P(LignesRefusees, MessageEtTableVide) {
    const CasRefuse& c = GetParam();
    std::vector<std::string> lignes;
    std::string_view reste = c.texte;
    while (!reste.empty()) {
        const std::size_t fin = reste.find('\n');
        lignes.emplace_back(reste.substr(0, fin));
        reste = fin == std::string_view::npos ? std::string_view{} : reste.substr(fin + 1);
    }
    const ResultatMineraux r = lit_lignes_mineraux("m.tsv", lignes);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.erreur(), (c.message.starts_with(":") ? "m.tsv " : "m.tsv, ") + c.message);
    EXPECT_TRUE(r.valeur().empty());
}

const std::string bon = ligne("quartz", "0.009", "0.009");
const std::string attendu_entete =
    "ligne 2 : en-tête attendu : nom, birefringence_min, birefringence_max, caractere, "
    "indices_589, dispersion, source_1, source_2, remarque, séparés par des tabulations";
const std::string pas_decimal = "' n'est pas un nombre décimal écrit avec un point";
const std::string utf8 = " n'est pas un texte UTF-8 sans caractère de contrôle";
const std::string indice = "' n'est pas un nombre de 1 à 4 écrit avec un point";

INSTANTIATE_TEST_SUITE_P(
    Mineraux, LignesRefusees,
    ::testing::Values(
        CasRefuse{"EnteteAbsent", "# commentaire\n" + bon, attendu_entete},
        CasRefuse{"EnteteAncien", "# c\nnom\tbirefringence_min\tbirefringence_max\tsource\n" + bon,
                  attendu_entete},
        CasRefuse{"EnteteAvecEspaces", "# c\n" + std::string(entete).replace(3, 1, " "),
                  attendu_entete},
        CasRefuse{"HuitChamps",
                  entete + bon + "calcite\t0.172\t0.172\tuniaxe-\t-\tabsente\tNesse\t-\n",
                  "ligne 3 : 9 champs séparés par des tabulations attendus, 8 trouvés"},
        CasRefuse{"DixChamps",
                  entete + "calcite\t0.172\t0.172\tuniaxe-\t-\tabsente\tNesse\t2013\t-\t-\n",
                  "ligne 2 : 9 champs séparés par des tabulations attendus, 10 trouvés"},
        CasRefuse{"UnChamp", entete + "calcite\n",
                  "ligne 2 : 9 champs séparés par des tabulations attendus, 1 trouvé"},
        CasRefuse{"LigneVide", entete + bon + "\n" + bon, "ligne 3 : ligne vide"},
        CasRefuse{"NomVide", entete + ligne("", "0.1", "0.2"), "ligne 2 : le nom est vide"},
        CasRefuse{"RemarqueVide",
                  entete + ligne("quartz", "0.009", "0.009", "uniaxe+", "-", "s", "-", ""),
                  "ligne 2 : la remarque est vide"},
        CasRefuse{"EspaceFinale", entete + ligne("quartz ", "0.009", "0.009"),
                  "ligne 2 : le nom commence ou finit par une espace"},
        CasRefuse{"EspaceDevantNombre", entete + ligne("quartz", " 0.009", "0.009"),
                  "ligne 2 : la biréfringence minimale commence ou finit par une espace"},
        CasRefuse{"VirguleDecimale", entete + ligne("quartz", "0,009", "0.009"),
                  "ligne 2 : la biréfringence minimale '0,009" + pas_decimal},
        CasRefuse{"Exposant", entete + ligne("quartz", "0.009", "9e-3"),
                  "ligne 2 : la biréfringence maximale '9e-3" + pas_decimal},
        CasRefuse{"Negatif", entete + ligne("quartz", "-0.009", "0.009"),
                  "ligne 2 : la biréfringence minimale '-0.009" + pas_decimal},
        CasRefuse{"PointSeul", entete + ligne("quartz", ".009", "0.009"),
                  "ligne 2 : la biréfringence minimale '.009" + pas_decimal},
        CasRefuse{"PointFinal", entete + ligne("quartz", "0.", "0.009"),
                  "ligne 2 : la biréfringence minimale '0." + pas_decimal},
        CasRefuse{"Infini", entete + ligne("quartz", "0", "inf"),
                  "ligne 2 : la biréfringence maximale 'inf" + pas_decimal},
        CasRefuse{"AuDelaDeUn", entete + ligne("quartz", "0.5", "1.5"),
                  "ligne 2 : la biréfringence maximale 1.5 dépasse 1"},
        CasRefuse{"MinAuDessusDuMax", entete + ligne("quartz", "0.010", "0.009"),
                  "ligne 2 : la biréfringence minimale 0.010 dépasse la maximale 0.009"},
        CasRefuse{"Doublon", entete + bon + "# autre\n" + bon,
                  "ligne 4 : 'quartz' déjà donné ligne 2"},
        CasRefuse{"CaractereInconnu", entete + ligne("quartz", "0.009", "0.009", "uniaxial"),
                  "ligne 2 : le caractère 'uniaxial' n'est ni isotrope, ni uniaxe ou biaxe suivi "
                  "de +, - ou ±"},
        CasRefuse{"SigneSeul", entete + ligne("quartz", "0.009", "0.009", "+"),
                  "ligne 2 : le caractère '+' n'est ni isotrope, ni uniaxe ou biaxe suivi de +, "
                  "- ou ±"},
        CasRefuse{"IsotropeSigne", entete + ligne("grenat", "0", "0", "isotrope+"),
                  "ligne 2 : le caractère 'isotrope+' n'est ni isotrope, ni uniaxe ou biaxe "
                  "suivi de +, - ou ±"},
        CasRefuse{"IndiceVirgule",
                  entete + ligne("quartz", "0.009", "0.009", "uniaxe+", "1,544 1.553"),
                  "ligne 2 : l'indice '1,544" + indice},
        CasRefuse{"IndiceSousUn",
                  entete + ligne("quartz", "0.009", "0.009", "uniaxe+", "0.999 1.008"),
                  "ligne 2 : l'indice '0.999" + indice},
        CasRefuse{"IndiceAuDelaDeQuatre", entete + ligne("x", "0", "1", "uniaxe+", "3.5 4.01"),
                  "ligne 2 : l'indice '4.01" + indice},
        CasRefuse{"DeuxEspaces",
                  entete + ligne("quartz", "0.009", "0.009", "uniaxe+", "1.544  1.553"),
                  "ligne 2 : l'indice '" + indice},
        CasRefuse{"IndicesVides", entete + ligne("quartz", "0.009", "0.009", "uniaxe+", "1.544 "),
                  "ligne 2 : le champ des indices commence ou finit par une espace"},
        CasRefuse{"QuatreIndices", entete + ligne("x", "0", "1", "biaxe+", "1.5 1.6 1.7 1.8"),
                  "ligne 2 : plus de 3 indices"},
        CasRefuse{"UniaxeTroisIndices",
                  entete + ligne("quartz", "0.009", "0.009", "uniaxe+", "1.544 1.550 1.553"),
                  "ligne 2 : un minéral uniaxe a 2 indices (nω nε), 3 donnés"},
        CasRefuse{"BiaxeDeuxIndices",
                  entete + ligne("olivine", "0.035", "0.052", "biaxe+", "1.635 1.670"),
                  "ligne 2 : un minéral biaxe a 3 indices (nα nβ nγ), 2 donnés"},
        CasRefuse{"IsotropeDeuxIndices",
                  entete + ligne("grenat", "0", "0", "isotrope", "1.83 1.83"),
                  "ligne 2 : un minéral isotrope a 1 indice (n), 2 donnés"},
        CasRefuse{"UniaxeSigneContraire",
                  entete + ligne("calcite", "0.172", "0.172", "uniaxe+", "1.658 1.486"),
                  "ligne 2 : les indices 1.658 1.486 : un minéral uniaxe+ a nε > nω"},
        CasRefuse{"UniaxeNegatifEgaux", entete + ligne("x", "0", "0.01", "uniaxe-", "1.5 1.5"),
                  "ligne 2 : les indices 1.5 1.5 : un minéral uniaxe- a nε < nω"},
        CasRefuse{
            "BiaxeDesordre",
            entete + ligne("olivine", "0.035", "0.052", "biaxe±", "1.651 1.635 1.670"),
            "ligne 2 : les indices 1.651 1.635 1.670 : les indices nα nβ nγ d'un minéral biaxe "
            "vont en croissant, nα < nγ"},
        CasRefuse{"BiaxeEgaux", entete + ligne("x", "0", "0.01", "biaxe±", "1.6 1.6 1.6"),
                  "ligne 2 : les indices 1.6 1.6 1.6 : les indices nα nβ nγ d'un minéral biaxe "
                  "vont en croissant, nα < nγ"},
        // Muscovite's indices (nβ near nγ) under the wrong sign, and forsterite's (nβ near nα).
        CasRefuse{"BiaxeNegatifDonnePositif",
                  entete + ligne("muscovite", "0.035", "0.049", "biaxe+", "1.560 1.595 1.600"),
                  "ligne 2 : les indices 1.560 1.595 1.600 : ces indices donnent 2Vz > 90°, un "
                  "minéral biaxe-"},
        CasRefuse{"BiaxePositifDonneNegatif",
                  entete + ligne("forstérite", "0.033", "0.036", "biaxe-", "1.635 1.651 1.670"),
                  "ligne 2 : les indices 1.635 1.651 1.670 : ces indices donnent 2Vz < 90°, un "
                  "minéral biaxe+"},
        CasRefuse{"BirefringenceHorsPlage",
                  entete + ligne("quartz", "0.009", "0.009", "uniaxe+", "1.544 1.564"),
                  "ligne 2 : les indices 1.544 1.564 : leur biréfringence 0.02 sort de la plage, "
                  "à 0.001 près"},
        CasRefuse{
            "IsotropeBirefringent", entete + ligne("x", "0.005", "0.01", "isotrope", "1.5"),
            "ligne 2 : les indices 1.5 : leur biréfringence 0 sort de la plage, à 0.001 près"},
        CasRefuse{"DispersionInconnue",
                  entete +
                      ligne("quartz", "0.009", "0.009", "uniaxe+", "-", "s", "-", "-", "forte"),
                  "ligne 2 : la dispersion 'forte' n'est ni absente, ni mesurée, ni modélée"},
        CasRefuse{"DispersionSansIndices",
                  entete +
                      ligne("quartz", "0.009", "0.009", "uniaxe+", "-", "s", "-", "-", "mesurée"),
                  "ligne 2 : une dispersion mesurée demande les indices à 589.3 nm"},
        CasRefuse{"SansSource", entete + ligne("quartz", "0.009", "0.009", "uniaxe+", "-", "-"),
                  "ligne 2 : la source_1 manque"},
        CasRefuse{"Controle", entete + ligne("quar\x01tz", "0.009", "0.009"),
                  "ligne 2 : le nom" + utf8},
        CasRefuse{"Latin1", entete + ligne("quartz", "0.009", "0.009", "uniaxe+", "-", "N\xe9sse"),
                  "ligne 2 : la source_1" + utf8},
        CasRefuse{"Utf8Tronque",
                  entete + ligne("quartz", "0.009", "0.009", "uniaxe+", "-", "s", "Nesse \xc3"),
                  "ligne 2 : la source_2" + utf8},
        CasRefuse{"Utf8Surlong",
                  entete +
                      ligne("quartz", "0.009", "0.009", "uniaxe+", "-", "s", "-", "r \xc0\xa0"),
                  "ligne 2 : la remarque" + utf8},
        CasRefuse{"Surrogat",
                  entete + ligne("quartz", "0.009", "0.009", "uniaxe+", "-", "Nesse \xed\xa0\x80"),
                  "ligne 2 : la source_1" + utf8}),
    [](const auto& cas) { return std::string(cas.param.nom); });

TEST(LitMineraux, TableSansMineral) {
    EXPECT_EQ(lit_lignes_mineraux("m.tsv", {}).erreur(), "m.tsv : aucun minéral ni en-tête");
    EXPECT_EQ(lit_lignes_mineraux("m.tsv", {"# seul"}).erreur(),
              "m.tsv : aucun minéral ni en-tête");
    EXPECT_EQ(lit_lignes_mineraux("m.tsv", {entete.substr(0, entete.size() - 1)}).erreur(),
              "m.tsv : aucun minéral");
}

// A table saved by an editor that puts a UTF-8 byte-order mark first, before its header or a
// comment.
TEST(LitMineraux, MarqueDOrdreDesOctets) {
    const std::string bom = "\xEF\xBB\xBF";
    const auto sans_fin = [](std::string t) {
        t.pop_back();
        return t;
    };
    const std::string quartz = sans_fin(ligne("quartz", "0.009", "0.009"));
    for (const std::vector<std::string>& lignes :
         {std::vector<std::string>{bom + sans_fin(entete), quartz},
          std::vector<std::string>{bom + "# table", sans_fin(entete), quartz}}) {
        const ResultatMineraux r = lit_lignes_mineraux("m.tsv", lignes);
        ASSERT_TRUE(r.ok()) << r.erreur();
        EXPECT_EQ(r.valeur().front().nom, "quartz");
    }
}

TEST(LitMineraux, FichiersRefuses) {
    DossierTemporaire dossier;
    const std::string absent = (dossier.chemin() / "absent.tsv").string();
    EXPECT_EQ(lit_mineraux(absent).erreur(), "table des minéraux " + absent + " introuvable");
    EXPECT_EQ(lit_mineraux(dossier.chemin()).erreur(),
              "table des minéraux " + dossier.chemin().string() + " introuvable");

    // A FIFO would block the read until a writer comes.
    const std::string fifo = (dossier.chemin() / "fifo.tsv").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(lit_mineraux(fifo).erreur(), "Impossible d'ouvrir le fichier " + fifo);

    // Just above the bound, although every line is a valid comment.
    std::string gros = entete + bon;
    while (gros.size() <= taille_max_mineraux) {
        gros += "# " + std::string(98, 'x') + "\n";
    }
    const std::string chemin = dossier.ecrit("gros.tsv", gros);
    const ResultatMineraux r = lit_mineraux(chemin);
    EXPECT_EQ(r.erreur(), "Impossible d'ouvrir le fichier " + chemin + " : fichier trop grand");
    EXPECT_TRUE(r.valeur().empty());
}

const std::vector<Mineral> table_essai{
    {"quartz", 0.009, 0.009, "s"},      {"plagioclase", 0.007, 0.013, "s"},
    {"andalousite", 0.009, 0.011, "s"}, {"orthose", 0.005, 0.007, "s"},
    {"gypse", 0.010, 0.010, "s"},       {"calcite", 0.172, 0.172, "s"},
};

struct CasMineraux {
    const char* nom;
    double dn;
    double marge;
    std::vector<std::string> attendus;
};

void PrintTo(const CasMineraux& c, std::ostream* os) {
    *os << c.nom;
}

class MinerauxPour : public ::testing::TestWithParam<CasMineraux> {};

TEST_P(MinerauxPour, OrdreDesPlages) {
    const CasMineraux& c = GetParam();
    EXPECT_EQ(noms(mineraux_pour(table_essai, c.dn, c.marge)), c.attendus);
}

INSTANTIATE_TEST_SUITE_P(
    Mineraux, MinerauxPour,
    ::testing::Values(
        // Inside several ranges: the nearest middle first (plagioclase and andalousite share
        // theirs, the table's order decides), then the ranges dn lies outside of.
        CasMineraux{"DansPlusieursPlages",
                    0.009,
                    0.002,
                    {"quartz", "plagioclase", "andalousite", "gypse", "orthose"}},
        CasMineraux{"EgaliteGardeLOrdreDeLaTable", 0.0095, 0.0, {"plagioclase", "andalousite"}},
        // 0.011 is 0.009 + 0.002 on paper; in binary the sum lands just above 0.011.
        CasMineraux{
            "BorneElargieTenue", 0.011, 0.002, {"plagioclase", "andalousite", "gypse", "quartz"}},
        CasMineraux{"JusteAuDelaDeLaMarge", 0.0111, 0.002, {"plagioclase", "andalousite", "gypse"}},
        CasMineraux{"SansMarge", 0.012, 0.0, {"plagioclase"}}, CasMineraux{"Aucun", 0.1, 0.002, {}},
        CasMineraux{"MargeParDefaut", 0.1735, 0.002, {"calcite"}}),
    [](const auto& cas) { return std::string(cas.param.nom); });

TEST(MinerauxPour, PointeursDansLaTable) {
    const std::vector<const Mineral*> r = mineraux_pour(table_essai, 0.172);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], &table_essai[5]);
    EXPECT_TRUE(mineraux_pour({}, 0.01).empty());
}

} // namespace

namespace {

TEST(DeMineral, EliseDevantUneVoyelle) {
    const std::pair<const char*, const char*> cas[] = {
        {"quartz", "de quartz"},         {"olivine", "d'olivine"},
        {"épidote", "d'épidote"},        {"augite", "d'augite"},
        {"hornblende", "de hornblende"}, {"zoïsite", "de zoïsite"},
        {"Orthose", "d'Orthose"},        {"", "de "},
    };
    for (const auto& [nom, attendu] : cas) {
        EXPECT_EQ(de_mineral(nom), attendu);
    }
}

TEST(MineralNomme, CasseEtAccentsIndifferents) {
    std::vector<Mineral> table{{"quartz", 0.009, 0.009, "s"},
                               {"épidote", 0.012, 0.049, "s"},
                               {"zoïsite", 0.006, 0.007, "s"},
                               {"verre volcanique", 0, 0, "s"}};
    EXPECT_EQ(mineral_nomme(table, "quartz"), &table[0]);
    EXPECT_EQ(mineral_nomme(table, "QUARTZ"), &table[0]);
    EXPECT_EQ(mineral_nomme(table, "Epidote"), &table[1]);
    EXPECT_EQ(mineral_nomme(table, "ÉPIDOTE"), &table[1]);
    EXPECT_EQ(mineral_nomme(table, "zoisite"), &table[2]);
    EXPECT_EQ(mineral_nomme(table, " Verre Volcanique "), &table[3]);
    EXPECT_EQ(mineral_nomme(table, "quart"), nullptr);
    EXPECT_EQ(mineral_nomme(table, "quartz2"), nullptr);
    EXPECT_EQ(mineral_nomme(table, ""), nullptr);
    EXPECT_EQ(mineral_nomme({}, "quartz"), nullptr);
    EXPECT_EQ(noms_mineraux(table), "quartz, épidote, zoïsite, verre volcanique");
}

} // namespace

namespace {

// Calcite's ordinary index from Ghosh, Opt. Commun. 163 (1999) 95 (Sellmeier, λ in µm, 204 to
// 2172 nm); the extraordinary one here a Cauchy formula made for the test, 1.48584 at 589.3 nm.
const std::string entete_formules =
    "nom\tindice\tformule\tcoefficients\tlambda_min_nm\tlambda_max_nm\tsource\n";
const std::string calcite = ligne("calcite", "0.172", "0.172", "uniaxe-", "1.65834 1.48613",
                                  "Ghosh 1999", "-", "-", "mesurée");
const std::string calcite_o = "calcite\tnω\tsellmeier\t1.73358749 0.96464345 1.94325203e-2 "
                              "1.82831454 120\t204\t2172\tGhosh 1999\n";
const std::string calcite_e = "calcite\tnε\tcauchy\t1.4772 0.003\t300\t900\tessai\n";

std::vector<std::string> en_lignes(const std::string& texte) {
    std::vector<std::string> r;
    std::size_t debut = 0;
    for (std::size_t fin; (fin = texte.find('\n', debut)) != std::string::npos; debut = fin + 1) {
        r.push_back(texte.substr(debut, fin - debut));
    }
    return r;
}

TEST(LitMineraux, SectionDesFormules) {
    const ResultatMineraux r =
        lit_lignes_mineraux("m.tsv", en_lignes(entete + calcite + bon + "# formules\n" +
                                               entete_formules + calcite_o + calcite_e));
    ASSERT_TRUE(r.ok()) << r.erreur();
    const Mineral& c = r.valeur()[0];
    EXPECT_EQ(c.dispersion, Dispersion::mesuree);
    ASSERT_EQ(c.formules.size(), 2u);
    EXPECT_EQ(c.formules[0].genre, FormuleIndice::Genre::sellmeier);
    EXPECT_EQ(c.formules[0].source, "Ghosh 1999");
    EXPECT_EQ(c.formules[0].lambda_min_nm, 204);
    // Ghosh's own value at 589.3 nm, 1.65834, to the formula's rounding.
    EXPECT_NEAR(*indice_a(c.formules[0], 589.3), 1.65834, 2e-5);
    EXPECT_NEAR(*indice_a(c.formules[1], 589.3), 1.4772 + 0.003 / (0.5893 * 0.5893), 1e-12);
    // Calcite's birefringence falls with the wavelength.
    EXPECT_GT(*indice_a(c.formules[0], 400) - *indice_a(c.formules[1], 400),
              *indice_a(c.formules[0], 700) - *indice_a(c.formules[1], 700));
    EXPECT_TRUE(r.valeur()[1].formules.empty());

    // Written back, the table reads the same.
    std::vector<std::string> lignes{entete_mineraux()};
    for (const Mineral& m : r.valeur()) {
        lignes.push_back(ligne_mineral(m));
    }
    lignes.push_back(entete_dispersion());
    for (const Mineral& m : r.valeur()) {
        for (const std::string& l : lignes_dispersion(m)) {
            lignes.push_back(l);
        }
    }
    const ResultatMineraux relu = lit_lignes_mineraux("m.tsv", lignes);
    ASSERT_TRUE(relu.ok()) << relu.erreur();
    EXPECT_EQ(relu.valeur()[0].formules[0].coefficients, c.formules[0].coefficients);
    EXPECT_EQ(lignes_dispersion(relu.valeur()[0]), lignes_dispersion(c));
}

// From 360 to 830 nm every 10 nm: the formulas where the dispersion is given, the indices at
// 589.3 nm otherwise; Δn signed for a uniaxial mineral.
TEST(LitMineraux, ListeDesIndices) {
    const ResultatMineraux r = lit_lignes_mineraux(
        "m.tsv",
        en_lignes(entete + calcite + ligne("quartz", "0.009", "0.009", "uniaxe+", "1.544 1.553") +
                  entete_formules + calcite_o + calcite_e));
    ASSERT_TRUE(r.ok()) << r.erreur();
    const std::vector<std::string> c = en_lignes(liste_indices(r.valeur()[0]));
    ASSERT_EQ(c.size(), 49u);
    EXPECT_EQ(c[0], "λ (nm)\tnω\tnε\tΔn");
    const double o = *indice_a(r.valeur()[0].formules[0], 590);
    const double e = *indice_a(r.valeur()[0].formules[1], 590);
    EXPECT_EQ(c[24], "590\t" + decimal_point(o, 6) + "\t" + decimal_point(e, 6) + "\t" +
                         decimal_point(e - o, 6));
    EXPECT_TRUE(c[1].starts_with("360\t")) << c[1];
    EXPECT_TRUE(c[48].starts_with("830\t")) << c[48];
    const std::vector<std::string> q = en_lignes(liste_indices(r.valeur()[1]));
    ASSERT_EQ(q.size(), 49u);
    EXPECT_EQ(q[1], "360\t1.544000\t1.553000\t0.009000");
    EXPECT_EQ(q[48], "830\t1.544000\t1.553000\t0.009000");
    Mineral sans{"chlorite", 0, 0.02, "s"};
    EXPECT_EQ(liste_indices(sans), "");
}

INSTANTIATE_TEST_SUITE_P(
    Formules, LignesRefusees,
    ::testing::Values(
        CasRefuse{"FormuleManquante", entete + calcite + entete_formules + calcite_o,
                  ": 'calcite' sans formule pour nε"},
        CasRefuse{"SansSection", entete + calcite, ": 'calcite' sans formule pour nω"},
        CasRefuse{"FormuleInconnue",
                  entete + calcite + entete_formules +
                      "calcite\tnε\tlaurent\t1.48 0.003\t300\t900\ts\n",
                  "ligne 4 : la formule 'laurent' n'est ni sellmeier ni cauchy"},
        CasRefuse{"SellmeierPair",
                  entete + calcite + entete_formules +
                      "calcite\tnε\tsellmeier\t1.2 0.9\t300\t900\ts\n",
                  "ligne 4 : une formule de Sellmeier a A puis des paires B C (3, 5, 7… "
                  "coefficients), 2 donnés"},
        CasRefuse{"CauchyQuatre",
                  entete + calcite + entete_formules +
                      "calcite\tnε\tcauchy\t1.48 0.003 0 0\t300\t900\ts\n",
                  "ligne 4 : une formule de Cauchy a 2 ou 3 coefficients, 4 donnés"},
        CasRefuse{"CoefficientNonNombre",
                  entete + calcite + entete_formules +
                      "calcite\tnε\tcauchy\t1.48 0,003\t300\t900\ts\n",
                  "ligne 4 : le coefficient '0,003' n'est pas un nombre"},
        CasRefuse{"CoefficientInfini",
                  entete + calcite + entete_formules +
                      "calcite\tnε\tcauchy\t1.48 inf\t300\t900\ts\n",
                  "ligne 4 : le coefficient 'inf' n'est pas un nombre"},
        CasRefuse{"DomaineTropCourt",
                  entete + calcite + entete_formules +
                      "calcite\tnε\tcauchy\t1.4772 0.003\t400\t700\ts\n",
                  "ligne 4 : le domaine 400 à 700 nm ne couvre pas 360 à 830 nm"},
        CasRefuse{"IndiceSousUn",
                  entete + calcite + entete_formules +
                      "calcite\tnε\tcauchy\t0.5 0.003\t300\t900\ts\n",
                  "ligne 4 : l'indice n'est pas un nombre de 1 à 4 à 360 nm"},
        CasRefuse{"PoleDansLeVisible",
                  entete + calcite + entete_formules +
                      "calcite\tnε\tsellmeier\t1.2 0.9 0.25\t300\t900\ts\n",
                  "ligne 4 : l'indice n'est pas un nombre de 1 à 4 à 360 nm"},
        CasRefuse{"Desaccord589",
                  entete + calcite + entete_formules +
                      "calcite\tnε\tcauchy\t1.4 0.003\t300\t900\ts\n",
                  "ligne 4 : la formule donne 1.40864 à 589.3 nm, la ligne de 'calcite' 1.48613"},
        CasRefuse{"MineralInconnu",
                  entete + calcite + entete_formules +
                      "aragonite\tnα\tcauchy\t1.52 0.003\t300\t900\ts\n",
                  "ligne 4 : 'aragonite' n'est pas un minéral de la table"},
        CasRefuse{"DispersionAbsente",
                  entete + bon + entete_formules + "quartz\tnω\tcauchy\t1.54 0.001\t300\t900\ts\n",
                  "ligne 4 : 'quartz' a une dispersion absente"},
        CasRefuse{"IndiceInconnu",
                  entete + calcite + entete_formules +
                      "calcite\tnγ\tcauchy\t1.48 0.003\t300\t900\ts\n",
                  "ligne 4 : 'nγ' n'est pas un indice principal d'un minéral uniaxe"},
        CasRefuse{"FormuleDoublee", entete + calcite + entete_formules + calcite_o + calcite_o,
                  "ligne 5 : la formule de nω de 'calcite' est déjà donnée"},
        CasRefuse{"SixChamps",
                  entete + calcite + entete_formules +
                      "calcite\tnε\tcauchy\t1.48 0.003\t300\t900\n",
                  "ligne 4 : 7 champs séparés par des tabulations attendus dans la section des "
                  "formules, 6 trouvés"}),
    [](const auto& cas) { return std::string(cas.param.nom); });

} // namespace
