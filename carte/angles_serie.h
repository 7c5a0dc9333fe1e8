#pragma once
// The angles of a rotation series as a person writes them, and how they must agree with the
// photos (iridomel-carte's --angles and the photo window's question alike).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace iridomel::carte {

// "A,B,C…": degrees from −360 to 360 separated by commas (decimals with a point), or by
// semicolons (decimals with a comma or a point), blanks around each allowed. The French refusal,
// empty when read.
std::string lit_angles(std::string_view texte, std::vector<double>& angles);

// The French refusal of a series whose photos, angles and extinction output do not agree, empty
// when they do: the angles one per photo, at least three, distinct modulo 90°; the extinction
// asked for only with angles.
std::string refus_serie(std::size_t photos, const std::vector<double>& angles,
                        bool extinction_demandee);

} // namespace iridomel::carte
