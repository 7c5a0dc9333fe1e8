// Timings of the photo on a 24-megapixel JPEG (6000 x 4000, quality 85, textured so that it
// weighs what a camera's does): decoding alone; the window from its creation to the photo shown
// and painted, with the longest pause of its event loop meanwhile; one measure and its answer;
// the memory the shown photo holds. Not part of the test run.
#include "explorateur/photo/fenetre_photo.h"
#include "explorateur/photo/vue_image.h"

#include "tests/photo/photos_essai.h"

#include "colorimetrie/moteur_cie.h"
#include "photo/chargement_photo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

using iridomel::explorateur::FenetrePhoto;
using iridomel::explorateur::VueImage;

using iridomel::photo::charge_photo;
using iridomel::photo::Disque;
using iridomel::photo::PhotoChargee;

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Srgb8;

using namespace Qt::Literals::StringLiterals;

namespace {

// Resident and peak resident memory of the process, MiB.
double memoire_mio(const char* champ) {
    std::ifstream statut("/proc/self/status");
    std::string ligne;
    while (std::getline(statut, ligne)) {
        if (ligne.starts_with(champ)) {
            return std::strtod(ligne.c_str() + std::strlen(champ), nullptr) / 1024.0;
        }
    }
    return 0;
}

// Patches of the engine's colours under a fine noise, written once per run.
const QString& photo_24_mp() {
    static QTemporaryDir dossier;
    static const QString chemin = [] {
        const ResultatTablesCie tables = charge_tables_cie();
        const std::vector<Srgb8> couleurs = MoteurCie(tables.valeur(), {}).table_srgb8(3000, 1);
        QImage image(6000, 4000, QImage::Format_RGB32);
        std::uint32_t alea = 12345;
        for (int y = 0; y < image.height(); ++y) {
            auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const Srgb8 c =
                    couleurs[static_cast<std::size_t>((x / 300 + 20 * (y / 400)) * 13 % 3000)];
                alea = alea * 1664525u + 1013904223u;
                const int bruit = static_cast<int>(alea >> 26) - 32;
                ligne[x] = qRgb(std::clamp(c.r + bruit, 0, 255), std::clamp(c.g + bruit, 0, 255),
                                std::clamp(c.b + bruit, 0, 255));
            }
        }
        const QString c = dossier.filePath(u"24mp.jpg"_s);
        image.save(c, "jpeg", 85);
        return c;
    }();
    return chemin;
}

void BM_decodage_jpeg_24mp(benchmark::State& etat) {
    const QString& chemin = photo_24_mp();
    for (auto _ : etat) {
        const PhotoChargee photo = charge_photo(chemin);
        benchmark::DoNotOptimize(photo->image.constBits());
    }
    etat.counters["fichier_Mo"] = static_cast<double>(QFileInfo(chemin).size()) / 1e6;
}
BENCHMARK(BM_decodage_jpeg_24mp)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the window's creation to the photo painted in it. A 5 ms timer runs meanwhile: the
// longest gap between its ticks is how long the window stopped answering.
void BM_fenetre_jusqu_a_la_photo_peinte(benchmark::State& etat) {
    const QString& chemin = photo_24_mp();
    double pause_max = 0;
    for (auto _ : etat) {
        QElapsedTimer horloge;
        horloge.start();
        qint64 dernier = 0;
        QTimer battement;
        battement.setInterval(5);
        QObject::connect(&battement, &QTimer::timeout, [&] {
            const qint64 maintenant = horloge.elapsed();
            pause_max = std::max(pause_max, static_cast<double>(maintenant - dernier));
            dernier = maintenant;
        });
        battement.start();
        auto* f = new FenetrePhoto(chemin, {});
        QSignalSpy affichee(f, &FenetrePhoto::photo_affichee);
        f->show();
        if (!affichee.wait(10000)) {
            etat.SkipWithError("photo non affichée");
            break;
        }
        f->vue()->repaint();
        etat.PauseTiming();
        battement.stop();
        f->close();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        etat.ResumeTiming();
    }
    etat.counters["pause_max_ms"] = pause_max;
}
BENCHMARK(BM_fenetre_jusqu_a_la_photo_peinte)->Unit(benchmark::kMillisecond)->UseRealTime();

// A click's measure (disc of radius 3) and the whole answer: search over 0..3000 nm, panel and
// list filled, signal sent.
void BM_mesure_et_reponse(benchmark::State& etat) {
    const double avant = memoire_mio("VmRSS:");
    auto* f = new FenetrePhoto(photo_24_mp(), {});
    QSignalSpy affichee(f, &FenetrePhoto::photo_affichee);
    f->show();
    if (!affichee.wait(10000)) {
        etat.SkipWithError("photo non affichée");
        return;
    }
    f->vue()->repaint();
    QApplication::processEvents();
    const double apres = memoire_mio("VmRSS:");
    std::int32_t x = 100;
    for (auto _ : etat) {
        f->mesure(Disque{x, 2000, 3});
        x = x % 5800 + 37;
        benchmark::DoNotOptimize(f->reponse());
    }
    etat.counters["photo_Mo"] = static_cast<double>(f->image().sizeInBytes()) / (1024.0 * 1024.0);
    etat.counters["rss_ajoute_Mo"] = apres - avant;
    etat.counters["rss_pic_Mo"] = memoire_mio("VmHWM:");
    f->close();
    QApplication::processEvents();
}
BENCHMARK(BM_mesure_et_reponse)->Unit(benchmark::kMillisecond);

// One paint of the view over a 24-megapixel photo, fitted (reduced, filtered) and at 8 view
// pixels per photo pixel (squares), for an 8-bit and a 16-bit photo.
void BM_peinture_vue(benchmark::State& etat) {
    const bool seize = etat.range(0) != 0;
    const bool agrandie = etat.range(1) != 0;
    QImage image(6000, 4000, seize ? QImage::Format_RGBX64 : QImage::Format_RGB32);
    image.fill(QColor(106, 0, 177));
    VueImage vue;
    vue.resize(1000, 700);
    vue.show();
    vue.montre(image);
    if (agrandie) {
        vue.zoome(8 / vue.vue().zoom);
    }
    QApplication::processEvents();
    for (auto _ : etat) {
        vue.repaint();
    }
    etat.SetLabel(std::string(seize ? "16 bits" : "8 bits") + (agrandie ? ", x8" : ", ajustée"));
}
BENCHMARK(BM_peinture_vue)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
