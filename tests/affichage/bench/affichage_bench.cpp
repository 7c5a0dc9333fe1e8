// Costs of the presentation layer on the largest tables: listing, replotting and the chart
// strip. Runs on the offscreen platform unless another one is asked for.
#include "affichage/bandes.h"
#include "affichage/courbes.h"
#include "affichage/listes_memos.h"
#include "affichage/recherche.h"
#include "calcul/chaine_michel_levy.h"
#include "calcul/listes.h"
#include "calcul/michel_levy.h"

#include <QApplication>
#include <QChartView>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QValueAxis>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using iridomel::affichage::cherche_couleur_tolerance_rgb;
using iridomel::affichage::dessine_michel_levy;
using iridomel::affichage::Graphique;
using iridomel::affichage::Image;
using iridomel::affichage::liste_interferences;
using iridomel::affichage::Memo;
using iridomel::affichage::points_courbes;
using iridomel::affichage::PointsCourbes;
using iridomel::affichage::trace_courbes;

using iridomel::calcul::blanc_calcule;
using iridomel::calcul::calcule_michel_levy;
using iridomel::calcul::ecrit_liste_interferences;
using iridomel::calcul::ModeLumiere;
using iridomel::calcul::RetardCouleur;
using iridomel::calcul::Tab_RetardCouleur;
using iridomel::calcul::Tab_Spectre;

using namespace Qt::StringLiterals;

namespace {

// A chart table of n rows with smoothly varying colours on 0..255.
std::vector<RetardCouleur> table(int n) {
    std::vector<RetardCouleur> t(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double a = i * 0.01;
        t[static_cast<std::size_t>(i)] = {i * 2, 127.5 + 127.5 * std::sin(a),
                                          127.5 + 127.5 * std::sin(a + 2.0),
                                          127.5 + 127.5 * std::sin(a + 4.0)};
    }
    return t;
}

void BM_liste_interferences(benchmark::State& state) {
    const auto t = table(static_cast<int>(state.range(0)));
    QWidget fenetre;
    auto* memo = new Memo(&fenetre);
    memo->setGeometry(0, 0, 225, 251);
    fenetre.show();
    for (auto _ : state) {
        liste_interferences(*memo, t, nullptr, true);
        QApplication::processEvents(); // the one repaint
    }
    state.counters["lignes"] = memo->nombre_lignes();
}
BENCHMARK(BM_liste_interferences)->Arg(50001)->Unit(benchmark::kMillisecond);

// The floor set by Qt: the same text handed to a bare QPlainTextEdit, already built.
void BM_reference_qplaintextedit(benchmark::State& state) {
    const auto t = table(static_cast<int>(state.range(0)));
    std::string liste;
    ecrit_liste_interferences(t, "\n", liste);
    const QString texte = QString::fromLatin1(liste.data(), static_cast<qsizetype>(liste.size()));
    QWidget fenetre;
    auto* edit = new QPlainTextEdit(&fenetre);
    edit->setGeometry(0, 0, 225, 251);
    fenetre.show();
    for (auto _ : state) {
        edit->setPlainText(texte);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_reference_qplaintextedit)->Arg(50001)->Unit(benchmark::kMillisecond);

void BM_trace_courbes(benchmark::State& state) {
    const auto t = table(static_cast<int>(state.range(0)));
    QWidget fenetre;
    auto* chart = new Graphique(&fenetre);
    chart->setGeometry(0, 0, 400, 250);
    fenetre.show();
    for (auto _ : state) {
        trace_courbes(chart, u"retard en nm"_s, t);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_trace_courbes)->Arg(334)->Arg(50001)->Unit(benchmark::kMillisecond);

// The floor set by Qt Charts: one bare series, its axes fixed, taking the same points (two
// lists in turn, since a series ignores a list equal to the one it holds).
void BM_reference_qlineseries(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const PointsCourbes points = points_courbes(table(n));
    QWidget fenetre;
    auto* vue = new QChartView(&fenetre);
    vue->setGeometry(0, 0, 400, 250);
    auto* axe_x = new QValueAxis;
    auto* axe_y = new QValueAxis;
    vue->chart()->addAxis(axe_x, Qt::AlignBottom);
    vue->chart()->addAxis(axe_y, Qt::AlignLeft);
    axe_x->setRange(points.rouge.front().x(), points.rouge.back().x());
    axe_y->setRange(-5, 260);
    auto* serie = new QLineSeries;
    vue->chart()->addSeries(serie);
    serie->attachAxis(axe_x);
    serie->attachAxis(axe_y);
    fenetre.show();
    QApplication::processEvents();
    bool pair = false;
    for (auto _ : state) {
        serie->replace(pair ? points.rouge : points.vert);
        pair = !pair;
        QApplication::processEvents();
    }
}
BENCHMARK(BM_reference_qlineseries)->Arg(50001)->Unit(benchmark::kMillisecond);

void BM_dessine_michel_levy(benchmark::State& state) {
    const auto t = table(static_cast<int>(state.range(0)));
    Image image;
    image.resize(954, 97);
    for (auto _ : state) {
        dessine_michel_levy(image, t, 954, 97);
        benchmark::DoNotOptimize(image.picture().constBits());
    }
}
BENCHMARK(BM_dessine_michel_levy)->Arg(334)->Arg(50001)->Unit(benchmark::kMillisecond);

// The probe's search on the largest table the window computes (3000000 nm in steps of 3:
// 1000001 rows, computed white light), strip 954 x 97 and Memo_coul 265 x 97 wrapping as in the
// window: redraw, outlines and the listing of every run. Arguments: a grey level and the
// tolerance.
void BM_cherche_couleur_grand_tableau(benchmark::State& state) {
    static const Tab_RetardCouleur grand = [] {
        Tab_Spectre blanc;
        blanc_calcule(blanc);
        Tab_RetardCouleur t(1000001);
        calcule_michel_levy(3000000, 3, blanc, t, ModeLumiere::blanche);
        return t;
    }();
    QWidget fenetre;
    auto* image = new Image(&fenetre);
    image->setGeometry(0, 0, 954, 97);
    auto* memo = new Memo(&fenetre);
    memo->setGeometry(0, 100, 265, 97);
    memo->setLineWrapMode(Memo::WidgetWidth);
    fenetre.show();
    const int gris = static_cast<int>(state.range(0));
    for (auto _ : state) {
        cherche_couleur_tolerance_rgb(*image, grand, gris, gris, gris,
                                      static_cast<int>(state.range(1)), *memo);
        QApplication::processEvents(); // the repaints
    }
    state.counters["plages"] = memo->nombre_lignes() - 2;
}
BENCHMARK(BM_cherche_couleur_grand_tableau)
    ->ArgsProduct({{128, 200, 40}, {15, 30, 60}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication::setAttribute(Qt::AA_Use96Dpi);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
