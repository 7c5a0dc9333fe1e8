// Timings of the explorer window, offscreen at 1280 × 860: the readout following the pointer,
// a resize, a change of illuminant and a change of thickness, each until the chart is painted;
// sixteen photos opened, and a change of illuminant with all of them open.
#include "tests/explorateur/fenetre_commune.h"

#include "charte/geometrie_charte.h"
#include "explorateur/fenetre/vue_charte.h"
#include "explorateur/photo/fenetre_photo.h"
#include "tests/commun/mineraux_dispersifs.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

using iridomel::explorateur::FenetreExplorateur;
using iridomel::explorateur::FenetrePhoto;
using iridomel::explorateur::VueCharte;

using iridomel::photo::Disque;

using iridomel::charte::CadreTrace;

namespace {

struct Explorateur {
    Explorateur() : e(s) {
        e.fenetre.resize(1280, 860);
        QApplication::processEvents();
        e.fenetre.vue()->repaint();
    }
    StockageMemoire s;
    FenetreEssai e;
};

void bouge(VueCharte& vue, QPointF p) {
    QMouseEvent m(QEvent::MouseMove, p, vue.mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&vue, &m);
}

// One pointer move over the chart: the readout bar and the strip's mark updated, and the chart
// repainted where the cross was and is.
void BM_lecture_par_mouvement(benchmark::State& etat) {
    Explorateur x;
    VueCharte& vue = *x.e.fenetre.vue();
    const CadreTrace k = vue.cadre();
    int i = 0;
    for (auto _ : etat) {
        const double t = (i++ % 400) / 400.0;
        bouge(vue,
              QPointF(k.gauche + 5 + t * (k.largeur - 10), k.haut + k.hauteur * (0.2 + 0.6 * t)));
        QApplication::processEvents();
        x.e.fenetre.repaint();
    }
}
BENCHMARK(BM_lecture_par_mouvement)->Unit(benchmark::kMillisecond);

void BM_redimensionnement(benchmark::State& etat) {
    Explorateur x;
    int i = 0;
    for (auto _ : etat) {
        x.e.fenetre.resize((i++ % 2) != 0 ? 1280 : 1180, 860);
        QApplication::processEvents();
        x.e.fenetre.vue()->repaint();
    }
}
BENCHMARK(BM_redimensionnement)->Unit(benchmark::kMillisecond);

void BM_changement_illuminant(benchmark::State& etat) {
    Explorateur x;
    int i = 0;
    for (auto _ : etat) {
        x.e.fenetre.choix_illuminant()->setCurrentIndex((i++ % 2) != 0 ? 0 : 2);
        x.e.fenetre.vue()->repaint();
        x.e.fenetre.bande()->repaint();
    }
}
BENCHMARK(BM_changement_illuminant)->Unit(benchmark::kMillisecond);

void BM_changement_epaisseur(benchmark::State& etat) {
    Explorateur x;
    int i = 0;
    for (auto _ : etat) {
        x.e.fenetre.champ_epaisseur()->setValue((i++ % 2) != 0 ? 30 : 31);
        x.e.fenetre.vue()->repaint();
        x.e.fenetre.bande()->repaint();
    }
}
BENCHMARK(BM_changement_epaisseur)->Unit(benchmark::kMillisecond);

// The same change of illuminant with the chart in a dispersive mineral's own colours and that
// mineral's strip shown: its table and its own orders made again beside the common ones.
void BM_changement_illuminant_charte_propre(benchmark::State& etat) {
    const std::vector<std::string> lignes = mineraux_dispersifs::lignes();
    StockageMemoire s;
    FenetreEssai e(s, iridomel::calcul::lit_lignes_mineraux("essai", lignes).valeur());
    e.fenetre.resize(1280, 860);
    const int i_propre = e.fenetre.choix_couleurs_mineral()->findText(QStringLiteral("dispersif"));
    e.fenetre.choix_couleurs_mineral()->setCurrentIndex(i_propre);
    e.fenetre.liste_mineraux()->setCurrentRow(1);
    QApplication::processEvents();
    int i = 0;
    for (auto _ : etat) {
        e.fenetre.choix_illuminant()->setCurrentIndex((i++ % 2) != 0 ? 0 : 2);
        e.fenetre.vue()->repaint();
        e.fenetre.bande()->repaint();
    }
}
BENCHMARK(BM_changement_illuminant_charte_propre)->Unit(benchmark::kMillisecond);

// Sixteen photo windows open, each with a measure: opening them all, then a change of
// illuminant until the chart and every photo's answer are redone.
struct SeizePhotos {
    SeizePhotos() {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(QColor(106, 0, 177));
        chemin = dossier.filePath(QStringLiteral("photo.png"));
        image.save(chemin);
    }
    void ouvre(FenetreExplorateur& f) const {
        for (int i = 0; i < 16; ++i) {
            FenetrePhoto* photo = f.ouvre_photo(chemin);
            QSignalSpy affichee(photo, &FenetrePhoto::photo_affichee);
            affichee.wait(5000);
            photo->mesure(Disque{32, 24, 3});
        }
    }
    QTemporaryDir dossier;
    QString chemin;
};

void BM_ouverture_seize_photos(benchmark::State& etat) {
    const SeizePhotos photos;
    for (auto _ : etat) {
        Explorateur x;
        photos.ouvre(x.e.fenetre);
    }
}
BENCHMARK(BM_ouverture_seize_photos)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_changement_illuminant_seize_photos(benchmark::State& etat) {
    const SeizePhotos photos;
    Explorateur x;
    photos.ouvre(x.e.fenetre);
    int i = 0;
    for (auto _ : etat) {
        x.e.fenetre.choix_illuminant()->setCurrentIndex((i++ % 2) != 0 ? 0 : 2);
        x.e.fenetre.vue()->repaint();
        x.e.fenetre.bande()->repaint();
    }
}
BENCHMARK(BM_changement_illuminant_seize_photos)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const char* plateforme = std::getenv("QT_QPA_PLATFORM");
    if (plateforme == nullptr || *plateforme == '\0') {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication::setAttribute(Qt::AA_Use96Dpi);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
