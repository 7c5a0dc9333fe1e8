// The photo loading path on whole files: a file is either refused with a message naming it and
// nothing decoded, or loaded into one of the two sRGB layouts the measures read, within the
// bound, and then measured without reading outside the picture.
#include "tests/fuzz/entrees.h"
#include "tests/fuzz/verifie.h"

#include "photo/chargement_photo.h"
#include "photo/mesure_photo.h"

#include <QByteArray>
#include <QColorSpace>

#include <atomic>
#include <string>

using iridomel::photo::charge_photo_octets;
using iridomel::photo::moyenne_disque;
using iridomel::photo::moyenne_zone;
using iridomel::photo::PhotoChargee;
using iridomel::photo::pixels_de;
using iridomel::photo::PixelsPhoto;
using iridomel::photo::ResultatMesure;

using namespace Qt::Literals::StringLiterals;

namespace {

// Small enough that a header claiming a huge picture is refused before anything is allocated.
constexpr std::int64_t limite_fuzz = 4'000'000;

bool canal_valide(double c) {
    return c >= 0 && c <= 1;
}

void verifie_mesure(const ResultatMesure& m, std::int64_t pixels_attendus) {
    verifie(m.ok(), "une mesure dans la photo est refusée");
    verifie(pixels_attendus < 0 || m->pixels == pixels_attendus, "nombre de pixels mesurés");
    verifie(canal_valide(m->couleur.r) && canal_valide(m->couleur.g) && canal_valide(m->couleur.b),
            "une moyenne sort de 0..1");
}

} // namespace

int entree_photo(const std::uint8_t* donnees, std::size_t taille) {
    const QByteArray octets = QByteArray::fromRawData(reinterpret_cast<const char*>(donnees),
                                                      static_cast<qsizetype>(taille));
    std::atomic<int> avancement{0};
    const PhotoChargee photo = charge_photo_octets(octets, u"essai"_s, &avancement, limite_fuzz);
    if (!photo.ok()) {
        verifie(photo.erreur().startsWith(u"impossible d'ouvrir la photo « essai » : "_s),
                "le message ne nomme pas le fichier");
        return 0;
    }
    const QImage& image = photo->image;
    verifie(!image.isNull() && image.width() > 0 && image.height() > 0, "photo acceptée vide");
    verifie(std::int64_t{image.width()} * image.height() <= limite_fuzz, "borne dépassée");
    const QImage::Format f = image.format();
    const bool seize = f == QImage::Format_RGBX64 || f == QImage::Format_RGBA64;
    verifie(seize || f == QImage::Format_RGB32 || f == QImage::Format_ARGB32,
            "format de pixels inattendu");
    verifie(seize == photo->seize_bits, "profondeur annoncée fausse");
    verifie(!image.colorSpace().isValid() || image.colorSpace() == QColorSpace(QColorSpace::SRgb),
            "la photo n'est pas en sRGB");
    verifie(avancement.load() == 1000, "avancement inachevé");

    const PixelsPhoto pixels = pixels_de(image);
    verifie_mesure(moyenne_zone(pixels, {-5, -5, image.width() + 10, image.height() + 10}),
                   std::int64_t{image.width()} * image.height());
    verifie_mesure(moyenne_disque(pixels, {image.width() / 2, image.height() / 2, 3}), -1);
    verifie_mesure(moyenne_disque(pixels, {image.width() - 1, 0, 40}), -1);
    return 0;
}
