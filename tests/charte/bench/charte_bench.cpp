// The figure's costs: the layout, each format rendered in memory, and iridomel-charte run as a
// whole process (start, fonts, tables, colours, painting, encoding, writing) for an A4 sheet at
// 300 dpi. The process runs are the figures to hold against the goals: PNG within 300 ms, SVG
// and PDF within 200 ms.
#include "charte/couleurs_charte.h"
#include "charte/export_charte.h"
#include "charte/peintre_charte.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using iridomel::charte::couleurs_charte;
using iridomel::charte::FormatExport;
using iridomel::charte::geometrie_qt;
using iridomel::charte::legende_charte;
using iridomel::charte::OptionsCharte;
using iridomel::charte::rend_charte;
using iridomel::charte::TailleExport;

using iridomel::colorimetrie::Srgb8;

using iridomel::calcul::lit_mineraux;
using iridomel::calcul::nom_fichier_mineraux;
using iridomel::calcul::ResultatMineraux;

namespace {

OptionsCharte options_a4() {
    OptionsCharte o;
    const ResultatMineraux table =
        lit_mineraux(std::filesystem::path(IRIDOMEL_DOSSIER_BUILD) / nom_fichier_mineraux);
    o.mineraux = table.valeur();
    o.legende = legende_charte(o);
    return o;
}

void BM_Geometrie(benchmark::State& state) {
    const OptionsCharte o = options_a4();
    for (auto _ : state) {
        benchmark::DoNotOptimize(geometrie_qt(o, QSizeF(3508, 2480)));
    }
}
BENCHMARK(BM_Geometrie)->Unit(benchmark::kMillisecond);

void BM_CouleursCie(benchmark::State& state) {
    const OptionsCharte o = options_a4();
    for (auto _ : state) {
        benchmark::DoNotOptimize(couleurs_charte(o));
    }
}
BENCHMARK(BM_CouleursCie)->Unit(benchmark::kMillisecond);

void BM_Rendu(benchmark::State& state) {
    const auto format = static_cast<FormatExport>(state.range(0));
    const OptionsCharte o = options_a4();
    const std::vector<Srgb8> couleurs = couleurs_charte(o)->couleurs;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rend_charte(format, o, couleurs, TailleExport{}));
    }
}
BENCHMARK(BM_Rendu)
    ->Arg(static_cast<int>(FormatExport::png))
    ->Arg(static_cast<int>(FormatExport::svg))
    ->Arg(static_cast<int>(FormatExport::pdf))
    ->ArgNames({"format png=0 svg=1 pdf=2"})
    ->Unit(benchmark::kMillisecond);

// One run of the program, from the build root, writing to /tmp.
void BM_Processus(benchmark::State& state) {
    const char* extensions[] = {".png", ".svg", ".pdf"};
    const std::string sortie = (std::filesystem::temp_directory_path() /
                                ("bench-charte" + std::string(extensions[state.range(0)])))
                                   .string();
    // posix_spawn rather than fork: copying this process's page tables is not the program's
    // cost.
    std::string programme = IRIDOMEL_CHARTE, option = "--sortie", chemin = sortie;
    char* argv[] = {programme.data(), option.data(), chemin.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, IRIDOMEL_DOSSIER_BUILD);
    for (auto _ : state) {
        pid_t pid = 0;
        int statut = 0;
        if (posix_spawn(&pid, programme.c_str(), &actions, nullptr, argv, environ) != 0 ||
            ::waitpid(pid, &statut, 0) != pid || !WIFEXITED(statut) || WEXITSTATUS(statut) != 0) {
            state.SkipWithError("iridomel-charte failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    std::filesystem::remove(sortie);
}
BENCHMARK(BM_Processus)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgNames({"format png=0 svg=1 pdf=2"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
