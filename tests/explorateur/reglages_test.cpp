#include "explorateur/reglages.h"
#include "tests/commun/stockage_memoire.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using iridomel::explorateur::Compensateur;
using iridomel::explorateur::ecrit_reglages;
using iridomel::explorateur::lit_reglages;
using iridomel::explorateur::PositionCompensateur;
using iridomel::explorateur::reglages_reinitialises;
using iridomel::explorateur::ReglagesExplorateur;

using iridomel::charte::CouleursCharte;

using iridomel::colorimetrie::Illuminant;
using iridomel::colorimetrie::IlluminantPropose;
using iridomel::colorimetrie::illuminants_proposes;
using iridomel::colorimetrie::nombre_illuminants_cie;
using iridomel::colorimetrie::Polariseurs;

namespace {

TEST(Reglages, StockageVideDonneLesValeursParDefaut) {
    const ReglagesExplorateur r = lit_reglages(StockageMemoire{});
    EXPECT_EQ(r.epaisseur_um, 30);
    EXPECT_EQ(r.retard_max, 2000);
    EXPECT_EQ(r.epaisseur_max_um, 50);
    EXPECT_EQ(r.couleurs, CouleursCharte::cie);
    EXPECT_EQ(r.conditions.illuminant, Illuminant::D65);
    EXPECT_EQ(r.conditions.polariseurs, Polariseurs::croises);
    EXPECT_TRUE(r.conditions.adaptation);
    EXPECT_EQ(r.compensateur, Compensateur::aucun);
    EXPECT_EQ(r.position, PositionCompensateur::addition);
    EXPECT_TRUE(r.mineraux_caches.empty());
    EXPECT_EQ(r, ReglagesExplorateur{});
}

TEST(Reglages, EcritPuisRelitALIdentique) {
    ReglagesExplorateur r;
    r.epaisseur_um = 27.5;
    r.retard_max = 3500;
    r.epaisseur_max_um = 80;
    r.couleurs = CouleursCharte::fichier;
    r.conditions = {Illuminant::D50, Polariseurs::paralleles, false};
    r.compensateur = Compensateur::saisi;
    r.retard_saisi = 275;
    r.position = PositionCompensateur::soustraction;
    r.tolerer_exposition = true;
    r.noms_teintes = true;
    r.mineraux_caches = {"quartz", "trémolite-actinote"};
    r.geometrie = "AdnQywADAAA=";
    r.dossier_export = "/tmp/chartes à montrer";
    r.couleurs_mineral = "vésuvianite anormale";
    StockageMemoire s;
    ecrit_reglages(s, r);
    EXPECT_EQ(lit_reglages(s), r);
    EXPECT_EQ(s.valeurs.at("illuminant"), "D50");
    EXPECT_EQ(s.valeurs.at("compensateur"), "saisi");
    EXPECT_EQ(s.valeurs.at("noms_teintes"), "true");

    // Written again with fewer hidden minerals and no geometry: nothing of the old ones stays.
    r.mineraux_caches = {"calcite"};
    r.geometrie.clear();
    r.couleurs_mineral.clear();
    ecrit_reglages(s, r);
    EXPECT_EQ(lit_reglages(s), r);
    EXPECT_EQ(s.valeurs.count("geometrie"), 0u);
    EXPECT_EQ(s.valeurs.count("couleurs_mineral"), 0u);
}

TEST(Reglages, LampesEtIlluminantsDeLaListe) {
    // Every light of the list is kept as its name; a light the list does not offer reads as
    // D65, since the window could not show it.
    StockageMemoire s;
    for (const IlluminantPropose& p : illuminants_proposes()) {
        ReglagesExplorateur r;
        r.conditions.illuminant = p.illuminant;
        ecrit_reglages(s, r);
        EXPECT_EQ(lit_reglages(s).conditions.illuminant, p.illuminant) << p.texte;
    }
    EXPECT_EQ(s.valeurs.at("illuminant"), "corps-noir:3400");
    EXPECT_EQ(illuminants_proposes().size(), nombre_illuminants_cie + 2);
    EXPECT_EQ(illuminants_proposes()[2].texte, "A");
    EXPECT_EQ(illuminants_proposes()[20].texte, "lampe halogène 3200 K");
    EXPECT_EQ(illuminants_proposes()[20].illuminant, Illuminant::planckien(3200));
    s.valeurs["illuminant"] = "corps-noir:4000";
    EXPECT_EQ(lit_reglages(s).conditions.illuminant, Illuminant::D65);
}

TEST(Reglages, ValeursIllisiblesReviennentAuDefaut) {
    StockageMemoire s;
    s.valeurs = {
        {"epaisseur", "0"},    {"retard_max", "2000nm"},    {"epaisseur_max", "inf"},
        {"couleurs", "CIE"},   {"illuminant", "D75"},       {"polariseurs", "croisés"},
        {"adaptation", "oui"}, {"compensateur", "onde "},   {"retard_lame", "-5"},
        {"position", ""},      {"tolerer_exposition", "1"}, {"mineraux_caches", "\n\nquartz\n"}};
    ReglagesExplorateur attendu;
    attendu.mineraux_caches = {"quartz"};
    EXPECT_EQ(lit_reglages(s), attendu);

    // The bounds themselves are good values.
    s.valeurs = {{"epaisseur", "100"},
                 {"retard_max", "100"},
                 {"epaisseur_max", "200"},
                 {"retard_lame", "5000"}};
    const ReglagesExplorateur bornes = lit_reglages(s);
    EXPECT_EQ(bornes.epaisseur_um, 100);
    EXPECT_EQ(bornes.retard_max, 100);
    EXPECT_EQ(bornes.epaisseur_max_um, 200);
    EXPECT_EQ(bornes.retard_saisi, 5000);
    s.valeurs = {{"epaisseur", "100.5"}, {"retard_max", "99"}};
    EXPECT_EQ(lit_reglages(s), ReglagesExplorateur{});
}

TEST(Reglages, ReinitialiserGardeLaFenetreEtLeDossier) {
    ReglagesExplorateur r;
    r.epaisseur_um = 12;
    r.compensateur = Compensateur::onde;
    r.mineraux_caches = {"quartz"};
    r.geometrie = "xyz";
    r.dossier_export = "/tmp";
    ReglagesExplorateur attendu;
    attendu.geometrie = "xyz";
    attendu.dossier_export = "/tmp";
    EXPECT_EQ(reglages_reinitialises(r), attendu);
}

} // namespace
