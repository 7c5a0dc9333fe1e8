// A JPEG decoded row by row gives the words charge_photo gives, to the bit, for every layout of
// plain colour JPEG; any other file is decoded whole as before, and a damaged one is refused as
// charge_photo refuses it.
#include "photo/chargement_photo.h"

#include "colorimetrie/moteur_cie.h"
#include "colorimetrie/tables_cie.h"
#include "tests/photo/photos_essai.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include <jpeglib.h>

using iridomel::photo::charge_photo;
using iridomel::photo::OuverturePhoto;
using iridomel::photo::ouvre_photo;
using iridomel::photo::PhotoChargee;

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::Srgb8;

using namespace Qt::Literals::StringLiterals;

namespace {

// How a test JPEG is written: the luma's sampling (chroma at 1 × 1), progressive or not, a
// restart interval (in MCU rows, 0: none), grey, an EXIF orientation.
struct FacturePhoto {
    int h = 2, v = 2;
    bool progressif = false;
    int redemarrage = 0;
    bool gris = false;
    int orientation = 0; // 0: no EXIF block
    int qualite = 90;
};

// A minimal EXIF block (big-endian TIFF, one IFD entry) that sets the orientation.
std::vector<unsigned char> exif_orientation(int orientation) {
    return {'E',  'x',
            'i',  'f',
            0,    0,
            'M',  'M',
            0,    42,
            0,    0,
            0,    8,
            0,    1,
            0x01, 0x12,
            0,    3,
            0,    0,
            0,    1,
            0,    static_cast<unsigned char>(orientation),
            0,    0,
            0,    0,
            0,    0};
}

QByteArray jpeg_de(const QImage& source, const FacturePhoto& f) {
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr erreurs{};
    info.err = jpeg_std_error(&erreurs);
    jpeg_create_compress(&info);
    unsigned char* sortie = nullptr;
    unsigned long taille = 0;
    jpeg_mem_dest(&info, &sortie, &taille);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, f.qualite, TRUE);
    if (f.gris) {
        jpeg_set_colorspace(&info, JCS_GRAYSCALE);
    } else {
        info.comp_info[0].h_samp_factor = f.h;
        info.comp_info[0].v_samp_factor = f.v;
    }
    if (f.progressif) {
        jpeg_simple_progression(&info);
    }
    info.restart_in_rows = f.redemarrage;
    jpeg_start_compress(&info, TRUE);
    if (f.orientation != 0) {
        const std::vector<unsigned char> exif = exif_orientation(f.orientation);
        jpeg_write_marker(&info, JPEG_APP0 + 1, exif.data(), static_cast<unsigned>(exif.size()));
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW ligne = const_cast<JSAMPROW>(image.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &ligne, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray octets(reinterpret_cast<const char*>(sortie), static_cast<qsizetype>(taille));
    std::free(sortie);
    return octets;
}

// A noisy thin section, cut to a size that is no multiple of any block.
QImage section() {
    const auto tables = charge_tables_cie();
    EXPECT_TRUE(tables.ok());
    const std::vector<Srgb8> couleurs = MoteurCie(tables.valeur(), {}).table_srgb8(3000, 1);
    return lame_mince(couleurs).copy(3, 5, 1001, 603);
}

bool ecrit(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}

// The rows of a and b the same, byte for byte.
void memes_pixels(const QImage& a, const QImage& b) {
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(a.format(), b.format());
    const auto n = static_cast<std::size_t>(a.width()) * static_cast<std::size_t>(a.depth() / 8);
    for (int y = 0; y < a.height(); ++y) {
        ASSERT_EQ(std::memcmp(a.constScanLine(y), b.constScanLine(y), n), 0) << "ligne " << y;
    }
}

struct CasJpeg {
    const char* nom;
    FacturePhoto facture;
    bool par_lignes; // taken row by row; else decoded whole
};

void PrintTo(const CasJpeg& c, std::ostream* os) {
    *os << c.nom;
}

const CasJpeg cas_jpeg[] = {
    {"yuv420", {}, true},
    {"yuv422", {2, 1}, true},
    {"yuv444", {1, 1}, true},
    {"yuv440", {1, 2}, true},
    {"yuv411", {4, 1}, true},
    {"progressif", {2, 2, true}, true},
    {"redemarrages", {2, 2, false, 3}, true},
    {"qualite_basse", {2, 2, false, 0, false, 0, 20}, true},
    {"exif_droit", {2, 2, false, 0, false, 1}, true},
    {"exif_tourne", {2, 2, false, 0, false, 6}, false},
    {"gris", {2, 2, false, 0, true}, false},
};

class JpegParLignes : public testing::TestWithParam<CasJpeg> {};

INSTANTIATE_TEST_SUITE_P(Jpeg, JpegParLignes, testing::ValuesIn(cas_jpeg),
                         [](const auto& p) { return std::string(p.param.nom); });

TEST_P(JpegParLignes, memes_mots_que_le_chargement_entier) {
    const CasJpeg& c = GetParam();
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(u"coupe.jpg"_s);
    ASSERT_TRUE(ecrit(chemin, jpeg_de(section(), c.facture)));
    const PhotoChargee entiere = charge_photo(chemin);
    ASSERT_TRUE(entiere.ok()) << entiere.erreur().toStdString();

    OuverturePhoto ouverte = ouvre_photo(chemin);
    ASSERT_EQ(ouverte.par_lignes != nullptr, c.par_lignes);
    if (!c.par_lignes) {
        ASSERT_TRUE(ouverte.chargee.ok());
        memes_pixels(ouverte.chargee->image, entiere->image);
        return;
    }
    std::atomic<std::int32_t> lignes{0};
    ASSERT_TRUE(ouverte.par_lignes->decode(lignes));
    EXPECT_EQ(lignes.load(), entiere->image.height());
    EXPECT_FALSE(ouverte.par_lignes->photo.seize_bits);
    EXPECT_TRUE(ouverte.par_lignes->photo.profil.isEmpty());
    memes_pixels(ouverte.par_lignes->photo.image, entiere->image);
}

// Not a JPEG, or one with a colour profile to apply: decoded whole, as charge_photo does.
TEST(PhotoParLignes, autres_fichiers_decodes_entiers) {
    QTemporaryDir dossier;
    const QImage image = section();
    for (const auto& [nom, format, profil] :
         {std::tuple{"coupe.png", "png", std::optional<QColorSpace::NamedColorSpace>{}},
          {"adobe.jpg", "jpeg", QColorSpace::AdobeRgb}}) {
        const QString chemin = dossier.filePath(QString::fromLatin1(nom));
        ASSERT_TRUE(enregistre_photo(image, chemin, format, profil));
        const OuverturePhoto ouverte = ouvre_photo(chemin);
        EXPECT_EQ(ouverte.par_lignes, nullptr) << nom;
        ASSERT_TRUE(ouverte.chargee.ok()) << nom;
        EXPECT_EQ(ouverte.chargee->profil.isEmpty(), !profil.has_value()) << nom;
        const PhotoChargee entiere = charge_photo(chemin);
        memes_pixels(ouverte.chargee->image, entiere->image);
    }
}

// Damaged data, met only while decoding: the decoding stops and says so, and the photo decoded
// again whole is refused with charge_photo's own words; a file refused from its header is
// refused at once.
TEST(PhotoParLignes, donnees_abimees_refusees_comme_entieres) {
    QTemporaryDir dossier;
    const QByteArray bon = jpeg_de(section(), {});
    QByteArray bruite = bon;
    std::uint32_t graine = 99;
    for (qsizetype i = bruite.size() / 2 - 1000; i < bruite.size() / 2 + 1000; ++i) {
        graine = graine * 1664525u + 1013904223u;
        bruite[i] = static_cast<char>(std::min(graine >> 24, 0xfeu)); // no marker
    }
    const QByteArray moitie = bon.left(bon.size() / 2) + QByteArray("\xff\xd9", 2);
    const QByteArray tronque = bon.left(bon.size() * 3 / 4);
    for (const auto& [nom, octets, pendant] : {std::tuple{"bruite.jpg", bruite, true},
                                               {"moitie.jpg", moitie, true},
                                               {"tronque.jpg", tronque, false}}) {
        const QString chemin = dossier.filePath(QString::fromLatin1(nom));
        ASSERT_TRUE(ecrit(chemin, octets));
        const PhotoChargee entiere = charge_photo(chemin);
        ASSERT_FALSE(entiere.ok()) << nom;
        OuverturePhoto ouverte = ouvre_photo(chemin);
        ASSERT_EQ(ouverte.par_lignes != nullptr, pendant) << nom;
        if (!pendant) {
            EXPECT_EQ(ouverte.chargee.erreur(), entiere.erreur()) << nom;
            continue;
        }
        std::atomic<std::int32_t> lignes{0};
        EXPECT_FALSE(ouverte.par_lignes->decode(lignes)) << nom;
        const PhotoChargee refusee = ouverte.par_lignes->recharge();
        ASSERT_FALSE(refusee.ok()) << nom;
        EXPECT_EQ(refusee.erreur(), entiere.erreur()) << nom;
        EXPECT_TRUE(ouverte.par_lignes->photo.image.isNull()) << nom;
    }
}

} // namespace
