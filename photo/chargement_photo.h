#pragma once
// Loading a photo (PNG, JPEG, TIFF; 8 or 16 bits per channel) into one decoded buffer in sRGB:
// an embedded colour profile is applied once here, so that every later measure reads sRGB.
// Needs Qt Gui's image readers but no QGuiApplication and no display.
#include "photo/pixels_photo.h"

#include "calcul/resultat.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>

namespace iridomel::photo {

// Larger photos are refused before they are decoded.
inline constexpr std::int64_t limite_pixels_photo = 200'000'000;

struct PhotoDecodee {
    // Format_RGB32 or Format_ARGB32 for 8-bit files, Format_RGBX64 or Format_RGBA64 for 16-bit
    // ones; in sRGB. Null when no photo is held.
    QImage image;
    bool seize_bits = false;
    QString profil; // description of the embedded profile converted from; empty for sRGB
    // This photo's share of the memory bound of all decoded photos, given back when the last
    // copy goes.
    std::shared_ptr<const void> memoire;
};
// The photo, or the French refusal, which names the file and the reason (a QString, as the
// windows and the programs show it).
using PhotoChargee = iridomel::calcul::Resultat<PhotoDecodee, QString>;

// The decoded photos held at once stay within this many bytes together (by default half the
// machine's memory): a photo that would go beyond is refused before it is decoded.
std::int64_t memoire_photos_permise();
void fixe_memoire_photos_permise(std::int64_t octets);

// A share of that bound for a picture made from decoded photos (a rotation series made one),
// held as a photo's is until its last copy goes; or, when the bound would be passed, the refusal
// a photo gets for it, naming nom.
using PartMemoire = iridomel::calcul::Resultat<std::shared_ptr<const void>, QString>;
PartMemoire reserve_memoire_photo(std::int64_t octets, const QString& nom);

// avancement, when given, receives the share of the file read so far in thousandths; the
// decoding thread writes it, another thread may read it. limite_pixels: at most
// limite_pixels_photo (a smaller one serves tests); it also bounds the file's size. annulation,
// when given and set by another thread, stops the decoding soon and refuses the photo. Only
// regular files are read, never mapped: a file that changes while it is read is refused. A
// JPEG decoder's warning (damaged data) is a refusal, and so is a JPEG of more scans than
// balayages_permis allows. Several photos may load at once, each in its own thread.
//
// chemin is the file's name; one that is not UTF-8 keeps its bytes when it comes from
// nom_photo_systeme (photo/nom_photo.h).
PhotoChargee charge_photo(const QString& chemin, std::atomic<int>* avancement = nullptr,
                          std::int64_t limite_pixels = limite_pixels_photo,
                          const std::atomic<bool>* annulation = nullptr);
// The same from the bytes of a file; nom is the name the messages give.
PhotoChargee charge_photo_octets(const QByteArray& octets, const QString& nom,
                                 std::atomic<int>* avancement = nullptr,
                                 std::int64_t limite_pixels = limite_pixels_photo,
                                 const std::atomic<bool>* annulation = nullptr);

// A photo whose rows are decoded on one thread while another works on those already there. Only
// a plain colour JPEG, upright, without an embedded profile, takes this path (photo/jpeg_lignes.h):
// its words are those charge_photo gives.
class PhotoParLignes {
public:
    struct Source;
    explicit PhotoParLignes(std::unique_ptr<Source> source);
    ~PhotoParLignes();
    PhotoParLignes(const PhotoParLignes&) = delete;
    PhotoParLignes& operator=(const PhotoParLignes&) = delete;

    // The photo's buffer, its size and share of the memory bound held; its rows are those that
    // decode has counted.
    PhotoDecodee photo;
    // Decodes every row into photo, storing in lignes (release, then notified) the rows done so
    // far. False at damaged data (the decoder's first word) or when annulation is set; recharge
    // then tells what charge_photo does of the file.
    bool decode(std::atomic<std::int32_t>& lignes, const std::atomic<bool>* annulation = nullptr);
    // The photo decoded whole as charge_photo decodes it, or its refusal; photo is let go first.
    PhotoChargee recharge(const std::atomic<bool>* annulation = nullptr);

private:
    std::unique_ptr<Source> source_;
};

// The file read and checked as charge_photo does: par_lignes when it takes that path, else
// chargee, the photo decoded whole or the refusal.
struct OuverturePhoto {
    std::unique_ptr<PhotoParLignes> par_lignes;
    PhotoChargee chargee;
};
OuverturePhoto ouvre_photo(const QString& chemin, std::int64_t limite_pixels = limite_pixels_photo);

// The pixels of a loaded photo, for the measures. The image must outlive the view.
PixelsPhoto pixels_de(const QImage&);

// A JPEG whose last scan has no end-of-image marker after it was cut short (the decoder would
// fill the missing part with grey and say nothing).
bool jpeg_complet(const char* octets, std::size_t taille);

} // namespace iridomel::photo
