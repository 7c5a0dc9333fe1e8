#pragma once
// A Michel-Lévy figure written to a PNG, SVG or PDF file, whole or not at all: the file is only
// replaced once its new content is completely written.
#include "charte/format_export.h"
#include "charte/options_charte.h"
#include "colorimetrie/couleurs.h"

#include <QByteArray>

#include <filesystem>
#include <span>
#include <string>

namespace iridomel::charte {

// The file's bytes (needs a QGuiApplication for the fonts).
QByteArray rend_charte(FormatExport, const OptionsCharte&,
                       std::span<const iridomel::colorimetrie::Srgb8> couleurs,
                       const TailleExport&);

// Writes the figure in the format of the extension. Returns the French message of the failure
// (unknown extension, a size that is not positive, the file that cannot be written), empty on
// success.
std::string exporte_charte(const std::filesystem::path&, const OptionsCharte&,
                           std::span<const iridomel::colorimetrie::Srgb8> couleurs,
                           const TailleExport&);

} // namespace iridomel::charte
