#include "carte/tiff_carte.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace iridomel::carte {

namespace {

// A growing buffer that libtiff writes into as it would into a file. With a hole, the values
// libtiff is given as they are (uncompressed strips, one after the other) are not copied: the
// file is octets[0, trou) + the values + octets[trou, end), and positions are those of the file.
struct Tampon {
    std::string octets;
    std::size_t position = 0;
    const char* valeurs = nullptr; // the values left in place, when the hole is wanted
    std::size_t taille_valeurs = 0;
    std::size_t trou = std::string::npos; // where the values start, once the first strip comes
    std::size_t dans_le_trou = 0;         // how many of them are there so far
    bool echec = false;                   // a write the hole does not allow

    std::size_t taille() const { return octets.size() + dans_le_trou; }
    // The buffer's index of a file position outside the hole.
    std::size_t physique(std::size_t p) const {
        return trou != std::string::npos && p >= trou ? p - dans_le_trou : p;
    }
    bool touche_le_trou(std::size_t p, std::size_t n) const {
        return trou != std::string::npos && p < trou + dans_le_trou && p + n > trou;
    }
};

tsize_t lit(thandle_t h, tdata_t donnees, tsize_t taille) {
    Tampon& t = *static_cast<Tampon*>(h);
    const std::size_t n = std::min<std::size_t>(
        static_cast<std::size_t>(taille), t.position < t.taille() ? t.taille() - t.position : 0);
    if (t.touche_le_trou(t.position, n)) {
        t.echec = true;
        return 0;
    }
    std::memcpy(donnees, t.octets.data() + t.physique(t.position), n);
    t.position += n;
    return static_cast<tsize_t>(n);
}

tsize_t ecrit(thandle_t h, tdata_t donnees, tsize_t taille) {
    Tampon& t = *static_cast<Tampon*>(h);
    const std::size_t n = static_cast<std::size_t>(taille);
    const char* octets = static_cast<const char*>(donnees);
    if (t.valeurs != nullptr && octets >= t.valeurs && octets < t.valeurs + t.taille_valeurs) {
        // A strip of the values: only ever the next ones, at the end of the file.
        if (t.trou == std::string::npos) {
            t.trou = t.position;
        }
        if (t.position != t.taille() || t.position != t.trou + t.dans_le_trou ||
            octets != t.valeurs + t.dans_le_trou || n > t.taille_valeurs - t.dans_le_trou) {
            t.echec = true;
            return 0;
        }
        t.dans_le_trou += n;
        t.position += n;
        return taille;
    }
    if (t.touche_le_trou(t.position, n)) {
        t.echec = true;
        return 0;
    }
    const std::size_t p = t.physique(t.position);
    if (p == t.octets.size()) {
        t.octets.append(octets, n); // the common case: no zeros written first
    } else {
        if (p + n > t.octets.size()) {
            t.octets.resize(p + n);
        }
        std::memcpy(t.octets.data() + p, octets, n);
    }
    t.position += n;
    return taille;
}

toff_t cherche(thandle_t h, toff_t decalage, int origine) {
    Tampon& t = *static_cast<Tampon*>(h);
    const auto d = static_cast<std::size_t>(decalage);
    t.position = origine == SEEK_SET ? d : origine == SEEK_CUR ? t.position + d : t.taille() + d;
    return t.position;
}

int ferme(thandle_t) {
    return 0;
}

toff_t taille(thandle_t h) {
    return static_cast<Tampon*>(h)->taille();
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
bool forme_dans(Tampon& tampon, std::int32_t largeur, std::int32_t hauteur, std::uint16_t format,
                const Ecriture& ecrit_bandes) {
    // libtiff says what it dislikes on standard error; the caller says it once, in French.
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    std::unique_ptr<TIFF, FermeTiff> t(TIFFClientOpen("carte", "w", &tampon, lit, ecrit, cherche,
                                                      ferme, taille, projette, libere));
    if (!t || largeur <= 0 || hauteur <= 0) {
        return false;
    }
    // The whole image (unless it stays in place) and room for the header and strip tables: no
    // copy as the buffer grows.
    tampon.octets.reserve((tampon.valeurs != nullptr
                               ? 0
                               : std::size_t(largeur) * std::size_t(hauteur) * sizeof(Valeur)) +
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
    return ok && !tampon.echec;
}

template <typename Valeur, typename Ecriture>
std::string forme_par_bandes(std::int32_t largeur, std::int32_t hauteur, std::uint16_t format,
                             const Ecriture& ecrit_bandes) {
    Tampon tampon;
    return forme_dans<Valeur>(tampon, largeur, hauteur, format, ecrit_bandes)
               ? std::move(tampon.octets)
               : std::string();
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

// Each strip of values held row by row handed to libtiff as its bytes are (uncompressed, in the
// machine's byte order, which is the file's), without a copy.
template <typename Valeur>
auto bandes_brutes(std::span<const Valeur> valeurs, std::int32_t largeur) {
    return [valeurs, largeur](TIFF* f, std::uint32_t lignes_par_bande) {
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
    };
}

template <typename Valeur>
bool taille_juste(std::span<const Valeur> valeurs, std::int32_t largeur, std::int32_t hauteur) {
    return largeur > 0 && hauteur > 0 &&
           valeurs.size() == std::size_t(largeur) * std::size_t(hauteur);
}

// From values held row by row.
template <typename Valeur>
std::string forme_tiff(std::span<const Valeur> valeurs, std::int32_t largeur, std::int32_t hauteur,
                       std::uint16_t format) {
    if (!taille_juste(valeurs, largeur, hauteur)) {
        return {};
    }
    return forme_par_bandes<Valeur>(largeur, hauteur, format, bandes_brutes(valeurs, largeur));
}

} // namespace

std::string tiff_16_bits(std::span<const std::uint16_t> valeurs, std::int32_t largeur,
                         std::int32_t hauteur) {
    return forme_tiff(valeurs, largeur, hauteur, SAMPLEFORMAT_UINT);
}

TiffEnMorceaux tiff_16_bits_en_morceaux(std::span<const std::uint16_t> valeurs,
                                        std::int32_t largeur, std::int32_t hauteur) {
    TiffEnMorceaux r;
    if (!taille_juste(valeurs, largeur, hauteur)) {
        return r;
    }
    Tampon tampon;
    tampon.valeurs = reinterpret_cast<const char*>(valeurs.data());
    tampon.taille_valeurs = valeurs.size_bytes();
    if (!forme_dans<std::uint16_t>(tampon, largeur, hauteur, SAMPLEFORMAT_UINT,
                                   bandes_brutes(valeurs, largeur)) ||
        tampon.dans_le_trou != tampon.taille_valeurs) {
        return r;
    }
    r.valeurs = {tampon.valeurs, tampon.taille_valeurs};
    r.fin = tampon.octets.substr(tampon.trou);
    tampon.octets.resize(tampon.trou);
    r.debut = std::move(tampon.octets);
    return r;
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
