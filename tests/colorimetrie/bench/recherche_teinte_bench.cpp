// The colour search over the chart's colours, and the pieces of a whole iridomel-teinte answer:
// reading the mineral table, computing the colours, searching.
#include "colorimetrie/analyse_teinte.h"
#include "colorimetrie/cache_teintes.h"
#include "colorimetrie/moteur_cie.h"
#include "colorimetrie/ordres_teintes.h"
#include "colorimetrie/recherche_teinte.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using iridomel::colorimetrie::analyse_teinte;
using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::cherche_teinte_ciede2000;
using iridomel::colorimetrie::Lab;
using iridomel::colorimetrie::labs_des_couleurs;
using iridomel::colorimetrie::LameTeinte;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::ordres_des_conditions;
using iridomel::colorimetrie::OrdresTeintes;
using iridomel::colorimetrie::ParametresTeinte;
using iridomel::colorimetrie::PositionLame;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::teintes_des_conditions;
using iridomel::colorimetrie::teintes_en_cache;
using iridomel::colorimetrie::TeintesConditions;

using iridomel::calcul::lit_mineraux;
using iridomel::calcul::Mineral;
using iridomel::calcul::ResultatMineraux;

namespace {

const MoteurCie& moteur() {
    static const MoteurCie m = [] {
        const ResultatTablesCie t = charge_tables_cie();
        if (!t.ok()) {
            std::fprintf(stderr, "%s\n", t.erreur().c_str());
            std::exit(1);
        }
        return MoteurCie(t.valeur(), {});
    }();
    return m;
}

const std::vector<Mineral>& mineraux() {
    static const std::vector<Mineral> m = [] {
        const ResultatMineraux r = lit_mineraux(IRIDOMEL_DONNEES "/mineraux.tsv");
        if (!r.ok()) {
            std::fprintf(stderr, "%s\n", r.erreur().c_str());
            std::exit(1);
        }
        return r.valeur();
    }();
    return m;
}

// Arguments: largest retardation, candidates. The colour asked is the first-order red.
void BM_ChercheTeinte(benchmark::State& etat) {
    const auto retard_max = static_cast<std::int32_t>(etat.range(0));
    const std::vector<Srgb8> couleurs = moteur().table_srgb8(retard_max, 1);
    const ParametresTeinte p{.retard_max = retard_max, .nombre = static_cast<int>(etat.range(1))};
    const OrdresTeintes ordres({551, 1106, 1666, 2226, 2773});
    for (auto _ : etat) {
        benchmark::DoNotOptimize(
            cherche_teinte_ciede2000(Srgb8{106, 0, 177}, couleurs, p, mineraux(), ordres));
    }
}
BENCHMARK(BM_ChercheTeinte)
    ->Args({3000, 5})
    ->Args({3000, 20})
    ->Args({50000, 5})
    ->Args({50000, 20})
    ->Unit(benchmark::kMicrosecond);

void BM_TableDesCouleurs3000(benchmark::State& etat) {
    for (auto _ : etat) {
        benchmark::DoNotOptimize(moteur().table_srgb8(3000, 1));
    }
}
BENCHMARK(BM_TableDesCouleurs3000)->Unit(benchmark::kMicrosecond);

void BM_LitMineraux(benchmark::State& etat) {
    for (auto _ : etat) {
        benchmark::DoNotOptimize(lit_mineraux(IRIDOMEL_DONNEES "/mineraux.tsv"));
    }
}
BENCHMARK(BM_LitMineraux)->Unit(benchmark::kMicrosecond);

// What one run of iridomel-teinte with the plate computes, piece by piece: the CIE tables read,
// the conditions' colours to 50000 nm with their sensitive tints and high-order white, and the
// analysis of a grain's colour with the colour through a 530 nm plate.
void BM_ChargeTablesCie(benchmark::State& etat) {
    for (auto _ : etat) {
        benchmark::DoNotOptimize(charge_tables_cie());
    }
}
BENCHMARK(BM_ChargeTablesCie)->Unit(benchmark::kMillisecond);

void BM_OrdresDesConditions(benchmark::State& etat) {
    const ResultatTablesCie t = charge_tables_cie();
    for (auto _ : etat) {
        benchmark::DoNotOptimize(ordres_des_conditions(t.valeur(), {}));
    }
}
BENCHMARK(BM_OrdresDesConditions)->Unit(benchmark::kMillisecond);

void BM_TeintesDesConditions(benchmark::State& etat) {
    const ResultatTablesCie t = charge_tables_cie();
    for (auto _ : etat) {
        benchmark::DoNotOptimize(teintes_des_conditions(t.valeur(), {}));
    }
}
BENCHMARK(BM_TeintesDesConditions)->Unit(benchmark::kMillisecond);

// The same read back from their file, as every run after the first does.
void BM_TeintesEnCache(benchmark::State& etat) {
    const ResultatTablesCie t = charge_tables_cie();
    char modele[] = "/tmp/iridomel-bench-XXXXXX";
    if (::mkdtemp(modele) == nullptr) {
        etat.SkipWithError("mkdtemp");
        return;
    }
    const std::filesystem::path dossier = modele;
    teintes_en_cache(t.valeur(), {}, dossier);
    for (auto _ : etat) {
        benchmark::DoNotOptimize(teintes_en_cache(t.valeur(), {}, dossier));
    }
    std::filesystem::remove_all(dossier);
}
BENCHMARK(BM_TeintesEnCache)->Unit(benchmark::kMillisecond);

// A sky-blue grain and its colour with the plate in addition (iridomel-teinte 58 143 208
// --avec-lame 200 100 50).
void BM_AnalyseAvecLame(benchmark::State& etat) {
    const ResultatTablesCie t = charge_tables_cie();
    // With their CIELAB values, as the cache gives them.
    TeintesConditions teintes = teintes_des_conditions(t.valeur(), {});
    teintes.labs = std::make_shared<const std::vector<Lab>>(labs_des_couleurs(*teintes.couleurs));
    ParametresTeinte p;
    p.lame = LameTeinte{Srgb8{200, 100, 50}, 530, PositionLame::inconnue};
    for (auto _ : etat) {
        benchmark::DoNotOptimize(analyse_teinte(Srgb8{58, 143, 208}, teintes, p, mineraux()));
    }
}
BENCHMARK(BM_AnalyseAvecLame)->Unit(benchmark::kMillisecond);

} // namespace
