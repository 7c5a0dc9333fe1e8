#pragma once
// The balance the command-line programs apply to a photo: the gains of a grey reference zone
// (--gris) or of the bright field (--blanc, in another photo of the same view given by
// --image-blanc, or in the photo itself). iridomel-teinte's photo module and iridomel-carte both
// take it, each reading the other photo its own way (the module with the decoders silenced).
#include "calcul/resultat.h"
#include "photo/chargement_photo.h"
#include "photo/mesure_photo.h"
#include "photo/pixels_photo.h"
#include "photo/reference_blanc.h"

#include <optional>
#include <string>

namespace iridomel::commande {

// The gains, none when neither zone is given; or the French refusal, beginning with the option.
using GainsPhoto = iridomel::calcul::Resultat<std::optional<iridomel::photo::GainsGris>>;

// photo: the image measured. image_blanc: the bright field's photo, read by charge (a name to a
// PhotoChargee); none: the bright field is in photo. The options refuse gris with blanc.
template <typename Chargeur>
GainsPhoto gains_photo(const iridomel::photo::PixelsPhoto& photo,
                       const std::optional<iridomel::photo::Zone>& gris,
                       const std::optional<iridomel::photo::Zone>& blanc,
                       const std::optional<std::string>& image_blanc, Chargeur charge) {
    using iridomel::calcul::Echec;
    if (gris) {
        const iridomel::photo::ResultatMesure reference =
            iridomel::photo::moyenne_zone(photo, *gris);
        if (!reference.ok()) {
            return Echec{"--gris : " + reference.erreur()};
        }
        const iridomel::photo::ResultatGains g = iridomel::photo::gains_gris(reference->couleur);
        if (!g.ok()) {
            return Echec{"--gris : " + g.erreur()};
        }
        return std::optional{*g};
    }
    if (!blanc) {
        return GainsPhoto{std::nullopt};
    }
    iridomel::photo::PhotoChargee autre;
    if (image_blanc) {
        autre = charge(*image_blanc);
        if (!autre.ok()) {
            return Echec{"--image-blanc : " + autre.erreur().toStdString()};
        }
        const std::string taille =
            iridomel::photo::taille_differente("la photo du champ clair", autre->image.width(),
                                               autre->image.height(), photo.largeur, photo.hauteur);
        if (!taille.empty()) {
            return Echec{"--image-blanc : " + taille};
        }
    }
    const iridomel::photo::ResultatBlanc b = iridomel::photo::gains_blanc(
        image_blanc ? iridomel::photo::pixels_de(autre->image) : photo, *blanc);
    if (!b.ok()) {
        return Echec{"--blanc : " + b.erreur()};
    }
    return std::optional{b->gains};
}

} // namespace iridomel::commande
