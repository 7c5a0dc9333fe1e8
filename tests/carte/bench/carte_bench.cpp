// The retardation map of a synthetic section made in memory: the whole map (distinct colours,
// their searches, every pixel), on the section as made and after a JPEG's compression (whose
// artefacts make as many distinct colours as a photo has: some 700,000 at 24 megapixels), the
// map of that JPEG from its file, decoded first or searched while it is decoded, and
// the search of one colour against the whole chart by cherche_teinte_ciede2000 and by the map's
// bounded search, with how many quick bounds, exact bounds and CIEDE2000 the bounded one computes
// per colour.
#include "carte/carte_decodee.h"
#include "carte/carte_retards.h"
#include "carte/recherche_carte.h"
#include "colorimetrie/conversions.h"
#include "colorimetrie/moteur_cie.h"
#include "colorimetrie/recherche_teinte.h"
#include "colorimetrie/tables_cie.h"
#include "donnees/coupe_synthetique.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>

using iridomel::donnees::coupe_synthetique;
using iridomel::donnees::CoupeSynthetique;
using iridomel::donnees::ParametresCoupe;

using iridomel::carte::carte_en_decodant;
using iridomel::carte::carte_retards;
using iridomel::carte::CarteRetards;
using iridomel::carte::RechercheCarte;

using iridomel::photo::charge_photo;
using iridomel::photo::FormatPixels;
using iridomel::photo::OuverturePhoto;
using iridomel::photo::ouvre_photo;
using iridomel::photo::PhotoChargee;
using iridomel::photo::pixels_de;
using iridomel::photo::PixelsPhoto;

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::cherche_teinte_ciede2000;
using iridomel::colorimetrie::lab_depuis_srgb8;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::ParametresTeinte;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Srgb8;

namespace {

const std::vector<Srgb8>& couleurs() {
    static const std::vector<Srgb8> c = [] {
        const ResultatTablesCie t = charge_tables_cie();
        if (!t.ok()) {
            std::fprintf(stderr, "%s\n", t.erreur().c_str());
            std::exit(1);
        }
        return MoteurCie(t.valeur(), {}).table_srgb8(3000, 1);
    }();
    return c;
}

// Arguments: width (the height is two thirds of it), noise on each channel.
void BM_CarteRetards(benchmark::State& etat) {
    ParametresCoupe p;
    p.largeur = static_cast<std::int32_t>(etat.range(0));
    p.hauteur = p.largeur * 2 / 3;
    p.bruit = static_cast<std::int32_t>(etat.range(1));
    const CoupeSynthetique coupe = coupe_synthetique(p, couleurs());
    const PixelsPhoto vue{coupe.largeur, coupe.hauteur,
                          reinterpret_cast<const std::byte*>(coupe.pixels.data()),
                          std::ptrdiff_t{coupe.largeur} * 4, FormatPixels::argb32};
    std::int64_t distinctes = 0;
    for (auto _ : etat) {
        const CarteRetards carte = carte_retards(vue, couleurs(), {});
        distinctes = carte.couleurs_distinctes;
        benchmark::DoNotOptimize(carte.retards.data());
    }
    etat.counters["couleurs"] = static_cast<double>(distinctes);
    etat.counters["pixels/s"] = benchmark::Counter(static_cast<double>(coupe.pixels.size()) *
                                                       static_cast<double>(etat.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CarteRetards)
    ->Args({1500, 3})
    ->Args({1500, 8})
    ->Args({6000, 3})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The section of iridomel-carte's trials by hand (6000 × 4000, grains of 64 pixels, 100 to
// 1500 nm), through a JPEG at quality 92 as coupe-synthetique writes it.
void BM_CarteJpeg(benchmark::State& etat) {
    ParametresCoupe p;
    p.largeur = 6000;
    p.hauteur = 4000;
    p.grain = 64;
    const CoupeSynthetique coupe = coupe_synthetique(p, couleurs());
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QImage(reinterpret_cast<const uchar*>(coupe.pixels.data()), coupe.largeur, coupe.hauteur,
           coupe.largeur * 4, QImage::Format_RGB32)
        .save(&tampon, "JPEG", 92);
    const QImage image = QImage::fromData(octets, "JPEG").convertToFormat(QImage::Format_ARGB32);
    const PixelsPhoto vue{image.width(), image.height(),
                          reinterpret_cast<const std::byte*>(image.constBits()),
                          image.bytesPerLine(), FormatPixels::argb32};
    std::int64_t distinctes = 0;
    for (auto _ : etat) {
        const CarteRetards carte = carte_retards(vue, couleurs(), {});
        distinctes = carte.couleurs_distinctes;
        benchmark::DoNotOptimize(carte.retards.data());
    }
    etat.counters["couleurs"] = static_cast<double>(distinctes);
}
BENCHMARK(BM_CarteJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same section's JPEG as a file, the whole map from the file: decoded whole by Qt's reader
// and then searched (argument 0), or searched while libjpeg decodes it (1, as iridomel-carte
// does for a plain colour JPEG).
void BM_CarteDuFichierJpeg(benchmark::State& etat) {
    ParametresCoupe p;
    p.largeur = 6000;
    p.hauteur = 4000;
    p.grain = 64;
    const CoupeSynthetique coupe = coupe_synthetique(p, couleurs());
    const QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("coupe.jpg"));
    QImage(reinterpret_cast<const uchar*>(coupe.pixels.data()), coupe.largeur, coupe.hauteur,
           coupe.largeur * 4, QImage::Format_RGB32)
        .save(chemin, "JPEG", 92);
    std::int64_t distinctes = 0;
    for (auto _ : etat) {
        CarteRetards carte;
        if (etat.range(0) == 0) {
            const PhotoChargee photo = charge_photo(chemin);
            carte = carte_retards(pixels_de(photo->image), couleurs(), {});
        } else {
            OuverturePhoto ouverte = ouvre_photo(chemin);
            if (!ouverte.par_lignes) {
                etat.SkipWithError("pas décodée par lignes");
                break;
            }
            carte = std::move(carte_en_decodant(*ouverte.par_lignes, couleurs(), {})).valeur();
        }
        distinctes = carte.couleurs_distinctes;
        benchmark::DoNotOptimize(carte.retards.data());
    }
    etat.counters["couleurs"] = static_cast<double>(distinctes);
}
BENCHMARK(BM_CarteDuFichierJpeg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Random colours near the chart's (±8 on each channel), one after the other as the map takes
// them; argument: 0 for cherche_teinte_ciede2000, 1 for the map's search.
void BM_PremierCandidat(benchmark::State& etat) {
    std::mt19937 alea(3);
    std::uniform_int_distribution<int> retard(0, 3000), bruit(-8, 8);
    std::vector<Srgb8> demandes;
    for (int i = 0; i < 4096; ++i) {
        const Srgb8 c = couleurs()[static_cast<std::size_t>(retard(alea))];
        const auto b = [&](std::uint8_t v) {
            return static_cast<std::uint8_t>(std::clamp(v + bruit(alea), 0, 255));
        };
        demandes.push_back({b(c.r), b(c.g), b(c.b)});
    }
    const ParametresTeinte teinte;
    const RechercheCarte recherche(couleurs(), teinte.retard_max, teinte.kL, teinte.seuil);
    RechercheCarte::Comptes comptes;
    std::size_t i = 0, depart = recherche.taille();
    for (auto _ : etat) {
        const Srgb8 c = demandes[i++ % demandes.size()];
        if (etat.range(0) == 0) {
            benchmark::DoNotOptimize(cherche_teinte_ciede2000(c, couleurs(), teinte, {}, {}));
        } else {
            benchmark::DoNotOptimize(recherche.premier(lab_depuis_srgb8(c), depart, &comptes));
        }
    }
    if (etat.range(0) == 1) {
        const auto n = static_cast<double>(etat.iterations());
        etat.counters["bornes"] = static_cast<double>(comptes.bornes) / n;
        etat.counters["exactes"] = static_cast<double>(comptes.exactes) / n;
        etat.counters["ciede2000"] = static_cast<double>(comptes.distances) / n;
    }
}
BENCHMARK(BM_PremierCandidat)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
