#pragma once
// Several registered photos of one field, taken as the stage (or both polarisers together)
// turns, made into the one photo the map is searched on. Without angles each pixel takes its
// brightest photo; with them each pixel's intensity over the rotation is fitted, in linear light,
// by I(φ) = m − a·cos 4(φ − θ): the colour at 45° from extinction is m + a, the extinction angle
// θ. Between crossed polarisers a plate transmits sin² 2(φ − θ) of its 45° intensity, which is
// that curve with m = a.
#include "colorimetrie/conversions.h"
#include "photo/pixels_photo.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace iridomel::carte {

// A pixel whose luminance swings by less than this over the rotation (a of the luminance, in
// linear light, white = 1; the whole swing 2a under 1 % of the white) has no extinction angle:
// at that contrast the angle is the noise's, not the grain's.
inline constexpr double amplitude_min_extinction = 0.005;

// Angles one photo each, in degrees. Least squares in the basis (1, cos 4φ, sin 4φ) needs at least
// three photos whose 4φ differ modulo 360° (0°, 90° and 180° are the same position of a plate
// between polarisers).
inline constexpr std::size_t angles_min_serie = 3;

// The fit's constants for one set of angles: the inverse of the normal matrix and the sums the
// shared-angle fit needs.
class ModeleRotation {
public:
    // None when the angles do not determine the fit (fewer than three distinct 4φ modulo 360°).
    static std::optional<ModeleRotation> des_angles(std::span<const double> angles_deg);

    std::size_t photos() const { return cos4_.size(); }
    double cos4(std::size_t i) const { return cos4_[i]; }
    double sin4(std::size_t i) const { return sin4_[i]; }

    // The fit of one pixel from its three sums over the photos, Σ I, Σ I cos 4φ, Σ I sin 4φ, for
    // each channel (linear light).
    struct Sommes {
        std::array<double, 3> i{}, ic{}, is{}; // r, g, b
    };
    struct Ajustement {
        iridomel::colorimetrie::RgbLineaire m, a; // per channel
        iridomel::colorimetrie::RgbLineaire
            couleur;          // m + a, clipped to 0..1: the colour at 45° from extinction
        double amplitude = 0; // a of the luminance, ≥ 0
        // θ in degrees, 0 ≤ θ < 90, counted as the angles are; none below
        // amplitude_min_extinction
        std::optional<double> extinction;
    };
    Ajustement ajuste(const Sommes& s) const;

private:
    std::vector<double> cos4_, sin4_;
    double n_ = 0, somme_c_ = 0, somme_s_ = 0, somme_cc_ = 0, somme_cs_ = 0, somme_ss_ = 0;
    std::array<std::array<double, 3>, 3> inverse_{}; // of the normal matrix of (1, cos, sin)
};

// A decoded 8-bit photo made here, and the view the map reads it through.
struct ImageSerie {
    std::int32_t largeur = 0;
    std::int32_t hauteur = 0;
    std::vector<std::uint32_t> pixels; // 0xAARRGGBB, row by row from the top
    iridomel::photo::PixelsPhoto vue() const {
        return {largeur, hauteur, reinterpret_cast<const std::byte*>(pixels.data()),
                std::ptrdiff_t{largeur} * 4, iridomel::photo::FormatPixels::argb32};
    }
};

// The index of the first photo whose size is not the first's, none when all agree.
std::optional<std::size_t>
photo_d_autre_taille(std::span<const iridomel::photo::PixelsPhoto> photos);

// How the work is shared and followed: fils threads (0: the processors available); avancement,
// when given, receives the share of the rows done in thousandths; annulation, when given and set
// by another thread, stops the work soon (what comes back is then incomplete).
struct ConduiteSerie {
    unsigned fils = 0;
    std::atomic<int>* avancement = nullptr;
    const std::atomic<bool>* annulation = nullptr;
};

// Photos of one size (photo_d_autre_taille). Each pixel the photo's whose luminance is the
// highest there (the first of equals), its colour as the map reads it (16-bit channels rounded
// to 8 bits); transparent where any photo is.
ImageSerie plus_lumineuse(std::span<const iridomel::photo::PixelsPhoto> photos,
                          const ConduiteSerie& conduite = {});

struct SerieAjustee {
    ImageSerie image;              // each pixel's colour at 45° from extinction, 8-bit sRGB
    std::vector<float> extinction; // θ in degrees per pixel, NaN where there is none
};
// Photos of one size, one per angle of modele. Transparent (and NaN) where any photo is.
SerieAjustee ajuste_serie(std::span<const iridomel::photo::PixelsPhoto> photos,
                          const ModeleRotation& modele, const ConduiteSerie& conduite = {});

} // namespace iridomel::carte
