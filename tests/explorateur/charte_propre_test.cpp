// "Couleurs du minéral": the chart, its strip and its readout in a chosen mineral's own colours;
// the explorer's "Épaisseur d'après un minéral" searching a dispersive mineral's grains on its own
// chart. The fixture's minerals (tests/commun/mineraux_dispersifs.h) give each Δn(λ) in closed
// form.
#include "tests/explorateur/fenetre_commune.h"

#include "calcul/dossiers_donnees.h"
#include "calcul/textes_decimaux.h"
#include "colorimetrie/couleurs_mineral.h"
#include "colorimetrie/moteur_cie.h"
#include "explorateur/fenetre/barre_lecture.h"
#include "explorateur/photo/fenetre_photo.h"
#include "explorateur/photo/reglages_teinte.h"
#include "tests/commun/mineraux_dispersifs.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using iridomel::explorateur::FenetreExplorateur;
using iridomel::explorateur::FenetrePhoto;
using iridomel::explorateur::Lecture;
using iridomel::explorateur::lecture_au_point;
using iridomel::explorateur::Releve;
using iridomel::explorateur::texte_releve;
using iridomel::explorateur::VueCharte;

using iridomel::colorimetrie::CandidatTeinte;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::ordres_des_conditions;
using iridomel::colorimetrie::ordres_du_mineral;
using iridomel::colorimetrie::OrdresTeintes;
using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::table_mineral_par_retard;
using iridomel::colorimetrie::TableMineral;

using iridomel::calcul::chemin_donnee;
using iridomel::calcul::decimal_francais;
using iridomel::calcul::lit_lignes_mineraux;
using iridomel::calcul::lit_mineraux;
using iridomel::calcul::lit_teintes;
using iridomel::calcul::Mineral;
using iridomel::calcul::mineral_nomme;
using iridomel::calcul::nom_fichier_mineraux;
using iridomel::calcul::ResultatMineraux;
using iridomel::calcul::ResultatTeintes;

using iridomel::photo::Disque;

using namespace Qt::Literals::StringLiterals;

namespace {

std::vector<Mineral> mineraux_dispersifs_essai() {
    const std::vector<std::string> lignes = mineraux_dispersifs::lignes();
    const ResultatMineraux table = lit_lignes_mineraux("essai", lignes);
    EXPECT_TRUE(table.ok()) << table.erreur();
    return table.ok() ? table.valeur() : std::vector<Mineral>{};
}

void choisit(QComboBox* choix, const QString& texte) {
    const int i = choix->findText(texte);
    ASSERT_NE(i, -1) << texte.toStdString();
    choix->setCurrentIndex(i);
}

} // namespace

// A mineral without dispersion gives the common chart to the bit: colours, picture, readout. A
// dispersive one gives its own colours at every nm, the legend saying so, and the readout reads
// its retardation at 589.3 nm there, with no common named tint; the photos share the common
// table and are told the mineral. The choice is kept; one whose birefringence vanishes at 589.3 nm
// keeps the common colours and the status bar says why; the Raith–Sørensen chart has no such
// colours.
TEST(ChartePropre, CouleursDuMineralChoisi) {
    const std::vector<Mineral> mineraux = mineraux_dispersifs_essai();
    ASSERT_EQ(mineraux.size(), 4u);
    const ResultatTeintes teintes = lit_teintes(IRIDOMEL_DONNEES "/teintes-newton.tsv");
    ASSERT_TRUE(teintes.ok()) << teintes.erreur();
    StockageMemoire s;
    std::vector<Srgb8> communes;
    {
        FenetreEssai e(s, mineraux);
        FenetreExplorateur& f = e.fenetre;
        f.change_teintes(teintes.valeur());
        VueCharte& vue = *f.vue();
        QComboBox* choix = f.choix_couleurs_mineral();
        ASSERT_NE(choix, nullptr);
        EXPECT_EQ(choix->itemText(0), u"— (charte commune)"_s);
        EXPECT_EQ(choix->count(), 5);
        EXPECT_EQ(f.mineral_de_la_charte(), nullptr);
        communes = f.couleurs();
        const QImage image_commune = vue.image_figure();
        const auto lit_a_300_nm = [&] {
            survole_la_charte(vue, point_sur_la_charte(vue, 1000, 40));
            survole_la_charte(vue, point_sur_la_charte(vue, 300, 30));
            EXPECT_TRUE(f.releve().has_value());
            return f.releve().value_or(Releve{});
        };
        const Releve commun = lit_a_300_nm();
        ASSERT_FALSE(commun.teinte.empty());

        choisit(choix, u"normal"_s);
        EXPECT_EQ(f.mineral_de_la_charte(), nullptr);
        EXPECT_EQ(f.couleurs(), communes);
        EXPECT_EQ(vue.image_figure(), image_commune);
        EXPECT_EQ(texte_releve(lit_a_300_nm()), texte_releve(commun));

        choisit(choix, u"dispersif"_s);
        const Mineral* dispersif = mineral_nomme(mineraux, "dispersif");
        ASSERT_NE(dispersif, nullptr);
        ASSERT_NE(f.mineral_de_la_charte(), nullptr);
        EXPECT_EQ(f.mineral_de_la_charte()->nom, "dispersif");
        const TableMineral propres =
            table_mineral_par_retard(MoteurCie(tables_essai(), {}), *dispersif,
                                     static_cast<std::int32_t>(communes.size()) - 1, 1);
        ASSERT_TRUE(propres.ok()) << propres.erreur();
        EXPECT_EQ(f.couleurs(), *propres);
        EXPECT_NE(f.couleurs(), communes);
        EXPECT_NE(vue.image_figure(), image_commune);
        EXPECT_NE(vue.options().legende.find(
                      ", couleurs propres de dispersif (dispersion mesurée, retard à 589,3 nm)"),
                  std::string::npos)
            << vue.options().legende;
        const Releve r = lit_a_300_nm();
        EXPECT_EQ(r.lecture.retard, commun.lecture.retard);
        EXPECT_EQ(r.charte_propre, "dispersif");
        EXPECT_EQ(r.couleur, (*propres)[static_cast<std::size_t>(r.lecture.retard)]);
        EXPECT_TRUE(r.teinte.empty());
        EXPECT_TRUE(f.barre()->texte_mesures().startsWith(
            u"retard à 589,3 nm = %1 nm (charte propre de dispersif)"_s.arg(r.lecture.retard)))
            << f.barre()->texte_mesures().toStdString();
        EXPECT_EQ(f.barre()->pastille()->couleur(), r.couleur);
        // The photos share the common table, and are told whose colours the chart shows.
        EXPECT_EQ(*f.reglages_teinte().table, communes);
        EXPECT_EQ(f.reglages_teinte().mineral_charte, "dispersif");
        EXPECT_EQ(f.reglages().couleurs_mineral, "dispersif");
        f.close();
    }
    FenetreEssai e(s, mineraux);
    FenetreExplorateur& f = e.fenetre;
    EXPECT_EQ(f.choix_couleurs_mineral()->currentText(), u"dispersif"_s);
    ASSERT_NE(f.mineral_de_la_charte(), nullptr);

    choisit(f.choix_couleurs_mineral(), u"nul"_s);
    EXPECT_EQ(f.mineral_de_la_charte(), nullptr);
    EXPECT_EQ(f.couleurs(), communes);
    const QString message = f.statusBar()->currentMessage();
    EXPECT_TRUE(message.startsWith(u"Couleurs de nul : la biréfringence de nul s'annule presque "
                                   u"à 589,3 nm"_s))
        << message.toStdString();

    f.a_propos();
    EXPECT_TRUE(e.dialogues.apropos.contains(
        u"et toute la charte avec « Couleurs du minéral », sont dans ses couleurs propres"_s));

    choisit(f.choix_couleurs_mineral(), u"dispersif"_s);
    ASSERT_NE(f.mineral_de_la_charte(), nullptr);
    f.choix_type_charte()->setCurrentIndex(1); // Raith–Sørensen
    EXPECT_FALSE(f.choix_couleurs_mineral()->isEnabled());
    EXPECT_EQ(f.mineral_de_la_charte(), nullptr);
    EXPECT_EQ(f.couleurs(), communes);
}

// "Épaisseur d'après un minéral" with a mineral that has a dispersion: each click is searched on
// its own chart and counted by its Δn at 589.3 nm. On the modelled chlorite's own chart
// (|Δn(589.3)| 0.000475 by the fixture's formula) a click at about 40 nm is a grain of those nm,
// about 84 µm thick; counted as on the common chart, by the table's 0.002, it read about 20 µm.
TEST(ChartePropre, EpaisseurDApresUnMineralDispersif) {
    const std::vector<Mineral> mineraux = mineraux_dispersifs_essai();
    ASSERT_EQ(mineraux.size(), 4u);
    StockageMemoire s;
    FenetreEssai e(s, mineraux);
    FenetreExplorateur& f = e.fenetre;
    VueCharte& vue = *f.vue();
    choisit(f.choix_couleurs_mineral(), u"anormal"_s);
    choisit(f.mineral_epaisseur(), u"anormal"_s);
    QTest::mouseClick(&vue, Qt::LeftButton, {}, point_sur_la_charte(vue, 40, 30));
    ASSERT_EQ(f.epingles().size(), 1u);
    const std::int32_t g = f.epingles().back().retard;
    const double dn = std::fabs(mineraux_dispersifs::anormal.delta_n(589.3));
    EXPECT_NEAR(dn, 0.000475, 5e-7);
    EXPECT_EQ(f.texte_grains(),
              u"Épaisseur (anormal) : %1 µm (%2 nm, 1 grain)"_s
                  .arg(QString::fromStdString(decimal_francais(g / (1000 * dn), 1)))
                  .arg(g));

    // One whose birefringence vanishes at 589.3 nm has no chart to search: said.
    choisit(f.mineral_epaisseur(), u"nul"_s);
    QTest::mouseClick(&vue, Qt::LeftButton, {}, point_sur_la_charte(vue, 40, 30));
    EXPECT_TRUE(f.texte_grains().contains(u"s'annule presque à 589,3 nm"_s))
        << f.texte_grains().toStdString();
}

// The order read on a mineral's own colours, over its strip or on the chart in its colours, is
// counted by its own sensitive tints (ordres_du_mineral), and the chart's order lines are drawn
// there: between the quartz-like mineral's first-order red and the common chart's, its plate is
// of the 2nd order. A mineral without dispersion keeps the common orders.
TEST(ChartePropre, OrdreParSesPropresTeintesSensibles) {
    const std::vector<Mineral> mineraux = mineraux_dispersifs_essai();
    ASSERT_EQ(mineraux.size(), 4u);
    const Mineral* dispersif = mineral_nomme(mineraux, "dispersif");
    ASSERT_NE(dispersif, nullptr);
    const MoteurCie moteur(tables_essai(), {});
    const OrdresTeintes propres = ordres_du_mineral(moteur, *dispersif);
    const OrdresTeintes communes = ordres_des_conditions(tables_essai(), {});
    const auto g = static_cast<std::int32_t>(propres.fin(1)) + 1;
    ASSERT_EQ(propres.ordre(g), 2);
    ASSERT_EQ(communes.ordre(g), 1);

    StockageMemoire s;
    FenetreEssai e(s, mineraux);
    FenetreExplorateur& f = e.fenetre;
    f.champ_epaisseur()->setValue(100); // the strip reaches 950 nm
    const Lecture lu = lecture_au_point(g, 100, 2000);
    f.liste_mineraux()->setCurrentRow(1); // dispersif
    EXPECT_EQ(f.releve_du_mineral(lu).charte_propre, "dispersif");
    EXPECT_EQ(f.releve_du_mineral(lu).ordre, 2);
    EXPECT_EQ(f.releve_de(lu).ordre, 1);  // the chart is the common one
    f.liste_mineraux()->setCurrentRow(0); // normal
    EXPECT_EQ(f.releve_du_mineral(lu).ordre, 1);

    choisit(f.choix_couleurs_mineral(), u"dispersif"_s);
    EXPECT_EQ(f.releve_de(lu).ordre, 2);
    EXPECT_EQ(f.vue()->options().ordres, propres);
    choisit(f.choix_couleurs_mineral(), u"normal"_s);
    EXPECT_EQ(f.releve_de(lu).ordre, 1);
    EXPECT_EQ(f.vue()->options().ordres, communes);
}

// The chart exported in a mineral's own colours is iridomel-charte --mineral's, byte for byte:
// the same columns, legend and order lines (at the mineral's own sensitive tints).
TEST(ChartePropre, ExportEgalAIridomelChartePourUnMineral) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const ResultatMineraux table = lit_mineraux(chemin_donnee(nom_fichier_mineraux));
    ASSERT_TRUE(table.ok()) << table.erreur();
    StockageMemoire s;
    FenetreEssai e(s, table.valeur());
    FenetreExplorateur& f = e.fenetre;
    choisit(f.choix_couleurs_mineral(), u"calcite"_s);
    ASSERT_NE(f.mineral_de_la_charte(), nullptr);
    QStringList noms;
    for (const Mineral& m : table.valeur()) {
        noms << QString::fromStdString(m.nom);
    }
    const QString fenetre = dossier.filePath(u"fenetre.png"_s);
    const QString commande = dossier.filePath(u"commande.png"_s);
    e.dialogues.reponse_export = fenetre;
    f.exporte();
    EXPECT_TRUE(e.dialogues.erreurs.isEmpty()) << e.dialogues.erreurs.join(u' ').toStdString();
    QProcess charte;
    charte.start(QStringLiteral(IRIDOMEL_CHARTE), {u"--sortie"_s, commande, u"--mineral"_s,
                                                   u"calcite"_s, u"--mineraux"_s, noms.join(u',')});
    ASSERT_TRUE(charte.waitForFinished(30000));
    ASSERT_EQ(charte.exitCode(), 0) << charte.readAllStandardError().toStdString();
    QFile a(fenetre), b(commande);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    const QByteArray octets = a.readAll();
    EXPECT_GT(octets.size(), 1000);
    EXPECT_TRUE(octets == b.readAll());
}

// A photo window with no mineral of its own follows "Couleurs du minéral": it answers on the
// mineral's own chart exactly as with that mineral chosen there, says so, and the chart marks its
// candidates. A mineral chosen in the photo holds over the explorer's; candidates searched on
// another chart than the one shown are not marked, the chart saying why. When the explorer goes
// back to the common chart (the box, or Réinitialiser), the photo follows.
TEST(ChartePropre, LaPhotoSuitLaCharteDuMineral) {
    const std::vector<Mineral> mineraux = mineraux_dispersifs_essai();
    ASSERT_EQ(mineraux.size(), 4u);
    StockageMemoire s;
    FenetreEssai e(s, mineraux);
    FenetreExplorateur& f = e.fenetre;
    choisit(f.choix_couleurs_mineral(), u"dispersif"_s);
    ASSERT_NE(f.mineral_de_la_charte(), nullptr);
    const Srgb8 c = f.couleurs()[300];
    QTemporaryDir dossier;
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(c.r, c.g, c.b));
    const QString chemin = dossier.filePath(u"grain.png"_s);
    ASSERT_TRUE(image.save(chemin));
    FenetrePhoto* photo = f.ouvre_photo(chemin);
    QSignalSpy affichee(photo, &FenetrePhoto::photo_affichee);
    ASSERT_TRUE(affichee.wait(5000));
    photo->mesure(Disque{32, 24, 3});
    const auto retards = [photo] {
        std::vector<std::int32_t> r;
        for (const CandidatTeinte& k : photo->reponse().value().candidats) {
            r.push_back(k.retard);
        }
        return r;
    };
    const auto marques_bande = [&f] {
        std::size_t n = 0;
        for (const auto& m : f.bande()->marques()) {
            n += m.texte.startsWith(u'c') ? 1 : 0;
        }
        return n;
    };
    ASSERT_TRUE(photo->reponse().has_value());
    EXPECT_EQ(photo->charte_de_la_reponse(), "dispersif");
    ASSERT_FALSE(retards().empty());
    EXPECT_LE(std::abs(retards().front() - 300), 1);
    EXPECT_EQ(photo->reponse()->candidats.front().distance, 0);
    EXPECT_TRUE(photo->texte_conditions().endsWith(
        u"\nCharte propre de dispersif (dispersion mesurée), retard à 589,3 nm, celle que montre "
        u"l'explorateur"_s))
        << photo->texte_conditions().toStdString();
    EXPECT_EQ(f.vue()->candidats(), retards());
    EXPECT_EQ(marques_bande(), retards().size());
    EXPECT_EQ(photo->grains_mesures(), 0u); // the thickness's grains are the box's own
    const std::vector<std::int32_t> suivis = retards();
    const auto distance = photo->reponse()->candidats.back().distance;

    // The same mineral chosen in the photo: the same answer, no longer said to be the explorer's.
    choisit(photo->mineral_epaisseur(), u"dispersif"_s);
    EXPECT_EQ(retards(), suivis);
    EXPECT_EQ(photo->reponse()->candidats.back().distance, distance);
    EXPECT_TRUE(photo->texte_conditions().endsWith(u"retard à 589,3 nm"_s));
    EXPECT_EQ(f.vue()->candidats(), suivis);

    struct Cas {
        QString charte;       // "Couleurs du minéral"
        QString photo;        // the photo's own mineral
        std::string cherchee; // the chart the photo searched
        QString texte;        // what the explorer's chart says of the candidates
    };
    const QString commune = u"— (charte commune)"_s;
    const std::vector<Cas> cas{
        // Normal, without dispersion, is searched on the common chart, not the one shown.
        {u"dispersif"_s, u"normal"_s, "",
         u"candidats de « grain.png » : cherchés sur la charte commune, non marqués ici"_s},
        {commune, u"normal"_s, "", u"candidats de « grain.png »"_s},
        {commune, u"dispersif"_s, "dispersif",
         u"candidats de « grain.png » : cherchés sur la charte propre de dispersif, non marqués "
         u"ici"_s},
        {commune, u"—"_s, "", u"candidats de « grain.png »"_s},
        {u"dispersif"_s, u"—"_s, "dispersif", u"candidats de « grain.png »"_s},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.charte.toStdString() + " / " + k.photo.toStdString());
        choisit(f.choix_couleurs_mineral(), k.charte);
        choisit(photo->mineral_epaisseur(), k.photo);
        EXPECT_EQ(photo->charte_de_la_reponse(), k.cherchee);
        // Marked, a candidate past the chart's range is counted after the name.
        EXPECT_TRUE(f.vue()->texte_candidats().startsWith(k.texte))
            << f.vue()->texte_candidats().toStdString();
        const bool marques = !k.texte.contains(u"non marqués"_s);
        if (!marques) {
            EXPECT_EQ(f.vue()->texte_candidats(), k.texte);
        }
        EXPECT_EQ(f.vue()->candidats(), marques ? retards() : std::vector<std::int32_t>{});
        EXPECT_EQ(marques_bande(), marques ? retards().size() : 0u);
    }
    EXPECT_EQ(retards(), suivis);

    // Réinitialiser puts the common chart back, for the photo too.
    f.reinitialise();
    EXPECT_EQ(f.mineral_de_la_charte(), nullptr);
    EXPECT_EQ(photo->charte_de_la_reponse(), "");
    EXPECT_FALSE(photo->texte_conditions().contains(u"Charte propre"_s));
    EXPECT_EQ(f.vue()->candidats(), retards());
    EXPECT_TRUE(f.vue()->texte_candidats().startsWith(u"candidats de « grain.png »"_s));
    EXPECT_FALSE(f.vue()->texte_candidats().contains(u"non marqués"_s));
}
