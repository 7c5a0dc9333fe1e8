#include "globaux.h"

Tab_Spectre spectre_blanc;
Tab_Spectre spectre_incident;
Tab_RetardCouleur tab_michel_levy;
std::int32_t retard_max = 0;
std::int32_t pas_retard = 0;
std::int32_t lambda_min = 0;
std::int32_t lambda_max = 0;
