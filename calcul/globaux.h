#pragma once
// The run's single instances of the tables and parameters, read and written by the window's
// pipeline. The computation routines never touch them: they take their tables as arguments.
#include "retard_couleur.h"

#include <cstdint>

extern Tab_Spectre spectre_blanc;    // white (source) spectrum, 401 rows after a build
extern Tab_Spectre spectre_incident; // incident spectrum, as long as spectre_blanc
extern Tab_RetardCouleur tab_michel_levy;
extern std::int32_t retard_max; // nm
extern std::int32_t pas_retard; // nm
extern std::int32_t lambda_min; // nm, 400 once the file source has run
extern std::int32_t lambda_max; // nm, 800 once the file source has run
