#pragma once
// The conoscope's figure as a picture, and written to a PNG or PDF file whole or not at all.
#include "conoscope/figure_conoscope.h"

#include <QByteArray>
#include <QImage>

#include <filesystem>
#include <string>

namespace iridomel::conoscope {

// The figure's pixels in a QImage of its size.
QImage image_conoscope(const ImageConoscope&);

// The file's bytes: PNG by the figure's encoder, or a PDF page holding the picture at 300 dpi;
// empty when the memory for it is missing (a PDF needs a QGuiApplication).
QByteArray png_conoscope(const ImageConoscope&);
QByteArray pdf_conoscope(const ImageConoscope&, const std::string& titre);

// Writes the figure in the format of the extension (.png or .pdf, any case) through the safe
// writer. Returns the French message of the failure, empty on success.
std::string exporte_conoscope(const std::filesystem::path&, const ImageConoscope&,
                              const std::string& titre);

} // namespace iridomel::conoscope
