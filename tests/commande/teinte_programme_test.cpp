// Runs of the built iridomel-teinte: a colour of the chart finds its own retardation first, the
// report is the library's, and each error is one line with status 2.
#include "commande/options_teinte.h"
#include "commande/teinte.h"
#include "tests/commun/couleur_formule.h"
#include "tests/commun/dossier_temporaire.h"
#include "tests/commun/execution.h"
#include "tests/commun/mineraux_dispersifs.h"

#include "colorimetrie/couleurs_mineral.h"
#include "colorimetrie/moteur_cie.h"
#include "colorimetrie/tables_cie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include <algorithm>
#include <string>
#include <vector>

using iridomel::commande::analyse_options_teinte;
using iridomel::commande::reponse_teinte;
using iridomel::commande::ResultatOptionsTeinte;
using iridomel::commande::ResultatTeinte;
using iridomel::commande::sources_par_defaut;
using iridomel::commande::SourcesTeinte;
using iridomel::commande::texte_aide_teinte;

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::ConditionsCie;
using iridomel::colorimetrie::Illuminant;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::Polariseurs;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::table_mineral_par_retard;
using iridomel::colorimetrie::TableMineral;
using iridomel::colorimetrie::texte_hex;

using iridomel::calcul::birefringence_a;
using iridomel::calcul::lit_mineraux;
using iridomel::calcul::Mineral;
using iridomel::calcul::mineral_nomme;
using iridomel::calcul::ResultatMineraux;

using iridomel::calcul::nom_fichier_mineraux;

namespace {

class ProgrammeTeinte : public ::testing::Test {
protected:
    // The program keeps its colours in the build's folder, not in the user's.
    static void SetUpTestSuite() { ::setenv("XDG_CACHE_HOME", IRIDOMEL_CACHE_ESSAIS, 1); }
    Execution lance(const std::vector<std::string>& arguments) const {
        return lance_programme(IRIDOMEL_TEINTE, dossier.chemin(), courant, arguments);
    }

    // The colours the program computes under these conditions, 0..retard_max nm.
    static std::vector<Srgb8> table(const ConditionsCie& conditions, std::int32_t retard_max) {
        const ResultatTablesCie tables = charge_tables_cie();
        EXPECT_TRUE(tables.ok()) << tables.erreur();
        return tables.ok() ? MoteurCie(tables.valeur(), conditions).table_srgb8(retard_max, 1)
                           : std::vector<Srgb8>{};
    }

    DossierTemporaire dossier;
    // The build root, where the mineral table is copied.
    std::filesystem::path courant = std::filesystem::path(IRIDOMEL_TEINTE).parent_path();
};

// The lines of an LF text; a CR anywhere fails the test.
std::vector<std::string> lignes(const std::string& texte) {
    EXPECT_EQ(texte.find('\r'), std::string::npos);
    EXPECT_TRUE(texte.empty() || texte.back() == '\n');
    std::vector<std::string> r;
    for (std::size_t debut = 0, fin; (fin = texte.find('\n', debut)) != std::string::npos;
         debut = fin + 1) {
        r.push_back(texte.substr(debut, fin - debut));
    }
    return r;
}

// The tab-separated fields of a line.
std::vector<std::string> colonnes(const std::string& ligne) {
    std::vector<std::string> r;
    std::size_t debut = 0;
    for (std::size_t fin; (fin = ligne.find('\t', debut)) != std::string::npos; debut = fin + 1) {
        r.push_back(ligne.substr(debut, fin - debut));
    }
    r.push_back(ligne.substr(debut));
    return r;
}

struct CasCharte {
    std::int32_t retard;
    ConditionsCie conditions;
    std::vector<std::string> options;
};

TEST_F(ProgrammeTeinte, UneCouleurDeLaCharteTrouveSonRetardDAbord) {
    const ConditionsCie a_paralleles{Illuminant::A, Polariseurs::paralleles, false};
    const std::vector<CasCharte> cas{
        {550, {}, {}},
        {1300, {}, {}},
        {2026, {}, {}},
        {420, {}, {}},
        {800,
         a_paralleles,
         {"--illuminant", "A", "--polariseurs", "paralleles", "--sans-adaptation"}},
    };
    for (const CasCharte& c : cas) {
        const std::vector<Srgb8> couleurs = table(c.conditions, 3000);
        ASSERT_EQ(couleurs.size(), 3001u);
        const Srgb8 couleur = couleurs[static_cast<std::size_t>(c.retard)];
        // The first retardation of that very colour: a neighbour may share it.
        const auto premier =
            std::find(couleurs.begin(), couleurs.end(), couleur) - couleurs.begin();
        ASSERT_LE(std::abs(premier - c.retard), 3) << c.retard << " : couleur partagée au loin";

        std::vector<std::string> arguments = c.options;
        arguments.push_back(texte_hex(couleur));
        const Execution e = lance(arguments);
        ASSERT_EQ(e.statut, 0) << e.erreurs;
        EXPECT_EQ(e.erreurs, "");
        const std::vector<std::string> l = lignes(e.sortie);
        ASSERT_GE(l.size(), 7u) << e.sortie;
        EXPECT_TRUE(l[0].starts_with("couleur\tR " + std::to_string(couleur.r) + "\tG " +
                                     std::to_string(couleur.g) + "\tB " +
                                     std::to_string(couleur.b) + "\tL "))
            << l[0];
        EXPECT_EQ(l[1], "rang\tretard (nm)\tplage (nm)\tCIEDE2000\tordre\tbiréfringence\t"
                        "minéraux (teinte maximale)");
        const std::vector<std::string> c2 = colonnes(l[2]);
        ASSERT_EQ(c2.size(), 7u) << l[2];
        EXPECT_EQ(c2[0], "1");
        EXPECT_EQ(c2[1], std::to_string(premier));
        EXPECT_EQ(c2[3], "0.0");
    }
}

// The order column ends each order on a sensitive tint of D65 between crossed polarisers: 551 nm
// is the first order's red, 600 nm is second order, 1106 nm the second order's red, 1130 nm third
// order.
TEST_F(ProgrammeTeinte, OrdresParLesTeintesSensibles) {
    const std::vector<Srgb8> couleurs = table({}, 3000);
    ASSERT_EQ(couleurs.size(), 3001u);
    const struct {
        std::int32_t retard;
        std::string ordre;
    } cas[] = {{551, "1"}, {600, "2"}, {1106, "2"}, {1130, "3"}};
    for (const auto& c : cas) {
        const Execution e = lance({"--nombre", "1", texte_hex(couleurs[c.retard])});
        ASSERT_EQ(e.statut, 0) << e.erreurs;
        const std::vector<std::string> l = lignes(e.sortie);
        ASSERT_GE(l.size(), 3u) << e.sortie;
        const std::vector<std::string> c2 = colonnes(l[2]);
        ASSERT_EQ(c2.size(), 7u) << l[2];
        EXPECT_EQ(c2[1], std::to_string(c.retard));
        EXPECT_EQ(c2[3], "0.0");
        EXPECT_EQ(c2[4], c.ordre) << c.retard << " nm";
    }
}

// The program prints what the library answers for the same options.
TEST_F(ProgrammeTeinte, RapportDeLaBibliotheque) {
    const std::vector<std::string> arguments{
        "--epaisseur", "27.5", "--max", "5000", "--nombre", "8", "--kl", "2", "200", "30", "90"};
    const std::vector<std::string_view> vues(arguments.begin(), arguments.end());
    const ResultatOptionsTeinte o = analyse_options_teinte(vues);
    ASSERT_TRUE(o.ok()) << o.erreur();
    SourcesTeinte sources = sources_par_defaut();
    sources.table_mineraux = courant / nom_fichier_mineraux;
    const ResultatTeinte attendu =
        reponse_teinte(o.valeur().couleur, o.valeur().conditions, o.valeur().parametres, sources);
    ASSERT_TRUE(attendu.ok()) << attendu.erreur();

    const Execution e = lance(arguments);
    EXPECT_EQ(e.statut, 0);
    EXPECT_EQ(e.sortie, attendu.valeur());
    EXPECT_GE(lignes(e.sortie).size(), 10u);
    // Every candidate 60 nm at least from the others, as the search promises.
    std::vector<int> retards;
    for (const std::string& l : lignes(e.sortie)) {
        if (!l.empty() && l[0] >= '1' && l[0] <= '9') {
            retards.push_back(std::stoi(l.substr(l.find('\t') + 1)));
        }
    }
    ASSERT_EQ(retards.size(), 8u);
    for (std::size_t i = 0; i < retards.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_GE(std::abs(retards[i] - retards[j]), 60) << retards[i] << " " << retards[j];
        }
    }
}

TEST_F(ProgrammeTeinte, Erreurs) {
    const struct {
        std::vector<std::string> arguments;
        std::string debut; // of the single line on standard error
    } cas[] = {
        {{"256", "0", "0"}, "iridomel-teinte : composante '256' hors de 0..255"},
        {{"#12345"}, "iridomel-teinte : couleur '#12345' mal formée"},
        {{"1", "2"}, "iridomel-teinte : couleur '1 2' mal formée"},
        {{}, "iridomel-teinte : couleur manquante"},
        {{"1", "2", "3", "--epaisseur", "abc"}, "iridomel-teinte : --epaisseur : 'abc'"},
        {{"1", "2", "3", "--max", "1e3"}, "iridomel-teinte : --max : '1e3'"},
    };
    for (const auto& c : cas) {
        const Execution e = lance(c.arguments);
        EXPECT_EQ(e.statut, 2) << c.debut;
        EXPECT_EQ(e.sortie, "");
        EXPECT_TRUE(e.erreurs.starts_with(c.debut)) << e.erreurs;
        EXPECT_EQ(std::count(e.erreurs.begin(), e.erreurs.end(), '\n'), 1) << e.erreurs;
        EXPECT_TRUE(e.erreurs.ends_with(" (voir iridomel-teinte --help)\n")) << e.erreurs;
    }
}

// A mineral table in the current folder is the one read, even a broken one.
TEST_F(ProgrammeTeinte, TableDesMinerauxDuDossierCourant) {
    courant = dossier.chemin();
    const std::string entete = "nom\tbirefringence_min\tbirefringence_max\tcaractere\t"
                               "indices_589\tdispersion\tsource_1\tsource_2\tremarque\n";
    dossier.ecrit("mineraux.tsv", entete + "calcite\t0.172\tNesse 2013\n");
    Execution e = lance({"106", "0", "177"});
    EXPECT_EQ(e.statut, 2);
    EXPECT_EQ(e.sortie, "");
    EXPECT_EQ(e.erreurs, "iridomel-teinte : mineraux.tsv, ligne 2 : 9 champs séparés par des "
                         "tabulations attendus, 3 trouvés\n");

    dossier.ecrit("mineraux.tsv",
                  entete + "essai\t0.018\t0.019\tbiaxe+\t-\tabsente\tessai\t-\t-\n");
    e = lance({"106", "0", "177", "--nombre", "1"});
    EXPECT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(lignes(e.sortie).at(2), "1\t550\t548–552\t0.0\t1\t0.0183 (0.0183–0.0184)\tessai");
}

// With --mineral, the grain is that mineral: each candidate's thickness Γ / (1000 Δn max) and a
// mark for one beyond what the mineral shows at the section's thickness. The search runs on
// quartz's own chart, where its colour of 250 nm is at 0.0 (the common chart's is 0.8 away, at
// 245 nm), and which counts by quartz's measured Δn at 589.3 nm, 0.0091 (Ghosh, Opt. Commun. 163
// (1999) 95: 1.54421 and 1.55331; the table's range says 0.009): 250 nm is 27.47 µm, a 30 µm
// section reaches 273 nm at most, a 20 µm one 182 nm.
TEST_F(ProgrammeTeinte, MineralDonneLEpaisseur) {
    const ResultatMineraux mineraux = lit_mineraux(courant / "mineraux.tsv");
    ASSERT_TRUE(mineraux.ok()) << mineraux.erreur();
    const Mineral* quartz = mineral_nomme(*mineraux, "quartz");
    ASSERT_NE(quartz, nullptr);
    const ResultatTablesCie tables = charge_tables_cie();
    ASSERT_TRUE(tables.ok());
    const TableMineral propre = table_mineral_par_retard(MoteurCie(*tables, {}), *quartz, 3000, 1);
    ASSERT_TRUE(propre.ok()) << propre.erreur();
    const Srgb8 c250 = (*propre)[250];
    const Execution e = lance({std::to_string(c250.r), std::to_string(c250.g),
                               std::to_string(c250.b), "--mineral", "QUARTZ", "--nombre", "2"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    const std::vector<std::string> l = lignes(e.sortie);
    ASSERT_GE(l.size(), 5u) << e.sortie;
    EXPECT_EQ(l[1],
              "minéral\tquartz\tbiréfringence maximale\t0.0091\tà 589.3 nm, dispersion mesurée");
    EXPECT_EQ(l[2], "rang\tretard (nm)\tplage (nm)\tCIEDE2000\tordre\tbiréfringence\t"
                    "minéraux (teinte maximale)\tépaisseur (µm)\tà l'épaisseur");
    // 250 nm: 27.47 µm of quartz, within what 30 µm shows; the second candidate is far beyond.
    const std::vector<std::string> premier = colonnes(l[3]);
    ASSERT_EQ(premier.size(), 9u) << l[3];
    EXPECT_EQ(premier[1], "250");
    EXPECT_EQ(premier[3], "0.0");
    EXPECT_EQ(premier[4], "1");
    EXPECT_TRUE(l[3].ends_with("\t27.47\t")) << l[3];
    EXPECT_TRUE(l[4].ends_with("\tau-delà")) << l[4];

    // At 20 µm the same colour is beyond what quartz can show (182 nm).
    const Execution mince =
        lance({std::to_string(c250.r), std::to_string(c250.g), std::to_string(c250.b), "--mineral",
               "quartz", "--nombre", "1", "--epaisseur", "20"});
    ASSERT_EQ(mince.statut, 0) << mince.erreurs;
    EXPECT_TRUE(lignes(mince.sortie).at(3).ends_with("\t27.47\tau-delà")) << mince.sortie;
}

std::vector<std::string> arguments(Srgb8 c, std::vector<std::string> options) {
    options.insert(options.begin(),
                   {std::to_string(c.r), std::to_string(c.g), std::to_string(c.b)});
    return options;
}

// A modelled variety's own chart counts by the model's Δn at 589.3 nm (chamosite 0.0010,
// clinochlore 0.005), far below the top of the table's range (0.015, 0.011): a grain of a 30 µm
// section cut for its maximum, its colour taken from its own chart, gives back 30 µm, and a
// 40 µm grain is beyond what 30 µm shows.
TEST_F(ProgrammeTeinte, EpaisseurDUneVarieteModelee) {
    const ResultatMineraux mineraux = lit_mineraux(courant / "mineraux.tsv");
    ASSERT_TRUE(mineraux.ok()) << mineraux.erreur();
    const ResultatTablesCie tables = charge_tables_cie();
    ASSERT_TRUE(tables.ok());
    const MoteurCie moteur(*tables, {});
    struct Cas {
        std::string nom;
        std::string birefringence; // the model's, as its line's remark states
        double grain_um;
        bool au_dela;
    };
    for (const Cas& c : std::vector<Cas>{{"chamosite", "0.0010", 30, false},
                                         {"clinochlore", "0.0050", 30, false},
                                         {"clinochlore", "0.0050", 40, true},
                                         {"chamosite", "0.0010", 40, true}}) {
        SCOPED_TRACE(c.nom + " " + std::to_string(c.grain_um));
        const Mineral* m = mineral_nomme(*mineraux, c.nom);
        ASSERT_NE(m, nullptr);
        const auto retard = static_cast<std::int32_t>(
            std::lround(1000 * c.grain_um * std::fabs(birefringence_a(*m, 589.3))));
        const TableMineral propre = table_mineral_par_retard(moteur, *m, 1000, 1);
        ASSERT_TRUE(propre.ok()) << propre.erreur();
        const Execution e =
            lance(arguments((*propre)[static_cast<std::size_t>(retard)],
                            {"--mineral", c.nom, "--nombre", "1", "--epaisseur", "30"}));
        ASSERT_EQ(e.statut, 0) << e.erreurs;
        const std::vector<std::string> l = lignes(e.sortie);
        ASSERT_GE(l.size(), 4u) << e.sortie;
        EXPECT_EQ(l[1], "minéral\t" + c.nom + "\tbiréfringence maximale\t" + c.birefringence +
                            "\tà 589.3 nm, dispersion modélée");
        const std::vector<std::string> premier = colonnes(l[3]);
        ASSERT_EQ(premier.size(), 9u) << l[3];
        EXPECT_EQ(premier[1], std::to_string(retard));
        EXPECT_NEAR(std::stod(premier[7]), c.grain_um, 0.05) << l[3];
        EXPECT_EQ(premier[8], c.au_dela ? "au-delà" : "") << l[3];
    }
}

// A dispersive mineral's colour, from the transmission formula: with --mineral it is found on the
// mineral's own chart at its retardation; without, the common chart has it elsewhere.
TEST_F(ProgrammeTeinte, MineralDispersifChercheSurSaCharte) {
    courant = dossier.chemin();
    dossier.ecrit("mineraux.tsv", mineraux_dispersifs::table());
    const ResultatTablesCie tables = charge_tables_cie();
    ASSERT_TRUE(tables.ok());
    const MoteurCie moteur(*tables, {});
    const mineraux_dispersifs::Dispersion& d = mineraux_dispersifs::dispersif;
    const Srgb8 c700 =
        couleur_formule(moteur, [&](double l) { return 700 * d.delta_n(l) / d.delta_n(589.3); });
    Execution e = lance(arguments(c700, {"--mineral", "dispersif", "--nombre", "1"}));
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    std::vector<std::string> c = colonnes(lignes(e.sortie).at(3));
    EXPECT_EQ(c.at(1), "700");
    EXPECT_EQ(c.at(3), "0.0");
    e = lance(arguments(c700, {"--nombre", "1"}));
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    c = colonnes(lignes(e.sortie).at(2));
    EXPECT_NE(c.at(1), "700");
    EXPECT_NE(c.at(3), "0.0");

    e = lance(arguments(c700, {"--mineral", "nul"}));
    EXPECT_EQ(e.statut, 2);
    EXPECT_EQ(e.sortie, "");
    EXPECT_EQ(e.erreurs, "iridomel-teinte : --mineral : la biréfringence de nul s'annule presque "
                         "à 589.3 nm (|Δn| < 0.0001) : le retard à 589.3 nm ne peut pas compter "
                         "les lignes de sa charte (iridomel-tableau --epaisseur-max liste ses "
                         "couleurs par épaisseur)\n");
}

// The modelled iron chlorite's dark blue of a 15 µm plate (7 nm at 589.3 nm) is near no tint of
// the common chart: the verdict names the mineral and its retardation on its own chart. Not at
// 5 µm, where the mineral shows no more than 3 nm, nor for a colour of the common chart.
TEST_F(ProgrammeTeinte, TeinteAnormale) {
    courant = dossier.chemin();
    dossier.ecrit("mineraux.tsv", mineraux_dispersifs::table());
    const ResultatTablesCie tables = charge_tables_cie();
    ASSERT_TRUE(tables.ok());
    const MoteurCie moteur(*tables, {});
    const Srgb8 bleu = couleur_formule(
        moteur, [](double l) { return 15000 * mineraux_dispersifs::anormal.delta_n(l); });
    const auto verdict = [&](const std::vector<std::string>& options) {
        const Execution e = lance(arguments(bleu, options));
        EXPECT_EQ(e.statut, 0) << e.erreurs;
        for (const std::string& l : lignes(e.sortie)) {
            if (l.starts_with("teinte anormale :")) {
                return l;
            }
        }
        return std::string();
    };
    EXPECT_TRUE(verdict({}).starts_with("teinte anormale : anormal à 7 nm (CIEDE2000 "))
        << verdict({});
    EXPECT_EQ(verdict({"--epaisseur", "5"}), "");
    const Execution commune = lance(arguments(table({}, 550)[550], {}));
    EXPECT_EQ(commune.sortie.find("teinte anormale"), std::string::npos) << commune.sortie;
    // Named, its own chart is searched.
    const Execution e = lance(arguments(bleu, {"--mineral", "anormal", "--nombre", "1"}));
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(colonnes(lignes(e.sortie).at(3)).at(1), "7");
}

TEST_F(ProgrammeTeinte, MineralRefuse) {
    for (const auto& [nom, message] : std::vector<std::pair<std::string, std::string>>{
             {"quartzz", "iridomel-teinte : --mineral : 'quartzz' n'est pas un minéral de la "
                         "table des minéraux\n"},
             {"Grenat", "iridomel-teinte : --mineral : grenat est sans biréfringence (isotrope) "
                        ": il ne donne pas d'épaisseur\n"},
             {"", "iridomel-teinte : --mineral : nom de minéral vide (voir iridomel-teinte "
                  "--help)\n"}}) {
        const Execution e = lance({"200", "200", "200", "--mineral", nom});
        EXPECT_EQ(e.statut, 2) << nom;
        EXPECT_EQ(e.sortie, "") << nom;
        EXPECT_EQ(e.erreurs, message) << nom;
    }
}

// The README's examples are what the program prints: each block after its command, lines first
// to last of the output where the README cuts it with sed; and the anomalous tint's line.
TEST_F(ProgrammeTeinte, ExemplesDuReadme) {
    const std::string readme = contenu(IRIDOMEL_README);
    struct Exemple {
        std::string commande;
        std::vector<std::string> arguments;
        std::size_t premiere = 1, derniere = 0; // 0: to the end
    };
    const Exemple exemples[] = {
        {"./iridomel-teinte 58 143 208 --nombre 3", {"58", "143", "208", "--nombre", "3"}},
        {"./iridomel-teinte '#3a8fd0' --nombre 3 --epaisseur 20 | sed -n 3,5p",
         {"#3a8fd0", "--nombre", "3", "--epaisseur", "20"},
         3,
         5},
        {"./iridomel-teinte 242 254 251 --mineral quartz --nombre 2",
         {"242", "254", "251", "--mineral", "quartz", "--nombre", "2"}},
    };
    for (const Exemple& x : exemples) {
        SCOPED_TRACE(x.commande);
        const std::string commande = "    $ " + x.commande + "\n";
        std::size_t p = readme.find(commande);
        ASSERT_NE(p, std::string::npos);
        p += commande.size();
        std::string exemple;
        for (std::size_t fin;
             readme.compare(p, 4, "    ") == 0 && readme.compare(p, 6, "    $ ") != 0;
             p = fin + 1) {
            fin = readme.find('\n', p);
            exemple += readme.substr(p + 4, fin + 1 - (p + 4));
        }
        const Execution e = lance(x.arguments);
        EXPECT_EQ(e.statut, 0) << e.erreurs;
        std::string lignes;
        std::size_t n = 1;
        for (std::size_t q = 0, fin; q < e.sortie.size(); q = fin + 1, ++n) {
            fin = e.sortie.find('\n', q);
            if (n >= x.premiere && (x.derniere == 0 || n <= x.derniere)) {
                lignes += e.sortie.substr(q, fin + 1 - q);
            }
        }
        EXPECT_EQ(lignes, exemple);
    }
    const std::string debut = "\n      teinte anormale : ";
    const std::size_t p = readme.find(debut);
    ASSERT_NE(p, std::string::npos);
    const std::string ligne = readme.substr(p + 7, readme.find('\n', p + 1) + 1 - (p + 7));
    const Execution e = lance({"0", "48", "147"});
    EXPECT_NE(e.sortie.find("\n" + ligne), std::string::npos) << ligne << e.sortie;
}

TEST_F(ProgrammeTeinte, AideEtVersion) {
    Execution e = lance({"--help"});
    EXPECT_EQ(e.statut, 0);
    EXPECT_EQ(e.sortie, texte_aide_teinte());
    e = lance({"--version"});
    EXPECT_EQ(e.statut, 0);
    EXPECT_TRUE(e.sortie.starts_with("iridomel-teinte ")) << e.sortie;
}

} // namespace
