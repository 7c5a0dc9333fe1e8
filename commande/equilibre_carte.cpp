#include "commande/equilibre_carte.h"

#include "commande/gains_photo.h"
#include "photo/chargement_photo.h"
#include "photo/nom_photo.h"

#include <optional>
#include <string>

using iridomel::photo::charge_photo;
using iridomel::photo::nom_photo_systeme;
using iridomel::photo::PixelsPhoto;

namespace iridomel::commande {

GainsCarte gains_carte(const OptionsCarte& o, const PixelsPhoto& photo) {
    const std::optional<std::string> image_blanc =
        o.image_blanc.empty() ? std::nullopt : std::optional(o.image_blanc);
    return gains_photo(photo, o.gris, o.blanc, image_blanc,
                       [](const std::string& nom) { return charge_photo(nom_photo_systeme(nom)); });
}

} // namespace iridomel::commande
