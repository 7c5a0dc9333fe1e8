// iridomel-teinte's photo reader as a module of its own, opened only when a photo is measured:
// Qt Gui and the image libraries under it take longer to load (about 10 ms) than a colour takes
// to answer. The one entry point; everything else stays inside the module.
#include "commande/chargeur_photo_teinte.h"
#include "commande/photo_teinte.h"

using iridomel::commande::couleur_de_la_photo;
using iridomel::commande::PhotoTeinte;
using iridomel::commande::ResultatCouleurPhoto;

extern "C" __attribute__((visibility("default"))) void
iridomel_teinte_couleur_de_la_photo(const PhotoTeinte* photo, ResultatCouleurPhoto* resultat) {
    *resultat = couleur_de_la_photo(*photo);
}
