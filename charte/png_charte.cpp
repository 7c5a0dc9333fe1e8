#include "charte/png_charte.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <thread>
#include <vector>

namespace iridomel::charte {

namespace {

void ajoute_u32(std::vector<unsigned char>& o, std::uint32_t v) {
    o.push_back(static_cast<unsigned char>(v >> 24));
    o.push_back(static_cast<unsigned char>(v >> 16));
    o.push_back(static_cast<unsigned char>(v >> 8));
    o.push_back(static_cast<unsigned char>(v));
}

// A chunk: length, type, data, and the CRC-32 of type and data.
void ajoute_bloc(QByteArray& sortie, const char (&type)[5],
                 const std::vector<unsigned char>& donnees) {
    std::vector<unsigned char> tete;
    ajoute_u32(tete, static_cast<std::uint32_t>(donnees.size()));
    tete.insert(tete.end(), type, type + 4);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, tete.data() + 4, 4);
    if (!donnees.empty()) { // a null pointer would restart the CRC
        crc = crc32_z(crc, donnees.data(), donnees.size());
    }
    std::vector<unsigned char> queue;
    ajoute_u32(queue, static_cast<std::uint32_t>(crc));
    sortie.append(reinterpret_cast<const char*>(tete.data()), static_cast<qsizetype>(tete.size()));
    sortie.append(reinterpret_cast<const char*>(donnees.data()),
                  static_cast<qsizetype>(donnees.size()));
    sortie.append(reinterpret_cast<const char*>(queue.data()),
                  static_cast<qsizetype>(queue.size()));
}

// Rows debut..fin (excluded) filtered with "Up" and deflated as raw blocks, the last band closing
// the stream; adler is the Adler-32 of the filtered bytes. False when memory is missing.
struct Bande {
    std::vector<unsigned char> deflate;
    uLong adler = 0;
    z_off_t octets = 0;
    bool ok = false;
};

void comprime_bande(const QImage& image, int debut, int fin, bool derniere, Bande& b) {
    try {
        const auto largeur = static_cast<std::size_t>(image.width());
        const std::size_t octets_rangee = 1 + 3 * largeur;
        std::vector<unsigned char> brut(octets_rangee * static_cast<std::size_t>(fin - debut));
        std::vector<unsigned char> avant(3 * largeur), courante(3 * largeur);
        const auto rgb = [&](int y, std::vector<unsigned char>& o) {
            const auto* p = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (std::size_t x = 0; x < largeur; ++x) {
                o[3 * x] = static_cast<unsigned char>(qRed(p[x]));
                o[3 * x + 1] = static_cast<unsigned char>(qGreen(p[x]));
                o[3 * x + 2] = static_cast<unsigned char>(qBlue(p[x]));
            }
        };
        if (debut > 0) {
            rgb(debut - 1, avant);
        }
        unsigned char* o = brut.data();
        for (int y = debut; y < fin; ++y) {
            rgb(y, courante);
            *o++ = 2; // Up: each byte less the one above it (0 above the first row)
            for (std::size_t i = 0; i < courante.size(); ++i) {
                o[i] = static_cast<unsigned char>(courante[i] - avant[i]);
            }
            o += courante.size();
            std::swap(avant, courante);
        }
        b.adler = adler32_z(adler32(0L, Z_NULL, 0), brut.data(), brut.size());
        b.octets = static_cast<z_off_t>(brut.size());

        z_stream z{};
        if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            return;
        }
        b.deflate.resize(deflateBound(&z, static_cast<uLong>(brut.size())) + 16);
        z.next_in = brut.data();
        z.avail_in = static_cast<uInt>(brut.size());
        z.next_out = b.deflate.data();
        z.avail_out = static_cast<uInt>(b.deflate.size());
        // A band that is not the last ends on a byte boundary with the stream left open, so that
        // the next band's blocks follow it.
        const int r = deflate(&z, derniere ? Z_FINISH : Z_SYNC_FLUSH);
        const bool fini = derniere ? r == Z_STREAM_END : (r == Z_OK && z.avail_in == 0);
        b.deflate.resize(b.deflate.size() - z.avail_out);
        deflateEnd(&z);
        b.ok = fini;
    } catch (const std::bad_alloc&) {
        b.ok = false;
    }
}

} // namespace

QByteArray png_charte(const QImage& source) {
    const QImage image = source.format() == QImage::Format_RGB32
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        return {};
    }
    const int hauteur = image.height();
    // Bands of at least 64 rows; a band past 256 MB of filtered rows would overflow zlib's
    // 32-bit counts, which the figure's size bound keeps far away.
    const int fils = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    const int n = std::clamp(hauteur / 64, 1, fils);
    std::vector<Bande> bandes(static_cast<std::size_t>(n));
    {
        std::vector<std::jthread> travail;
        for (int i = 0; i < n; ++i) {
            const int debut = hauteur * i / n, fin = hauteur * (i + 1) / n;
            travail.emplace_back(comprime_bande, std::cref(image), debut, fin, i == n - 1,
                                 std::ref(bandes[static_cast<std::size_t>(i)]));
        }
    }
    std::size_t total = 0;
    for (const Bande& b : bandes) {
        if (!b.ok) {
            return {};
        }
        total += b.deflate.size();
    }

    // The zlib stream: header (deflate, 32 KB window, fastest), the bands, the Adler-32 of all.
    std::vector<unsigned char> idat{0x78, 0x01};
    idat.reserve(total + 6);
    uLong adler = bandes[0].adler;
    for (std::size_t i = 0; i < bandes.size(); ++i) {
        idat.insert(idat.end(), bandes[i].deflate.begin(), bandes[i].deflate.end());
        if (i > 0) {
            adler = adler32_combine(adler, bandes[i].adler, bandes[i].octets);
        }
    }
    ajoute_u32(idat, static_cast<std::uint32_t>(adler));

    std::vector<unsigned char> entete;
    ajoute_u32(entete, static_cast<std::uint32_t>(image.width()));
    ajoute_u32(entete, static_cast<std::uint32_t>(hauteur));
    entete.insert(entete.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, filters, no interlace

    QByteArray sortie;
    sortie.reserve(static_cast<qsizetype>(idat.size()) + 128);
    sortie.append("\x89PNG\r\n\x1a\n", 8);
    ajoute_bloc(sortie, "IHDR", entete);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        std::vector<unsigned char> resolution;
        ajoute_u32(resolution, static_cast<std::uint32_t>(image.dotsPerMeterX()));
        ajoute_u32(resolution, static_cast<std::uint32_t>(image.dotsPerMeterY()));
        resolution.push_back(1); // per metre
        ajoute_bloc(sortie, "pHYs", resolution);
    }
    ajoute_bloc(sortie, "IDAT", idat);
    ajoute_bloc(sortie, "IEND", {});
    return sortie;
}

} // namespace iridomel::charte
