#include "carte/tiff_carte.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace iridomel::carte {

namespace {

// A growing buffer that libtiff writes into as it would into a file.
struct Tampon {
    std::string octets;
    std::size_t position = 0;
};

tsize_t lit(thandle_t h, tdata_t donnees, tsize_t taille) {
    Tampon& t = *static_cast<Tampon*>(h);
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(taille),
                              t.position < t.octets.size() ? t.octets.size() - t.position : 0);
    std::memcpy(donnees, t.octets.data() + t.position, n);
    t.position += n;
    return static_cast<tsize_t>(n);
}

tsize_t ecrit(thandle_t h, tdata_t donnees, tsize_t taille) {
    Tampon& t = *static_cast<Tampon*>(h);
    const std::size_t n = static_cast<std::size_t>(taille);
    const char* octets = static_cast<const char*>(donnees);
    if (t.position == t.octets.size()) {
        t.octets.append(octets, n); // the common case: no zeros written first
    } else {
        if (t.position + n > t.octets.size()) {
            t.octets.resize(t.position + n);
        }
        std::memcpy(t.octets.data() + t.position, octets, n);
    }
    t.position += n;
    return taille;
}

toff_t cherche(thandle_t h, toff_t decalage, int origine) {
    Tampon& t = *static_cast<Tampon*>(h);
    const auto d = static_cast<std::size_t>(decalage);
    t.position = origine == SEEK_SET   ? d
                 : origine == SEEK_CUR ? t.position + d
                                       : t.octets.size() + d;
    return t.position;
}

int ferme(thandle_t) {
    return 0;
}

toff_t taille(thandle_t h) {
    return static_cast<Tampon*>(h)->octets.size();
}

int projette(thandle_t, tdata_t*, toff_t*) {
    return 0;
}

void libere(thandle_t, tdata_t, toff_t) {}

struct FermeTiff {
    void operator()(TIFF* t) const { TIFFClose(t); }
};

// The file's fields and its strips of at most 64 KiB, which ecrit_bandes(f, lignes_par_bande)
// writes, true when libtiff took them.
template <typename Valeur, typename Ecriture>
std::string forme_par_bandes(std::int32_t largeur, std::int32_t hauteur, std::uint16_t format,
                             const Ecriture& ecrit_bandes) {
    Tampon tampon;
    // libtiff says what it dislikes on standard error; the caller says it once, in French.
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    std::unique_ptr<TIFF, FermeTiff> t(TIFFClientOpen("carte", "w", &tampon, lit, ecrit, cherche,
                                                      ferme, taille, projette, libere));
    if (!t || largeur <= 0 || hauteur <= 0) {
        return {};
    }
    // The whole image and room for the header and strip tables: no copy as the buffer grows.
    tampon.octets.reserve(std::size_t(largeur) * std::size_t(hauteur) * sizeof(Valeur) +
                          std::size_t(hauteur) * 8 + 4096);
    TIFF* f = t.get();
    const auto lignes_par_bande = static_cast<std::uint32_t>(
        std::max<std::int64_t>(1, 65536 / (std::int64_t{largeur} * sizeof(Valeur))));
    bool ok = TIFFSetField(f, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(largeur)) &&
              TIFFSetField(f, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(hauteur)) &&
              TIFFSetField(f, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t{1}) &&
              TIFFSetField(f, TIFFTAG_BITSPERSAMPLE, std::uint16_t{sizeof(Valeur) * 8}) &&
              TIFFSetField(f, TIFFTAG_SAMPLEFORMAT, format) &&
              TIFFSetField(f, TIFFTAG_PHOTOMETRIC, std::uint16_t{PHOTOMETRIC_MINISBLACK}) &&
              TIFFSetField(f, TIFFTAG_PLANARCONFIG, std::uint16_t{PLANARCONFIG_CONTIG}) &&
              TIFFSetField(f, TIFFTAG_COMPRESSION, std::uint16_t{COMPRESSION_NONE}) &&
              TIFFSetField(f, TIFFTAG_ROWSPERSTRIP, lignes_par_bande);
    ok = ok && ecrit_bandes(f, lignes_par_bande) && TIFFFlush(f) == 1;
    t.reset();
    return ok ? std::move(tampon.octets) : std::string();
}

// Row by row, each asked of ligne_de as it is written.
template <typename Valeur>
std::string forme_tiff(std::int32_t largeur, std::int32_t hauteur, std::uint16_t format,
                       const std::function<void(std::int32_t, std::span<Valeur>)>& ligne_de) {
    return forme_par_bandes<Valeur>(largeur, hauteur, format, [&](TIFF* f, std::uint32_t) {
        std::vector<Valeur> ligne(static_cast<std::size_t>(largeur));
        for (std::int32_t y = 0; y < hauteur; ++y) {
            ligne_de(y, ligne);
            if (TIFFWriteScanline(f, ligne.data(), static_cast<std::uint32_t>(y), 0) != 1) {
                return false;
            }
        }
        return true;
    });
}

// From values held row by row: each strip is their bytes as they are (uncompressed, in the
// machine's byte order, which is the file's), handed to libtiff without a copy.
template <typename Valeur>
std::string forme_tiff(std::span<const Valeur> valeurs, std::int32_t largeur, std::int32_t hauteur,
                       std::uint16_t format) {
    if (largeur <= 0 || hauteur <= 0 ||
        valeurs.size() != std::size_t(largeur) * std::size_t(hauteur)) {
        return {};
    }
    return forme_par_bandes<Valeur>(
        largeur, hauteur, format, [&](TIFF* f, std::uint32_t lignes_par_bande) {
            const std::size_t par_bande = std::size_t(lignes_par_bande) * std::size_t(largeur);
            for (std::size_t debut = 0, bande = 0; debut < valeurs.size();
                 debut += par_bande, ++bande) {
                const std::size_t n = std::min(par_bande, valeurs.size() - debut);
                const auto octets = static_cast<tmsize_t>(n * sizeof(Valeur));
                // libtiff's prototype takes a writable buffer but only reads it.
                void* donnees = const_cast<Valeur*>(valeurs.data() + debut);
                if (TIFFWriteRawStrip(f, static_cast<std::uint32_t>(bande), donnees, octets) !=
                    octets) {
                    return false;
                }
            }
            return true;
        });
}

} // namespace

std::string tiff_16_bits(std::span<const std::uint16_t> valeurs, std::int32_t largeur,
                         std::int32_t hauteur) {
    return forme_tiff(valeurs, largeur, hauteur, SAMPLEFORMAT_UINT);
}

std::string tiff_flottant(std::span<const float> valeurs, std::int32_t largeur,
                          std::int32_t hauteur) {
    return forme_tiff(valeurs, largeur, hauteur, SAMPLEFORMAT_IEEEFP);
}

std::string tiff_flottant_par_lignes(std::int32_t largeur, std::int32_t hauteur,
                                     const LigneFlottante& ligne_de) {
    return forme_tiff<float>(largeur, hauteur, SAMPLEFORMAT_IEEEFP, ligne_de);
}

} // namespace iridomel::carte
