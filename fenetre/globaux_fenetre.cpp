#include "fenetre/globaux_fenetre.h"

std::int32_t zero_delta = 0;
std::uint32_t couleur_precedente = 0;
// The activation sets the real scale; until then the probe reads nothing meaningful.
std::int32_t echelle_ecran = 0;
