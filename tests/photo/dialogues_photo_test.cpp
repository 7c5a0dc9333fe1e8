// The photo window's dialogs: the program's own, Qt's dialog of dialogues/ with each title and
// filter, answered while they run; the window's commands scripted through them (a photo opened,
// a rotation series and its angles, the map exported); and the bright field's or plate's photo
// read in the background, where only the last reading asked is taken.
#include "explorateur/photo/carte_photo.h"
#include "explorateur/photo/dialogues_photo.h"
#include "explorateur/photo/fenetre_photo.h"
#include "explorateur/photo/vue_image.h"

#include "tests/commun/attend.h"
#include "tests/commun/fenetres_detruites.h"
#include "tests/photo/photos_essai.h"

#include "colorimetrie/moteur_cie.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenuBar>
#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using iridomel::explorateur::CarteDeLaPhoto;
using iridomel::explorateur::DialoguesPhoto;
using iridomel::explorateur::DialoguesPhotoQt;
using iridomel::explorateur::FenetrePhoto;
using iridomel::explorateur::ReglagesTeinte;

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Srgb8;

using namespace Qt::Literals::StringLiterals;

namespace {

// What a test answers in the dialogs' place, and what they were asked.
class DialoguesScriptes final : public DialoguesPhoto {
public:
    QStringList photos(QWidget*, const QString& dossier) override {
        dossiers << dossier;
        return reponse_photos;
    }
    QStringList serie(QWidget*, const QString& dossier) override {
        dossiers << dossier;
        return reponse_serie;
    }
    std::optional<QString> angles(QWidget*, const QString& propose) override {
        angles_proposes << propose;
        return reponse_angles;
    }
    QString photo_blanc(QWidget*, const QString&) override { return {}; }
    QString photo_lame(QWidget*, const QString&) override { return {}; }
    QString chemin_carte(QWidget*, const QString& dossier, const QString& nom) override {
        noms_carte << QDir(dossier).filePath(nom);
        return reponse_carte;
    }
    void erreur(QWidget*, const QString& titre, const QString& message) override {
        erreurs << titre + u" : "_s + message;
    }

    QStringList reponse_photos, reponse_serie;
    std::optional<QString> reponse_angles;
    QString reponse_carte;
    QStringList dossiers, angles_proposes, noms_carte, erreurs;
};

// Runs reponse on the modal dialog once it is shown, while the call under test waits in it.
template <class D> void repond(std::function<void(D&)> reponse) {
    QTimer::singleShot(0, [reponse = std::move(reponse)] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        reponse(*d);
    });
}

QAction* action(const QWidget* fenetre, const QString& texte) {
    for (QAction* a : fenetre->findChildren<QAction*>()) {
        if (a->text() == texte) {
            return a;
        }
    }
    return nullptr;
}

std::vector<FenetrePhoto*> fenetres_photo() {
    std::vector<FenetrePhoto*> f;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<FenetrePhoto*>(w); p != nullptr && p->isVisible()) {
            f.push_back(p);
        }
    }
    return f;
}

class DialoguesPhotoTest : public testing::Test {
protected:
    void SetUp() override {
        const ResultatTablesCie tables = charge_tables_cie();
        ASSERT_TRUE(tables.ok()) << tables.erreur();
        const std::vector<Srgb8> couleurs = MoteurCie(tables.valeur(), {}).table_srgb8(1000, 1);
        for (const std::int32_t r : {300, 450, 800}) {
            plages_.push_back(couleurs[std::size_t(r)]);
        }
    }
    void TearDown() override {
        detruit_fenetres();
        QThreadPool::globalInstance()->waitForDone(30000);
    }
    QString ecrit(const QString& nom, const QImage& image) const {
        const QString chemin = dossier_.filePath(nom);
        EXPECT_TRUE(enregistre_photo(image, chemin, "png")) << chemin.toStdString();
        return chemin;
    }
    static bool montree(FenetrePhoto* f) {
        QSignalSpy affichee(f, &FenetrePhoto::photo_affichee);
        f->show();
        return affichee.wait(10000);
    }
    // A photo of the three patches, shown, asking through the scripted dialogs.
    FenetrePhoto* ouvre(const QString& nom = u"plages.png"_s) {
        auto* f = new FenetrePhoto(ecrit(nom, photo_de_plages(plages_)), reglages_);
        f->met_dialogues(dialogues_);
        return montree(f) ? f : nullptr;
    }

    QTemporaryDir dossier_;
    std::vector<Srgb8> plages_;
    ReglagesTeinte reglages_;
    std::shared_ptr<DialoguesScriptes> dialogues_ = std::make_shared<DialoguesScriptes>();
};

// Each of the window's file dialogs is dialogues/'s (Qt's own, icons by kind), with its title and
// filter; what is chosen in it comes back, nothing when it is cancelled.
TEST_F(DialoguesPhotoTest, LesDialoguesDuProgrammeSontCeuxDeDialogues) {
    const QString racine = dossier_.path();
    const QString photo = ecrit(u"a.png"_s, photo_de_plages(plages_));
    const QString photos = u"Photos (*.png *.jpg *.jpeg *.tif *.tiff)"_s;
    DialoguesPhotoQt qt;
    const struct {
        QString titre;
        QString filtre;
        QFileDialog::FileMode mode;
        std::function<QStringList()> appel;
        QStringList attendu;
    } cas[] = {
        {u"Ouvrir une photo"_s,
         photos,
         QFileDialog::ExistingFiles,
         [&] { return qt.photos(nullptr, racine); },
         {photo}},
        {u"Ouvrir une série de rotation"_s,
         photos,
         QFileDialog::ExistingFiles,
         [&] { return qt.serie(nullptr, racine); },
         {photo}},
        {u"Photo du champ clair"_s,
         photos,
         QFileDialog::ExistingFile,
         [&] { return QStringList{qt.photo_blanc(nullptr, racine)}; },
         {photo}},
        {u"Photo avec la lame"_s,
         photos,
         QFileDialog::ExistingFile,
         [&] { return QStringList{qt.photo_lame(nullptr, racine)}; },
         {photo}},
        // A name typed without its extension gets the map's.
        {u"Exporter la carte"_s,
         u"Carte des retards (*.tif *.tiff)"_s,
         QFileDialog::AnyFile,
         [&] { return QStringList{qt.chemin_carte(nullptr, racine, u"a-carte.tif"_s)}; },
         {racine + u"/a-carte.tif"_s}},
    };
    for (const auto& k : cas) {
        bool vu = false;
        repond<QFileDialog>([&](QFileDialog& d) {
            vu = true;
            EXPECT_EQ(d.windowTitle(), k.titre);
            EXPECT_EQ(d.nameFilters(), QStringList{k.filtre}) << k.titre.toStdString();
            EXPECT_TRUE(d.testOption(QFileDialog::DontUseNativeDialog));
            EXPECT_NE(d.iconProvider(), nullptr);
            EXPECT_EQ(d.fileMode(), k.mode) << k.titre.toStdString();
            EXPECT_EQ(QDir(d.directory()).absolutePath(), QDir(racine).absolutePath());
            if (k.mode != QFileDialog::AnyFile) {
                d.selectFile(photo);
            }
            static_cast<QDialog&>(d).accept(); // as the dialog's own button does
        });
        EXPECT_EQ(k.appel(), k.attendu) << k.titre.toStdString();
        EXPECT_TRUE(vu) << k.titre.toStdString();
        repond<QFileDialog>([](QFileDialog& d) { d.reject(); });
        const QStringList annule = k.appel();
        EXPECT_TRUE(annule.isEmpty() || annule == QStringList{QString()}) << k.titre.toStdString();
    }

    // The angles: what is proposed, then what is typed; none when cancelled.
    repond<QInputDialog>([](QInputDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"Angles de la série"_s);
        EXPECT_EQ(d.textValue(), u"0,0;30,0;60,0"_s);
        d.setTextValue(u"0 ; 45 ; 90"_s);
        d.accept();
    });
    EXPECT_EQ(qt.angles(nullptr, u"0,0;30,0;60,0"_s), std::optional<QString>(u"0 ; 45 ; 90"_s));
    repond<QInputDialog>([](QInputDialog& d) { d.reject(); });
    EXPECT_EQ(qt.angles(nullptr, u"0"_s), std::nullopt);
}

// Fichier > Ouvrir une photo…, the window alone: the photos chosen open beside it, asking in
// their turn through the same dialogs; nothing opens when the dialog is cancelled.
TEST_F(DialoguesPhotoTest, OuvrirUnePhoto) {
    FenetrePhoto* f = ouvre();
    ASSERT_NE(f, nullptr);
    QAction* ouvrir = action(f, u"Ouvrir une photo…"_s);
    ASSERT_NE(ouvrir, nullptr);
    ouvrir->trigger();
    EXPECT_EQ(fenetres_photo().size(), 1u);

    dialogues_->reponse_photos = {ecrit(u"autre.png"_s, photo_de_plages(plages_))};
    ouvrir->trigger();
    EXPECT_EQ(dialogues_->dossiers, (QStringList{dossier_.path(), dossier_.path()}));
    FenetrePhoto* autre = nullptr;
    for (FenetrePhoto* p : fenetres_photo()) {
        autre = p->windowTitle() == u"autre.png"_s ? p : autre;
    }
    ASSERT_NE(autre, nullptr);
    QSignalSpy affichee(autre, &FenetrePhoto::photo_affichee);
    ASSERT_TRUE(affichee.wait(10000));
    EXPECT_EQ(autre->image().pixelColor(centre_plage(1)),
              QColor(plages_[1].r, plages_[1].g, plages_[1].b));
    dialogues_->reponse_photos.clear();
    action(autre, u"Ouvrir une photo…"_s)->trigger();
    EXPECT_EQ(dialogues_->dossiers.size(), 3);
}

// Fichier > Ouvrir une série de rotation…: the files, then their angles, even over a quarter
// turn at first. A good set opens the series; a refused one says why and opens nothing, as
// does a cancelled question.
TEST_F(DialoguesPhotoTest, SerieDeRotationEtSesAngles) {
    FenetrePhoto* f = ouvre();
    ASSERT_NE(f, nullptr);
    QImage gris(40, 30, QImage::Format_RGB32);
    gris.fill(QColor(120, 120, 120));
    for (int i = 0; i < 3; ++i) {
        dialogues_->reponse_serie << ecrit(u"s%1.png"_s.arg(i), gris);
    }
    QAction* serie = action(f, u"Ouvrir une série de rotation…"_s);
    ASSERT_NE(serie, nullptr);
    const struct {
        std::optional<QString> angles;
        QString titre;  // of the window opened; none when refused or cancelled
        QString erreur; // the start of the box's text
    } cas[] = {
        {u"0 ; 30 ; 60"_s, u"Série de 3 photos (s0.png…), 0 ; 30 ; 60°"_s, {}},
        {u"0;22,5;45"_s, u"Série de 3 photos (s0.png…), 0 ; 22,5 ; 45°"_s, {}},
        {u""_s, u"Série de 3 photos (s0.png…), la plus lumineuse"_s, {}},
        {u"0 ; 30"_s,
         {},
         u"Iridomel — série : --angles : au moins trois angles, un par photo (2 donnés)"_s},
        {u"0 ; 90 ; 180"_s, {}, u"Iridomel — série : --angles : il faut au moins trois angles"_s},
        {u"0 ; trente ; 60"_s, {}, u"Iridomel — série : --angles : 'trente'"_s},
        {std::nullopt, {}, {}},
    };
    for (const auto& k : cas) {
        const std::string nom = k.angles.value_or(u"(annulé)"_s).toStdString();
        dialogues_->reponse_angles = k.angles;
        dialogues_->erreurs.clear();
        serie->trigger();
        EXPECT_EQ(dialogues_->angles_proposes.back(), u"0,0;30,0;60,0"_s);
        std::vector<QString> titres;
        for (FenetrePhoto* p : fenetres_photo()) {
            if (p != f) {
                titres.push_back(p->windowTitle());
                p->close();
                delete p;
            }
        }
        EXPECT_EQ(titres, k.titre.isEmpty() ? std::vector<QString>{} : std::vector{k.titre}) << nom;
        if (k.erreur.isEmpty()) {
            EXPECT_TRUE(dialogues_->erreurs.isEmpty()) << nom;
        } else {
            ASSERT_EQ(dialogues_->erreurs.size(), 1) << nom;
            EXPECT_TRUE(dialogues_->erreurs.front().startsWith(k.erreur))
                << dialogues_->erreurs.front().toStdString();
        }
    }
    // One file is no series: the angles are not asked.
    dialogues_->reponse_serie = dialogues_->reponse_serie.mid(0, 1);
    const auto demandes = dialogues_->angles_proposes.size();
    serie->trigger();
    EXPECT_EQ(dialogues_->angles_proposes.size(), demandes);
}

// Fichier > Exporter la carte…: after the map, the name proposed beside the photo; the files the
// program writes, written; an extension the program refuses, said in a box, nothing written.
TEST_F(DialoguesPhotoTest, ExporterLaCarte) {
    FenetrePhoto* f = ouvre();
    ASSERT_NE(f, nullptr);
    QAction* exporter = action(f, u"Exporter la carte…"_s);
    ASSERT_NE(exporter, nullptr);
    exporter->trigger(); // no map yet: no dialog
    EXPECT_TRUE(dialogues_->noms_carte.isEmpty());
    EXPECT_TRUE(f->texte_pixel().startsWith(u"Pas de carte à exporter"_s));

    QSignalSpy prete(f->carte(), &CarteDeLaPhoto::carte_prete);
    f->carte()->calcule();
    ASSERT_TRUE(prete.wait(30000));
    const auto existe = [this](const QString& nom) {
        return std::filesystem::exists(dossier_.filePath(nom).toStdString());
    };
    dialogues_->reponse_carte = dossier_.filePath(u"sortie.tif"_s);
    exporter->trigger();
    EXPECT_EQ(dialogues_->noms_carte, QStringList{dossier_.filePath(u"plages-carte.tif"_s)});
    EXPECT_TRUE(dialogues_->erreurs.isEmpty());
    for (const QString& nom : {u"sortie.tif"_s, u"sortie-birefringence.tif"_s,
                               u"sortie-histogramme.csv"_s, u"sortie-apercu.png"_s}) {
        EXPECT_TRUE(existe(nom)) << nom.toStdString();
    }
    EXPECT_TRUE(f->texte_pixel().startsWith(u"Carte exportée : "_s));

    dialogues_->reponse_carte = dossier_.filePath(u"refusee.png"_s);
    exporter->trigger();
    ASSERT_EQ(dialogues_->erreurs.size(), 1);
    EXPECT_TRUE(dialogues_->erreurs.front().startsWith(u"Iridomel — carte : "_s));
    EXPECT_TRUE(dialogues_->erreurs.front().contains(u".tif"_s))
        << dialogues_->erreurs.front().toStdString();
    for (const QString& nom : {u"refusee.png"_s, u"refusee-birefringence.tif"_s,
                               u"refusee-histogramme.csv"_s, u"refusee-apercu.png"_s}) {
        EXPECT_FALSE(existe(nom)) << nom.toStdString();
    }
}

} // namespace

// A large noisy photo, slow to decode, and a flat one of the same size, quick: read one after the
// other, the flat one would be read first.
QImage bruit(int largeur, int hauteur) {
    QImage image(largeur, hauteur, QImage::Format_RGBX64);
    QRandomGenerator alea(7);
    for (int y = 0; y < hauteur; ++y) {
        auto* ligne = reinterpret_cast<quint64*>(image.scanLine(y));
        for (int x = 0; x < largeur; ++x) {
            ligne[x] = alea.generate64() | (quint64{0xFFFF} << 48);
        }
    }
    return image;
}

// The plate's photo and the bright field's are read in the background: the window says so and
// goes on answering. A second plate asked before the first is read is the one taken, the first
// never (neither applied nor said); a reading under way when the window closes touches nothing.
TEST_F(DialoguesPhotoTest, SeuleLaDerniereLectureDemandeeSApplique) {
    constexpr int largeur = 2400, hauteur = 1600;
    QImage uni(largeur, hauteur, QImage::Format_RGB32);
    uni.fill(QColor(200, 100, 50));
    const QString lente = ecrit(u"lente.png"_s, bruit(largeur, hauteur));
    const QString rapide = ecrit(u"rapide.png"_s, uni);
    auto* f = new FenetrePhoto(ecrit(u"grande.png"_s, uni), reglages_);
    ASSERT_TRUE(montree(f));

    QSignalSpy lues(f, &FenetrePhoto::photo_associee_lue);
    f->ouvre_photo_lame(lente);
    EXPECT_FALSE(f->avec_lame());
    f->ouvre_photo_lame(rapide);
    ASSERT_TRUE(lues.wait(20000));
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(30000));
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    ASSERT_EQ(lues.size(), 1);
    EXPECT_EQ(lues.front().at(0).toString(), QString());
    ASSERT_TRUE(f->avec_lame());
    f->montre_photo_lame(true);
    EXPECT_EQ(f->vue()->image().pixelColor(10, 10), QColor(200, 100, 50));

    // Closed while the bright field is read: nothing is taken, nothing said.
    QPointer<FenetrePhoto> fermee = f;
    QSignalSpy lues_blanc(f, &FenetrePhoto::photo_associee_lue);
    f->ouvre_photo_blanc(lente);
    delete f;
    EXPECT_TRUE(fermee.isNull());
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(30000));
    QApplication::processEvents();
    EXPECT_EQ(lues_blanc.size(), 0);
}
