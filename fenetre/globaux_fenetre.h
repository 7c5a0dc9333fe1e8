#pragma once
// State of the window's handlers that lives for the whole run.
#include <cstdint>

// x (pixels of Image_michel_levy) of the last press on the chart strip.
extern std::int32_t zero_delta;
// Last colour shown in Panel_coul by the probe (0x00BBGGRR).
extern std::uint32_t couleur_precedente;
// Scale in percent applied to the pointer's screen position before pixels are read.
extern std::int32_t echelle_ecran;
