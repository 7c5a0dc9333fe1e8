#pragma once
// The colour of a photo (photo_teinte.h) through the module that reads photos, opened at the
// first call: beside the program (the build tree), else in its installed folder
// (../lib/…/iridomel beside it, then the one fixed at build time).
#include "commande/photo_teinte.h"

namespace iridomel::commande {

// The module's file name, and its entry point's.
inline constexpr const char* nom_module_photo_teinte = "iridomel-teinte-photo.so";
inline constexpr const char* entree_module_photo_teinte = "iridomel_teinte_couleur_de_la_photo";

// As couleur_de_la_photo; erreur says so when the module cannot be opened.
ResultatCouleurPhoto couleur_de_la_photo_par_module(const PhotoTeinte& photo);

} // namespace iridomel::commande
