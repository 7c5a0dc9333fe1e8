#pragma once
// A file name as the system has it (bytes) in a QString and back, without loss: each byte that
// is not part of valid UTF-8 is kept as one lone surrogate (U+DC80 to U+DCFF), as Python's
// "surrogateescape" does, where Qt's own conversions put U+FFFD and lose the name.
#include <QString>

#include <string>

namespace iridomel::photo {

QString nom_photo_systeme(const std::string& octets);
std::string octets_nom_photo(const QString& nom);

} // namespace iridomel::photo
