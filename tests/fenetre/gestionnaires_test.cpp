// The parameter controls and the pointer readouts, driven through the controls themselves.
#include "tests/commun/impression_cas.h"
#include "tests/fenetre/fenetre_active.h"

#include "calcul/michel_levy.h"
#include "calcul/textes_entiers.h"

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

using iridomel::affichage::Image;

using iridomel::calcul::entier_tolerant;
using iridomel::calcul::Tab_RetardCouleur;
using iridomel::calcul::Tab_Spectre;
using iridomel::calcul::taille_michel_levy;

using namespace Qt::Literals::StringLiterals;

namespace {

using Gestionnaires = FenetreActive;

int lignes_colorees(const Tab_Spectre& spectre) {
    return static_cast<int>(std::count_if(spectre.begin(), spectre.end(), [](const auto& l) {
        return l.R != 0.0 || l.G != 0.0 || l.B != 0.0;
    }));
}

// --- Track bar -------------------------------------------------------------------------------

struct CasPiste {
    int position;
    const char* edit2;
    std::size_t lignes;
};

void PrintTo(const CasPiste& c, std::ostream* os) {
    *os << "position " << c.position << ", Edit2 " << c.edit2 << ", " << c.lignes << " lignes";
}

class PisteDeplacee : public FenetreActive, public ::testing::WithParamInterface<CasPiste> {};

TEST_P(PisteDeplacee, EcritLesEditsEtRecalcule) {
    const CasPiste& c = GetParam();
    ASSERT_EQ(fenetre->Image_michel_levy->width(), 954);
    oublie();
    fenetre->TrackBar1->setValue(c.position); // as a drag of the thumb does
    EXPECT_EQ(fenetre->Edit1->text(), QString::number(c.position));
    EXPECT_EQ(fenetre->Edit2->text(), QString::fromUtf8(c.edit2));
    EXPECT_EQ(tab_michel_levy.size(), c.lignes);
    EXPECT_EQ(fenetre->Label21->text(), QString::number(c.lignes));
    // A continuous path: no busy cursor.
    EXPECT_TRUE(plateforme.curseurs.empty());
}

INSTANTIATE_TEST_SUITE_P(Positions, PisteDeplacee,
                         ::testing::Values(CasPiste{500, "1", 501}, CasPiste{1000, "3", 334},
                                           CasPiste{10000, "30", 334},
                                           CasPiste{50000, "156", 321}));

TEST_F(Gestionnaires, PisteSurUneBandeDeMoinsDUnPixel) {
    // No division by zero: the strip counts as 1 pixel wide, the step is the largest one.
    fenetre->Image_michel_levy->resize(0, fenetre->Image_michel_levy->height());
    fenetre->TrackBar1->setValue(2000);
    EXPECT_EQ(fenetre->Edit2->text(), u"6000"_s);
    EXPECT_EQ(tab_michel_levy.size(), 1u);
}

// --- Enter in the edits ----------------------------------------------------------------------

struct CasEdit1 {
    const char* texte;
    std::int32_t retard_max;
    const char* edit2;
    std::size_t lignes;
};

void PrintTo(const CasEdit1& c, std::ostream* os) {
    *os << "Edit1 ";
    texte_cas(os, c.texte);
    *os << ", retard_max " << c.retard_max << ", Edit2 " << c.edit2 << ", " << c.lignes
        << " lignes";
}

class EntreeEdit1 : public FenetreActive, public ::testing::WithParamInterface<CasEdit1> {};

TEST_P(EntreeEdit1, DeriveLePasEtListe) {
    const CasEdit1& c = GetParam();
    fenetre->CheckBox1->setChecked(true);
    oublie();
    saisit(fenetre->Edit1, QString::fromUtf8(c.texte));
    EXPECT_EQ(retard_max, c.retard_max);
    EXPECT_EQ(fenetre->Edit2->text(), QString::fromUtf8(c.edit2));
    EXPECT_EQ(fenetre->Edit1->text(), QString::fromUtf8(c.texte));
    ASSERT_EQ(tab_michel_levy.size(), c.lignes);
    EXPECT_EQ(fenetre->Label6->text(), QString::number(c.lignes) + u" valeurs d'interférence"_s);
    EXPECT_EQ(fenetre->memo_interferences->nombre_lignes(), static_cast<int>(c.lignes) + 1);
    EXPECT_EQ(plateforme.curseurs, (std::vector<Curseur>{Curseur::sablier, Curseur::fleche}));
    // The track bar is not moved by the edit.
    EXPECT_EQ(fenetre->TrackBar1->position(), 3000);
}

INSTANTIATE_TEST_SUITE_P(Textes, EntreeEdit1,
                         ::testing::Values(CasEdit1{"2000", 2000, "1", 2001},
                                           CasEdit1{"3000", 3000, "1", 3001},
                                           CasEdit1{"9000", 9000, "3", 3001},
                                           CasEdit1{"50000", 50000, "16", 3126},
                                           CasEdit1{"abc", 2000, "1", 2001}));

struct CasTouche {
    int edit; // 1 to 4
    int code;
    Qt::KeyboardModifiers modificateurs;
    std::size_t lignes; // rows of the table the key's chain computes; 0: no chain
};

void PrintTo(const CasTouche& c, std::ostream* os) {
    *os << "Edit" << c.edit << ", touche 0x" << std::hex << c.code << ", modificateurs 0x"
        << c.modificateurs.toInt() << std::dec << ", " << c.lignes << " lignes";
}

class ToucheEdits : public FenetreActive, public ::testing::WithParamInterface<CasTouche> {};

TEST_P(ToucheEdits, SeuleEntreeAgitQuelsQueSoientLesModificateurs) {
    const CasTouche& c = GetParam();
    Saisie* const edits[] = {fenetre->Edit1, fenetre->Edit2, fenetre->Edit3, fenetre->Edit4};
    // Edit1 with Enter derives the step 1 from 3000; Edit2 with Enter reads the step 10; Edit3
    // and Edit4 keep the step 9 of the activation.
    fenetre->Edit2->setText(c.edit == 2 ? u"10"_s : u"9"_s);
    tab_michel_levy.clear();
    oublie();
    touche(edits[c.edit - 1], c.code, c.modificateurs);
    EXPECT_EQ(tab_michel_levy.size(), c.lignes);
    EXPECT_EQ(plateforme.curseurs.size(), c.lignes != 0 ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Touches, ToucheEdits,
    ::testing::Values(CasTouche{2, Qt::Key_Return, Qt::NoModifier, 301},
                      CasTouche{2, Qt::Key_Enter, Qt::KeypadModifier, 301},
                      CasTouche{2, Qt::Key_Return, Qt::ShiftModifier, 301},
                      CasTouche{2, Qt::Key_Return, Qt::ControlModifier, 301},
                      CasTouche{2, Qt::Key_Return, Qt::AltModifier, 301},
                      CasTouche{2, Qt::Key_A, Qt::NoModifier, 0},
                      CasTouche{2, Qt::Key_Tab, Qt::NoModifier, 0},
                      CasTouche{1, Qt::Key_Return, Qt::ShiftModifier, 3001},
                      CasTouche{1, Qt::Key_Enter, Qt::KeypadModifier | Qt::ControlModifier, 3001},
                      CasTouche{1, Qt::Key_M, Qt::ControlModifier, 0},
                      CasTouche{3, Qt::Key_Return, Qt::ShiftModifier, 334},
                      CasTouche{3, Qt::Key_Enter, Qt::KeypadModifier | Qt::ControlModifier, 334},
                      CasTouche{3, Qt::Key_5, Qt::NoModifier, 0},
                      CasTouche{4, Qt::Key_Return, Qt::ShiftModifier, 334},
                      CasTouche{4, Qt::Key_Enter, Qt::KeypadModifier | Qt::ControlModifier, 334},
                      CasTouche{4, Qt::Key_Escape, Qt::NoModifier, 0}));

TEST_F(Gestionnaires, Edit2NonEntierDonneLePasParDefaut) {
    fenetre->Edit1->setText(u"3000"_s);
    saisit(fenetre->Edit2, u"abc"_s);
    EXPECT_EQ(pas_retard, 10);
    EXPECT_EQ(fenetre->Edit2->text(), u"abc"_s);
    EXPECT_TRUE(fenetre->Label6->text().startsWith(u"301"_s));
    EXPECT_EQ(tab_michel_levy.size(), 301u);
}

// A table that cannot or must not be built: one plain box with the reason, and the chart on show
// stays as it was.
struct CasTableImpossible {
    const char* edit1;
    const char* edit2;
};

void PrintTo(const CasTableImpossible& c, std::ostream* os) {
    *os << "Edit1 ";
    texte_cas(os, c.edit1);
    *os << ", Edit2 ";
    texte_cas(os, c.edit2);
}

class TableImpossible : public FenetreActive,
                        public ::testing::WithParamInterface<CasTableImpossible> {};

TEST_P(TableImpossible, SignaleEtGardeLeDernierTableau) {
    const CasTableImpossible& c = GetParam();
    fenetre->CheckBox1->setChecked(true);
    saisit(fenetre->Edit2, u"9"_s);
    const Tab_RetardCouleur table = tab_michel_levy;
    const QImage bande = fenetre->Image_michel_levy->picture();
    const QString liste = fenetre->memo_interferences->toPlainText();
    const QString label6 = fenetre->Label6->text();
    ASSERT_EQ(table.size(), 334u);
    oublie();

    fenetre->Edit1->setText(QString::fromUtf8(c.edit1));
    saisit(fenetre->Edit2, QString::fromUtf8(c.edit2));

    const std::string attendu =
        taille_michel_levy(entier_tolerant(c.edit1, 2000), entier_tolerant(c.edit2, 10)).erreur();
    ASSERT_FALSE(attendu.empty());
    EXPECT_EQ(plateforme.textes(PlateformeScriptee::Boite::message),
              std::vector<QString>{QString::fromStdString(attendu)});
    EXPECT_TRUE(plateforme.textes(PlateformeScriptee::Boite::erreur).empty());
    ASSERT_EQ(tab_michel_levy.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        ASSERT_EQ(tab_michel_levy[i].nm, table[i].nm);
        ASSERT_EQ(tab_michel_levy[i].G, table[i].G);
    }
    EXPECT_EQ(fenetre->Image_michel_levy->picture(), bande);
    EXPECT_EQ(fenetre->Label21->text(), u"334"_s);
    EXPECT_EQ(fenetre->Label6->text(), label6);
    EXPECT_EQ(fenetre->Chart2->titre_axe_bas(), u"retard en nm 334 valeurs"_s);
    EXPECT_EQ(fenetre->memo_interferences->toPlainText(), liste);
    EXPECT_EQ(plateforme.curseurs.back(), Curseur::fleche);

    // The window goes on working.
    fenetre->Edit1->setText(u"3000"_s);
    saisit(fenetre->Edit2, u"10"_s);
    EXPECT_EQ(tab_michel_levy.size(), 301u);
    EXPECT_EQ(fenetre->Label21->text(), u"301"_s);
}

INSTANTIATE_TEST_SUITE_P(Parametres, TableImpossible,
                         ::testing::Values(CasTableImpossible{"3000", "0"},
                                           CasTableImpossible{"3000", "-5"},
                                           CasTableImpossible{"-50", "10"},
                                           CasTableImpossible{"2000000", "1"}));

// A refused table, whatever chain of the action meets it: one box for the action, and the
// strip, the chart, the labels, the listing, the probe's table and the save all stay on the
// table shown before.
enum class ActionRefusee { source_calculee, bouton_calcul, appui_bande_en_blanc, choix_laser };

void PrintTo(ActionRefusee a, std::ostream* os) {
    constexpr std::array noms{"source_calculee", "bouton_calcul", "appui_bande_en_blanc",
                              "choix_laser"};
    *os << noms[static_cast<std::size_t>(a)];
}

class TableRefusee : public Gestionnaires, public ::testing::WithParamInterface<ActionRefusee> {};

TEST_P(TableRefusee, UneBoiteEtUnSeulTableauMontre) {
    fenetre->CheckBox1->setChecked(true);
    saisit(fenetre->Edit2, u"9"_s);
    const Tab_RetardCouleur table = tab_michel_levy;
    const QImage bande = fenetre->Image_michel_levy->picture();
    const QString liste = fenetre->memo_interferences->toPlainText();
    ASSERT_EQ(table.size(), 334u);
    fenetre->Edit2->setText(u"0"_s);
    oublie();

    switch (GetParam()) {
    case ActionRefusee::source_calculee:
        clique_element(fenetre->RadioGroup1, 1);
        break;
    case ActionRefusee::bouton_calcul:
        fenetre->Button1->click();
        break;
    case ActionRefusee::appui_bande_en_blanc:
        appuie(fenetre->Image_lumiere_blanche, 296);
        break;
    case ActionRefusee::choix_laser:
        clique_element(fenetre->RadioGroup2, 1);
        break;
    }

    EXPECT_EQ(plateforme.textes(PlateformeScriptee::Boite::message),
              std::vector<QString>{QString::fromStdString(taille_michel_levy(3000, 0).erreur())});
    ASSERT_EQ(tab_michel_levy.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        ASSERT_EQ(tab_michel_levy[i].nm, table[i].nm);
        ASSERT_EQ(tab_michel_levy[i].G, table[i].G);
    }
    EXPECT_EQ(fenetre->Image_michel_levy->picture(), bande);
    EXPECT_EQ(fenetre->Chart2->titre_axe_bas(), u"retard en nm 334 valeurs"_s);
    EXPECT_EQ(fenetre->Label21->text(), u"334"_s);
    EXPECT_EQ(fenetre->Label6->text(), u"334 valeurs d'interférence"_s);
    if (GetParam() != ActionRefusee::appui_bande_en_blanc) {
        // The chains that list write the table on show again.
        EXPECT_EQ(fenetre->Label12->text(), u"334 valeurs"_s);
        EXPECT_EQ(fenetre->memo_interferences->toPlainText(), liste);
    }
    EXPECT_EQ(plateforme.curseurs.back(), Curseur::fleche);

    // The save asks about that same table, with the range and step it was computed with.
    oublie();
    fenetre->BitBtn1->click();
    EXPECT_EQ(plateforme.textes(PlateformeScriptee::Boite::confirmation),
              std::vector<QString>{u"  (il est possible de diminuer le pas à 1 pour une plus "
                                   u"grande résolution de 3000)           \n\n\n  Enregistrer les "
                                   u"334 interférences  ?  "_s});
}

INSTANTIATE_TEST_SUITE_P(Actions, TableRefusee,
                         ::testing::Values(ActionRefusee::source_calculee,
                                           ActionRefusee::bouton_calcul,
                                           ActionRefusee::appui_bande_en_blanc,
                                           ActionRefusee::choix_laser),
                         [](const ::testing::TestParamInfo<ActionRefusee>& cas) {
                             std::ostringstream nom;
                             PrintTo(cas.param, &nom);
                             return nom.str();
                         });

TEST_F(Gestionnaires, LaBoiteDUnAppuiPrendSonRelacheQuiEstTraiteQuandMeme) {
    // The box that a refused table opens during a press takes the release on screen: the
    // release's listing of the incident light comes all the same, once.
    fenetre->CheckBox1->setChecked(true);
    fenetre->Edit2->setText(u"0"_s);
    oublie();
    appuie(fenetre->Image_lumiere_blanche, 296);
    ASSERT_EQ(plateforme.textes(PlateformeScriptee::Boite::message).size(), 1u);
    ASSERT_EQ(fenetre->Memo_lumiere->nombre_lignes(), 401);
    EXPECT_TRUE(fenetre->Memo_lumiere->ligne(0).startsWith(u"i =0  "_s));

    // Should the release still reach the strip, it is not handled twice.
    fenetre->Memo_lumiere->remplace_lignes({u"marque"_s});
    relache(fenetre->Image_lumiere_blanche, 296);
    EXPECT_EQ(fenetre->Memo_lumiere->lignes(), QStringList{u"marque"_s});
    EXPECT_EQ(plateforme.textes(PlateformeScriptee::Boite::message).size(), 1u);

    // A press that opens no box leaves its release to the strip.
    fenetre->Edit2->setText(u"9"_s);
    appuie(fenetre->Image_lumiere_blanche, 296);
    EXPECT_EQ(fenetre->Memo_lumiere->lignes(), QStringList{u"marque"_s});
    relache(fenetre->Image_lumiere_blanche, 296);
    EXPECT_EQ(fenetre->Memo_lumiere->nombre_lignes(), 401);
    EXPECT_EQ(plateforme.textes(PlateformeScriptee::Boite::message).size(), 1u);
}

TEST_F(Gestionnaires, Edit3EtEdit4FiltrentLaBande) {
    fenetre->RadioGroup2->choisit(1);
    saisit(fenetre->Edit3, u"700"_s);
    EXPECT_EQ(lignes_colorees(spectre_incident), 10);
    EXPECT_NE(spectre_incident[296].R, 0.0); // 696 nm
    saisit(fenetre->Edit4, u"3"_s);
    EXPECT_EQ(lignes_colorees(spectre_incident), 3);
    EXPECT_EQ(tab_michel_levy.size(), 334u);
    // Monochromatic: the largest channel of the table is 255.
    double plus_grand = 0;
    for (const auto& l : tab_michel_levy) {
        plus_grand = std::max({plus_grand, l.R, l.G, l.B});
    }
    EXPECT_NEAR(plus_grand, 255.0, 1e-9);
}

TEST_F(Gestionnaires, Edit3EnLumiereBlancheNeRetrecitRien) {
    // Both band edits can be reached in white light once the window is unfolded.
    for (Saisie* edit : {fenetre->Edit3, fenetre->Edit4}) {
        tab_michel_levy.clear();
        fenetre->Chart1->titre_axe_bas(QString());
        saisit(edit, u"700"_s);
        EXPECT_EQ(lignes_colorees(spectre_incident), lignes_colorees(spectre_blanc));
        EXPECT_EQ(fenetre->RadioGroup2->index(), 0);
        EXPECT_EQ(fenetre->Chart1->titre_axe_bas(), u"Monochromatique 401 valeurs"_s);
        EXPECT_EQ(tab_michel_levy.size(), 334u);
    }
}

// --- Spectrum strips -------------------------------------------------------------------------

struct CasLongueurOnde {
    int x;
    const char* edit3;
};

void PrintTo(const CasLongueurOnde& c, std::ostream* os) {
    *os << "x " << c.x << ", Edit3 " << c.edit3;
}

class LongueurOnde : public FenetreActive, public ::testing::WithParamInterface<CasLongueurOnde> {};

TEST_P(LongueurOnde, DuPointeurSurLesDeuxBandes) {
    const CasLongueurOnde& c = GetParam();
    for (Image* bande : {fenetre->Image_lumiere_blanche, fenetre->Image_lumiere_incidente}) {
        ASSERT_EQ(bande->width(), 593);
        appuie(bande, 10);
        glisse(bande, c.x);
        EXPECT_EQ(fenetre->Edit3->text(), QString::fromUtf8(c.edit3))
            << bande->objectName().toStdString();
        relache(bande, c.x);
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, LongueurOnde,
                         ::testing::Values(CasLongueurOnde{0, "400"}, CasLongueurOnde{1, "401"},
                                           CasLongueurOnde{148, "500"}, CasLongueurOnde{296, "600"},
                                           CasLongueurOnde{592, "800"}, CasLongueurOnde{-10, "393"},
                                           CasLongueurOnde{600, "805"}));

TEST_F(Gestionnaires, AppuiEnLumiereBlanchePasseEnMonochromatique) {
    ASSERT_EQ(fenetre->Edit3->text(), u"550"_s);
    oublie();
    appuie(fenetre->Image_lumiere_incidente, 296);
    EXPECT_EQ(fenetre->RadioGroup2->index(), 1);
    EXPECT_TRUE(fenetre->Edit3->isVisible());
    EXPECT_TRUE(fenetre->Edit4->isVisible());
    EXPECT_TRUE(fenetre->Label13->isVisible());
    EXPECT_EQ(fenetre->Edit3->text(), u"600"_s);
    // Label24 names the wavelength of the moment the mode was chosen, before the press.
    EXPECT_EQ(fenetre->Label24->text(), u"Lumière monochromatique Lambda =  550 nm"_s);
    // Band 596..605 nm (width 10 from Edit4).
    EXPECT_EQ(lignes_colorees(spectre_incident), 10);
    EXPECT_NE(spectre_incident[196].R, 0.0);
    EXPECT_EQ(spectre_incident[195].R, 0.0);
    // The nested monochromatic chain is busy; the press itself is not.
    EXPECT_EQ(plateforme.curseurs, (std::vector<Curseur>{Curseur::sablier, Curseur::fleche}));

    // The drag and the release leave Label24 alone; the release lists the incident light.
    fenetre->CheckBox1->setChecked(true);
    glisse(fenetre->Image_lumiere_incidente, 148);
    relache(fenetre->Image_lumiere_incidente, 148);
    EXPECT_EQ(fenetre->Edit3->text(), u"500"_s);
    EXPECT_EQ(fenetre->Label24->text(), u"Lumière monochromatique Lambda =  550 nm"_s);
    ASSERT_EQ(fenetre->Memo_lumiere->nombre_lignes(), 401);
    EXPECT_EQ(fenetre->Memo_lumiere->ligne(0), u"i =0  0  0  0"_s);
}

TEST_F(Gestionnaires, AppuiDroitNeChangeRienMaisLeRelacheRecalcule) {
    fenetre->CheckBox1->setChecked(true);
    tab_michel_levy.clear();
    appuie(fenetre->Image_lumiere_blanche, 296, Qt::RightButton);
    glisse(fenetre->Image_lumiere_blanche, 100, Qt::RightButton);
    EXPECT_EQ(fenetre->RadioGroup2->index(), 0);
    EXPECT_EQ(fenetre->Edit3->text(), u"550"_s);
    EXPECT_TRUE(tab_michel_levy.empty());
    relache(fenetre->Image_lumiere_blanche, 100, Qt::RightButton);
    EXPECT_EQ(tab_michel_levy.size(), 334u);
    EXPECT_EQ(fenetre->Memo_lumiere->nombre_lignes(), 401);
}

TEST_F(Gestionnaires, GlisserSousQuatreCentsEteintLaLumiere) {
    appuie(fenetre->Image_lumiere_blanche, 10);
    glisse(fenetre->Image_lumiere_blanche, -200);
    EXPECT_EQ(fenetre->Edit3->text(), u"265"_s);
    EXPECT_EQ(lignes_colorees(spectre_incident), 0);
    relache(fenetre->Image_lumiere_blanche, -200);
}

// --- Chart strip readouts --------------------------------------------------------------------

struct CasLecture {
    int appui; // -1: no press
    int x;
    const char* retard;
    const char* delta;
    Qt::MouseButton bouton = Qt::LeftButton; // of the press: any button sets the origin
};

void PrintTo(const CasLecture& c, std::ostream* os) {
    *os << "appui " << c.appui << ", x " << c.x << ", bouton " << static_cast<int>(c.bouton) << ", "
        << c.retard << ", " << c.delta;
}

class Lectures : public FenetreActive, public ::testing::WithParamInterface<CasLecture> {};

TEST_P(Lectures, RetardEtDelta) {
    const CasLecture& c = GetParam();
    ASSERT_EQ(fenetre->Image_michel_levy->width(), 954);
    ASSERT_EQ(fenetre->Edit1->text(), u"3000"_s);
    if (c.appui >= 0) {
        appuie(fenetre->Image_michel_levy, c.appui, c.bouton);
        relache(fenetre->Image_michel_levy, c.appui, c.bouton);
        EXPECT_EQ(zero_delta, c.appui);
    }
    glisse(fenetre->Image_michel_levy, c.x, Qt::NoButton);
    EXPECT_EQ(fenetre->Label18->text(), u"retard "_s + QString::fromUtf8(c.retard) + u" nm"_s);
    EXPECT_EQ(fenetre->Label20->text(), u"delta  "_s + QString::fromUtf8(c.delta));
}

INSTANTIATE_TEST_SUITE_P(Positions, Lectures,
                         ::testing::Values(CasLecture{-1, 0, "0", "0"}, CasLecture{-1, 1, "3", "3"},
                                           CasLecture{-1, 477, "1502", "1502"},
                                           CasLecture{-1, 953, "3000", "3000"},
                                           CasLecture{100, 477, "1502", "1187"},
                                           CasLecture{477, 100, "315", "-1187"},
                                           CasLecture{477, 477, "1502", "0"},
                                           CasLecture{477, 100, "315", "-1187", Qt::RightButton},
                                           CasLecture{100, 477, "1502", "1187", Qt::MiddleButton}));

TEST_F(Gestionnaires, LOrigineDuDeltaSurvitAuxChainesEtAuxTailles) {
    appuie(fenetre->Image_michel_levy, 100);
    relache(fenetre->Image_michel_levy, 100);
    saisit(fenetre->Edit2, u"10"_s);
    fenetre->TrackBar1->setValue(6000);
    clique_element(fenetre->RadioGroup2, 1);
    appuie(fenetre->Image_lumiere_blanche, 300);
    relache(fenetre->Image_lumiere_blanche, 300);
    fenetre->resize(fenetre->width() - 200, fenetre->height());
    ASSERT_EQ(fenetre->Image_michel_levy->width(), 754);
    EXPECT_EQ(zero_delta, 100);
    // 300 / 753 * 6000 and (300 - 100) / 753 * 6000.
    glisse(fenetre->Image_michel_levy, 300, Qt::NoButton);
    EXPECT_EQ(fenetre->Label18->text(), u"retard 2390 nm"_s);
    EXPECT_EQ(fenetre->Label20->text(), u"delta  1594"_s);
}

TEST_F(Gestionnaires, LectureAvecEdit1NonEntier) {
    glisse(fenetre->Image_michel_levy, 477, Qt::NoButton);
    fenetre->Edit1->setText(u"3000 "_s);
    oublie();
    glisse(fenetre->Image_michel_levy, 100, Qt::NoButton);
    glisse(fenetre->Image_michel_levy, 200, Qt::LeftButton);
    EXPECT_EQ(plateforme.textes(PlateformeScriptee::Boite::erreur),
              (std::vector<QString>{u"'3000 ' n'est pas une valeur entière correcte"_s,
                                    u"'3000 ' n'est pas une valeur entière correcte"_s}));
    EXPECT_EQ(fenetre->Label18->text(), u"retard 1502 nm"_s);
    EXPECT_EQ(fenetre->Label20->text(), u"delta  1502"_s);
}

TEST_F(Gestionnaires, LectureSurUneBandeTropEtroite) {
    glisse(fenetre->Image_michel_levy, 477, Qt::NoButton);
    fenetre->Image_michel_levy->resize(1, fenetre->Image_michel_levy->height());
    oublie();
    glisse(fenetre->Image_michel_levy, 0, Qt::NoButton);
    EXPECT_TRUE(plateforme.boites.empty());
    EXPECT_EQ(fenetre->Label18->text(), u"retard 1502 nm"_s);
    EXPECT_EQ(fenetre->Label20->text(), u"delta  1502"_s);
}

// --- Radio groups and the nesting of chains --------------------------------------------------

TEST_F(Gestionnaires, RadioGroup2NommeLeMode) {
    fenetre->Edit3->setText(u"550"_s);
    clique_element(fenetre->RadioGroup2, 1);
    EXPECT_EQ(fenetre->Label24->text(), u"Lumière monochromatique Lambda =  550 nm"_s);
    EXPECT_TRUE(fenetre->Edit3->isVisible());
    clique_element(fenetre->RadioGroup2, 0);
    EXPECT_EQ(fenetre->Label24->text(), u"Lumière blanche"_s);
    EXPECT_FALSE(fenetre->Edit3->isVisible());
}

TEST_F(Gestionnaires, LElementDejaChoisiNeLanceRien) {
    oublie();
    clique_element(fenetre->RadioGroup1, 0);
    clique_element(fenetre->RadioGroup2, 0);
    EXPECT_TRUE(plateforme.curseurs.empty());
}

// Records, at each cursor change, what the chains have left so far.
class PlateformeInstantanes : public PlateformeScriptee {
public:
    struct Instantane {
        Curseur curseur;
        int mode;
        QString label24;
        bool edit3_visible;
        QString label1;
    };
    std::vector<Instantane> instantanes;

    void curseur(Curseur c) override {
        PlateformeScriptee::curseur(c);
        if (Form1 != nullptr) {
            instantanes.push_back({c, Form1->RadioGroup2->index(), Form1->Label24->text(),
                                   !Form1->Edit3->isHidden(), Form1->Label1->text()});
        }
    }
    Curseur curseur() const override { return PlateformeScriptee::curseur(); }
};

TEST(ImbricationDesChaines, LaChaineBlancheInterieureFinitAvantLExterieure) {
    const DossierDeTravail travail;
    ASSERT_TRUE(travail.pret());
    PlateformeInstantanes plateforme;
    {
        TForm1 fenetre(plateforme);
        fenetre.Timer1->stop();
        fenetre.show();
        ASSERT_TRUE(attend([&] { return fenetre.activations() == 1; }));
        clique_element(fenetre.RadioGroup2, 1);
        ASSERT_EQ(fenetre.Label24->text(), u"Lumière monochromatique Lambda =  550 nm"_s);
        plateforme.instantanes.clear();

        clique_element(fenetre.RadioGroup1, 1);

        const auto& v = plateforme.instantanes;
        ASSERT_EQ(v.size(), 4u);
        EXPECT_EQ(v[0].curseur, Curseur::sablier); // outer white chain starts
        EXPECT_EQ(v[0].mode, 1);
        EXPECT_EQ(v[1].curseur, Curseur::sablier); // inner one, run by RadioGroup2Click
        EXPECT_EQ(v[1].mode, 0);
        EXPECT_EQ(v[1].label1, u" fichier "_s);
        EXPECT_EQ(v[2].curseur, Curseur::fleche); // inner one done: computed light, band hidden,
        EXPECT_EQ(v[2].label1, u" calculs "_s);   // Label24 not yet renamed
        EXPECT_FALSE(v[2].edit3_visible);
        EXPECT_EQ(v[2].label24, u"Lumière monochromatique Lambda =  550 nm"_s);
        EXPECT_EQ(v[3].curseur, Curseur::fleche); // outer one done, after Label24
        EXPECT_EQ(v[3].label24, u"Lumière blanche"_s);
        EXPECT_EQ(fenetre.RadioGroup2->index(), 0);
        EXPECT_FALSE(fenetre.Edit3->isVisible());
        EXPECT_EQ(spectre_incident.size(), 401u);
        EXPECT_EQ(tab_michel_levy.size(), 334u);
    }
}

// --- Busy cursor: set before the first step, back to the arrow after the last -----------------

// Runs a hook at each cursor change, so that a test can change the edits at that moment.
class PlateformeCrochet : public PlateformeScriptee {
public:
    std::function<void(Curseur)> crochet;

    void curseur(Curseur c) override {
        PlateformeScriptee::curseur(c);
        if (crochet) {
            crochet(c);
        }
    }
    Curseur curseur() const override { return PlateformeScriptee::curseur(); }
};

struct CasOccupe {
    const char* nom;
    bool monochromatique;       // incident mode before the trigger
    void (*declenche)(TForm1&); // the user's action
    std::size_t lignes;         // rows of the table afterwards
};

void PrintTo(const CasOccupe& c, std::ostream* os) {
    *os << c.nom;
}

// At the hourglass the edits become 9000 and 10: a chain that set it before its first step
// reads them all (Enter in Edit1 derives the step 3 from 9000). At every arrow they become 1500
// and 5: only a step run after the arrow reads those.
class OccupeAutourDeLaChaine : public ::testing::TestWithParam<CasOccupe> {};

TEST_P(OccupeAutourDeLaChaine, SablierAvantLePremierPasFlecheApresLeDernier) {
    const CasOccupe& c = GetParam();
    const DossierDeTravail travail;
    ASSERT_TRUE(travail.pret());
    PlateformeCrochet plateforme;
    {
        TForm1 fenetre(plateforme);
        fenetre.Timer1->stop();
        fenetre.show();
        ASSERT_TRUE(attend([&] { return fenetre.activations() == 1; }));
        if (c.monochromatique) {
            clique_element(fenetre.RadioGroup2, 1);
        }
        plateforme.curseurs.clear();
        plateforme.crochet = [&fenetre](Curseur curseur) {
            const bool sablier = curseur == Curseur::sablier;
            fenetre.Edit1->setText(sablier ? u"9000"_s : u"1500"_s);
            fenetre.Edit2->setText(sablier ? u"10"_s : u"5"_s);
        };

        c.declenche(fenetre);
        plateforme.crochet = nullptr;

        EXPECT_EQ(plateforme.curseurs, (std::vector<Curseur>{Curseur::sablier, Curseur::fleche}));
        EXPECT_EQ(tab_michel_levy.size(), c.lignes);
        EXPECT_EQ(fenetre.Label21->text(), QString::number(c.lignes));
        EXPECT_TRUE(plateforme.boites.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chaines, OccupeAutourDeLaChaine,
    ::testing::Values(
        CasOccupe{"Edit1", false, [](TForm1& f) { touche(f.Edit1, Qt::Key_Return); }, 3001},
        CasOccupe{"Edit2", false, [](TForm1& f) { touche(f.Edit2, Qt::Key_Return); }, 901},
        CasOccupe{"Edit3", true, [](TForm1& f) { touche(f.Edit3, Qt::Key_Return); }, 901},
        CasOccupe{"Edit4", true, [](TForm1& f) { touche(f.Edit4, Qt::Key_Enter); }, 901},
        CasOccupe{"Button1", false, [](TForm1& f) { f.Button1->click(); }, 901},
        CasOccupe{"BitBtn_blanche", false, [](TForm1& f) { f.BitBtn_blanche->click(); }, 901},
        CasOccupe{"BitBtn_laser", true, [](TForm1& f) { f.BitBtn_laser->click(); }, 901},
        CasOccupe{"RadioGroup2", false, [](TForm1& f) { clique_element(f.RadioGroup2, 1); }, 901},
        // The white chain, then one more refresh once the arrow is back: 1500 div 5 + 1.
        CasOccupe{"RadioGroup1", false, [](TForm1& f) { clique_element(f.RadioGroup1, 1); }, 301}),
    [](const ::testing::TestParamInfo<CasOccupe>& cas) { return std::string(cas.param.nom); });

} // namespace
