// The conoscope window driven offscreen: the figure follows the controls, the readout, the
// exports and the copy, the stage turning by itself, the settings kept, the dialogs scripted.
#include "conoscope/fenetre/dialogues_conoscope.h"
#include "conoscope/fenetre/fenetre_conoscope.h"
#include "conoscope/fenetre/vue_figure.h"
#include "tests/commun/dossier_temporaire.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

using iridomel::conoscope::DialoguesConoscope;
using iridomel::conoscope::FenetreConoscope;
using iridomel::conoscope::ParametresConoscope;

using iridomel::optique::Biaxe;
using iridomel::optique::OrientationBiaxe;
using iridomel::optique::Uniaxe;

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::Illuminant;
using iridomel::colorimetrie::Polariseurs;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::TablesCie;
using iridomel::colorimetrie::Vision;
using iridomel::colorimetrie::vue_par;

using iridomel::calcul::Caractere;
using iridomel::calcul::Mineral;

namespace {

class DialoguesScriptes final : public DialoguesConoscope {
public:
    QString chemin_export(QWidget*, const QString& dossier) override {
        dossiers.push_back(dossier);
        return reponse;
    }
    void erreur(QWidget*, const QString& message) override { erreurs.push_back(message); }
    QString reponse;
    QStringList dossiers;
    QStringList erreurs;
};

std::string contenu_debut(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::string s(5, '\0');
    f.read(s.data(), 5);
    return s;
}

std::shared_ptr<const TablesCie> tables() {
    static const ResultatTablesCie t = charge_tables_cie();
    return t.valeur();
}

// A small mineral table: one without indices, which the list leaves out.
std::vector<Mineral> mineraux() {
    std::vector<Mineral> m(3);
    m[0].nom = "calcite";
    m[0].caractere = Caractere::uniaxe;
    m[0].indices = {1.65834, 1.48613};
    m[1].nom = "épidote";
    m[2].nom = "muscovite";
    m[2].indices = {1.552, 1.582, 1.587};
    return m;
}

// A window on a settings file of the test's own, shown at a fixed size.
struct Essai {
    DossierTemporaire dossier;
    QSettings reglages{QString::fromStdString((dossier.chemin() / "reglages.ini").string()),
                       QSettings::IniFormat};
    DialoguesScriptes dialogues;
    std::unique_ptr<FenetreConoscope> fenetre;

    explicit Essai(std::optional<ParametresConoscope> initiaux = std::nullopt) { ouvre(initiaux); }
    void ouvre(std::optional<ParametresConoscope> initiaux = std::nullopt) {
        fenetre =
            std::make_unique<FenetreConoscope>(reglages, dialogues, tables(), mineraux(), initiaux);
        fenetre->resize(1000, 700);
        fenetre->show();
        attend_figure(0);
    }
    const FenetreConoscope::Controles& c() const { return fenetre->controles(); }
    // Waits for a figure after the n already shown, then for the last asked to be there.
    void attend_figure(int n) {
        QTRY_VERIFY_WITH_TIMEOUT(fenetre->figures_montrees() > n, 20000);
        int vu = -1;
        while (vu != fenetre->figures_montrees()) {
            vu = fenetre->figures_montrees();
            QTest::qWait(100);
        }
    }
    QRgb centre() const {
        const QImage& i = fenetre->vue()->image();
        return i.pixel(i.width() / 2, i.height() / 2);
    }
};

TEST(FenetreConoscope, titre_figure_et_polariseurs) {
    Essai e;
    EXPECT_EQ(e.fenetre->windowTitle(), QStringLiteral("Iridomel — figures d'interférence"));
    const QImage& image = e.fenetre->vue()->image();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), image.height());
    // Quartz, optic axis vertical, crossed: the melatope is on the isogyres' cross.
    EXPECT_EQ(e.centre(), qRgb(0, 0, 0));
    const int n = e.fenetre->figures_montrees();
    e.c().polariseurs->setCurrentIndex(1);
    e.attend_figure(n);
    EXPECT_EQ(e.centre(), qRgb(255, 255, 255));
    EXPECT_EQ(e.fenetre->parametres().conditions.polariseurs, Polariseurs::paralleles);
}

TEST(FenetreConoscope, biaxe_ses_controles_et_son_signe) {
    Essai e;
    e.c().cristal->setCurrentIndex(1);
    e.c().n1->setValue(1.560);
    e.c().n2->setValue(1.594);
    e.c().n3->setValue(1.598);
    EXPECT_TRUE(e.c().n3->isVisible());
    EXPECT_TRUE(e.c().orientation->isEnabled());
    EXPECT_FALSE(e.c().inclinaison->isEnabled());
    EXPECT_EQ(e.c().signe->text(), QStringLiteral("Biaxe négatif, 2V = 37,2°"));
    const ParametresConoscope p = e.fenetre->parametres();
    ASSERT_TRUE(std::holds_alternative<Biaxe>(p.cristal));
    EXPECT_EQ(std::get<Biaxe>(p.cristal).n_beta, 1.594);
    e.c().cristal->setCurrentIndex(0);
    EXPECT_FALSE(e.c().n3->isVisible());
    EXPECT_EQ(e.c().signe->text(), QStringLiteral("Uniaxe positif"));
    e.c().ouverture_065->click();
    EXPECT_EQ(e.c().ouverture->value(), 0.65);
}

// The fields' numbers are written with a decimal comma as every other number of the window
// (the 2V beside them), whatever the system's locale, and a point typed is taken as well as a
// comma.
TEST(FenetreConoscope, champs_a_la_virgule_decimale) {
    const QLocale avant;
    QLocale::setDefault(QLocale::c());
    Essai e;
    e.c().cristal->setCurrentIndex(1);
    e.c().n1->setValue(1.56);
    EXPECT_EQ(e.c().n1->text(), QStringLiteral("nα 1,56000"));
    EXPECT_EQ(e.c().epaisseur->text(), QStringLiteral("30,0 µm"));
    EXPECT_EQ(e.c().ouverture->text(), QStringLiteral("0,85"));
    for (const QString& tape : {QStringLiteral("12,5"), QStringLiteral("12.5")}) {
        e.c().epaisseur->selectAll();
        QTest::keyClicks(e.c().epaisseur, tape);
        QTest::keyClick(e.c().epaisseur, Qt::Key_Return);
        EXPECT_EQ(e.c().epaisseur->value(), 12.5) << tape.toStdString();
        e.c().epaisseur->setValue(30);
    }
    QLocale::setDefault(avant);
}

TEST(FenetreConoscope, releve_sous_le_pointeur) {
    Essai e;
    const QImage& image = e.fenetre->vue()->image();
    const double r = image.width() / 2.0;
    // Straight east, at the field's edge: s is the aperture, the quartz's 98 nm.
    e.fenetre->releve_point(QPointF(2 * r, r));
    const QString t = e.c().releve->text();
    EXPECT_TRUE(t.startsWith(QStringLiteral("s = 0,850 ; azimut 0,0°"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral(" ; Γ = 98,1 nm"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("vibration lente 0,0° ; rapide 90,0°")))
        << t.toStdString();
    e.fenetre->releve_point(QPointF(1, 1));
    EXPECT_EQ(e.c().releve->text(), QStringLiteral("Hors du champ"));
}

// The Vision setting repaints the figure computed, as a dichromat sees it, without computing it
// again; the readout keeps its exact numbers; the setting is kept.
TEST(FenetreConoscope, vision) {
    Essai e;
    e.c().lame->setCurrentIndex(1); // the gypsum plate's colours
    e.attend_figure(e.fenetre->figures_montrees());
    const QImage normale = e.fenetre->vue()->image().convertToFormat(QImage::Format_RGB32);
    const int figures = e.fenetre->figures_montrees();
    const QPointF point(normale.width() * 0.8, normale.height() * 0.3);
    e.fenetre->releve_point(point);
    const QString releve = e.c().releve->text();
    const auto exporte = [&](const char* nom) {
        e.dialogues.reponse = QString::fromStdString((e.dossier.chemin() / nom).string());
        e.c().exporter->trigger();
        QImage i;
        EXPECT_TRUE(i.load(e.dialogues.reponse)) << nom;
        return i.convertToFormat(QImage::Format_RGB32);
    };
    const QImage export_normal = exporte("normale.png");
    e.c().vision->setCurrentIndex(static_cast<int>(Vision::protanope));
    const QImage vue = e.fenetre->vue()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(e.fenetre->figures_montrees(), figures);
    ASSERT_EQ(vue.size(), normale.size());
    int changes = 0;
    for (int y = 0; y < vue.height(); y += 3) {
        for (int x = 0; x < vue.width(); x += 3) {
            const QRgb n = normale.pixel(x, y);
            const Srgb8 a = vue_par(Vision::protanope, {static_cast<std::uint8_t>(qRed(n)),
                                                        static_cast<std::uint8_t>(qGreen(n)),
                                                        static_cast<std::uint8_t>(qBlue(n))});
            ASSERT_EQ(vue.pixel(x, y), qRgb(a.r, a.g, a.b)) << x << ", " << y;
            changes += vue.pixel(x, y) != n;
        }
    }
    EXPECT_GT(changes, 100);
    // The export is painted the same way.
    const QImage export_vu = exporte("protanope.png");
    ASSERT_EQ(export_vu.size(), export_normal.size());
    for (int y = 0; y < export_vu.height(); y += 7) {
        for (int x = 0; x < export_vu.width(); x += 7) {
            const QRgb n = export_normal.pixel(x, y);
            const Srgb8 a = vue_par(Vision::protanope, {static_cast<std::uint8_t>(qRed(n)),
                                                        static_cast<std::uint8_t>(qGreen(n)),
                                                        static_cast<std::uint8_t>(qBlue(n))});
            ASSERT_EQ(export_vu.pixel(x, y), qRgb(a.r, a.g, a.b)) << x << ", " << y;
        }
    }
    e.fenetre->releve_point(point);
    EXPECT_EQ(e.c().releve->text(), releve);
    e.fenetre->close();
    EXPECT_EQ(e.reglages.value(QStringLiteral("vision")).toString(), QStringLiteral("protanope"));
    e.ouvre();
    EXPECT_EQ(e.c().vision->currentIndex(), static_cast<int>(Vision::protanope));
    // The command line's vision goes before the kept one.
    e.fenetre->close();
    e.fenetre.reset();
    e.fenetre = std::make_unique<FenetreConoscope>(e.reglages, e.dialogues, tables(), mineraux(),
                                                   std::nullopt, QString(), Vision::tritanope);
    EXPECT_EQ(e.c().vision->currentIndex(), static_cast<int>(Vision::tritanope));
}

TEST(FenetreConoscope, export_png_pdf_et_refus) {
    Essai e;
    const auto png = e.dossier.chemin() / "figure.png";
    e.dialogues.reponse = QString::fromStdString(png.string());
    e.c().exporter->trigger();
    QImage image;
    ASSERT_TRUE(image.load(e.dialogues.reponse));
    EXPECT_EQ(image.width(), 801);
    EXPECT_EQ(image.pixel(400, 400), qRgb(0, 0, 0));
    const auto pdf = e.dossier.chemin() / "figure.pdf";
    e.dialogues.reponse = QString::fromStdString(pdf.string());
    e.c().exporter->trigger();
    EXPECT_EQ(contenu_debut(pdf), "%PDF-");
    // The second dialog starts in the folder of the first export.
    ASSERT_EQ(e.dialogues.dossiers.size(), 2);
    EXPECT_EQ(e.dialogues.dossiers[1], QString::fromStdString(e.dossier.chemin().string()));
    EXPECT_TRUE(e.dialogues.erreurs.isEmpty());
    std::filesystem::create_directory(e.dossier.chemin() / "dossier.png");
    e.dialogues.reponse = QString::fromStdString((e.dossier.chemin() / "dossier.png").string());
    e.c().exporter->trigger();
    EXPECT_EQ(e.dialogues.erreurs.size(), 1);
    // Cancelled: nothing happens.
    e.dialogues.reponse.clear();
    e.c().exporter->trigger();
    EXPECT_EQ(e.dialogues.erreurs.size(), 1);
}

TEST(FenetreConoscope, copier_l_image) {
    Essai e;
    e.c().copier->trigger();
    const QImage copie = QApplication::clipboard()->image();
    EXPECT_EQ(copie.size(), e.fenetre->vue()->image().size());
}

TEST(FenetreConoscope, la_platine_tourne_seule) {
    Essai e;
    const int depart = e.c().rotation->value();
    e.c().lecture->click();
    EXPECT_EQ(e.c().lecture->text(), QStringLiteral("Arrêter"));
    QTRY_VERIFY_WITH_TIMEOUT(e.c().rotation->value() >= depart + 10, 10000);
    e.c().lecture->click();
    EXPECT_EQ(e.c().lecture->text(), QStringLiteral("Tourner"));
    const int arret = e.c().rotation->value();
    QTest::qWait(200);
    EXPECT_EQ(e.c().rotation->value(), arret);
    // Once stopped, the figure is drawn again at full size.
    e.attend_figure(e.fenetre->figures_montrees() - 1);
    EXPECT_EQ(e.fenetre->vue()->image().width(),
              std::min(e.fenetre->vue()->width(), e.fenetre->vue()->height()));
}

TEST(FenetreConoscope, reglages_gardes) {
    Essai e;
    e.c().cristal->setCurrentIndex(1);
    e.c().n1->setValue(1.635);
    e.c().n2->setValue(1.651);
    e.c().n3->setValue(1.670);
    e.c().orientation->setCurrentIndex(1);
    e.c().epaisseur->setValue(45);
    e.c().lame->setCurrentIndex(1);
    e.c().illuminant->setCurrentIndex(2);
    e.c().rotation->setValue(-30);
    e.fenetre->close();
    EXPECT_EQ(e.reglages.value(QStringLiteral("cristal")).toString(), QStringLiteral("biaxe"));
    EXPECT_EQ(e.reglages.value(QStringLiteral("orientation")).toString(),
              QStringLiteral("axe-optique"));
    e.ouvre();
    const ParametresConoscope p = e.fenetre->parametres();
    ASSERT_TRUE(std::holds_alternative<Biaxe>(p.cristal));
    EXPECT_EQ(std::get<Biaxe>(p.cristal).orientation, OrientationBiaxe::axe_optique);
    EXPECT_EQ(std::get<Biaxe>(p.cristal).n_gamma, 1.670);
    EXPECT_EQ(p.epaisseur_um, 45);
    EXPECT_EQ(p.lame_nm, 530);
    EXPECT_EQ(p.conditions.illuminant, Illuminant::A);
    EXPECT_EQ(p.rotation, -30);
    // A hostile file: values out of bounds or unknown read as their defaults.
    e.fenetre->close();
    e.fenetre.reset();
    e.reglages.setValue(QStringLiteral("epaisseur"), QStringLiteral("-5"));
    e.reglages.setValue(QStringLiteral("ouverture"), QStringLiteral("7"));
    e.reglages.setValue(QStringLiteral("illuminant"), QStringLiteral("F13"));
    e.reglages.setValue(QStringLiteral("n2"), QStringLiteral("1.7,"));
    e.ouvre();
    const ParametresConoscope d = e.fenetre->parametres();
    EXPECT_EQ(d.epaisseur_um, 30);
    EXPECT_EQ(d.ouverture, 0.85);
    EXPECT_EQ(d.conditions.illuminant, Illuminant::D65);
    EXPECT_TRUE(std::holds_alternative<Uniaxe>(d.cristal));
}

// The quartz wedge: its spin box counts only when the wedge is chosen, its retardation is the
// compensator's and is kept with the settings; a stored retardation beyond its reach is none.
TEST(FenetreConoscope, coin_de_quartz) {
    Essai e;
    EXPECT_FALSE(e.c().coin->isEnabled());
    e.c().coin->setValue(265.5);
    EXPECT_EQ(e.fenetre->parametres().lame_nm, 0);
    e.c().lame->setCurrentIndex(3);
    EXPECT_EQ(e.c().lame->currentText(), QStringLiteral("Coin de quartz"));
    EXPECT_TRUE(e.c().coin->isEnabled());
    EXPECT_EQ(e.fenetre->parametres().lame_nm, 265.5);
    e.fenetre->close();
    e.ouvre();
    EXPECT_EQ(e.c().lame->currentIndex(), 3);
    EXPECT_TRUE(e.c().coin->isEnabled());
    EXPECT_EQ(e.fenetre->parametres().lame_nm, 265.5);
    e.fenetre->close();
    e.fenetre.reset();
    e.reglages.setValue(QStringLiteral("lame"), QStringLiteral("2500"));
    e.ouvre();
    EXPECT_EQ(e.c().lame->currentIndex(), 0);
    EXPECT_EQ(e.fenetre->parametres().lame_nm, 0);
}

// A mineral of the list fills in its indices; typing one makes them free again; the mineral
// is kept with the settings.
TEST(FenetreConoscope, mineral_de_la_table) {
    Essai e;
    ASSERT_EQ(e.c().mineral->count(), 3);
    EXPECT_EQ(e.c().mineral->itemText(1), QStringLiteral("calcite"));
    EXPECT_EQ(e.c().mineral->itemText(2), QStringLiteral("muscovite"));
    e.c().mineral->setCurrentIndex(2);
    EXPECT_EQ(e.c().cristal->currentIndex(), 1);
    EXPECT_EQ(e.c().n2->value(), 1.582);
    EXPECT_EQ(e.c().signe->text(), QStringLiteral("Biaxe négatif, 2V = 43,7°"));
    EXPECT_EQ(e.c().mineral->currentIndex(), 2);
    e.c().mineral->setCurrentIndex(1);
    EXPECT_EQ(e.c().cristal->currentIndex(), 0);
    EXPECT_EQ(e.c().n1->value(), 1.65834);
    EXPECT_EQ(e.c().signe->text(), QStringLiteral("Uniaxe négatif"));
    e.fenetre->close();
    EXPECT_EQ(e.reglages.value(QStringLiteral("mineral")).toString(), QStringLiteral("calcite"));
    e.ouvre();
    EXPECT_EQ(e.c().mineral->currentText(), QStringLiteral("calcite"));
    e.c().n1->setValue(1.66);
    EXPECT_EQ(e.c().mineral->currentIndex(), 0);
}

// A figure of a mineral given on the command line names that mineral in the list, not "Indices
// libres", and the kept one does not replace it.
TEST(FenetreConoscope, mineral_de_la_ligne_de_commande_nomme_dans_la_liste) {
    Essai e;
    e.c().mineral->setCurrentIndex(1); // calcite, kept with the settings
    e.fenetre->close();
    ParametresConoscope p = e.fenetre->parametres();
    p.cristal = iridomel::optique::Biaxe{.n_alpha = 1.552, .n_beta = 1.582, .n_gamma = 1.587};
    e.fenetre = std::make_unique<FenetreConoscope>(e.reglages, e.dialogues, tables(), mineraux(), p,
                                                   QString(), std::nullopt, "muscovite");
    EXPECT_EQ(e.c().mineral->currentText(), QStringLiteral("muscovite"));
    EXPECT_EQ(e.c().n2->value(), 1.582);
    e.fenetre =
        std::make_unique<FenetreConoscope>(e.reglages, e.dialogues, tables(), mineraux(), p);
    EXPECT_EQ(e.c().mineral->currentIndex(), 0); // indices given, no mineral named
}

// The command line's figure takes the place of the kept one.
TEST(FenetreConoscope, figure_de_la_ligne_de_commande) {
    ParametresConoscope p;
    p.cristal = Uniaxe{1.6584, 1.4864, 10, 20};
    p.epaisseur_um = 12;
    p.lame_nm = 700; // --coin 700
    Essai e(p);
    EXPECT_EQ(e.c().lame->currentIndex(), 3);
    EXPECT_EQ(e.c().coin->value(), 700);
    EXPECT_EQ(e.fenetre->parametres().lame_nm, 700);
    EXPECT_EQ(e.c().n1->value(), 1.6584);
    EXPECT_EQ(e.c().inclinaison->value(), 10);
    EXPECT_EQ(e.c().epaisseur->value(), 12);
    EXPECT_EQ(e.c().signe->text(), QStringLiteral("Uniaxe négatif"));
}

} // namespace
