// The map's TIFF files read back with libtiff: size, sample kind, every value, NaN kept.
#include "carte/tiff_carte.h"
#include "tests/commun/dossier_temporaire.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using iridomel::carte::tiff_16_bits;
using iridomel::carte::tiff_16_bits_en_morceaux;
using iridomel::carte::tiff_flottant;
using iridomel::carte::TiffEnMorceaux;

namespace {

struct FermeTiff {
    void operator()(TIFF* t) const { TIFFClose(t); }
};

// The image of a TIFF file: its size, bits and sample format, and its rows one after another.
template <typename Valeur> struct Lue {
    std::uint32_t largeur = 0, hauteur = 0;
    std::uint16_t bits = 0, format = 0, canaux = 0;
    std::vector<Valeur> valeurs;
};

template <typename Valeur> Lue<Valeur> relis(const std::string& chemin) {
    Lue<Valeur> l;
    std::unique_ptr<TIFF, FermeTiff> t(TIFFOpen(chemin.c_str(), "r"));
    EXPECT_TRUE(t);
    if (!t) {
        return l;
    }
    TIFFGetField(t.get(), TIFFTAG_IMAGEWIDTH, &l.largeur);
    TIFFGetField(t.get(), TIFFTAG_IMAGELENGTH, &l.hauteur);
    TIFFGetField(t.get(), TIFFTAG_BITSPERSAMPLE, &l.bits);
    TIFFGetField(t.get(), TIFFTAG_SAMPLEFORMAT, &l.format);
    TIFFGetField(t.get(), TIFFTAG_SAMPLESPERPIXEL, &l.canaux);
    l.valeurs.resize(std::size_t(l.largeur) * l.hauteur);
    for (std::uint32_t y = 0; y < l.hauteur; ++y) {
        EXPECT_EQ(TIFFReadScanline(t.get(), l.valeurs.data() + std::size_t(y) * l.largeur, y, 0),
                  1);
    }
    return l;
}

TEST(TiffCarte, SeizeBitsRelu) {
    // Wide enough for several strips.
    const std::int32_t largeur = 700, hauteur = 97;
    std::vector<std::uint16_t> v(std::size_t(largeur) * hauteur);
    for (std::size_t i = 0; i < v.size(); ++i) {
        v[i] = static_cast<std::uint16_t>(i * 37 % 65536);
    }
    const DossierTemporaire dossier;
    const std::string chemin = dossier.ecrit("carte.tif", tiff_16_bits(v, largeur, hauteur));
    const Lue<std::uint16_t> l = relis<std::uint16_t>(chemin);
    EXPECT_EQ(l.largeur, 700u);
    EXPECT_EQ(l.hauteur, 97u);
    EXPECT_EQ(l.bits, 16);
    EXPECT_EQ(l.format, SAMPLEFORMAT_UINT);
    EXPECT_EQ(l.canaux, 1);
    EXPECT_EQ(l.valeurs, v);
}

TEST(TiffCarte, FlottantReluAvecNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> v = {0.009f, nan, 0.0f, 0.2f, 1e-5f, nan};
    const DossierTemporaire dossier;
    const std::string chemin = dossier.ecrit("dn.tif", tiff_flottant(v, 3, 2));
    const Lue<float> l = relis<float>(chemin);
    EXPECT_EQ(l.largeur, 3u);
    EXPECT_EQ(l.hauteur, 2u);
    EXPECT_EQ(l.bits, 32);
    EXPECT_EQ(l.format, SAMPLEFORMAT_IEEEFP);
    ASSERT_EQ(l.valeurs.size(), v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (std::isnan(v[i])) {
            EXPECT_TRUE(std::isnan(l.valeurs[i])) << i;
        } else {
            EXPECT_EQ(l.valeurs[i], v[i]) << i;
        }
    }
}

// The file in pieces, the values left where they are: the same bytes as the whole file, for a
// single strip, several, and a last one shorter; a wrong size gives nothing.
TEST(TiffCarte, MorceauxCommeLeFichierEntier) {
    for (const auto& [largeur, hauteur] : {std::pair{1, 1}, {700, 97}, {333, 1000}}) {
        std::vector<std::uint16_t> v(std::size_t(largeur) * std::size_t(hauteur));
        for (std::size_t i = 0; i < v.size(); ++i) {
            v[i] = static_cast<std::uint16_t>(i * 7919 % 65536);
        }
        const TiffEnMorceaux m = tiff_16_bits_en_morceaux(v, largeur, hauteur);
        ASSERT_TRUE(m.ok()) << largeur;
        EXPECT_EQ(static_cast<const void*>(m.valeurs.data()), static_cast<const void*>(v.data()));
        EXPECT_EQ(m.valeurs.size(), v.size() * 2);
        EXPECT_EQ(m.debut + std::string(m.valeurs) + m.fin, tiff_16_bits(v, largeur, hauteur))
            << largeur << " × " << hauteur;
    }
    EXPECT_FALSE(tiff_16_bits_en_morceaux(std::vector<std::uint16_t>(5), 2, 2).ok());
}

TEST(TiffCarte, TailleFausseRefusee) {
    EXPECT_TRUE(tiff_16_bits(std::vector<std::uint16_t>(5), 2, 2).empty());
    EXPECT_TRUE(tiff_flottant({}, 0, 0).empty());
}

} // namespace
