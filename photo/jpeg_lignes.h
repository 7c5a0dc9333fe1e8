#pragma once
// A plain colour JPEG decoded row by row with libjpeg into 32-bit words 0xFFRRGGBB, the words
// Qt's reader gives for it, so that a reader of the rows can work on those already decoded
// while the rest are.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace iridomel::photo {

class JpegLignes {
public:
    // The bytes must outlive the decoder. ouvert() is false unless libjpeg reads the header
    // without a word and the picture is one this decoder gives as Qt's reader would with no
    // further step: three channels decoded to RGB, no embedded colour profile.
    JpegLignes(const unsigned char* octets, std::size_t taille);
    ~JpegLignes();
    JpegLignes(const JpegLignes&) = delete;
    JpegLignes& operator=(const JpegLignes&) = delete;

    bool ouvert() const { return ouvert_; }
    std::int32_t largeur() const;
    std::int32_t hauteur() const;

    // Every row, from the top, octets_par_ligne apart from debut on; lignes (release) the rows
    // decoded so far after each few. False at the decoder's first error or warning (damaged
    // data), or when annulation is set: the rows after the last counted are then not all there.
    bool decode(std::byte* debut, std::ptrdiff_t octets_par_ligne,
                std::atomic<std::int32_t>& lignes, const std::atomic<bool>* annulation = nullptr);

    struct Etat; // libjpeg's, in the source file

private:
    std::unique_ptr<Etat> etat_;
    bool ouvert_ = false;
};

} // namespace iridomel::photo
