#pragma once
// Whether two names reach one file, for a program that must not write over what it reads.
#include <string>

namespace iridomel::calcul {

// The same existing file whatever links or hard links lead there, or, for a file not made yet,
// the same place once the folders' links are resolved.
bool meme_fichier(const std::string& a, const std::string& b);

} // namespace iridomel::calcul
