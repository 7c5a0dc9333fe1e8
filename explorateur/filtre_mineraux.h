#pragma once
// The filter of the minerals list: a name matches when it holds the typed text, without regard
// to case or accents ("Epi" finds "épidote", "zoi" finds "zoïsite"). UTF-8 throughout, no Qt.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace iridomel::explorateur {

// The text in lower case with the accents of French and the Latin-1 letters taken off ("É" → "e",
// "œ" → "oe", "ß" → "ss"); other characters are kept as they are.
std::string cle_sans_accents(std::string_view utf8);

// Whether nom holds filtre, blanks around filtre ignored; an empty filter matches every name.
bool nom_correspond(std::string_view nom, std::string_view filtre);

// Indices of the names that match, in their order.
std::vector<std::size_t> noms_filtres(std::span<const std::string> noms, std::string_view filtre);

} // namespace iridomel::explorateur
