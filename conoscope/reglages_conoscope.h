#pragma once
// The conoscope window's settings kept between runs, as texts by key: the window's store reads
// and writes them, tests use a map. A missing or unreadable value (a number out of bounds, an
// unknown word, biaxial indices out of order) reads as its default.
#include "conoscope/figure_conoscope.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace iridomel::conoscope {

struct ReglagesConoscope {
    ParametresConoscope parametres;
    std::string geometrie;      // the window's geometry, as the window encodes it
    std::string dossier_export; // last folder an export went to
    std::string mineral;        // the mineral whose indices are shown; empty for free indices
    iridomel::colorimetrie::Vision vision =
        iridomel::colorimetrie::Vision::normale; // the picture as a dichromat sees it
};

using LectureReglage = std::function<std::optional<std::string>(std::string_view cle)>;
ReglagesConoscope lit_reglages_conoscope(const LectureReglage& lit);

// Every key and its text: numbers with a point (machine form), words for the rest.
std::vector<std::pair<std::string, std::string>>
textes_reglages_conoscope(const ReglagesConoscope&);

} // namespace iridomel::conoscope
