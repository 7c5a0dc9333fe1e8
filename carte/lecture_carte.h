#pragma once
// What a retardation map says at a pixel and over a zone, for the window that shows it: the
// retardation, the birefringence and the extinction angle under the pointer, in French, and the
// histogram of a zone.
#include "carte/carte_retards.h"
#include "photo/mesure_photo.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace iridomel::carte {

struct LectureCarte {
    std::optional<std::int32_t> retard;  // nm; none where there is no answer
    std::optional<double> birefringence; // Γ / (1000 d)
    std::optional<double> extinction;    // degrees; none without a series or below its contrast
};

// The pixel (x, y) of the map, inside it; extinction: per pixel (NaN: none), or empty.
LectureCarte lecture_carte(const CarteRetards& carte, std::span<const float> extinction,
                           double epaisseur_um, std::int32_t x, std::int32_t y);

// "retard 450 nm ; Δn 0,0150 ; extinction 35,2°", French decimals; "pas de réponse" for the
// retardation when there is none; the extinction only when there is one.
std::string texte_lecture_carte(const LectureCarte& lecture);

// histogramme_carte of the pixels of the zone that lie in the map.
std::vector<std::int64_t> histogramme_zone(const CarteRetards& carte,
                                           const iridomel::photo::Zone& zone);

} // namespace iridomel::carte
