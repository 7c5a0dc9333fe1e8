#include "carte/photos_serie.h"

#include "photo/nom_photo.h"

#include "calcul/options_programme.h"

#include <QThread>

#include <chrono>
#include <future>
#include <memory>

namespace iridomel::carte {

using iridomel::photo::charge_photo;
using iridomel::photo::limite_pixels_photo;
using iridomel::photo::nom_photo_systeme;
using iridomel::photo::octets_nom_photo;
using iridomel::photo::PartMemoire;
using iridomel::photo::PhotoChargee;
using iridomel::photo::pixels_de;
using iridomel::photo::PixelsPhoto;
using iridomel::photo::reserve_memoire_photo;

using iridomel::calcul::Echec;
using iridomel::calcul::entre_apostrophes;

namespace {

// The series made one as a photo of its own, which the window shows and measures like any other:
// the image holds the pixels' vector itself (not a copy) and lets it go with its last copy.
QImage image_de(ImageSerie&& serie) {
    auto pixels = std::make_unique<std::vector<std::uint32_t>>(std::move(serie.pixels));
    uchar* debut = reinterpret_cast<uchar*>(pixels->data());
    QImage image(
        debut, serie.largeur, serie.hauteur, qsizetype(serie.largeur) * 4, QImage::Format_ARGB32,
        [](void* p) {
            std::unique_ptr<std::vector<std::uint32_t>>(
                static_cast<std::vector<std::uint32_t>*>(p));
        },
        pixels.get());
    if (!image.isNull()) {
        pixels.release(); // now the image's
    }
    return image;
}

} // namespace

PhotoCarteChargee charge_photo_carte(const QStringList& chemins, const std::vector<double>& angles,
                                     std::atomic<int>* avancement,
                                     const std::atomic<bool>* annulation) {
    // Qt takes the first thread that makes one of its objects for its main thread, and moves the
    // image plugins there. In a program without an application object, a decoding thread would
    // be that thread: it ends here, and the plugins destroyed at exit then free its data again.
    // Asked now, the calling thread is Qt's main thread before any decoding thread starts.
    QThread::currentThread();
    // Each photo's share of the reading; the series' fit is the last tenth.
    const auto n = static_cast<std::size_t>(chemins.size());
    std::vector<std::atomic<int>> lus(n);
    std::vector<std::future<PhotoChargee>> en_cours;
    for (std::size_t i = 0; i < n; ++i) {
        en_cours.push_back(std::async(std::launch::async, [&, i] {
            return charge_photo(chemins[qsizetype(i)], &lus[i], limite_pixels_photo, annulation);
        }));
    }
    std::vector<PhotoChargee> photos;
    for (auto& f : en_cours) {
        while (avancement != nullptr &&
               f.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
            long total = 0;
            for (const auto& l : lus) {
                total += l.load();
            }
            avancement->store(static_cast<int>(total * (n > 1 ? 900 : 1000) / long(1000 * n)));
        }
        photos.push_back(f.get());
    }
    for (const PhotoChargee& p : photos) {
        if (!p.ok()) {
            return Echec{p.erreur().toStdString()};
        }
    }
    return serie_des_photos(std::move(photos), chemins, angles, avancement, annulation);
}

PhotoCarteChargee serie_des_photos(std::vector<PhotoChargee> photos, const QStringList& chemins,
                                   const std::vector<double>& angles, std::atomic<int>* avancement,
                                   const std::atomic<bool>* annulation) {
    if (photos.empty()) {
        return Echec{"aucune photo dans la série"};
    }
    if (photos.size() == 1) {
        return PhotoCarte{std::move(photos.front()).valeur(), {}};
    }
    std::vector<PixelsPhoto> pixels;
    for (const PhotoChargee& p : photos) {
        pixels.push_back(pixels_de(p->image));
    }
    if (const std::optional<std::size_t> i = photo_d_autre_taille(pixels)) {
        const auto taille = [](const PixelsPhoto& p) {
            return std::to_string(p.largeur) + " × " + std::to_string(p.hauteur);
        };
        const auto nom = [&](std::size_t k) { return octets_nom_photo(chemins[qsizetype(k)]); };
        return Echec{entre_apostrophes(nom(*i)) + " : " + taille(pixels[*i]) +
                     " pixels, pas la taille de " + entre_apostrophes(nom(0)) + " (" +
                     taille(pixels[0]) + ") : les photos d'une série doivent être recalées"};
    }
    // The picture made, and its angles, held while the photos still are.
    const std::int64_t pixels_serie = std::int64_t{pixels[0].largeur} * pixels[0].hauteur;
    const PartMemoire part = reserve_memoire_photo(
        pixels_serie * (angles.empty() ? 4 : 4 + std::int64_t{sizeof(float)}), chemins.value(0));
    if (!part.ok()) {
        return Echec{part.erreur().toStdString()};
    }
    // The fit's rows report the last tenth.
    std::atomic<int> lignes{0};
    const ConduiteSerie conduite{0, &lignes, annulation};
    auto fin = std::async(std::launch::async, [&] {
        if (angles.empty()) {
            return SerieAjustee{plus_lumineuse(pixels, conduite), {}};
        }
        // The angles have been checked by refus_serie.
        return ajuste_serie(pixels, *ModeleRotation::des_angles(angles), conduite);
    });
    while (avancement != nullptr &&
           fin.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        avancement->store(900 + lignes.load() / 10);
    }
    SerieAjustee s = fin.get();
    if (annulation != nullptr && annulation->load()) {
        return Echec{"ouverture de la série annulée"};
    }
    pixels.clear();
    photos.clear(); // the decoded photos go before the image is copied
    PhotoCarte r;
    r.photo.image = image_de(std::move(s.image));
    r.photo.seize_bits = false;
    r.photo.memoire = *part;
    r.extinction = std::move(s.extinction);
    if (avancement != nullptr) {
        avancement->store(1000);
    }
    return r;
}

QStringList noms_photos_systeme(const std::vector<std::string>& noms) {
    QStringList chemins;
    for (const std::string& nom : noms) {
        chemins << nom_photo_systeme(nom);
    }
    return chemins;
}

} // namespace iridomel::carte
