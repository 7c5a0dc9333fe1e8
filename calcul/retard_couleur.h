#pragma once
// One row shape shared by the spectra and the Michel-Lévy table.
#include <cstdint>
#include <vector>

// In a spectrum: nm is the wavelength (nm) and R, G, B intensities (1.0 = full scale).
// In the Michel-Lévy table: nm is the retardation (nm) and R, G, B unrounded values on 0..255.
struct RetardCouleur {
    std::int32_t nm = 0;
    double R = 0.0;
    double G = 0.0;
    double B = 0.0;
};

// Growable arrays indexed from 0; growing appends all-zero rows.
using Tab_Spectre = std::vector<RetardCouleur>;
using Tab_RetardCouleur = std::vector<RetardCouleur>;

// Monochromatic light shifts the interference phase by pi and normalises differently.
enum class ModeLumiere { blanche, monochromatique };
