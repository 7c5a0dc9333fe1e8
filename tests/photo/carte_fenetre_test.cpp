// The photo window's retardation map, offscreen: the map equal to iridomel-carte's on the same
// photo, the blend of photo and map, the readout under the pointer, the histograms, the export's
// files byte for byte the program's, a rotation series with its extinction angles, and a map
// stopped when its window closes.
#include "explorateur/photo/carte_photo.h"
#include "explorateur/photo/fenetre_photo.h"
#include "explorateur/photo/vue_image.h"

#include "tests/carte/coupe_tournee.h"
#include "tests/commun/attend.h"
#include "tests/commun/execution.h"
#include "tests/commun/fenetres_detruites.h"
#include "tests/photo/photos_essai.h"

#include "calcul/textes_decimaux.h"
#include "carte/echelle_carte.h"
#include "carte/photos_serie.h"
#include "carte/tiff_carte.h"
#include "colorimetrie/moteur_cie.h"

#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineSeries>
#include <QPointer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

using iridomel::explorateur::CarteDeLaPhoto;
using iridomel::explorateur::CartePhoto;
using iridomel::explorateur::donnees_photo_du_systeme;
using iridomel::explorateur::FenetrePhoto;
using iridomel::explorateur::ReglagesTeinte;

using iridomel::carte::CarteRetards;
using iridomel::carte::couleur_retard;
using iridomel::carte::PhotoCarteChargee;
using iridomel::carte::retard_sans_reponse;
using iridomel::carte::serie_des_photos;
using iridomel::carte::tiff_16_bits;

using iridomel::photo::charge_photo;
using iridomel::photo::fixe_memoire_photos_permise;
using iridomel::photo::memoire_photos_permise;
using iridomel::photo::PhotoChargee;
using iridomel::photo::Point;
using iridomel::photo::vue_depuis_image;
using iridomel::photo::Zone;

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Srgb8;

using iridomel::calcul::decimal_francais;

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr std::int32_t retards[] = {300, 450, 800};

class CarteFenetreTest : public testing::Test {
protected:
    void SetUp() override {
        const ResultatTablesCie tables = charge_tables_cie();
        ASSERT_TRUE(tables.ok()) << tables.erreur();
        couleurs_ = MoteurCie(tables.valeur(), {}).table_srgb8(3000, 1);
        for (const std::int32_t r : retards) {
            plages_.push_back(couleurs_[std::size_t(r)]);
        }
    }
    void TearDown() override { detruit_fenetres(); }
    std::string chemin(const QString& nom) const { return dossier_.filePath(nom).toStdString(); }
    static bool montree(FenetrePhoto* f) {
        QSignalSpy affichee(f, &FenetrePhoto::photo_affichee);
        f->show();
        return affichee.wait(10000);
    }
    // The photo of three patches, opened and shown; nullptr when it did not show.
    FenetrePhoto* ouvre() {
        EXPECT_TRUE(
            enregistre_photo(photo_de_plages(plages_), dossier_.filePath(u"plages.png"_s), "png"));
        auto* f = new FenetrePhoto(dossier_.filePath(u"plages.png"_s), reglages_);
        return montree(f) ? f : nullptr;
    }
    static bool carte_faite(FenetrePhoto* f) {
        QSignalSpy prete(f->carte(), &CarteDeLaPhoto::carte_prete);
        f->carte()->calcule();
        return prete.wait(30000);
    }
    Execution carte_du_programme(const std::vector<std::string>& arguments) const {
        return lance_programme(IRIDOMEL_CARTE, dossier_.path().toStdString(),
                               dossier_.path().toStdString(), arguments);
    }
    static QPoint dans_la_vue(const FenetrePhoto& f, QPoint pixel) {
        const Point v = vue_depuis_image(f.vue()->vue(), {pixel.x() + 0.5, pixel.y() + 0.5});
        return {static_cast<int>(v.x), static_cast<int>(v.y)};
    }

    QTemporaryDir dossier_;
    std::vector<Srgb8> couleurs_;
    std::vector<Srgb8> plages_;
    ReglagesTeinte reglages_;
};

TEST_F(CarteFenetreTest, LaCarteEstCelleDuProgrammeEtSExporteCommeLui) {
    FenetrePhoto* f = ouvre();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->carte()->panneau()->isVisible());
    EXPECT_TRUE(f->carte()->vue_histogramme()->isHidden());
    ASSERT_TRUE(carte_faite(f));
    EXPECT_TRUE(f->carte()->panneau()->isVisible());
    EXPECT_FALSE(f->carte()->progression()->isVisible());
    EXPECT_TRUE(f->carte()->vue_histogramme()->isVisible());
    const CarteRetards& carte = f->carte()->carte()->carte;
    ASSERT_EQ(carte.largeur, f->image().width());
    for (int i = 0; i < 3; ++i) {
        const QPoint c = centre_plage(i);
        EXPECT_NEAR(carte.retards[std::size_t(c.y() * carte.largeur + c.x())], retards[i], 10);
    }

    // The program on the same photo, with the same (default) settings.
    const Execution e = carte_du_programme({"--image", chemin(u"plages.png"_s), "--sortie", "p.tif",
                                            "--birefringence", "p-dn.tif", "--histogramme",
                                            "p-h.csv", "--apercu", "p-a.png"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    const std::string programme = contenu(chemin(u"p.tif"_s));
    ASSERT_FALSE(programme.empty());
    EXPECT_EQ(tiff_16_bits(carte.retards, carte.largeur, carte.hauteur), programme);

    // The export: the same files, byte for byte.
    EXPECT_EQ(f->carte()->exporte(dossier_.filePath(u"f.tif"_s)), QString());
    EXPECT_EQ(contenu(chemin(u"f.tif"_s)), programme);
    EXPECT_EQ(contenu(chemin(u"f-birefringence.tif"_s)), contenu(chemin(u"p-dn.tif"_s)));
    EXPECT_EQ(contenu(chemin(u"f-histogramme.csv"_s)), contenu(chemin(u"p-h.csv"_s)));
    EXPECT_EQ(contenu(chemin(u"f-apercu.png"_s)), contenu(chemin(u"p-a.png"_s)));
    EXPECT_FALSE(std::filesystem::exists(chemin(u"f-extinction.tif"_s)));
    // A name the program would refuse, and a folder that is not there.
    EXPECT_FALSE(f->carte()->exporte(dossier_.filePath(u"f.png"_s)).isEmpty());
    EXPECT_FALSE(f->carte()->exporte(dossier_.filePath(u"absent/f.tif"_s)).isEmpty());
}

TEST_F(CarteFenetreTest, AvecLaPhotoDeLaLameEtUnMineralCommeLeProgramme) {
    // The same patches with the gypsum plate in addition: 530 nm higher. The map and its files
    // are the program's with --image-lame, then with the mineral chosen as well (quartz, searched
    // on its own chart), then with the plate's position and retardation changed. Unchanged
    // while the plate agrees with the patches' own colours, the map differs once it does not.
    std::vector<Srgb8> avec;
    for (const std::int32_t r : retards) {
        avec.push_back(couleurs_[std::size_t(r + 530)]);
    }
    ASSERT_TRUE(enregistre_photo(photo_de_plages(avec), dossier_.filePath(u"lame.png"_s), "png"));
    FenetrePhoto* f = ouvre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(carte_faite(f));
    const std::vector<std::uint16_t> sans_lame = f->carte()->carte()->carte.retards;
    QSignalSpy lue(f, &FenetrePhoto::photo_associee_lue);
    f->ouvre_photo_lame(dossier_.filePath(u"lame.png"_s));
    ASSERT_TRUE(lue.wait(20000));
    ASSERT_TRUE(f->avec_lame());
    const struct {
        const char* mineral; // none: "—"
        int position;        // index of the plate's position list: inconnue, addition
        int retard;
        std::vector<std::string> options;
    } cas[] = {
        {nullptr, 0, 530, {}},
        {"quartz", 0, 530, {"--mineral", "quartz"}},
        // A plate that does not agree with the photo's: the pair answers otherwise.
        {nullptr, 1, 147, {"--position", "addition", "--lame", "147"}},
    };
    for (const auto& c : cas) {
        QComboBox* mineral = f->mineral_epaisseur();
        mineral->setCurrentIndex(c.mineral ? mineral->findText(QString::fromUtf8(c.mineral)) : 0);
        ASSERT_GE(mineral->currentIndex(), 0);
        f->findChild<QComboBox*>(u"position_lame"_s)->setCurrentIndex(c.position);
        f->findChild<QSpinBox*>(u"retard_lame"_s)->setValue(c.retard);
        ASSERT_TRUE(carte_faite(f));
        const CarteRetards& carte = f->carte()->carte()->carte;
        if (!c.mineral) {
            EXPECT_EQ(carte.retards != sans_lame, c.retard != 530) << c.options.size();
        }
        for (int i = 0; i < 3 && c.retard == 530; ++i) {
            const QPoint p = centre_plage(i);
            EXPECT_NEAR(carte.retards[std::size_t(p.y() * carte.largeur + p.x())], retards[i],
                        c.mineral ? 40 : 10)
                << c.options.size();
        }
        std::vector<std::string> a{"--image",         chemin(u"plages.png"_s),
                                   "--image-lame",    chemin(u"lame.png"_s),
                                   "--sortie",        "p.tif",
                                   "--birefringence", "p-dn.tif",
                                   "--histogramme",   "p-h.csv",
                                   "--apercu",        "p-a.png"};
        a.insert(a.end(), c.options.begin(), c.options.end());
        const Execution e = carte_du_programme(a);
        ASSERT_EQ(e.statut, 0) << e.erreurs;
        EXPECT_EQ(f->carte()->exporte(dossier_.filePath(u"f.tif"_s)), QString());
        EXPECT_EQ(contenu(chemin(u"f.tif"_s)), contenu(chemin(u"p.tif"_s))) << c.options.size();
        EXPECT_EQ(contenu(chemin(u"f-birefringence.tif"_s)), contenu(chemin(u"p-dn.tif"_s)));
        EXPECT_EQ(contenu(chemin(u"f-histogramme.csv"_s)), contenu(chemin(u"p-h.csv"_s)));
        EXPECT_EQ(contenu(chemin(u"f-apercu.png"_s)), contenu(chemin(u"p-a.png"_s)))
            << c.options.size();
    }
}

TEST_F(CarteFenetreTest, AvecLaReferenceDeGrisCommeLeProgrammeAvecGris) {
    // Under a colour cast the map changes once a grey patch is taken as the reference, and is
    // then the program's with --gris over the same zone.
    PlanPhoto plan;
    plan.dominante = {1.15, 0.98372, 0.72};
    std::vector<Srgb8> plages = plages_;
    plages.push_back({150, 150, 150});
    ASSERT_TRUE(
        enregistre_photo(photo_de_plages(plages, plan), dossier_.filePath(u"d.png"_s), "png"));
    auto* f = new FenetrePhoto(dossier_.filePath(u"d.png"_s), reglages_);
    ASSERT_TRUE(montree(f));
    ASSERT_TRUE(carte_faite(f));
    const std::vector<std::uint16_t> sans = f->carte()->carte()->carte.retards;
    const QPoint g = centre_plage(3, plan);
    const Zone zone{g.x() - 10, g.y() - 10, 21, 21};
    QSignalSpy prete(f->carte(), &CarteDeLaPhoto::carte_prete);
    f->prend_reference(zone);
    ASSERT_TRUE(f->balance_appliquee());
    ASSERT_TRUE(prete.wait(30000)); // the map follows the balance
    const CarteRetards& avec = f->carte()->carte()->carte;
    EXPECT_NE(avec.retards, sans);
    const Execution e =
        carte_du_programme({"--image", chemin(u"d.png"_s), "--sortie", "d.tif", "--gris",
                            std::to_string(zone.x), std::to_string(zone.y), "21", "21"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(tiff_16_bits(avec.retards, avec.largeur, avec.hauteur), contenu(chemin(u"d.tif"_s)));
}

TEST_F(CarteFenetreTest, MelangeLectureEtHistogrammes) {
    FenetrePhoto* f = ouvre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(carte_faite(f));
    const CartePhoto& c = *f->carte()->carte();
    const QPoint pixel = centre_plage(1);
    const std::uint16_t r = c.carte.retards[std::size_t(pixel.y() * c.carte.largeur + pixel.x())];
    const QPoint ici = dans_la_vue(*f, pixel);

    // The blend, read on the screen's pixels: the photo, the map in its scale, half of each.
    const Srgb8 echelle = couleur_retard(r, c.haut);
    const Srgb8 photo = plages_[1];
    const struct {
        int valeur;
        double part_carte;
    } cas[] = {{0, 0}, {100, 1}, {50, 0.5}};
    for (const auto& k : cas) {
        f->carte()->melange()->setValue(k.valeur);
        EXPECT_DOUBLE_EQ(f->vue()->opacite_calque(), k.valeur / 100.0);
        const QColor vu = f->vue()->grab().toImage().pixelColor(ici);
        const auto attendu = [&](int p, int e) { return p + k.part_carte * (e - p); };
        EXPECT_NEAR(vu.red(), attendu(photo.r, echelle.r), 2) << k.valeur;
        EXPECT_NEAR(vu.green(), attendu(photo.g, echelle.g), 2) << k.valeur;
        EXPECT_NEAR(vu.blue(), attendu(photo.b, echelle.b), 2) << k.valeur;
    }

    // The readout under the pointer, French decimals.
    QTest::mouseMove(f->vue(), ici);
    EXPECT_EQ(f->texte_pixel(),
              u"pixel %1 ; %2 ; retard %3 nm ; Δn %4"_s.arg(pixel.x()).arg(pixel.y()).arg(r).arg(
                  QString::fromStdString(decimal_francais(r / 30000.0, 4))));

    // The whole map's histogram counts every pixel that has an answer; a zone drawn over the
    // middle patch adds its own.
    const auto total = [](const QLineSeries* s) {
        double n = 0;
        for (int i = 0; i < s->count(); i += 2) {
            n += s->at(i).y();
        }
        return n;
    };
    std::int64_t repondus = 0;
    for (const std::uint16_t v : c.carte.retards) {
        repondus += v != retard_sans_reponse;
    }
    EXPECT_EQ(total(f->carte()->courbe_carte()), double(repondus));
    EXPECT_EQ(f->carte()->courbe_zone()->count(), 0);
    // Both axes from 0 past the largest value, their ticks 1, 2 or 5 times a power of ten apart.
    std::int64_t plus_haut = 0;
    for (const std::int64_t n : c.histogramme) {
        plus_haut = std::max(plus_haut, n);
    }
    const struct {
        const QValueAxis* axe;
        double haut;
    } axes[] = {{f->carte()->axe_retards(), 10.0 * double(c.histogramme.size())},
                {f->carte()->axe_pixels(), double(plus_haut)}};
    for (const auto& a : axes) {
        EXPECT_EQ(a.axe->min(), 0) << a.haut;
        EXPECT_GE(a.axe->max(), a.haut);
        ASSERT_GE(a.axe->tickCount(), 3) << a.haut;
        const double pas = a.axe->max() / (a.axe->tickCount() - 1);
        const double mantisse = pas / std::pow(10.0, std::floor(std::log10(pas) + 1e-9));
        EXPECT_TRUE(std::abs(mantisse - 1) < 1e-9 || std::abs(mantisse - 2) < 1e-9 ||
                    std::abs(mantisse - 5) < 1e-9)
            << a.haut << " : pas de " << pas;
    }
    const QPoint coin = centre_plage(1) - QPoint(10, 10);
    QTest::mousePress(f->vue(), Qt::LeftButton, {}, dans_la_vue(*f, coin));
    QTest::mouseMove(f->vue(), dans_la_vue(*f, coin + QPoint(10, 10)));
    QTest::mouseMove(f->vue(), dans_la_vue(*f, coin + QPoint(20, 20)));
    QTest::mouseRelease(f->vue(), Qt::LeftButton, {}, dans_la_vue(*f, coin + QPoint(20, 20)));
    const QLineSeries* zone = f->carte()->courbe_zone();
    ASSERT_GT(zone->count(), 0);
    ASSERT_TRUE(f->reponse().has_value());
    // Every pixel of the zone is in the middle patch's bin.
    EXPECT_GT(total(zone), 100);
    for (int i = 0; i < zone->count(); i += 2) {
        if (zone->at(i).y() > 0) {
            EXPECT_EQ(zone->at(i).x(), 10.0 * (r / 10)) << i;
        }
    }
}

TEST_F(CarteFenetreTest, SerieDeRotationAvecSesAngles) {
    // Two grains, 300 nm extinct at 15° and 500 nm at 70°, at 0, 30 and 60°.
    const GrainTourne grains[] = {{300, 15}, {500, 70}};
    QStringList serie;
    std::vector<std::string> arguments;
    for (const double phi : {0.0, 30.0, 60.0}) {
        const ImageArgb im = coupe_tournee(grains, couleurs_, phi, 30, 4, 0, 1);
        const QImage image(reinterpret_cast<const uchar*>(im.pixels.data()), im.largeur, im.hauteur,
                           im.largeur * 4, QImage::Format_ARGB32);
        serie << dossier_.filePath(u"s%1.png"_s.arg(phi));
        ASSERT_TRUE(image.save(serie.back()));
        arguments.insert(arguments.end(), {"--image", serie.back().toStdString()});
    }
    auto* f = new FenetrePhoto(serie, {0, 30, 60}, reglages_, donnees_photo_du_systeme());
    ASSERT_TRUE(montree(f));
    EXPECT_EQ(f->windowTitle(), u"Série de 3 photos (s0.png…), 0 ; 30 ; 60°"_s);
    const QPoint premier(4 + 15, 4 + 15), second(4 + 34 + 15, 4 + 15);
    // Before the map the readout already has the angle.
    QTest::mouseMove(f->vue(), dans_la_vue(*f, premier));
    EXPECT_TRUE(f->texte_pixel().startsWith(u"pixel 19 ; 19 ; extinction 15,"_s) ||
                f->texte_pixel().startsWith(u"pixel 19 ; 19 ; extinction 14,"_s))
        << f->texte_pixel().toStdString();
    ASSERT_TRUE(carte_faite(f));
    const CarteRetards& carte = f->carte()->carte()->carte;
    EXPECT_NEAR(carte.retards[std::size_t(premier.y() * carte.largeur + premier.x())], 300, 10);
    EXPECT_NEAR(carte.retards[std::size_t(second.y() * carte.largeur + second.x())], 500, 10);
    const std::vector<float>& ext = f->carte()->extinction();
    ASSERT_EQ(ext.size(), carte.retards.size());
    EXPECT_NEAR(ext[std::size_t(second.y() * carte.largeur + second.x())], 70, 3);

    // The program on the same series: the same map and angles, byte for byte.
    arguments.insert(arguments.end(),
                     {"--angles", "0,30,60", "--sortie", "p.tif", "--extinction", "p-e.tif"});
    const Execution e = carte_du_programme(arguments);
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(f->carte()->exporte(dossier_.filePath(u"f.tif"_s)), QString());
    EXPECT_EQ(contenu(chemin(u"f.tif"_s)), contenu(chemin(u"p.tif"_s)));
    EXPECT_EQ(contenu(chemin(u"f-extinction.tif"_s)), contenu(chemin(u"p-e.tif"_s)));
}

TEST_F(CarteFenetreTest, SerieRefuseeDeTaillesDifferentes) {
    QStringList serie;
    for (const int cote : {20, 24, 20}) {
        QImage image(cote, cote, QImage::Format_RGB32);
        image.fill(Qt::gray);
        serie << dossier_.filePath(u"t%1-%2.png"_s.arg(cote).arg(serie.size()));
        ASSERT_TRUE(image.save(serie.back()));
    }
    QPointer<FenetrePhoto> f = new FenetrePhoto(serie, {}, reglages_, donnees_photo_du_systeme());
    f->show();
    // Said in a box, and the window goes.
    ASSERT_TRUE(attend([&] { return f.isNull(); }, 10000));
    const QWidget* boite = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == u"Iridomel — photo"_s) {
            boite = w;
        }
    }
    ASSERT_NE(boite, nullptr);
    EXPECT_TRUE(boite->findChild<QLabel*>(u"qt_msgbox_label"_s)
                    ->text()
                    .contains(u"les photos d'une série doivent être recalées"_s));
}

// Grey photos of one size, written as PNG.
QStringList photos_grises(const QTemporaryDir& dossier, const QString& nom, int largeur,
                          int hauteur, int nombre) {
    QImage image(largeur, hauteur, QImage::Format_RGB32); // 4 bytes a pixel decoded
    image.fill(QColor(120, 120, 120));
    QStringList chemins;
    for (int i = 0; i < nombre; ++i) {
        chemins << dossier.filePath(u"%1%2.png"_s.arg(nom).arg(i));
        EXPECT_TRUE(image.save(chemins.back()));
    }
    return chemins;
}

// The bound set for a test, the program's given back after.
struct BorneMemoire {
    explicit BorneMemoire(std::int64_t octets) { fixe_memoire_photos_permise(octets); }
    ~BorneMemoire() { fixe_memoire_photos_permise(avant); }
    BorneMemoire(const BorneMemoire&) = delete;
    BorneMemoire& operator=(const BorneMemoire&) = delete;
    std::int64_t avant = memoire_photos_permise();
};

// Three photos of 2 MB each decoded are held (6 MB of a 9 MB bound) when the series is made of
// them: its picture takes 2 MB more, and with the angles 2 MB of extinction angles besides,
// 4 MB in all, beyond the 3 MB left. A fourth photo would need the same 4 MB while it is
// decoded, and the series is refused in the same words.
TEST_F(CarteFenetreTest, UneSerieAuDelaDeLaBorneDesPhotosEstRefusee) {
    const QStringList chemins = photos_grises(dossier_, u"g"_s, 1000, 500, 4);
    const BorneMemoire borne(9'000'000);
    const struct {
        std::vector<double> angles;
        bool refusee;
    } cas[] = {{{}, false}, {{0, 30, 60}, true}};
    for (const auto& k : cas) {
        std::vector<PhotoChargee> photos;
        for (int i = 0; i < 3; ++i) {
            photos.push_back(charge_photo(chemins[i]));
            ASSERT_TRUE(photos.back().ok()) << photos.back().erreur().toStdString();
        }
        const PhotoChargee quatrieme = charge_photo(chemins[3]);
        ASSERT_FALSE(quatrieme.ok());
        const PhotoCarteChargee serie =
            serie_des_photos(std::move(photos), chemins.mid(0, 3), k.angles);
        EXPECT_EQ(serie.ok(), !k.refusee) << serie.erreur();
        if (k.refusee) {
            EXPECT_TRUE(serie->photo.image.isNull());
            EXPECT_EQ(QString::fromStdString(serie.erreur()),
                      QString(quatrieme.erreur()).replace(chemins[3], chemins[0]));
            EXPECT_TRUE(serie.erreur().find("mémoire insuffisante : 4 Mo à décoder, au-delà des 3 "
                                            "Mo que laissent les photos déjà ouvertes (limite de "
                                            "9 Mo pour toutes les photos)") != std::string::npos)
                << serie.erreur();
        }
    }
}

// A series window holds its picture and angles (4 MB) within the photos' bound as a photo window
// holds its photo: a photo that fits beside nothing else (11 MB while decoded, of 13) does not
// fit beside it, and fits again once the window is gone.
TEST_F(CarteFenetreTest, UneFenetreDeSerieCompteSonImage) {
    const QStringList serie = photos_grises(dossier_, u"s"_s, 1000, 500, 3);
    const QString grande = photos_grises(dossier_, u"grande"_s, 1375, 1000, 1).front();
    const BorneMemoire borne(13'000'000);
    QPointer<FenetrePhoto> f =
        new FenetrePhoto(serie, {0, 30, 60}, reglages_, donnees_photo_du_systeme());
    ASSERT_TRUE(montree(f));
    const PhotoChargee a_cote = charge_photo(grande);
    EXPECT_TRUE(a_cote.erreur().contains(u"mémoire insuffisante"_s))
        << a_cote.erreur().toStdString();
    delete f.data();
    EXPECT_TRUE(charge_photo(grande).ok());
}

TEST_F(CarteFenetreTest, FermerArreteLaCarteEnCours) {
    // A large photo of many colours, so that its map is still being computed when the window
    // closes.
    ASSERT_TRUE(enregistre_photo(lame_mince(couleurs_), dossier_.filePath(u"lame.png"_s), "png"));
    QPointer<FenetrePhoto> f = new FenetrePhoto(dossier_.filePath(u"lame.png"_s), reglages_);
    ASSERT_TRUE(montree(f));
    f->carte()->calcule();
    ASSERT_TRUE(f->carte()->en_cours());
    const std::shared_ptr<const std::atomic<bool>> annulation = f->carte()->annulation();
    EXPECT_FALSE(annulation->load());
    f->close();
    ASSERT_TRUE(attend([&] { return f.isNull(); }));
    EXPECT_TRUE(annulation->load());
    // The task ends by itself, with nothing of the window left to touch.
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(30000));
}

} // namespace
