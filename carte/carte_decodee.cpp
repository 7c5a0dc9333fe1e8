#include "carte/carte_decodee.h"

#include <atomic>
#include <cstdint>
#include <future>

namespace iridomel::carte {

using iridomel::photo::PhotoChargee;
using iridomel::photo::PhotoParLignes;
using iridomel::photo::pixels_de;

using iridomel::colorimetrie::Srgb8;

ResultatCarteDecodee carte_en_decodant(PhotoParLignes& photo, std::span<const Srgb8> couleurs,
                                       const ParametresCarte& parametres) {
    // The view is taken before the decoding thread starts, which then only writes the pixels.
    const iridomel::photo::PixelsPhoto pixels = pixels_de(photo.photo.image);
    std::atomic<std::int32_t> lignes{0};
    auto decodage = std::async(std::launch::async, [&] {
        const bool ok = photo.decode(lignes, parametres.annulation);
        if (!ok) {
            lignes.store(-1, std::memory_order_release);
            lignes.notify_all();
        }
        return ok;
    });
    ParametresCarte en_cours = parametres;
    en_cours.lignes_pretes = &lignes;
    CarteRetards carte = carte_retards(pixels, couleurs, en_cours);
    if (decodage.get()) {
        return carte;
    }
    carte = {};
    const PhotoChargee entiere = photo.recharge(parametres.annulation);
    if (!entiere.ok()) {
        return iridomel::calcul::Echec{entiere.erreur().toStdString()};
    }
    return carte_retards(pixels_de(entiere->image), couleurs, parametres);
}

} // namespace iridomel::carte
