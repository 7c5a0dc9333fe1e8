#include "commande/equilibre_carte.h"

#include "photo/chargement_photo.h"
#include "photo/nom_photo.h"
#include "photo/reference_blanc.h"

using iridomel::calcul::Echec;
using iridomel::photo::charge_photo;
using iridomel::photo::gains_blanc;
using iridomel::photo::gains_gris;
using iridomel::photo::moyenne_zone;
using iridomel::photo::nom_photo_systeme;
using iridomel::photo::PhotoChargee;
using iridomel::photo::pixels_de;
using iridomel::photo::PixelsPhoto;
using iridomel::photo::ResultatBlanc;
using iridomel::photo::ResultatGains;
using iridomel::photo::ResultatMesure;
using iridomel::photo::taille_differente;

namespace iridomel::commande {

GainsCarte gains_carte(const OptionsCarte& o, const PixelsPhoto& photo) {
    if (o.gris) {
        const ResultatMesure reference = moyenne_zone(photo, *o.gris);
        if (!reference.ok()) {
            return Echec{"--gris : " + reference.erreur()};
        }
        const ResultatGains g = gains_gris(reference->couleur);
        if (!g.ok()) {
            return Echec{"--gris : " + g.erreur()};
        }
        return std::optional{*g};
    }
    if (!o.blanc) {
        return GainsCarte{std::nullopt};
    }
    // The bright field of another photo of the same view, or of this one.
    PhotoChargee autre;
    if (!o.image_blanc.empty()) {
        autre = charge_photo(nom_photo_systeme(o.image_blanc));
        if (!autre.ok()) {
            return Echec{"--image-blanc : " + autre.erreur().toStdString()};
        }
        const std::string taille =
            taille_differente("la photo du champ clair", autre->image.width(),
                              autre->image.height(), photo.largeur, photo.hauteur);
        if (!taille.empty()) {
            return Echec{"--image-blanc : " + taille};
        }
    }
    const ResultatBlanc b =
        gains_blanc(o.image_blanc.empty() ? photo : pixels_de(autre->image), *o.blanc);
    if (!b.ok()) {
        return Echec{"--blanc : " + b.erreur()};
    }
    return std::optional{b->gains};
}

} // namespace iridomel::commande
