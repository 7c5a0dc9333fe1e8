#include "photo/chargement_photo.h"

#include "calcul/lecture_sure.h"
#include "photo/jpeg_lignes.h"
#include "photo/nom_photo.h"
#include "photo/structure_jpeg.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace iridomel::photo {

using iridomel::calcul::CauseLecture;
using iridomel::calcul::Echec;
using iridomel::calcul::ErreurFichier;
using iridomel::calcul::FichierLu;
using iridomel::calcul::lit_fichier_sur;

using namespace Qt::Literals::StringLiterals;

namespace {

// What the decoding thread shares with the message handler and the buffer: a warning of the
// decoder, or a cancellation, ends the data the decoder gets, so that it stops soon.
struct Decodage {
    const std::atomic<bool>* annulation = nullptr;
    QString avertissement;
    bool arrete() const {
        return !avertissement.isEmpty() ||
               (annulation != nullptr && annulation->load(std::memory_order_relaxed));
    }
};

thread_local Decodage* decodage_en_cours = nullptr;
QtMessageHandler gestionnaire_precedent = nullptr;

// libjpeg's warnings (corrupt data, premature end, inconsistent progression…) come through Qt's
// log as warnings of its JPEG category; while this thread decodes they are kept, not printed.
void gestionnaire_messages(QtMsgType type, const QMessageLogContext& contexte,
                           const QString& message) {
    if (decodage_en_cours != nullptr && type != QtDebugMsg && type != QtInfoMsg &&
        contexte.category != nullptr &&
        std::string_view(contexte.category).starts_with("qt.gui.imageio.jpeg")) {
        if (decodage_en_cours->avertissement.isEmpty()) {
            decodage_en_cours->avertissement = message;
        }
        return;
    }
    gestionnaire_precedent(type, contexte, message);
}

// The decoding of this thread, seen by the message handler while it lasts.
class DecodageSuivi {
public:
    explicit DecodageSuivi(Decodage& d) {
        static std::once_flag installe;
        std::call_once(installe, [] {
            gestionnaire_precedent = qInstallMessageHandler(gestionnaire_messages);
        });
        decodage_en_cours = &d;
    }
    DecodageSuivi(const DecodageSuivi&) = delete;
    DecodageSuivi& operator=(const DecodageSuivi&) = delete;
    ~DecodageSuivi() { decodage_en_cours = nullptr; }
};

// A buffer that tells how much of it the decoder has read, and has no more to give once the
// decoding is to stop.
class TamponSuivi : public QBuffer {
public:
    TamponSuivi(const QByteArray& octets, std::atomic<int>* avancement, const Decodage& decodage)
        : avancement_(avancement), decodage_(decodage),
          taille_(std::max<qint64>(octets.size(), 1)) {
        setData(octets);
    }

protected:
    qint64 readData(char* donnees, qint64 taille) override {
        if (decodage_.arrete()) {
            return 0;
        }
        const qint64 lu = QBuffer::readData(donnees, taille);
        if (avancement_ != nullptr) {
            avancement_->store(static_cast<int>(std::min<qint64>(pos() * 1000 / taille_, 1000)),
                               std::memory_order_relaxed);
        }
        return lu;
    }

private:
    std::atomic<int>* avancement_;
    const Decodage& decodage_;
    qint64 taille_;
};

// The memory bound of all decoded photos together, and what the photos held now take of it.
std::atomic<std::int64_t> memoire_utilisee{0};
std::atomic<std::int64_t> memoire_permise{0}; // 0: not set yet, half the memory

std::int64_t moitie_de_la_memoire() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long taille = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || taille <= 0) {
        return std::int64_t{4} << 30;
    }
    return std::int64_t{pages} * taille / 2;
}

struct Reservation {
    explicit Reservation(std::int64_t n) : octets(n) {}
    Reservation(const Reservation&) = delete;
    Reservation& operator=(const Reservation&) = delete;
    ~Reservation() { memoire_utilisee.fetch_sub(octets); }
    std::int64_t octets;
};

// A share of the bound, given back on destruction; empty when the bound would be passed.
std::shared_ptr<const void> reserve_memoire(std::int64_t octets) {
    const std::int64_t permise = memoire_photos_permise();
    std::int64_t utilisee = memoire_utilisee.load();
    do {
        if (octets > permise - utilisee) {
            return nullptr;
        }
    } while (!memoire_utilisee.compare_exchange_weak(utilisee, utilisee + octets));
    return std::make_shared<const Reservation>(octets);
}

QString refus(const QString& nom, const QString& raison) {
    return u"impossible d'ouvrir la photo « %1 » : %2"_s.arg(nom, raison);
}

// Enough for the largest photo allowed at 16 bits per channel, in MiB.
int limite_allocation(std::int64_t limite_pixels) {
    const std::int64_t mio = limite_pixels * 8 / (1024 * 1024) + 64;
    return static_cast<int>(std::min<std::int64_t>(mio, 1 << 30));
}

// The largest file a photo within the pixel bound can need: 8 bytes a pixel (16-bit RGBA
// uncompressed) and room for metadata and embedded previews.
qint64 limite_octets(std::int64_t limite_pixels) {
    return limite_pixels * 8 + 64 * 1024 * 1024;
}

QString trop_gros(qint64 taille, qint64 limite) {
    constexpr qint64 mo = 1024 * 1024;
    return u"fichier de %1 Mo, au-delà de la limite de %2 Mo pour une photo"_s.arg(taille / mo)
        .arg(limite / mo);
}

QString en_mo(std::int64_t octets) {
    return QString::number((octets + 512 * 1024) / (1024 * 1024));
}

// demande bytes asked beyond the bound, rendue of them held now but given back on refusal.
QString refus_memoire(const QString& nom, std::int64_t demande, std::int64_t rendue) {
    const std::int64_t permise = memoire_photos_permise();
    return refus(nom,
                 u"mémoire insuffisante : %1 Mo à décoder, au-delà des %2 Mo que laissent les "
                 u"photos déjà ouvertes (limite de %3 Mo pour toutes les photos)"_s.arg(
                     en_mo(demande),
                     en_mo(std::max<std::int64_t>(permise - memoire_utilisee.load() + rendue, 0)),
                     en_mo(permise)));
}

} // namespace

std::int64_t memoire_photos_permise() {
    const std::int64_t permise = memoire_permise.load();
    return permise > 0 ? permise : moitie_de_la_memoire();
}

void fixe_memoire_photos_permise(std::int64_t octets) {
    memoire_permise.store(octets);
}

PartMemoire reserve_memoire_photo(std::int64_t octets, const QString& nom) {
    std::shared_ptr<const void> part = reserve_memoire(octets);
    if (!part) {
        return Echec{refus_memoire(nom, octets, 0)};
    }
    return part;
}

bool jpeg_complet(const char* octets, std::size_t taille) {
    const auto* o = reinterpret_cast<const unsigned char*>(octets);
    // In entropy-coded data a 0xFF byte is followed by 0x00 or a restart marker, so the last
    // start-of-scan marker found backwards is the real last one.
    // Both scans go from one 0xFF byte to the next (memrchr, memchr), which are rare in the data.
    if (taille < 2) {
        return false;
    }
    std::size_t sos = taille;
    for (std::size_t avant = taille - 1; avant > 0;) {
        const auto* p = static_cast<const unsigned char*>(::memrchr(o, 0xFF, avant));
        if (p == nullptr) {
            break;
        }
        avant = static_cast<std::size_t>(p - o);
        if (p[1] == 0xDA) {
            sos = avant;
            break;
        }
    }
    if (sos == taille) {
        return false;
    }
    for (std::size_t i = sos + 2; i + 1 < taille;) {
        const auto* p = static_cast<const unsigned char*>(std::memchr(o + i, 0xFF, taille - 1 - i));
        if (p == nullptr) {
            return false;
        }
        if (p[1] == 0xD9) {
            return true;
        }
        i = static_cast<std::size_t>(p - o) + 1;
    }
    return false;
}

namespace {

// What the header says of a photo allowed to be decoded: its size, and the bytes of one pixel
// once decoded.
struct Entete {
    QByteArray format;
    QSize taille;
    std::int64_t octets_decodes = 0;
};

// The checks made before any decoding: the format, the size and its bound, a JPEG's end and its
// count of scans.
iridomel::calcul::Resultat<Entete, QString> lit_entete(QImageReader& lecteur,
                                                       const QByteArray& octets, const QString& nom,
                                                       std::int64_t limite_pixels) {
    const QByteArray format = lecteur.format();
    if (format != "png" && format != "jpeg" && format != "tiff") {
        return Echec{refus(nom, u"format non pris en charge (PNG, JPEG ou TIFF attendu)"_s)};
    }
    const QSize taille = lecteur.size();
    if (!taille.isValid() || taille.isEmpty()) {
        return Echec{refus(nom, u"dimensions illisibles : fichier tronqué ou corrompu"_s)};
    }
    const std::int64_t pixels = std::int64_t{taille.width()} * taille.height();
    if (pixels > limite_pixels) {
        return Echec{refus(
            nom, u"%1 × %2 pixels, au-delà de la limite de %3 mégapixels"_s.arg(taille.width())
                     .arg(taille.height())
                     .arg(limite_pixels / 1'000'000))};
    }
    if (format == "jpeg") {
        const auto* o = reinterpret_cast<const unsigned char*>(octets.constData());
        const auto n = static_cast<std::size_t>(octets.size());
        if (!jpeg_complet(octets.constData(), n)) {
            return Echec{refus(nom, u"fichier JPEG tronqué (sa fin manque)"_s)};
        }
        const std::int64_t balayages = nombre_balayages_jpeg(o, n);
        if (balayages > balayages_permis(pixels)) {
            return Echec{
                refus(nom, u"%1 balayages JPEG, au-delà des %2 permis pour %3 × %4 pixels"_s
                               .arg(balayages)
                               .arg(balayages_permis(pixels))
                               .arg(taille.width())
                               .arg(taille.height()))};
        }
    }
    const QImage::Format annonce = lecteur.imageFormat();
    const int octets_pixel = annonce == QImage::Format_Invalid ||
                                     QImage::toPixelFormat(annonce).bitsPerPixel() > 32 ||
                                     annonce == QImage::Format_Grayscale16
                                 ? 8
                                 : 4;
    return Entete{format, taille, pixels * octets_pixel};
}

// Read whole, never mapped: a file shortened on disk meanwhile gives a short read (refused),
// where a mapping would end the program with SIGBUS. A pipe or a device is refused from what it
// is, before it is opened, and again from what was opened.
iridomel::calcul::Resultat<std::string, QString> lit_photo(const QString& chemin,
                                                           std::int64_t limite_pixels) {
    const qint64 limite = limite_octets(limite_pixels);
    FichierLu lu = lit_fichier_sur(octets_nom_photo(chemin), static_cast<std::uint64_t>(limite));
    if (lu.ok()) {
        return std::move(lu).valeur();
    }
    const ErreurFichier& erreur = lu.erreur();
    switch (erreur.cause) {
    case CauseLecture::special:
        return Echec{refus(chemin, u"ce n'est pas un fichier ordinaire"_s)};
    case CauseLecture::trop_grand:
        return Echec{refus(chemin, trop_gros(static_cast<qint64>(erreur.taille), limite))};
    default:
        return Echec{refus(chemin, QString::fromStdString(erreur.message))};
    }
}

} // namespace

PhotoChargee charge_photo_octets(const QByteArray& octets, const QString& nom,
                                 std::atomic<int>* avancement, std::int64_t limite_pixels,
                                 const std::atomic<bool>* annulation) {
    PhotoDecodee decodee;
    if (octets.isEmpty()) {
        return Echec{refus(nom, u"le fichier est vide"_s)};
    }
    Decodage decodage{annulation, {}};
    TamponSuivi tampon(octets, avancement, decodage);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon);
    lecteur.setDecideFormatFromContent(true);
    lecteur.setAutoTransform(true);
    const auto entete = lit_entete(lecteur, octets, nom, limite_pixels);
    if (!entete.ok()) {
        return Echec{entete.erreur()};
    }
    // The decoded buffer is kept; while decoding, a second one of the same size may be needed
    // for the conversion to the measures' layout.
    const std::int64_t decode = entete->octets_decodes;
    std::shared_ptr<const void> gardee = reserve_memoire(decode);
    const std::shared_ptr<const void> passagere = gardee ? reserve_memoire(decode) : nullptr;
    if (!passagere) {
        return Echec{refus_memoire(nom, 2 * decode, gardee ? decode : 0)};
    }
    // Qt's own allocation limit (128 MiB by default) is raised once, to what the bound allows;
    // it is one value for the whole process, set before two photos could be decoded at once.
    static std::once_flag limite_levee;
    std::call_once(limite_levee, [] {
        QImageReader::setAllocationLimit(
            std::max(QImageReader::allocationLimit(), limite_allocation(limite_pixels_photo)));
    });
    QImage image;
    bool lu = false;
    {
        const DecodageSuivi suivi(decodage);
        lu = lecteur.read(&image);
    }
    if (annulation != nullptr && annulation->load()) {
        return Echec{refus(nom, u"chargement annulé"_s)};
    }
    if (!decodage.avertissement.isEmpty()) {
        return Echec{refus(nom, u"fichier corrompu (le décodeur JPEG signale : %1)"_s.arg(
                                    decodage.avertissement))};
    }
    if (!lu || image.isNull()) {
        return Echec{refus(nom, u"fichier tronqué ou corrompu (%1)"_s.arg(lecteur.errorString()))};
    }
    // One buffer of one of the two layouts the measures read; 16-bit files keep their depth.
    const bool seize = image.depth() > 32 || image.format() == QImage::Format_Grayscale16;
    const bool alpha = image.hasAlphaChannel();
    const QImage::Format cible = seize ? (alpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64)
                                       : (alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.format() != cible) {
        image.convertTo(cible);
    }
    const QColorSpace espace = image.colorSpace();
    if (espace.isValid() && espace != QColorSpace(QColorSpace::SRgb)) {
        decodee.profil = espace.description();
        image.convertToColorSpace(QColorSpace::SRgb);
        if (image.isNull()) {
            return Echec{
                refus(nom, u"profil de couleurs « %1 » inapplicable"_s.arg(decodee.profil))};
        }
    }
    if (avancement != nullptr) {
        avancement->store(1000, std::memory_order_relaxed);
    }
    decodee.image = std::move(image);
    decodee.seize_bits = seize;
    decodee.memoire = std::move(gardee);
    return decodee;
}

PhotoChargee charge_photo(const QString& chemin, std::atomic<int>* avancement,
                          std::int64_t limite_pixels, const std::atomic<bool>* annulation) {
    const auto lu = lit_photo(chemin, limite_pixels);
    if (!lu.ok()) {
        return Echec{lu.erreur()};
    }
    const QByteArray octets =
        QByteArray::fromRawData(lu->data(), static_cast<qsizetype>(lu->size()));
    return charge_photo_octets(octets, chemin, avancement, limite_pixels, annulation);
}

struct PhotoParLignes::Source {
    std::string octets;
    QString nom;
    std::int64_t limite_pixels = limite_pixels_photo;
    std::unique_ptr<JpegLignes> jpeg;
};

PhotoParLignes::PhotoParLignes(std::unique_ptr<Source> source) : source_(std::move(source)) {}
PhotoParLignes::~PhotoParLignes() = default;

bool PhotoParLignes::decode(std::atomic<std::int32_t>& lignes,
                            const std::atomic<bool>* annulation) {
    return source_->jpeg->decode(reinterpret_cast<std::byte*>(photo.image.bits()),
                                 photo.image.bytesPerLine(), lignes, annulation);
}

PhotoChargee PhotoParLignes::recharge(const std::atomic<bool>* annulation) {
    photo = {}; // its share of the memory bound given back first
    const QByteArray octets = QByteArray::fromRawData(
        source_->octets.data(), static_cast<qsizetype>(source_->octets.size()));
    return charge_photo_octets(octets, source_->nom, nullptr, source_->limite_pixels, annulation);
}

OuverturePhoto ouvre_photo(const QString& chemin, std::int64_t limite_pixels) {
    OuverturePhoto r;
    auto lu = lit_photo(chemin, limite_pixels);
    if (!lu.ok()) {
        r.chargee = Echec{lu.erreur()};
        return r;
    }
    auto source = std::make_unique<PhotoParLignes::Source>();
    source->octets = std::move(lu).valeur();
    source->nom = chemin;
    source->limite_pixels = limite_pixels;
    const QByteArray octets = QByteArray::fromRawData(
        source->octets.data(), static_cast<qsizetype>(source->octets.size()));
    const auto decode_entiere = [&] {
        r.chargee = charge_photo_octets(octets, chemin, nullptr, limite_pixels);
        return std::move(r);
    };
    if (octets.isEmpty()) {
        return decode_entiere();
    }
    // The same checks as charge_photo_octets, and Qt's reader asked whether it would turn the
    // picture.
    QBuffer tampon;
    tampon.setData(octets);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon);
    lecteur.setDecideFormatFromContent(true);
    lecteur.setAutoTransform(true);
    const auto entete = lit_entete(lecteur, octets, chemin, limite_pixels);
    if (!entete.ok() || entete->format != "jpeg" || lecteur.imageFormat() != QImage::Format_RGB32 ||
        lecteur.transformation() != QImageIOHandler::TransformationNone) {
        return decode_entiere();
    }
    source->jpeg = std::make_unique<JpegLignes>(
        reinterpret_cast<const unsigned char*>(source->octets.data()), source->octets.size());
    if (!source->jpeg->ouvert() || source->jpeg->largeur() != entete->taille.width() ||
        source->jpeg->hauteur() != entete->taille.height()) {
        return decode_entiere();
    }
    std::shared_ptr<const void> gardee = reserve_memoire(entete->octets_decodes);
    if (!gardee) {
        r.chargee = Echec{refus_memoire(chemin, entete->octets_decodes, 0)};
        return r;
    }
    QImage image(entete->taille, QImage::Format_RGB32);
    if (image.isNull()) {
        r.chargee = Echec{refus_memoire(chemin, entete->octets_decodes, 0)};
        return r;
    }
    r.par_lignes = std::make_unique<PhotoParLignes>(std::move(source));
    r.par_lignes->photo.image = std::move(image);
    r.par_lignes->photo.memoire = std::move(gardee);
    return r;
}

PixelsPhoto pixels_de(const QImage& image) {
    const bool seize =
        image.format() == QImage::Format_RGBX64 || image.format() == QImage::Format_RGBA64;
    return {image.width(), image.height(), reinterpret_cast<const std::byte*>(image.constBits()),
            static_cast<std::ptrdiff_t>(image.bytesPerLine()),
            seize ? FormatPixels::rgba64 : FormatPixels::argb32};
}

} // namespace iridomel::photo
