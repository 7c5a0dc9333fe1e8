// The recalculation routines on the real window: parameters read from the edits, the two
// white-light sources with their captions, the band filter and the table refresh.
#include "tests/commun/impression_cas.h"
#include "tests/fenetre/fenetre_active.h"

#include "calcul/arc_en_ciel.h"
#include "calcul/michel_levy.h"
#include "fenetre/pipeline.h"

#include "tests/commun/sans_droits.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

using iridomel::affichage::Image;

using iridomel::calcul::calcule_arc_en_ciel;
using iridomel::calcul::calcule_michel_levy_direct;
using iridomel::calcul::LigneSpectre;
using iridomel::calcul::ModeLumiere;
using iridomel::calcul::Tab_RetardCouleur;
using iridomel::calcul::Tab_Spectre;

using namespace Qt::Literals::StringLiterals;

namespace {

bool memes_lignes(const Tab_Spectre& a, const Tab_Spectre& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const LigneSpectre& x, const LigneSpectre& y) {
                          return x.nm == y.nm && x.R == y.R && x.G == y.G && x.B == y.B;
                      });
}

int lignes_colorees(const Tab_Spectre& spectre) {
    return static_cast<int>(std::count_if(spectre.begin(), spectre.end(), [](const auto& l) {
        return l.R != 0.0 || l.G != 0.0 || l.B != 0.0;
    }));
}

struct CasParametres {
    const char* edit1;
    const char* edit2;
    std::int32_t retard_max;
    std::int32_t pas_retard;
    const char* label6;
};

void PrintTo(const CasParametres& c, std::ostream* os) {
    *os << "Edit1 ";
    texte_cas(os, c.edit1);
    *os << ", Edit2 ";
    texte_cas(os, c.edit2);
}

class LitRetardPas : public FenetreActive, public ::testing::WithParamInterface<CasParametres> {};

TEST_P(LitRetardPas, LitLesEditsEtCompteLesLignes) {
    const CasParametres& c = GetParam();
    fenetre->Edit1->setText(QString::fromUtf8(c.edit1));
    fenetre->Edit2->setText(QString::fromUtf8(c.edit2));
    lit_retard_pas();
    EXPECT_EQ(retard_max, c.retard_max);
    EXPECT_EQ(pas_retard, c.pas_retard);
    EXPECT_EQ(fenetre->Label6->text(), QString::fromUtf8(c.label6));
    // The texts are left as typed.
    EXPECT_EQ(fenetre->Edit1->text(), QString::fromUtf8(c.edit1));
    EXPECT_EQ(fenetre->Edit2->text(), QString::fromUtf8(c.edit2));
}

INSTANTIATE_TEST_SUITE_P(
    Textes, LitRetardPas,
    ::testing::Values(CasParametres{"3000", "10", 3000, 10, "301 valeurs d'interférence"},
                      CasParametres{" 3000", "10", 3000, 10, "301 valeurs d'interférence"},
                      CasParametres{"3000 ", "10", 2000, 10, "201 valeurs d'interférence"},
                      CasParametres{"3000", "abc", 3000, 10, "301 valeurs d'interférence"},
                      CasParametres{"", "", 2000, 10, "201 valeurs d'interférence"},
                      CasParametres{"2995", "10", 2995, 10, "300 valeurs d'interférence"},
                      CasParametres{"5", "10", 5, 10, "1 valeurs d'interférence"},
                      CasParametres{"-5", "10", -5, 10, "1 valeurs d'interférence"},
                      CasParametres{"$BB8", "0x0A", 3000, 10, "301 valeurs d'interférence"},
                      // No count can be shown: the label keeps the one of the table on show.
                      CasParametres{"3000", "0", 3000, 0, "334 valeurs d'interférence"},
                      CasParametres{"-50", "10", -50, 10, "334 valeurs d'interférence"}));

using Pipeline = FenetreActive;

TEST_F(Pipeline, ChoisitLumiereNeConnaitQueLeMotLaser) {
    fenetre->choisit_lumiere(u"laser"_s);
    EXPECT_EQ(fenetre->RadioGroup2->index(), 1);
    for (QWidget* c : {static_cast<QWidget*>(fenetre->Edit3), static_cast<QWidget*>(fenetre->Edit4),
                       static_cast<QWidget*>(fenetre->Label13)}) {
        EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
    }
    fenetre->choisit_lumiere(u"Laser"_s);
    EXPECT_EQ(fenetre->RadioGroup2->index(), 0);
    for (QWidget* c : {static_cast<QWidget*>(fenetre->Edit3), static_cast<QWidget*>(fenetre->Edit4),
                       static_cast<QWidget*>(fenetre->Label13)}) {
        EXPECT_FALSE(c->isVisible()) << c->objectName().toStdString();
    }
}

TEST_F(Pipeline, LumiereDuFichier) {
    const Tab_RetardCouleur table = tab_michel_levy;
    prepare_lumiere_blanche();
    // The table on show stays until the refresh that every caller runs next.
    EXPECT_EQ(tab_michel_levy.size(), table.size());
    EXPECT_EQ(lambda_min, 400);
    EXPECT_EQ(lambda_max, 800);
    ASSERT_EQ(spectre_blanc.size(), 401u);
    for (std::size_t i = 0; i < spectre_blanc.size(); ++i) {
        ASSERT_EQ(spectre_blanc[i].nm, 400 + static_cast<int>(i));
    }
    EXPECT_TRUE(memes_lignes(spectre_incident, spectre_blanc));
    EXPECT_EQ(fenetre->Memo_fichier->nombre_lignes(), 402);
    EXPECT_EQ(fenetre->Label8->text(),
              u"Lumière blanche   400 - 800 nm  fichier :401 valeurs  =>  array[0..400] "_s);
    EXPECT_EQ(fenetre->Label9->text(), u"401 valeurs"_s);
    EXPECT_EQ(fenetre->Label1->text(), u" fichier "_s);
    EXPECT_EQ(fenetre->Label10->text(), u"401 valeurs"_s);
    EXPECT_EQ(fenetre->Chart1->titre_axe_bas(), u"Monochromatique 401 valeurs"_s);
    EXPECT_TRUE(plateforme.boites.empty());
}

TEST_F(Pipeline, LumiereCalculeeGardeLabel9EtLesBornes) {
    fenetre->CheckBox1->click();
    oublie();
    clique_element(fenetre->RadioGroup1, 1);

    Tab_Spectre attendu(401);
    calcule_arc_en_ciel(attendu);
    EXPECT_TRUE(memes_lignes(spectre_blanc, attendu));
    EXPECT_TRUE(memes_lignes(spectre_incident, attendu));
    EXPECT_EQ(lambda_min, 400);
    EXPECT_EQ(lambda_max, 800);
    EXPECT_EQ(fenetre->Label8->text(),
              u"Lumière blanche   400 - 800 nm  Calculs  valeurs  =>  array[0..400] "_s);
    EXPECT_EQ(fenetre->Label1->text(), u" calculs "_s);
    EXPECT_EQ(fenetre->Label9->text(), u"401 valeurs"_s);
    // The listing replaces the rainbow file in its memo, in the file's own layout.
    ASSERT_EQ(fenetre->Memo_fichier->nombre_lignes(), 402);
    EXPECT_EQ(fenetre->Memo_fichier->ligne(0), u"lambda\tR\tG\tB"_s);
    EXPECT_EQ(fenetre->Memo_fichier->ligne(1), u"400\t255\t0\t255"_s);
    EXPECT_EQ(fenetre->Memo_fichier->ligne(401), u"800\t128\t0\t0"_s);
    // White balance at zero retardation: row 0 of the table is black.
    ASSERT_FALSE(tab_michel_levy.empty());
    EXPECT_NEAR(tab_michel_levy[0].R, 0.0, 1e-9);
    EXPECT_NEAR(tab_michel_levy[0].G, 0.0, 1e-9);
    EXPECT_NEAR(tab_michel_levy[0].B, 0.0, 1e-9);
    EXPECT_TRUE(plateforme.textes(PlateformeScriptee::Boite::message).empty());
}

TEST_F(Pipeline, FiltreSeulementEnMonochromatique) {
    // White light: no row changes, but the strip and Chart1 are drawn again.
    fenetre->Edit3->setText(u"550"_s);
    fenetre->Edit4->setText(u"10"_s);
    fenetre->Chart1->titre_axe_bas(u"ancien titre"_s);
    Image& incidente = *fenetre->Image_lumiere_incidente;
    const QImage bande = incidente.picture();
    incidente.pinceau_vide(false);
    incidente.couleur_pinceau(0x00FF00FF);
    incidente.rectangle(0, 0, incidente.width(), incidente.height());
    ASSERT_NE(incidente.picture(), bande);
    filtre_incidente();
    EXPECT_TRUE(memes_lignes(spectre_incident, spectre_blanc));
    EXPECT_EQ(incidente.picture(), bande);
    EXPECT_EQ(fenetre->Chart1->titre_axe_bas(), u"Monochromatique 401 valeurs"_s);

    fenetre->RadioGroup2->choisit(1);
    // 550 with a width of 10 keeps 546 to 555.
    filtre_incidente();
    EXPECT_EQ(lignes_colorees(spectre_incident), 10);
    EXPECT_TRUE(spectre_incident[145].R == 0 && spectre_incident[145].G == 0);
    EXPECT_EQ(spectre_incident[146].G, spectre_blanc[146].G);
    EXPECT_EQ(spectre_incident[155].G, spectre_blanc[155].G);
    EXPECT_TRUE(spectre_incident[156].R == 0 && spectre_incident[156].G == 0);

    // Texts that are not integers: centre 550, width 2 (rows 550 and 551).
    fenetre->Edit3->setText(u"550.5"_s);
    fenetre->Edit4->setText(QString());
    filtre_incidente();
    EXPECT_EQ(lignes_colorees(spectre_incident), 2);
    EXPECT_NE(spectre_incident[150].G, 0.0);
    EXPECT_NE(spectre_incident[151].G, 0.0);
}

TEST_F(Pipeline, ActualiseTailleCalculeEtAffiche) {
    fenetre->Edit1->setText(u"3000"_s);
    fenetre->Edit2->setText(u"10"_s);
    actualise_michel_levy();
    ASSERT_EQ(tab_michel_levy.size(), 301u);
    EXPECT_EQ(tab_michel_levy.back().nm, 3000);

    Tab_RetardCouleur attendu(301);
    calcule_michel_levy_direct(3000, 10, spectre_incident, attendu, ModeLumiere::blanche);
    for (std::size_t i = 0; i < attendu.size(); ++i) {
        ASSERT_NEAR(tab_michel_levy[i].R, attendu[i].R, 1e-9) << i;
        ASSERT_NEAR(tab_michel_levy[i].G, attendu[i].G, 1e-9) << i;
        ASSERT_NEAR(tab_michel_levy[i].B, attendu[i].B, 1e-9) << i;
    }
    EXPECT_EQ(fenetre->Label21->text(), u"301"_s);
    EXPECT_EQ(fenetre->Label6->text(), u"301 valeurs d'interférence"_s);
    EXPECT_EQ(fenetre->Chart2->titre_axe_bas(), u"retard en nm 301 valeurs"_s);
    ASSERT_EQ(fenetre->Chart2->series().size(), 3);
    EXPECT_EQ(fenetre->Chart2->series()[0]->count(), 301);
}

TEST_F(Pipeline, ListesSeulementCaseCochee) {
    const QString avant = fenetre->memo_interferences->toPlainText();
    liste_interferences();
    liste_lumiere();
    EXPECT_EQ(fenetre->memo_interferences->toPlainText(), avant);
    EXPECT_EQ(fenetre->Memo_lumiere->ligne(0), u"Memo_lumiere"_s);

    fenetre->CheckBox1->setChecked(true);
    liste_interferences();
    EXPECT_EQ(fenetre->memo_interferences->nombre_lignes(), 335);
    EXPECT_EQ(fenetre->memo_interferences->ligne(0), u"i\tretard(nm)\tR\tG\tB"_s);
    EXPECT_EQ(fenetre->Label12->text(), u"334 valeurs"_s);
    liste_lumiere();
    EXPECT_EQ(fenetre->Memo_lumiere->nombre_lignes(), 401);
    EXPECT_TRUE(fenetre->Memo_lumiere->ligne(0).startsWith(u"i =0  "_s));
}

// The rainbow file missing, rejected or unreadable.
class FichierArcEnCiel : public FenetreActive {
protected:
    void remplace_fichier(const QByteArray& contenu) {
        QFile::remove(fichier_arc_en_ciel());
        QFile f(fichier_arc_en_ciel());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }
    void verifie_illisible();
};

TEST_F(FichierArcEnCiel, IntrouvableSignaleEtLaChaineContinue) {
    ASSERT_TRUE(QFile::remove(fichier_arc_en_ciel()));
    const QStringList memo_avant = fenetre->Memo_fichier->lignes();
    oublie();
    clique_element(fenetre->RadioGroup1, 1);
    clique_element(fenetre->RadioGroup1, 0);

    EXPECT_EQ(plateforme.textes(PlateformeScriptee::Boite::message),
              std::vector<QString>{u"fichier rgb-arc-en-ciel.txt introuvable"_s});
    EXPECT_EQ(fenetre->Memo_fichier->lignes(), memo_avant);
    EXPECT_EQ(fenetre->Label9->text(), u"401 valeurs"_s);
    // All rows zero, wavelengths included; the table is still computed from them.
    ASSERT_EQ(spectre_blanc.size(), 401u);
    EXPECT_TRUE(std::all_of(spectre_blanc.begin(), spectre_blanc.end(),
                            [](const auto& l) { return l.nm == 0 && l.R == 0.0; }));
    EXPECT_EQ(tab_michel_levy.size(), 334u);
    EXPECT_EQ(plateforme.curseurs.back(), Curseur::fleche);
}

TEST_F(FichierArcEnCiel, IncompatibleMontreLeFichier) {
    remplace_fichier("lambda;R;G;B\n400;1;2;3\n800;4;5;6\n");
    oublie();
    prepare_lumiere_blanche();
    EXPECT_EQ(plateforme.textes(PlateformeScriptee::Boite::message),
              std::vector<QString>{u"x R G B  rgb-arc-en-ciel.txt incompatible"_s});
    EXPECT_EQ(fenetre->Memo_fichier->lignes(),
              (QStringList{u"lambda;R;G;B"_s, u"400;1;2;3"_s, u"800;4;5;6"_s}));
    EXPECT_EQ(fenetre->Label9->text(), u"2 valeurs"_s);
    EXPECT_EQ(fenetre->Label8->text(),
              u"Lumière blanche   400 - 800 nm  fichier :2 valeurs  =>  array[0..400] "_s);
    EXPECT_EQ(lignes_colorees(spectre_blanc), 0);
}

TEST_F(FichierArcEnCiel, LigneLatin1DansLeMemo) {
    remplace_fichier("lambda\tR\tG\tB \xE9t\xE9\n400\t255\t0\t0\n800\t0\t0\t255\n");
    prepare_lumiere_blanche();
    EXPECT_EQ(fenetre->Memo_fichier->ligne(0), u"lambda\tR\tG\tB été"_s);
    EXPECT_EQ(spectre_blanc[0].R, 1.0);
    EXPECT_EQ(spectre_blanc[400].B, 1.0);
}

// Back to the file source with a file that exists and cannot be read: the error box, and the
// chain ends there.
void FichierArcEnCiel::verifie_illisible() {
    const QStringList memo_avant = fenetre->Memo_fichier->lignes();
    oublie();
    clique_element(fenetre->RadioGroup1, 1);
    clique_element(fenetre->RadioGroup1, 0);

    EXPECT_EQ(plateforme.textes(PlateformeScriptee::Boite::erreur),
              std::vector<QString>{u"Impossible d'ouvrir le fichier rgb-arc-en-ciel.txt"_s});
    EXPECT_TRUE(plateforme.textes(PlateformeScriptee::Boite::message).empty());
    EXPECT_EQ(fenetre->Memo_fichier->lignes(), memo_avant);
    // The chain ended inside prepare_lumiere_blanche: no refresh followed, and the table on show
    // is the one of the computed source, as the strip and Label21 show it.
    EXPECT_FALSE(tab_michel_levy.empty());
    EXPECT_EQ(fenetre->Label21->text(), QString::number(tab_michel_levy.size()));
    // The busy cursor is not left on after the failure.
    EXPECT_EQ(plateforme.curseurs, (std::vector<Curseur>{Curseur::sablier, Curseur::fleche,
                                                         Curseur::sablier, Curseur::fleche}));
}

// A named pipe is a file the reader does not take, whoever runs it.
TEST_F(FichierArcEnCiel, TubeIllisibleTermineLaChaineEtRendLaFleche) {
    QFile::remove(fichier_arc_en_ciel());
    ASSERT_EQ(mkfifo(fichier_arc_en_ciel().toLocal8Bit().constData(), 0600), 0);
    verifie_illisible();
}

// A file without read permission; the superuser opens any regular file, so as root the chain
// runs with an ordinary user's file rights.
TEST_F(FichierArcEnCiel, SansDroitDeLectureTermineLaChaineEtRendLaFleche) {
    remplace_fichier("lambda\tR\tG\tB\n");
    ASSERT_TRUE(QFile::setPermissions(fichier_arc_en_ciel(), QFileDevice::Permissions{}));
    // The working folder stays searchable, so that the file is found and refused.
    const QString dossier = QFileInfo(fichier_arc_en_ciel()).path();
    ASSERT_TRUE(
        QFile::setPermissions(dossier, QFile::permissions(dossier) | QFileDevice::ExeOther));
    const AccesSansDroits sans_droits;
    ASSERT_EQ(sans_droits.actif(), geteuid() == 0);
    verifie_illisible();
}

} // namespace
