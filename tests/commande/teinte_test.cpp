#include "commande/teinte.h"

#include "tests/commun/dossier_temporaire.h"

#include "calcul/dossiers_donnees.h"
#include "calcul/mineraux.h"
#include "colorimetrie/tables_cie.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using iridomel::commande::reponse_teinte;
using iridomel::commande::ResultatTeinte;
using iridomel::commande::sources_par_defaut;
using iridomel::commande::SourcesTeinte;

using iridomel::colorimetrie::chemin_fonctions_cie;

using iridomel::calcul::entete_mineraux;

namespace {

TEST(ReponseTeinte, DonneesManquantes) {
    DossierTemporaire dossier;
    const SourcesTeinte vraies = sources_par_defaut();
    const std::string mineraux = (dossier.chemin() / "mineraux.tsv").string();

    const ResultatTeinte sans_cie =
        reponse_teinte({}, {}, {}, {dossier.chemin(), vraies.table_mineraux});
    EXPECT_FALSE(sans_cie.ok());
    EXPECT_TRUE(sans_cie.valeur().empty());
    EXPECT_NE(sans_cie.erreur().find(chemin_fonctions_cie(dossier.chemin()).string()),
              std::string::npos)
        << sans_cie.erreur();
    EXPECT_NE(sans_cie.erreur().find("colord-data"), std::string::npos) << sans_cie.erreur();

    const ResultatTeinte sans_mineraux = reponse_teinte({}, {}, {}, {vraies.dossier_cie, mineraux});
    EXPECT_EQ(sans_mineraux.erreur(), "table des minéraux " + mineraux + " introuvable");
    EXPECT_TRUE(sans_mineraux.valeur().empty());

    dossier.ecrit("mineraux.tsv", entete_mineraux() + "\nquartz\n");
    EXPECT_EQ(reponse_teinte({}, {}, {}, {vraies.dossier_cie, mineraux}).erreur(),
              mineraux + ", ligne 2 : 9 champs séparés par des tabulations attendus, 1 trouvé");
}

} // namespace
