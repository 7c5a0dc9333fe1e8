#pragma once
// The map's images as TIFF files in memory (libtiff): one greyscale channel, uncompressed
// strips, top row first, so that any image tool reads them.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace iridomel::carte {

// 16-bit unsigned greyscale (the retardations in nm). Empty when libtiff fails.
std::string tiff_16_bits(std::span<const std::uint16_t> valeurs, std::int32_t largeur,
                         std::int32_t hauteur);
// The same file in three pieces written one after the other: its header, the values where they
// are (their bytes), what follows them. All empty when libtiff fails.
struct TiffEnMorceaux {
    std::string debut;
    std::string_view valeurs;
    std::string fin;
    bool ok() const { return !debut.empty(); }
};
TiffEnMorceaux tiff_16_bits_en_morceaux(std::span<const std::uint16_t> valeurs,
                                        std::int32_t largeur, std::int32_t hauteur);
// 32-bit IEEE float greyscale (the birefringences, NaN where there is no answer).
std::string tiff_flottant(std::span<const float> valeurs, std::int32_t largeur,
                          std::int32_t hauteur);
// The same, each row asked of ligne_de(y, row) as it is written, so that no float image need be
// held beside the file.
using LigneFlottante = std::function<void(std::int32_t, std::span<float>)>;
std::string tiff_flottant_par_lignes(std::int32_t largeur, std::int32_t hauteur,
                                     const LigneFlottante& ligne_de);

} // namespace iridomel::carte
