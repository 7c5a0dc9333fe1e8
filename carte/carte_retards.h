#pragma once
// The retardation map of a whole photo: for each pixel, the first candidate of the tint search
// (colorimetrie/recherche_teinte.h) for its colour, each distinct colour searched once.
#include "colorimetrie/couleurs.h"
#include "colorimetrie/recherche_teinte.h"
#include "photo/mesure_photo.h"
#include "photo/pixels_photo.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace iridomel::carte {

// The value of a pixel that has no answer (wholly transparent, or no tint within the threshold).
inline constexpr std::uint16_t retard_sans_reponse = 65535;
// Largest retardation a map holds, nm.
inline constexpr std::int32_t retard_max_carte = 65534;

struct CarteRetards {
    std::int32_t largeur = 0;
    std::int32_t hauteur = 0;
    std::vector<std::uint16_t> retards; // nm, row by row from the top; retard_sans_reponse
    std::int64_t couleurs_distinctes = 0;
};

struct ParametresCarte {
    // Thickness, largest retardation (≤ retard_max_carte), kL and the threshold: the largest
    // CIEDE2000 answered.
    iridomel::colorimetrie::ParametresTeinte teinte;
    // The grey reference's or the bright field's gains (photo/mesure_photo.h), applied to each
    // pixel as iridomel-teinte applies them to what it measures.
    std::optional<iridomel::photo::GainsGris> gains = std::nullopt;
    unsigned fils = 0; // threads at work; 0: the process's processors
    // When given, the share of the work done, in thousandths; written by the working threads,
    // read by any.
    std::atomic<int>* avancement = nullptr;
    // When given and set by another thread, the search stops soon; the map is then incomplete
    // (pixels without an answer).
    const std::atomic<bool>* annulation = nullptr;
    // When given, the photo's rows are being decoded by another thread: only those before this
    // count (read with acquire, waited on) are there yet. A count below 0 says the decoding
    // failed; the map then stops as when cancelled.
    const std::atomic<std::int32_t>* lignes_pretes = nullptr;
};

// The colour of a pixel as the map searches it, and whether it is seen at all (alpha above 0):
// as iridomel-teinte measures a one-pixel area, each channel decoded to linear light, times its
// gain when gains are given, clipped and encoded to 8 bits.
struct PixelCarte {
    iridomel::colorimetrie::Srgb8 couleur;
    bool visible = true;
};
PixelCarte pixel_carte(const iridomel::photo::PixelsPhoto& photo, std::int32_t x, std::int32_t y,
                       const std::optional<iridomel::photo::GainsGris>& gains = std::nullopt);

// A pixel not seen (alpha 0) among LignesCarte's values.
inline constexpr std::uint32_t pixel_invisible = std::uint32_t{1} << 24;
// The rows of a photo as the map searches its pixels (pixel_carte), for a search of its own:
// each pixel's 24-bit colour 0xRRGGBB, or pixel_invisible. lit may be called from many threads.
class LignesCarte {
public:
    LignesCarte(const iridomel::photo::PixelsPhoto& photo,
                const std::optional<iridomel::photo::GainsGris>& gains);
    // Row y's largeur values, from sortie on.
    void lit(std::int32_t y, std::uint32_t* sortie) const;

private:
    struct Lecture;
    iridomel::photo::PixelsPhoto photo_;
    std::shared_ptr<const Lecture> lecture_;
};

// couleurs as cherche_teinte_ciede2000 takes them. Each pixel gets the retardation of
// cherche_teinte_ciede2000's first candidate for its colour with parametres.teinte, or
// retard_sans_reponse when the pixel is transparent, dark (L* below clarte_eteint: at extinction or
// isotropic, as iridomel-teinte says), or the candidate is farther than the threshold.
CarteRetards carte_retards(const iridomel::photo::PixelsPhoto& photo,
                           std::span<const iridomel::colorimetrie::Srgb8> couleurs,
                           const ParametresCarte& parametres);

// Γ / (1000 d) per pixel, NaN where there is no answer.
std::vector<float> birefringences_carte(const CarteRetards& carte, double epaisseur_um);

// Pixels per 10 nm: element i counts the retardations 10 i .. 10 i + 9, up to the largest one
// mapped; pixels without an answer are not counted.
std::vector<std::int64_t> histogramme_carte(const CarteRetards& carte);
// "retard (nm),pixels" then one line per bin, its lower bound and its count.
std::string texte_histogramme(std::span<const std::int64_t> histogramme);

} // namespace iridomel::carte
