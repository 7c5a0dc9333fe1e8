// The map of a synthetic section and its photo with the gypsum plate in addition, made in memory:
// the whole pair map (grouping the pixels by colour, each distinct pair's joint search, every
// pixel). The plate's photo has noise of its own, as a second exposure would.
#include "carte/carte_lame.h"
#include "colorimetrie/moteur_cie.h"
#include "colorimetrie/tables_cie.h"
#include "donnees/coupe_synthetique.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

using iridomel::donnees::coupe_synthetique;
using iridomel::donnees::CoupeSynthetique;
using iridomel::donnees::ParametresCoupe;

using iridomel::carte::carte_retards_lame;
using iridomel::carte::CarteRetards;
using iridomel::carte::ParametresCarte;

using iridomel::photo::FormatPixels;
using iridomel::photo::PixelsPhoto;

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::LameTeinte;
using iridomel::colorimetrie::MoteurCie;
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
        return MoteurCie(t.valeur(), {}).table_srgb8(3530, 1);
    }();
    return c;
}

PixelsPhoto vue(const CoupeSynthetique& c) {
    return {c.largeur, c.hauteur, reinterpret_cast<const std::byte*>(c.pixels.data()),
            std::ptrdiff_t{c.largeur} * 4, FormatPixels::argb32};
}

// Arguments: width (the height is two thirds of it), noise on each channel.
void BM_CarteRetardsLame(benchmark::State& etat) {
    ParametresCoupe p;
    p.largeur = static_cast<std::int32_t>(etat.range(0));
    p.hauteur = p.largeur * 2 / 3;
    p.bruit = static_cast<std::int32_t>(etat.range(1));
    const CoupeSynthetique sans = coupe_synthetique(p, couleurs());
    CoupeSynthetique avec = coupe_synthetique(p, std::span<const Srgb8>(couleurs()).subspan(530));
    std::mt19937 alea(9);
    std::uniform_int_distribution<int> bruit(-p.bruit, p.bruit);
    for (std::uint32_t& x : avec.pixels) {
        const auto canal = [&](int decalage) {
            const int v = static_cast<int>((x >> decalage) & 0xFF) + bruit(alea);
            return static_cast<std::uint32_t>(std::clamp(v, 0, 255)) << decalage;
        };
        x = 0xFF000000u | canal(16) | canal(8) | canal(0);
    }
    ParametresCarte parametres;
    parametres.teinte.lame = LameTeinte{};
    std::int64_t paires = 0;
    for (auto _ : etat) {
        const CarteRetards carte = carte_retards_lame(vue(sans), vue(avec), couleurs(), parametres);
        paires = carte.couleurs_distinctes;
        benchmark::DoNotOptimize(carte.retards.data());
    }
    etat.counters["paires"] = static_cast<double>(paires);
    etat.counters["pixels/s"] = benchmark::Counter(static_cast<double>(sans.pixels.size()) *
                                                       static_cast<double>(etat.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CarteRetardsLame)
    ->Args({1500, 3})
    ->Args({6000, 3})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
