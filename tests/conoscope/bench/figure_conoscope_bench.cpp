// A whole interference figure of 600 × 600 pixels, the window's size, once the colour table of
// the illuminant is there (as it is while a slider moves).
#include "conoscope/figure_conoscope.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using iridomel::conoscope::MoteurConoscope;
using iridomel::conoscope::ParametresConoscope;

using iridomel::optique::Biaxe;
using iridomel::optique::Cristal;
using iridomel::optique::OrientationBiaxe;
using iridomel::optique::Uniaxe;

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::ResultatTablesCie;

namespace {

MoteurConoscope& moteur() {
    static MoteurConoscope m = [] {
        const ResultatTablesCie t = charge_tables_cie();
        if (!t.ok()) {
            std::abort();
        }
        return MoteurConoscope(t.valeur());
    }();
    return m;
}

void figure(benchmark::State& etat, const ParametresConoscope& p) {
    MoteurConoscope& m = moteur();
    m.table(p);
    for (auto _ : etat) {
        benchmark::DoNotOptimize(m.figure(p, 600).pixels.data());
    }
}

ParametresConoscope avec(Cristal c, double lame = 0) {
    ParametresConoscope p;
    p.cristal = c;
    p.lame_nm = lame;
    return p;
}

} // namespace

BENCHMARK_CAPTURE(figure, quartz_centre, avec(Uniaxe{1.5443, 1.5534, 0, 0}))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(figure, calcite_centre_lame, avec(Uniaxe{1.6584, 1.4864, 0, 0}, 530))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(figure, calcite_incline, avec(Uniaxe{1.6584, 1.4864, 25, 30}))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(figure, muscovite_bissectrice,
                  avec(Biaxe{1.560, 1.594, 1.598, OrientationBiaxe::bissectrice_aigue, 45}))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(figure, olivine_axe_optique,
                  avec(Biaxe{1.635, 1.651, 1.670, OrientationBiaxe::axe_optique, 45}, 530))
    ->Unit(benchmark::kMillisecond);
