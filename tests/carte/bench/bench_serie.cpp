// Five 24-megapixel photos (6000 × 4000) of a synthetic section turned at 0, 36, 72, 108 and
// 144°: grains of 120 pixels with retardations of 100 to 1500 nm and extinctions drawn at random,
// ±3 levels of noise. Times the fit of the series and the brightest photo, all threads; not part
// of the test run. "bench_serie --ecrit-serie DOSSIER" writes the five photos as JPEG (quality
// 85), for a whole run of iridomel-carte timed by hand.
#include "carte/serie_rotation.h"

#include "colorimetrie/moteur_cie.h"
#include "colorimetrie/tables_cie.h"

#include <QImage>
#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

using iridomel::carte::ajuste_serie;
using iridomel::carte::ImageSerie;
using iridomel::carte::ModeleRotation;
using iridomel::carte::plus_lumineuse;
using iridomel::carte::SerieAjustee;

using iridomel::photo::FormatPixels;
using iridomel::photo::PixelsPhoto;

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::lineaire_depuis_srgb;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::octet_srgb;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Srgb8;

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int largeur = 6000, hauteur = 4000, grain = 120;
constexpr double angles[] = {0, 36, 72, 108, 144};

std::vector<QImage> serie() {
    const ResultatTablesCie tables = charge_tables_cie();
    if (!tables.ok()) {
        std::fprintf(stderr, "%s\n", tables.erreur().c_str());
        std::exit(1);
    }
    const std::vector<Srgb8> couleurs = MoteurCie(tables.valeur(), {}).table_srgb8(1500, 1);
    const int colonnes = largeur / grain, lignes = hauteur / grain + 1;
    std::mt19937 alea(23);
    std::uniform_int_distribution<int> retard(100, 1500);
    std::uniform_real_distribution<double> extinction(0, 90);
    std::vector<std::pair<int, double>> grains;
    for (int i = 0; i < colonnes * lignes; ++i) {
        grains.emplace_back(retard(alea), extinction(alea));
    }
    std::vector<QImage> images;
    std::uniform_int_distribution<int> bruit(-3, 3);
    for (const double phi : angles) {
        // Each grain's colour at this angle, before the noise.
        std::vector<std::array<int, 3>> vues;
        for (const auto& [r, theta] : grains) {
            const double s = std::sin(2 * (phi - theta) * std::numbers::pi / 180);
            const Srgb8 c = couleurs[std::size_t(r)];
            const auto canal = [&](std::uint8_t v) {
                return int(octet_srgb(s * s * lineaire_depuis_srgb(v / 255.0)));
            };
            vues.push_back({canal(c.r), canal(c.g), canal(c.b)});
        }
        QImage image(largeur, hauteur, QImage::Format_RGB32);
        for (int y = 0; y < hauteur; ++y) {
            auto* ligne = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
            for (int x = 0; x < largeur; ++x) {
                const auto& c = vues[std::size_t((y / grain) * colonnes + x / grain)];
                const auto canal = [&](int v) {
                    return std::uint32_t(std::clamp(v + bruit(alea), 0, 255));
                };
                const bool bord = x % grain < 2 || y % grain < 2;
                ligne[x] = bord ? 0xff080808u
                                : 0xff000000u | canal(c[0]) << 16 | canal(c[1]) << 8 | canal(c[2]);
            }
        }
        images.push_back(std::move(image));
    }
    return images;
}

const std::vector<QImage>& photos() {
    static const std::vector<QImage> p = serie();
    return p;
}

std::vector<PixelsPhoto> vues() {
    std::vector<PixelsPhoto> v;
    for (const QImage& i : photos()) {
        v.push_back({i.width(), i.height(), reinterpret_cast<const std::byte*>(i.constBits()),
                     i.bytesPerLine(), FormatPixels::argb32});
    }
    return v;
}

void BM_ajuste_serie(benchmark::State& etat) {
    const std::vector<PixelsPhoto> v = vues();
    const auto modele = ModeleRotation::des_angles(angles);
    for (auto _ : etat) {
        SerieAjustee s = ajuste_serie(v, *modele, {unsigned(etat.range(0)), nullptr, nullptr});
        benchmark::DoNotOptimize(s.image.pixels.data());
    }
    etat.SetItemsProcessed(etat.iterations() * std::int64_t{largeur} * hauteur);
}
// Arg: threads, 0 for the processors available.
BENCHMARK(BM_ajuste_serie)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_plus_lumineuse(benchmark::State& etat) {
    const std::vector<PixelsPhoto> v = vues();
    for (auto _ : etat) {
        ImageSerie s = plus_lumineuse(v, {unsigned(etat.range(0)), nullptr, nullptr});
        benchmark::DoNotOptimize(s.pixels.data());
    }
    etat.SetItemsProcessed(etat.iterations() * std::int64_t{largeur} * hauteur);
}
BENCHMARK(BM_plus_lumineuse)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// One pixel's fit alone, from its sums.
void BM_ajuste_pixel(benchmark::State& etat) {
    const auto modele = ModeleRotation::des_angles(angles);
    ModeleRotation::Sommes s;
    for (std::size_t k = 0; k < 3; ++k) {
        s.i[k] = 1.2 + 0.1 * double(k);
        s.ic[k] = -0.3;
        s.is[k] = 0.2;
    }
    for (auto _ : etat) {
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(modele->ajuste(s));
    }
}
BENCHMARK(BM_ajuste_pixel);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--ecrit-serie") == 0) {
        for (std::size_t i = 0; i < photos().size(); ++i) {
            const QString nom = QString::fromLocal8Bit(argv[2]) + u"/serie-%1.jpg"_s.arg(i);
            if (!photos()[i].save(nom, "jpeg", 85)) {
                std::fprintf(stderr, "%s : écriture impossible\n", nom.toLocal8Bit().constData());
                return 1;
            }
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
