// Loading photos: every format and depth into one sRGB buffer, embedded profiles applied, the
// size bound, and the files refused with their reason. No QGuiApplication: the command line
// loads photos without a display.
#include "photo/chargement_photo.h"
#include "photo/mesure_photo.h"
#include "photo/nom_photo.h"

#include "tests/photo/photos_essai.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using iridomel::photo::charge_photo;
using iridomel::photo::charge_photo_octets;
using iridomel::photo::fixe_memoire_photos_permise;
using iridomel::photo::jpeg_complet;
using iridomel::photo::limite_pixels_photo;
using iridomel::photo::memoire_photos_permise;
using iridomel::photo::moyenne_disque;
using iridomel::photo::moyenne_zone;
using iridomel::photo::nom_photo_systeme;
using iridomel::photo::octets_nom_photo;
using iridomel::photo::PhotoChargee;
using iridomel::photo::pixels_de;
using iridomel::photo::PixelsPhoto;
using iridomel::photo::ResultatMesure;
using iridomel::photo::srgb8_depuis_lineaire;

using iridomel::colorimetrie::Srgb8;

using namespace Qt::Literals::StringLiterals;

namespace {

const std::vector<Srgb8> couleurs{{106, 0, 177}, {0, 200, 126}, {220, 180, 40}, {128, 128, 128}};

struct CasFichier {
    const char* nom;
    const char* format;
    bool seize_bits;
    std::optional<QColorSpace::NamedColorSpace> profil;
    int tolerance; // largest gap of a channel to the colour drawn
};

void PrintTo(const CasFichier& c, std::ostream* os) {
    *os << c.nom;
}

class ChargementFormats : public testing::TestWithParam<CasFichier> {
protected:
    QTemporaryDir dossier_;
};

const CasFichier cas_fichiers[] = {
    {"png", "png", false, std::nullopt, 0},
    {"png_adobe", "png", false, QColorSpace::AdobeRgb, 2},
    {"png16_p3", "png", true, QColorSpace::DisplayP3, 1},
    {"jpeg85", "jpeg", false, std::nullopt, 3},
    {"jpeg85_adobe", "jpeg", false, QColorSpace::AdobeRgb, 4},
    {"tiff16", "tiff", true, std::nullopt, 0},
    {"tiff16_p3", "tiff", true, QColorSpace::DisplayP3, 1},
    {"tiff8_adobe", "tiff", false, QColorSpace::AdobeRgb, 2},
};

INSTANTIATE_TEST_SUITE_P(Fichiers, ChargementFormats, testing::ValuesIn(cas_fichiers),
                         [](const auto& p) { return std::string(p.param.nom); });

// The patches measured in the loaded photo are the colours drawn, whatever the file carried.
TEST_P(ChargementFormats, couleurs_retrouvees_en_srgb) {
    const CasFichier& c = GetParam();
    PlanPhoto plan;
    plan.seize_bits = c.seize_bits;
    const QString chemin = dossier_.filePath(QString::fromLatin1(c.nom));
    ASSERT_TRUE(enregistre_photo(photo_de_plages(couleurs, plan), chemin, c.format, c.profil));

    std::atomic<int> avancement{0};
    const PhotoChargee photo = charge_photo(chemin, &avancement);
    ASSERT_TRUE(photo.ok()) << photo.erreur().toStdString();
    EXPECT_EQ(avancement.load(), 1000);
    EXPECT_EQ(photo->seize_bits, c.seize_bits && std::string(c.format) != "jpeg");
    EXPECT_EQ(photo->image.format(),
              photo->seize_bits ? QImage::Format_RGBX64 : QImage::Format_RGB32);
    EXPECT_EQ(photo->profil.isEmpty(), !c.profil.has_value()) << photo->profil.toStdString();
    for (std::size_t i = 0; i < couleurs.size(); ++i) {
        const QPoint centre = centre_plage(static_cast<int>(i), plan);
        const ResultatMesure m =
            moyenne_disque(pixels_de(photo->image), {centre.x(), centre.y(), 3});
        ASSERT_TRUE(m.ok());
        const Srgb8 lu = srgb8_depuis_lineaire(m->couleur);
        EXPECT_NEAR(lu.r, couleurs[i].r, c.tolerance) << i;
        EXPECT_NEAR(lu.g, couleurs[i].g, c.tolerance) << i;
        EXPECT_NEAR(lu.b, couleurs[i].b, c.tolerance) << i;
    }
}

// A 16-bit file is not cut to 8 bits on the way: two codes one 8-bit step apart stay apart.
TEST(Chargement, seize_bits_gardes) {
    QImage image(2, 1, QImage::Format_RGBX64);
    image.setPixelColor(0, 0, QColor(QRgba64::fromRgba64(0x8000, 0x8000, 0x8000, 0xffff)));
    image.setPixelColor(1, 0, QColor(QRgba64::fromRgba64(0x8040, 0x8000, 0x8000, 0xffff)));
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&tampon, "png"));
    const PhotoChargee photo = charge_photo_octets(octets, u"deux.png"_s);
    ASSERT_TRUE(photo.ok());
    const PixelsPhoto p = pixels_de(photo->image);
    EXPECT_GT(moyenne_disque(p, {1, 0, 0})->couleur.r, moyenne_disque(p, {0, 0, 0})->couleur.r);
    EXPECT_EQ(photo->image.pixelColor(1, 0).rgba64().red(), 0x8040);
}

QByteArray octets_de(const QImage& image, const char* format) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, format, 85);
    return octets;
}

// Above the bound nothing is decoded; the message gives the size and the bound.
TEST(Chargement, borne_de_taille) {
    QImage image(3000, 2000, QImage::Format_RGB32);
    image.fill(Qt::gray);
    const QByteArray png = octets_de(image, "png");
    const PhotoChargee refusee = charge_photo_octets(png, u"grande.png"_s, nullptr, 5'000'000);
    EXPECT_TRUE(refusee->image.isNull());
    EXPECT_EQ(refusee.erreur().toStdString(),
              "impossible d'ouvrir la photo « grande.png » : 3000 × 2000 pixels, au-delà de la "
              "limite de 5 mégapixels");
    EXPECT_TRUE(charge_photo_octets(png, u"grande.png"_s, nullptr, 6'000'000).ok());
}

// A progressive grey JPEG of 1000 × 1000 pixels (6 scans) whose last scan is repeated: each
// copy makes the decoder walk every block again.
QByteArray jpeg_balayages_repetes(int copies) {
    QImage image(1000, 1000, QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y) {
        uchar* ligne = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            ligne[x] = static_cast<uchar>((x ^ y) & 0xff);
        }
    }
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter ecrivain(&tampon, "jpeg");
    ecrivain.setProgressiveScanWrite(true);
    ecrivain.write(image);
    const qsizetype dernier = octets.lastIndexOf(QByteArray("\xff\xda", 2));
    const qsizetype fin = octets.lastIndexOf(QByteArray("\xff\xd9", 2));
    const QByteArray balayage = octets.mid(dernier, fin - dernier);
    QByteArray repete = octets.left(fin);
    for (int i = 0; i < copies; ++i) {
        repete += balayage;
    }
    return repete + QByteArray("\xff\xd9", 2);
}

struct CasRefus {
    const char* nom;
    QByteArray octets;
    const char* raison;
};

void PrintTo(const CasRefus& c, std::ostream* os) {
    *os << c.nom;
}

std::vector<CasRefus> cas_refus() {
    const QImage image = photo_de_plages(couleurs);
    const QByteArray png = octets_de(image, "png");
    const QByteArray jpeg = octets_de(image, "jpeg");
    const QByteArray tiff = octets_de(image, "tiff");
    QByteArray png_abime = png;
    for (qsizetype i = 40; i < png_abime.size() - 20; i += 7) {
        png_abime[i] = static_cast<char>(png_abime[i] ^ 0x5a);
    }
    // Damaged JPEGs that the decoder reads on, with a warning, into plausible garbage: 2000
    // bytes of noise in the middle (no marker among them, so that nothing is a hard error); a
    // header that claims far more pixels than the data holds; the first half with an end marker put
    // back.
    const QByteArray grand_jpeg = octets_de(lame_mince(couleurs), "jpeg");
    QByteArray jpeg_bruite = grand_jpeg;
    std::uint32_t graine = 12345;
    for (qsizetype i = jpeg_bruite.size() / 2 - 1000; i < jpeg_bruite.size() / 2 + 1000; ++i) {
        graine = graine * 1664525u + 1013904223u;
        jpeg_bruite[i] = static_cast<char>(std::min(graine >> 24, 0xfeu)); // no marker
    }
    QByteArray jpeg_geant = jpeg;
    const qsizetype sof = jpeg_geant.indexOf(QByteArray("\xff\xc0", 2));
    for (const qsizetype k : {sof + 5, sof + 7}) { // height, width: 3000
        jpeg_geant[k] = static_cast<char>(3000 >> 8);
        jpeg_geant[k + 1] = static_cast<char>(3000 & 0xff);
    }
    const QByteArray jpeg_moitie =
        grand_jpeg.left(grand_jpeg.size() / 2) + QByteArray("\xff\xd9", 2);
    return {
        {"jpeg_bruite", jpeg_bruite, "corrompu"},
        {"jpeg_entete_geant", jpeg_geant, "corrompu"},
        {"jpeg_moitie_avec_fin", jpeg_moitie, "corrompu"},
        {"jpeg_balayages_repetes", jpeg_balayages_repetes(200),
         "206 balayages JPEG, au-delà des 100 permis pour 1000 × 1000 pixels"},
        {"texte", QByteArray("R\tG\tB\n1\t2\t3\n"), "format non pris en charge"},
        {"bmp", octets_de(image, "bmp"), "format non pris en charge"},
        {"png_tronque", png.left(png.size() / 2), "fichier tronqué ou corrompu"},
        {"png_abime", png_abime, "fichier tronqué ou corrompu"},
        {"png_entete_seul", png.left(20), "tronqué ou corrompu"},
        {"jpeg_tronque", jpeg.left(jpeg.size() * 3 / 4), "fichier JPEG tronqué"},
        {"jpeg_sans_fin", jpeg.left(jpeg.size() - 2), "fichier JPEG tronqué"},
        {"tiff_tronque", tiff.left(tiff.size() / 2), "fichier tronqué ou corrompu"},
    };
}

class Refus : public testing::TestWithParam<CasRefus> {};

INSTANTIATE_TEST_SUITE_P(Fichiers, Refus, testing::ValuesIn(cas_refus()),
                         [](const auto& p) { return std::string(p.param.nom); });

TEST_P(Refus, message_avec_le_nom_et_la_raison) {
    const CasRefus& c = GetParam();
    const QString nom = QString::fromLatin1(c.nom) + u".img"_s;
    const PhotoChargee photo = charge_photo_octets(c.octets, nom);
    EXPECT_FALSE(photo.ok());
    EXPECT_TRUE(photo->image.isNull());
    const std::string message = photo.erreur().toStdString();
    EXPECT_TRUE(
        message.starts_with("impossible d'ouvrir la photo « " + nom.toStdString() + " » : "))
        << message;
    EXPECT_NE(message.find(c.raison), std::string::npos) << message;
}

TEST(Chargement, fichiers_absents_vides_et_dossiers) {
    QTemporaryDir dossier;
    const QString vide = dossier.filePath(u"vide.png"_s);
    QFile(vide).open(QIODevice::WriteOnly);
    const struct {
        QString chemin;
        const char* raison;
    } cas[] = {
        {dossier.filePath(u"absente.jpg"_s), "fichier introuvable"},
        {vide, "le fichier est vide"},
        {dossier.path(), "c'est un dossier"},
    };
    for (const auto& c : cas) {
        const PhotoChargee photo = charge_photo(c.chemin);
        EXPECT_EQ(photo.erreur().toStdString(),
                  "impossible d'ouvrir la photo « " + c.chemin.toStdString() + " » : " + c.raison);
    }
}

// A pipe with no writer would block whoever opens it: it is refused from what the file system
// says of it. The loader runs in a child process; should it open the pipe, this test opens the
// other end and closes it, so the read ends and the test fails instead of hanging. (A device is
// refused the same way; that case runs as a program, where an unbounded read cannot take the
// test runner with it.)
TEST(Chargement, tube_refuse_sans_etre_ouvert) {
    QTemporaryDir dossier;
    const QString tube = dossier.filePath(u"tube.png"_s);
    const QByteArray nom = QFile::encodeName(tube);
    ASSERT_EQ(::mkfifo(nom.constData(), 0600), 0);
    int message[2];
    ASSERT_EQ(::pipe(message), 0);
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        const QByteArray texte = charge_photo(tube).erreur().toUtf8();
        const bool ecrit = ::write(message[1], texte.constData(),
                                   static_cast<std::size_t>(texte.size())) == texte.size();
        ::_exit(ecrit ? 0 : 1);
    }
    ::close(message[1]);
    bool ouvert_par_le_chargeur = false;
    int statut = 0;
    // A child that neither ends nor opens the pipe is stopped after 20 s, and the test fails.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (::waitpid(enfant, &statut, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > limite) {
            ::kill(enfant, SIGKILL);
            ::waitpid(enfant, &statut, 0);
            break;
        }
        // Succeeds only while a reader holds the pipe open.
        if (const int fd = ::open(nom.constData(), O_WRONLY | O_NONBLOCK); fd >= 0) {
            ouvert_par_le_chargeur = true;
            ::close(fd);
        }
        ::usleep(20'000);
    }
    std::string recu(4096, '\0');
    const ssize_t lu = ::read(message[0], recu.data(), recu.size());
    ::close(message[0]);
    recu.resize(lu > 0 ? static_cast<std::size_t>(lu) : 0);
    EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0);
    EXPECT_FALSE(ouvert_par_le_chargeur);
    EXPECT_EQ(recu, "impossible d'ouvrir la photo « " + tube.toStdString() +
                        " » : ce n'est pas un fichier ordinaire");
}

// A file larger than any photo within the pixel bound can be is refused unread (a sparse file:
// nothing is written to disk).
TEST(Chargement, borne_de_taille_du_fichier) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(u"enorme.tif"_s);
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    ASSERT_TRUE(fichier.resize(qint64{200} * 1024 * 1024));
    fichier.close();
    // 10 megapixels: 80 MB of pixels and 64 MB for the rest.
    const PhotoChargee photo = charge_photo(chemin, nullptr, 10'000'000);
    EXPECT_EQ(photo.erreur().toStdString(),
              "impossible d'ouvrir la photo « " + chemin.toStdString() +
                  " » : fichier de 200 Mo, au-delà de la limite de 140 Mo pour une photo");
    // Just within the bound, the file is read and judged on its content.
    ASSERT_TRUE(QFile::resize(chemin, qint64{10'000'000} * 8 + 64 * 1024 * 1024));
    EXPECT_EQ(charge_photo(chemin, nullptr, 10'000'000).erreur().toStdString(),
              "impossible d'ouvrir la photo « " + chemin.toStdString() +
                  " » : format non pris en charge (PNG, JPEG ou TIFF attendu)");
}

TEST(Chargement, jpeg_complet_cherche_la_fin_apres_le_dernier_balayage) {
    const QByteArray jpeg = octets_de(photo_de_plages(couleurs), "jpeg");
    EXPECT_TRUE(jpeg_complet(jpeg.constData(), static_cast<std::size_t>(jpeg.size())));
    // Bytes after the end marker (some cameras add them) are allowed.
    const QByteArray suivi = jpeg + QByteArray(100, 'x');
    EXPECT_TRUE(jpeg_complet(suivi.constData(), static_cast<std::size_t>(suivi.size())));
    // An end marker before the last scan (a thumbnail's) does not count.
    const QByteArray vignette = QByteArray("\xff\xd8\xff\xda\x00\x00\xff\xd9", 8) +
                                QByteArray("\xff\xda\x00\x02\x11\x22", 6);
    EXPECT_FALSE(jpeg_complet(vignette.constData(), static_cast<std::size_t>(vignette.size())));
    EXPECT_FALSE(jpeg_complet("", 0));
}

} // namespace

// The bytes of a name that is not UTF-8 come back as they were, whatever else the name holds.
TEST(NomPhoto, OctetsGardes) {
    const std::string noms[] = {"plain.png",         "lame-\xe9t\xe9.tif",     "\xff\xfe",
                                "zoïsite 🪨.jpg", "\xed\xa0\x80 surrogate", "\xc0\xaf overlong",
                                "tronqué \xe2\x82"};
    for (const std::string& nom : noms) {
        EXPECT_EQ(octets_nom_photo(nom_photo_systeme(nom)), nom);
    }
    EXPECT_EQ(nom_photo_systeme("zoïsite 🪨.jpg"), u"zoïsite 🪨.jpg"_s);
    EXPECT_EQ(octets_nom_photo(u"é"_s), "\xc3\xa9");
}

TEST(Chargement, nom_non_utf8) {
    QTemporaryDir dossier;
    const std::string chemin = QFile::encodeName(dossier.path()).toStdString() + "/lame-\xe9.png";
    const QString ordinaire = dossier.filePath(u"ordinaire.png"_s);
    ASSERT_TRUE(photo_de_plages(couleurs).save(ordinaire));
    ASSERT_EQ(::rename(QFile::encodeName(ordinaire).constData(), chemin.c_str()), 0);
    const PhotoChargee photo = charge_photo(nom_photo_systeme(chemin));
    EXPECT_TRUE(photo.ok()) << photo.erreur().toStdString();
}

// The decoded photos together stay within the bound: the second is refused before it is
// decoded while the first is held, and fits once the first is let go.
TEST(Chargement, borne_de_memoire_des_photos) {
    QImage image(2000, 1000, QImage::Format_RGB32); // 8 MB decoded, 16 MB while decoding
    image.fill(Qt::gray);
    const QByteArray png = octets_de(image, "png");
    const std::int64_t avant = memoire_photos_permise();
    fixe_memoire_photos_permise(20 * 1024 * 1024);
    {
        const PhotoChargee premiere = charge_photo_octets(png, u"un.png"_s);
        ASSERT_TRUE(premiere.ok()) << premiere.erreur().toStdString();
        const PhotoChargee seconde = charge_photo_octets(png, u"deux.png"_s);
        EXPECT_TRUE(seconde->image.isNull());
        EXPECT_EQ(seconde.erreur().toStdString(),
                  "impossible d'ouvrir la photo « deux.png » : mémoire insuffisante : 15 Mo à "
                  "décoder, au-delà des 12 Mo que laissent les photos déjà ouvertes (limite de "
                  "20 Mo pour toutes les photos)");
    }
    EXPECT_TRUE(charge_photo_octets(png, u"deux.png"_s).ok());
    fixe_memoire_photos_permise(avant);
}

TEST(Chargement, annulation) {
    const std::atomic<bool> annule{true};
    const PhotoChargee photo =
        charge_photo_octets(octets_de(photo_de_plages(couleurs), "jpeg"), u"un.jpg"_s, nullptr,
                            limite_pixels_photo, &annule);
    EXPECT_EQ(photo.erreur().toStdString(),
              "impossible d'ouvrir la photo « un.jpg » : chargement annulé");
}

// A file shortened on disk while it is decoded: a mapped file would end the process with
// SIGBUS as the decoder reached the pages gone; the photo is read whole first, so the decoding
// goes on from what was read. In a child process, so that a signal fails the test only.
TEST(Chargement, fichier_raccourci_pendant_le_decodage) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(u"grande.tif"_s);
    QImage image(2000, 1500, QImage::Format_RGB32);
    image.fill(QColor(120, 80, 200));
    ASSERT_TRUE(image.save(chemin, "tiff")); // uncompressed: 12 MB
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        std::atomic<int> avancement{0};
        std::thread raccourcit([&] {
            while (avancement.load() < 100) {
                std::this_thread::yield();
            }
            ::truncate(QFile::encodeName(chemin).constData(), 4096);
        });
        const PhotoChargee photo = charge_photo(chemin, &avancement);
        raccourcit.join();
        ::_exit(photo.ok() ? 0 : 1);
    }
    int statut = 0;
    ASSERT_EQ(::waitpid(enfant, &statut, 0), enfant);
    EXPECT_TRUE(WIFEXITED(statut)) << "signal " << (WIFSIGNALED(statut) ? WTERMSIG(statut) : 0);
    EXPECT_EQ(WIFEXITED(statut) ? WEXITSTATUS(statut) : -1, 0);
}

// One rule for transparency whatever the format: a fully transparent pixel is left out of the
// measure in a PNG (which keeps a colour behind it) as in a TIFF (which keeps black there), so
// that the same picture measures the same.
TEST(Chargement, transparence_une_regle_pour_tous_les_formats) {
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, QColor(160, 90, 40));
    image.setPixelColor(1, 0, QColor(20, 200, 240, 0));
    image.setPixelColor(2, 0, QColor(160, 90, 40));
    for (const char* format : {"png", "tiff"}) {
        const PhotoChargee photo = charge_photo_octets(octets_de(image, format), u"t"_s);
        ASSERT_TRUE(photo.ok()) << format << " : " << photo.erreur().toStdString();
        const ResultatMesure m = moyenne_zone(pixels_de(photo->image), {0, 0, 3, 1});
        ASSERT_TRUE(m.ok()) << format;
        EXPECT_EQ(m->transparents, 1) << format;
        EXPECT_EQ(srgb8_depuis_lineaire(m->couleur), (Srgb8{160, 90, 40})) << format;
    }
}
