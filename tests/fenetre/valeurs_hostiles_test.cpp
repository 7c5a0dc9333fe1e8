// Odd and hostile texts in the four parameter edits, typed or pasted, then Enter: each is read
// as its integer or as the edit's default, or the table is refused with a plain French box; in
// every case the window keeps the last good chart on show, ends on the arrow and goes on.
#include "tests/commun/impression_cas.h"
#include "tests/fenetre/fenetre_active.h"

#include "calcul/michel_levy.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cstdint>
#include <optional>
#include <string>

using iridomel::affichage::Memo;

using iridomel::calcul::LigneSpectre;
using iridomel::calcul::Tab_RetardCouleur;

using namespace Qt::Literals::StringLiterals;

namespace {

// The state of the chart on show, to tell that a refused request touched nothing.
struct Graphique {
    std::size_t lignes;
    std::size_t capacite;
    QImage bande;
    QString label6;
    QString label21;
    QString titre;
};

class ValeursHostiles : public FenetreActive {
protected:
    Graphique graphique() const {
        return {tab_michel_levy.size(),
                tab_michel_levy.capacity(),
                fenetre->Image_michel_levy->picture(),
                fenetre->Label6->text(),
                fenetre->Label21->text(),
                fenetre->Chart2->titre_axe_bas()};
    }

    // The text set as the user's paste sets it, through the clipboard, in place of the old one.
    void colle(Saisie* saisie, const QString& texte) {
        QGuiApplication::clipboard()->setText(texte);
        saisie->selectAll();
        saisie->paste();
    }

    // One chain started by Enter: hourglass first, arrow last and now, and no error box.
    void attend_chaine_finie() const {
        ASSERT_FALSE(plateforme.curseurs.empty());
        EXPECT_EQ(plateforme.curseurs.front(), Curseur::sablier);
        EXPECT_EQ(plateforme.curseurs.back(), Curseur::fleche);
        EXPECT_EQ(plateforme.curseur(), Curseur::fleche);
        EXPECT_TRUE(plateforme.textes(PlateformeScriptee::Boite::erreur).empty());
    }

    // The table is the one of retard_max and pas_retard, drawn and counted.
    void attend_tableau(std::int64_t lignes) const {
        ASSERT_EQ(tab_michel_levy.size(), static_cast<std::size_t>(lignes));
        EXPECT_TRUE(plateforme.textes(PlateformeScriptee::Boite::message).empty());
        EXPECT_EQ(tab_michel_levy.back().nm, (lignes - 1) * pas_retard);
        EXPECT_EQ(fenetre->Label21->text(), QString::number(lignes));
        EXPECT_EQ(fenetre->Label6->text(), QString::number(lignes) + u" valeurs d'interférence"_s);
        EXPECT_EQ(fenetre->Chart2->titre_axe_bas(),
                  u"retard en nm "_s + QString::number(lignes) + u" valeurs"_s);
    }

    // Refused with this one box; the chart on show, its counts and the table's memory unchanged.
    void attend_refus(const Graphique& avant, const char* message) const {
        EXPECT_EQ(plateforme.textes(PlateformeScriptee::Boite::message),
                  std::vector<QString>{QString::fromUtf8(message)});
        const Graphique apres = graphique();
        EXPECT_EQ(apres.lignes, avant.lignes);
        EXPECT_EQ(apres.capacite, avant.capacite);
        EXPECT_EQ(apres.bande, avant.bande);
        EXPECT_EQ(apres.label6, avant.label6);
        EXPECT_EQ(apres.label21, avant.label21);
        EXPECT_EQ(apres.titre, avant.titre);
    }

    // Ordinary values afterwards give an ordinary table.
    void attend_fenetre_vivante() {
        oublie();
        fenetre->Edit1->setText(u"3000"_s);
        saisit(fenetre->Edit2, u"10"_s);
        EXPECT_EQ(tab_michel_levy.size(), 301u);
        EXPECT_EQ(fenetre->Label21->text(), u"301"_s);
        EXPECT_TRUE(plateforme.boites.empty());
        EXPECT_EQ(plateforme.curseur(), Curseur::fleche);
    }
};

// --- Edit1: the maximum retardation, its step derived as retard_max div 3000, at least 1 ------

struct CasEdit1 {
    const char* nom;
    const char* texte;
    std::int32_t retard_max;
    const char* edit2;
    std::int64_t lignes; // the table's rows, when it is built
    const char* refus;   // the box's text, when it is refused
};

void PrintTo(const CasEdit1& c, std::ostream* os) {
    *os << c.nom;
}

class Edit1Hostile : public ValeursHostiles, public ::testing::WithParamInterface<CasEdit1> {};

TEST_P(Edit1Hostile, DefautOuValeurOuRefus) {
    const CasEdit1& c = GetParam();
    const Graphique avant = graphique();
    // The chain reads the range once with the step in Edit2 before it derives its own: a step
    // of 1 there makes both reads agree on the rows.
    fenetre->Edit2->setText(u"1"_s);
    oublie();
    const std::int32_t retard_montre = retard_max;
    saisit(fenetre->Edit1, QString::fromUtf8(c.texte));

    // A refused range leaves the range of the table on show.
    EXPECT_EQ(retard_max, c.refus == nullptr ? c.retard_max : retard_montre);
    EXPECT_EQ(fenetre->Edit1->text(), QString::fromUtf8(c.texte)); // left as typed
    EXPECT_EQ(fenetre->Edit2->text(), QString::fromUtf8(c.edit2));
    attend_chaine_finie();
    if (c.refus != nullptr) {
        attend_refus(avant, c.refus);
    } else {
        attend_tableau(c.lignes);
    }
    attend_fenetre_vivante();
}

INSTANTIATE_TEST_SUITE_P(
    Textes, Edit1Hostile,
    ::testing::Values(
        CasEdit1{"vide", "", 2000, "1", 2001, nullptr},
        CasEdit1{"blancs", "    ", 2000, "1", 2001, nullptr},
        CasEdit1{"blancs_devant", "   4500", 4500, "1", 4501, nullptr},
        CasEdit1{"blanc_interieur", "4 500", 2000, "1", 2001, nullptr},
        CasEdit1{"tabulation_devant", "\t4500", 2000, "1", 2001, nullptr},
        CasEdit1{"plus", "+4500", 4500, "1", 4501, nullptr},
        CasEdit1{"signe_seul", "-", 2000, "1", 2001, nullptr},
        CasEdit1{"deux_signes", "+-4500", 2000, "1", 2001, nullptr},
        CasEdit1{"blanc_apres_le_signe", "- 4500", 2000, "1", 2001, nullptr},
        CasEdit1{"moins_zero", "-0", 0, "1", 1, nullptr},
        CasEdit1{"dollar", "$1F", 31, "1", 32, nullptr},
        CasEdit1{"zero_x", "0x1F", 31, "1", 32, nullptr},
        CasEdit1{"x", "x1F", 31, "1", 32, nullptr},
        CasEdit1{"zero_x_majuscule", "0X1f", 31, "1", 32, nullptr},
        CasEdit1{"dollar_sans_chiffre", "$", 2000, "1", 2001, nullptr},
        CasEdit1{"zero_x_sans_chiffre", "0x", 2000, "1", 2001, nullptr},
        CasEdit1{"chiffre_hors_base", "$1G", 2000, "1", 2001, nullptr},
        CasEdit1{"decimale", "4500.5", 2000, "1", 2001, nullptr},
        CasEdit1{"exposant", "1e4", 2000, "1", 2001, nullptr},
        CasEdit1{"chiffres_pleine_chasse", "４５００", 2000, "1", 2001, nullptr},
        // 2147483647 div 3000 = 715827: the derived step keeps the table at 3001 rows.
        CasEdit1{"maximum_32_bits", "2147483647", 2147483647, "715827", 3001, nullptr},
        CasEdit1{"maximum_hexadecimal", "$7FFFFFFF", 2147483647, "715827", 3001, nullptr},
        CasEdit1{"depassement", "2147483648", 2000, "1", 2001, nullptr},
        CasEdit1{"depassement_hexadecimal", "$FFFFFFFF", 2000, "1", 2001, nullptr},
        CasEdit1{"vingt_chiffres", "99999999999999999999", 2000, "1", 2001, nullptr},
        CasEdit1{"depassement_negatif", "-2147483649", 2000, "1", 2001, nullptr},
        CasEdit1{"moins_un", "-1", -1, "1", 0,
                 "Le retard maximum -1 nm ne donne aucune ligne de tableau."},
        CasEdit1{"negatif_hexadecimal", "-$1F", -31, "1", 0,
                 "Le retard maximum -31 nm ne donne aucune ligne de tableau."},
        CasEdit1{"minimum_32_bits", "-2147483648", -2147483647 - 1, "1", 0,
                 "Le retard maximum -2147483648 nm ne donne aucune ligne de tableau."}),
    [](const ::testing::TestParamInfo<CasEdit1>& cas) { return std::string(cas.param.nom); });

// With the start's step of 9, the chain's first read counts -1 div 9 + 1 = 1 row before the
// derived step of 1 gives none: the refusal puts back the count of the table on show.
TEST_F(ValeursHostiles, RefusRemetLeCompteDuTableauAffiche) {
    ASSERT_EQ(fenetre->Edit2->text(), u"9"_s);
    const Graphique avant = graphique();
    oublie();
    saisit(fenetre->Edit1, u"-1"_s);
    attend_chaine_finie();
    attend_refus(avant, "Le retard maximum -1 nm ne donne aucune ligne de tableau.");
    EXPECT_EQ(fenetre->Label6->text(), u"334 valeurs d'interférence"_s);
}

// --- Edit2: the step, with Edit1 holding the maximum ---------------------------------------

struct CasEdit2 {
    const char* nom;
    const char* edit1;
    const char* texte;
    std::int32_t pas_retard;
    std::int64_t lignes;
    const char* refus;
};

void PrintTo(const CasEdit2& c, std::ostream* os) {
    *os << c.nom;
}

class Edit2Hostile : public ValeursHostiles, public ::testing::WithParamInterface<CasEdit2> {};

TEST_P(Edit2Hostile, DefautOuValeurOuRefus) {
    const CasEdit2& c = GetParam();
    const Graphique avant = graphique();
    fenetre->Edit1->setText(QString::fromUtf8(c.edit1));
    oublie();
    const std::int32_t pas_montre = pas_retard;
    saisit(fenetre->Edit2, QString::fromUtf8(c.texte));

    // A refused step leaves the step of the table on show.
    EXPECT_EQ(pas_retard, c.refus == nullptr ? c.pas_retard : pas_montre);
    EXPECT_EQ(fenetre->Edit2->text(), QString::fromUtf8(c.texte));
    attend_chaine_finie();
    if (c.refus != nullptr) {
        attend_refus(avant, c.refus);
    } else {
        attend_tableau(c.lignes);
    }
    attend_fenetre_vivante();
}

INSTANTIATE_TEST_SUITE_P(
    Textes, Edit2Hostile,
    ::testing::Values(
        CasEdit2{"vide", "3000", "", 10, 301, nullptr},
        CasEdit2{"blancs", "3000", "   ", 10, 301, nullptr},
        CasEdit2{"plus", "3000", "+5", 5, 601, nullptr},
        CasEdit2{"dollar", "3000", "$1F", 31, 97, nullptr},
        CasEdit2{"zero_x", "3000", "0x1F", 31, 97, nullptr},
        CasEdit2{"x", "3000", "x1F", 31, 97, nullptr},
        CasEdit2{"depassement", "3000", "4294967296", 10, 301, nullptr},
        CasEdit2{"pas_maximum", "3000", "2147483647", 2147483647, 1, nullptr},
        CasEdit2{"zero", "3000", "0", 0, 0, "Le pas de retard ne peut pas être nul."},
        CasEdit2{"moins_zero", "3000", "-0", 0, 0, "Le pas de retard ne peut pas être nul."},
        // A negative step counts down from 0: it needs a maximum on its side of 0.
        CasEdit2{"negatif", "3000", "-7", -7, 0,
                 "Le retard maximum 3000 nm ne donne aucune ligne de tableau."},
        CasEdit2{"negatif_vers_le_bas", "-30", "-10", -10, 4, nullptr},
        CasEdit2{"negatif_plus_long_que_le_maximum", "5", "-10", -10, 1, nullptr},
        CasEdit2{"negatif_grand_tableau", "-3000", "-1", -1, 3001, nullptr},
        CasEdit2{"minimum_32_bits", "3000", "-2147483648", -2147483647 - 1, 1, nullptr},
        CasEdit2{"maximum_negatif", "-3000", "10", 10, 0,
                 "Le retard maximum -3000 nm ne donne aucune ligne de tableau."},
        // The bound itself: 1 000 001 rows are allowed, one more is refused before the table
        // takes any memory.
        CasEdit2{"une_ligne_de_trop", "1000001", "1", 1, 0,
                 "Tableau trop grand : 1000002 lignes demandées, au plus 1000001 (augmenter le "
                 "pas ou diminuer le retard maximum)."},
        CasEdit2{"maximum_32_bits_au_pas_de_un", "2147483647", "1", 1, 0,
                 "Tableau trop grand : 2147483648 lignes demandées, au plus 1000001 (augmenter "
                 "le pas ou diminuer le retard maximum)."},
        CasEdit2{"maximum_32_bits_au_pas_de_deux", "$7FFFFFFF", "2", 2, 0,
                 "Tableau trop grand : 1073741824 lignes demandées, au plus 1000001 (augmenter "
                 "le pas ou diminuer le retard maximum)."}),
    [](const ::testing::TestParamInfo<CasEdit2>& cas) { return std::string(cas.param.nom); });

// A table of negative retardations is drawn, plotted, listed and searched like any other.
TEST_F(ValeursHostiles, TableDeRetardsNegatifs) {
    fenetre->CheckBox1->setChecked(true);
    fenetre->Edit1->setText(u"-3000"_s);
    oublie();
    saisit(fenetre->Edit2, u"-10"_s);
    attend_chaine_finie();
    attend_tableau(301);
    EXPECT_EQ(fenetre->Chart2->axe_bas_minimum(), -3000.0);
    EXPECT_EQ(fenetre->Chart2->axe_bas_maximum(), 0.0);
    const Memo& liste = *fenetre->memo_interferences;
    ASSERT_EQ(liste.nombre_lignes(), 302);
    EXPECT_TRUE(liste.ligne(1).startsWith(u"0\t0\t"_s)) << liste.ligne(1).toStdString();
    EXPECT_TRUE(liste.ligne(302 - 1).startsWith(u"300\t-3000\t"_s))
        << liste.ligne(301).toStdString();
    // The same colours as the positive table: the interference term is even in the retardation.
    const Tab_RetardCouleur negative = tab_michel_levy;
    fenetre->Edit1->setText(u"3000"_s);
    saisit(fenetre->Edit2, u"10"_s);
    ASSERT_EQ(tab_michel_levy.size(), negative.size());
    for (std::size_t i = 0; i < negative.size(); ++i) {
        ASSERT_EQ(negative[i].nm, -tab_michel_levy[i].nm) << i;
        ASSERT_NEAR(negative[i].R, tab_michel_levy[i].R, 1e-9) << i;
        ASSERT_NEAR(negative[i].G, tab_michel_levy[i].G, 1e-9) << i;
        ASSERT_NEAR(negative[i].B, tab_michel_levy[i].B, 1e-9) << i;
    }

    // The search outlines and lists runs of the negative table.
    fenetre->Edit1->setText(u"-3000"_s);
    saisit(fenetre->Edit2, u"-10"_s);
    oublie();
    fenetre->BitBtn3->click();
    const Memo& coul = *fenetre->Memo_coul;
    ASSERT_GT(coul.nombre_lignes(), 2);
    for (int i = 2; i < coul.nombre_lignes(); ++i) {
        EXPECT_TRUE(coul.ligne(i).contains(u"-"_s)) << coul.ligne(i).toStdString();
    }
    EXPECT_TRUE(plateforme.boites.empty());
}

// --- Edit3 and Edit4: the band, in monochromatic light ---------------------------------------

struct CasBande {
    const char* nom;
    const char* edit3;
    const char* edit4;
    // The wavelengths kept, first and last; none when premier > dernier.
    std::int32_t premier;
    std::int32_t dernier;
};

void PrintTo(const CasBande& c, std::ostream* os) {
    *os << c.nom;
}

class BandeHostile : public ValeursHostiles, public ::testing::WithParamInterface<CasBande> {};

TEST_P(BandeHostile, GardeLaBandeLueOuRien) {
    const CasBande& c = GetParam();
    clique_element(fenetre->RadioGroup2, 1);
    ASSERT_EQ(fenetre->RadioGroup2->index(), 1);
    for (Saisie* saisie : {fenetre->Edit3, fenetre->Edit4}) {
        const bool est_edit3 = saisie == fenetre->Edit3;
        fenetre->Edit3->setText(u"600"_s);
        fenetre->Edit4->setText(u"10"_s);
        oublie();
        // The hostile text goes into one edit at a time, the other holding its own case text.
        fenetre->Edit3->setText(QString::fromUtf8(c.edit3));
        fenetre->Edit4->setText(QString::fromUtf8(c.edit4));
        touche(saisie, Qt::Key_Return);
        SCOPED_TRACE(est_edit3 ? "Entrée dans Edit3" : "Entrée dans Edit4");

        attend_chaine_finie();
        ASSERT_EQ(spectre_incident.size(), spectre_blanc.size());
        for (std::size_t i = 0; i < spectre_blanc.size(); ++i) {
            const LigneSpectre& blanc = spectre_blanc[i];
            const LigneSpectre& incident = spectre_incident[i];
            const bool garde = blanc.nm >= c.premier && blanc.nm <= c.dernier;
            ASSERT_EQ(incident.nm, blanc.nm);
            ASSERT_EQ(incident.R, garde ? blanc.R : 0.0) << blanc.nm << " nm";
            ASSERT_EQ(incident.G, garde ? blanc.G : 0.0) << blanc.nm << " nm";
            ASSERT_EQ(incident.B, garde ? blanc.B : 0.0) << blanc.nm << " nm";
        }
        attend_tableau(334);
    }
    attend_fenetre_vivante();
}

INSTANTIATE_TEST_SUITE_P(Textes, BandeHostile,
                         ::testing::Values(
                             // Defaults 550 and 2: 549 < nm <= 551.
                             CasBande{"centre_vide", "", "2", 550, 551},
                             CasBande{"largeur_vide", "600", "", 600, 601},
                             CasBande{"les_deux_vides", "  ", "", 550, 551},
                             CasBande{"centre_hexadecimal", "$226", "0x4", 549, 552},
                             CasBande{"centre_x", "x258", "X4", 599, 602},
                             CasBande{"largeur_impaire", "+600", "1", 600, 600},
                             CasBande{"largeur_zero", "600", "0", 1, 0},
                             CasBande{"largeur_negative", "600", "-10", 1, 0},
                             CasBande{"largeur_minimum_32_bits", "600", "-2147483648", 1, 0},
                             CasBande{"largeur_maximum_32_bits", "600", "2147483647", 400, 800},
                             CasBande{"largeur_depassement", "600", "2147483648", 600, 601},
                             CasBande{"centre_negatif", "-600", "10", 1, 0},
                             CasBande{"centre_maximum_32_bits", "2147483647", "2147483647", 1, 0},
                             CasBande{"centre_minimum_32_bits", "-2147483648", "2147483647", 1, 0},
                             CasBande{"centre_depassement", "-2147483649", "4", 549, 552},
                             CasBande{"centre_signe_seul", "+", "4", 549, 552}),
                         [](const ::testing::TestParamInfo<CasBande>& cas) {
                             return std::string(cas.param.nom);
                         });

// --- Pasted text with line breaks --------------------------------------------------------------

// A paste of several lines into a one-line edit: whatever the edit keeps of it, the value is
// the integer it reads or the default, never a part of it.
TEST_F(ValeursHostiles, TexteColleSurPlusieursLignes) {
    struct Collage {
        const QString texte;
        std::int32_t lu; // the value read from the pasted text, or the default
    };
    const Collage collages[] = {
        {u"4500\n"_s, 2000},
        {u"4500\r\n"_s, 2000},
        {u"45\n00"_s, 2000},
        {u"\n4500"_s, 2000},
    };
    for (const Collage& collage : collages) {
        SCOPED_TRACE(collage.texte.toStdString());
        colle(fenetre->Edit1, collage.texte);
        const QString garde = fenetre->Edit1->text();
        if (QGuiApplication::clipboard()->text() != collage.texte) {
            GTEST_SKIP() << "this platform has no clipboard";
        }
        // Qt keeps the line breaks in the edit's text: a text that no digit rule accepts.
        EXPECT_TRUE(garde.contains(u'\n')) << garde.toStdString();
        oublie();
        touche(fenetre->Edit1, Qt::Key_Return);
        EXPECT_EQ(retard_max, collage.lu);
        attend_chaine_finie();
        attend_tableau(2001);

        // The readout over the chart strip converts strictly and names the pasted text.
        oublie();
        glisse(fenetre->Image_michel_levy, 100, Qt::NoButton);
        EXPECT_EQ(
            plateforme.textes(PlateformeScriptee::Boite::erreur),
            std::vector<QString>{u"'"_s + garde + u"' n'est pas une valeur entière correcte"_s});
    }
    attend_fenetre_vivante();
}

// --- The readouts over the chart strip, which convert Edit1 strictly ---------------------------

struct CasLecture {
    const char* nom;
    const char* edit1;
    int x;
    std::optional<std::int32_t> retard; // nothing: the error box, the captions unchanged
};

void PrintTo(const CasLecture& c, std::ostream* os) {
    *os << c.nom;
}

class LectureHostile : public ValeursHostiles, public ::testing::WithParamInterface<CasLecture> {};

TEST_P(LectureHostile, LitOuEchoueSansToucherLesLegendes) {
    const CasLecture& c = GetParam();
    glisse(fenetre->Image_michel_levy, 0, Qt::NoButton);
    ASSERT_EQ(fenetre->Label18->text(), u"retard 0 nm"_s);
    fenetre->Edit1->setText(QString::fromUtf8(c.edit1));
    oublie();
    glisse(fenetre->Image_michel_levy, c.x, Qt::LeftButton);
    if (c.retard) {
        EXPECT_TRUE(plateforme.boites.empty());
        EXPECT_EQ(fenetre->Label18->text(), u"retard "_s + QString::number(*c.retard) + u" nm"_s);
    } else {
        EXPECT_EQ(plateforme.textes(PlateformeScriptee::Boite::erreur),
                  std::vector<QString>{u"'"_s + QString::fromUtf8(c.edit1) +
                                       u"' n'est pas une valeur entière correcte"_s});
        EXPECT_EQ(fenetre->Label18->text(), u"retard 0 nm"_s);
    }
    attend_fenetre_vivante();
}

INSTANTIATE_TEST_SUITE_P(
    Textes, LectureHostile,
    ::testing::Values(
        // The chart strip is 954 pixels wide: x / 953 * M.
        CasLecture{"hexadecimal", "$BB8", 953, 3000},
        CasLecture{"blancs_devant", "  3000", 953, 3000},
        CasLecture{"maximum_32_bits", "2147483647", 953, 2147483647},
        // A press held far right of the strip: the readout saturates at the 32-bit limits.
        CasLecture{"maximum_32_bits_hors_bande", "2147483647", 5000, 2147483647},
        CasLecture{"minimum_32_bits_hors_bande", "-2147483648", 5000, -2147483647 - 1},
        CasLecture{"vide", "", 953, std::nullopt}, CasLecture{"blancs", "   ", 953, std::nullopt},
        CasLecture{"depassement", "2147483648", 953, std::nullopt},
        CasLecture{"blanc_final", "3000 ", 953, std::nullopt}),
    [](const ::testing::TestParamInfo<CasLecture>& cas) { return std::string(cas.param.nom); });

} // namespace
