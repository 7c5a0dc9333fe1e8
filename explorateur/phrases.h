#pragma once
// Messages shown in a box begin as a sentence does; the same messages on the command line keep
// the lower case that follows "programme : ".
#include <string>

namespace iridomel::explorateur {

// The text with its first letter in upper case: ASCII, or a UTF-8 letter of Latin-1 ("é" → "É",
// "à" → "À"); anything else unchanged.
std::string phrase(std::string texte);

} // namespace iridomel::explorateur
