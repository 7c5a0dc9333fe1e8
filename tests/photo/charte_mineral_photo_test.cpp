// The photo window with a mineral chosen for "Épaisseur d'après un minéral", or none chosen while
// the explorer shows a mineral's own colours: its answer is searched on that mineral's chart, its
// own when it has a dispersion, as iridomel-teinte --mineral searches it; the copied report is
// that program's, byte for byte.
#include "explorateur/photo/fenetre_photo.h"
#include "explorateur/photo/vue_image.h"

#include "tests/commun/execution.h"
#include "tests/commun/fenetres_detruites.h"
#include "tests/photo/photos_essai.h"

#include "calcul/dossiers_donnees.h"
#include "colorimetrie/couleurs_mineral.h"
#include "colorimetrie/moteur_cie.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using iridomel::explorateur::FenetrePhoto;
using iridomel::explorateur::ReglagesTeinte;

using iridomel::photo::Point;
using iridomel::photo::vue_depuis_image;

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::table_mineral_par_retard;
using iridomel::colorimetrie::TableMineral;

using iridomel::calcul::lit_table_mineraux;
using iridomel::calcul::Mineral;
using iridomel::calcul::mineral_nomme;
using iridomel::calcul::ResultatMineraux;

using namespace Qt::Literals::StringLiterals;

namespace {

class ChartePhotoTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ::setenv("XDG_CACHE_HOME", IRIDOMEL_CACHE_ESSAIS, 1); }
    void TearDown() override { detruit_fenetres(); }
    // The patches written as a photo and opened; nullptr when it did not show within the time.
    FenetrePhoto* ouvre(const std::vector<Srgb8>& plages, const ReglagesTeinte& reglages = {}) {
        const QString chemin = dossier_.filePath(u"grains.png"_s);
        EXPECT_TRUE(enregistre_photo(photo_de_plages(plages), chemin, "png"));
        auto* f = new FenetrePhoto(chemin, reglages);
        QSignalSpy affichee(f, &FenetrePhoto::photo_affichee);
        f->show();
        return affichee.wait(5000) ? f : nullptr;
    }
    static void clique(FenetrePhoto& f, int i) {
        const QPoint c = centre_plage(i);
        const Point v = vue_depuis_image(f.vue()->vue(), {c.x() + 0.5, c.y() + 0.5});
        QTest::mouseClick(f.vue(), Qt::LeftButton, {},
                          QPoint(static_cast<int>(v.x), static_cast<int>(v.y)));
    }
    // iridomel-teinte on the colour, the window's range and the mineral, from the build root
    // where the mineral table lies.
    Execution teinte(Srgb8 c, const std::string& mineral) const {
        return lance_programme(IRIDOMEL_TEINTE, dossier_.path().toStdString(),
                               dossier_.path().toStdString(),
                               {std::to_string(c.r), std::to_string(c.g), std::to_string(c.b),
                                "--max", "3000", "--mineral", mineral});
    }

    QTemporaryDir dossier_;
};

// Chamosite's dark blue of 20 nm on its own chart lies far from 20 nm on the common one. Once the
// mineral is chosen, the last measure is searched again on its own chart, the conditions say so,
// and the copy is iridomel-teinte --mineral chamosite's report; a mineral without dispersion gives
// the program's report with its thickness column too, on the common chart.
TEST_F(ChartePhotoTest, LaListeDUnMineralChoisiEstCelleDIridomelTeinte) {
    const ResultatMineraux table = lit_table_mineraux();
    ASSERT_TRUE(table.ok()) << table.erreur();
    const Mineral* chamosite = mineral_nomme(*table, "chamosite");
    ASSERT_NE(chamosite, nullptr);
    ASSERT_NE(chamosite->dispersion, iridomel::calcul::Dispersion::absente);
    const ResultatTablesCie tables = charge_tables_cie();
    ASSERT_TRUE(tables.ok());
    const TableMineral propres =
        table_mineral_par_retard(MoteurCie(*tables, {}), *chamosite, 100, 1);
    ASSERT_TRUE(propres.ok()) << propres.erreur();
    FenetrePhoto* f = ouvre({(*propres)[20], MoteurCie(*tables, {}).srgb8(450)});
    ASSERT_NE(f, nullptr);
    clique(*f, 0);
    ASSERT_TRUE(f->reponse().has_value());
    ASSERT_FALSE(f->reponse()->candidats.empty());
    EXPECT_GT(std::abs(f->reponse()->candidats.front().retard - 20), 20);

    QComboBox* mineral = f->mineral_epaisseur();
    mineral->setCurrentIndex(mineral->findText(u"chamosite"_s));
    ASSERT_TRUE(f->reponse().has_value());
    ASSERT_FALSE(f->reponse()->candidats.empty());
    EXPECT_LE(std::abs(f->reponse()->candidats.front().retard - 20), 1);
    bool dit = false;
    for (const QLabel* l : f->findChildren<QLabel*>()) {
        dit = dit || l->text().endsWith(
                         u"\nCharte propre de chamosite (dispersion modélée), retard à 589,3 nm"_s);
    }
    EXPECT_TRUE(dit);
    const Execution programme = teinte(f->reponse()->couleur, "chamosite");
    ASSERT_EQ(programme.statut, 0) << programme.erreurs;
    f->copie_candidats();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), programme.sortie);

    // Orthose, without dispersion: the common chart, the mineral named in the report.
    const Mineral* orthose = mineral_nomme(*table, "orthose");
    ASSERT_NE(orthose, nullptr);
    ASSERT_EQ(orthose->dispersion, iridomel::calcul::Dispersion::absente);
    mineral->setCurrentIndex(mineral->findText(u"orthose"_s));
    clique(*f, 1);
    const Execution commune = teinte(f->reponse()->couleur, "orthose");
    ASSERT_EQ(commune.statut, 0) << commune.erreurs;
    f->copie_candidats();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), commune.sortie);
}

// With no mineral of its own, the window answers on the chart of the mineral in whose colours the
// explorer shows its chart, as if it were chosen: chamosite's 20 nm, the copy iridomel-teinte
// --mineral chamosite's, the map on its chart too; the conditions say whose chart it is. A mineral
// chosen in the window holds over it; the explorer back on the common chart, so is the window.
TEST_F(ChartePhotoTest, SansMineralChoisiLaPhotoPrendCeluiDeLExplorateur) {
    const ResultatMineraux table = lit_table_mineraux();
    ASSERT_TRUE(table.ok()) << table.erreur();
    const Mineral* chamosite = mineral_nomme(*table, "chamosite");
    ASSERT_NE(chamosite, nullptr);
    const ResultatTablesCie tables = charge_tables_cie();
    ASSERT_TRUE(tables.ok());
    const TableMineral propres =
        table_mineral_par_retard(MoteurCie(*tables, {}), *chamosite, 100, 1);
    ASSERT_TRUE(propres.ok()) << propres.erreur();
    ReglagesTeinte reglages;
    reglages.mineral_charte = "chamosite";
    FenetrePhoto* f = ouvre({(*propres)[20]}, reglages);
    ASSERT_NE(f, nullptr);
    clique(*f, 0);
    ASSERT_TRUE(f->reponse().has_value());
    ASSERT_FALSE(f->reponse()->candidats.empty());
    EXPECT_LE(std::abs(f->reponse()->candidats.front().retard - 20), 1);
    EXPECT_EQ(f->charte_de_la_reponse(), "chamosite");
    const QString suit = u"\nCharte propre de chamosite (dispersion modélée), retard à 589,3 nm, "
                         u"celle que montre l'explorateur"_s;
    bool dit = false;
    for (const QLabel* l : f->findChildren<QLabel*>()) {
        dit = dit || l->text().endsWith(suit);
    }
    EXPECT_TRUE(dit);
    EXPECT_EQ(f->grains_mesures(), 0u);
    const Execution programme = teinte(f->reponse()->couleur, "chamosite");
    ASSERT_EQ(programme.statut, 0) << programme.erreurs;
    f->copie_candidats();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), programme.sortie);
    const FenetrePhoto::RechercheCarte carte = f->recherche_carte();
    EXPECT_EQ(carte.mineral, "chamosite");
    EXPECT_TRUE(carte.charte_propre);

    // Orthose chosen here holds: the common chart, the report of --mineral orthose.
    QComboBox* mineral = f->mineral_epaisseur();
    mineral->setCurrentIndex(mineral->findText(u"orthose"_s));
    EXPECT_EQ(f->charte_de_la_reponse(), "");
    EXPECT_GT(std::abs(f->reponse()->candidats.front().retard - 20), 20);
    const Execution orthose = teinte(f->reponse()->couleur, "orthose");
    ASSERT_EQ(orthose.statut, 0) << orthose.erreurs;
    f->copie_candidats();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), orthose.sortie);
    EXPECT_EQ(f->recherche_carte().mineral, "orthose");
    EXPECT_FALSE(f->recherche_carte().charte_propre);

    // None chosen again, then the explorer on the common chart: the window follows.
    mineral->setCurrentIndex(0);
    EXPECT_EQ(f->charte_de_la_reponse(), "chamosite");
    EXPECT_LE(std::abs(f->reponse()->candidats.front().retard - 20), 1);
    f->change_reglages(ReglagesTeinte{});
    EXPECT_EQ(f->charte_de_la_reponse(), "");
    EXPECT_GT(std::abs(f->reponse()->candidats.front().retard - 20), 20);
    EXPECT_FALSE(f->texte_conditions().contains(u"Charte propre"_s));
    EXPECT_EQ(f->recherche_carte().mineral, "");
}

} // namespace
