#pragma once
// The preview picture painted with Qt Gui (carte/apercu_carte.h lays it out) and encoded as PNG.
// Text needs fonts: a QGuiApplication must exist (an offscreen one will do).
#include "carte/carte_retards.h"

#include <QImage>

#include <string>

namespace iridomel::carte {

// The map at its size in the colour scale (no answer in gris_sans_reponse), the bar from 0 to
// the largest retardation mapped with its ticks in nm, and the legend under it.
QImage image_apercu(const CarteRetards& carte, const std::string& legende);

// The same as PNG bytes; empty when Qt cannot encode it.
std::string png_apercu(const CarteRetards& carte, const std::string& legende);

} // namespace iridomel::carte
