#pragma once
// Qt's own texts (the save dialog's columns and places, the standard boxes' buttons) in French,
// from the translations that Qt installs.
#include <QTranslator>

#include <memory>

namespace iridomel::lancement {

// Qt's French catalogue, to install on the application for as long as it runs; nothing when
// it is not installed, in which case Qt's texts stay in English.
std::unique_ptr<QTranslator> traductions_qt();

} // namespace iridomel::lancement
