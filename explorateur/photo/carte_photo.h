#pragma once
// The photo window's retardation map: computed in the background by the map's own routine
// (carte/carte_retards.h, the one iridomel-carte calls), shown over the photo in the map's colour
// scale with a slider that blends the two, its colour bar, the histogram of the retardations and
// of the zone measured last (Qt Charts), the readout of a pixel and the export of the program's
// files. Closing the window stops a map still being computed.
#include "carte/carte_retards.h"
#include "photo/mesure_photo.h"

#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QString>
#include <QWidget>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

class QChart;
class QChartView;
class QDockWidget;
class QLabel;
class QLineSeries;
class QProgressBar;
class QSlider;
class QTimer;
class QValueAxis;

namespace iridomel::explorateur {

class FenetrePhoto;

// A map made for a photo, with what the window shows of it.
struct CartePhoto {
    iridomel::carte::CarteRetards carte;
    // The search it was made with, for its export's legend: the parameters (the plate's among
    // them), the mineral whose chart was searched.
    iridomel::colorimetrie::ParametresTeinte parametres;
    std::string mineral;
    bool charte_propre = false;
    std::int32_t haut = 1; // the colour scale's top, nm (haut_echelle)
    QImage calque;         // the map in the scale, transparent where there is no answer
    std::vector<std::int64_t> histogramme;
    bool annulee = false;
};

// The map of photo with the search's colours and parameters, on the pair of photo and lame
// (carte/carte_lame.h) when lame is not null; stops soon when annulation is set (annulee then).
CartePhoto calcule_carte_photo(const QImage& photo,
                               const std::vector<iridomel::colorimetrie::Srgb8>& couleurs,
                               const iridomel::carte::ParametresCarte& parametres,
                               const QImage& lame = {});

// The colour bar: the scale from 0 to haut nm, its ticks every round step, in French.
class BarreEchelle : public QWidget {
public:
    explicit BarreEchelle(QWidget* parent = nullptr);
    void met_haut(std::int32_t haut);
    std::int32_t haut() const { return haut_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::int32_t haut_ = 0; // 0: no map yet
};

class CarteDeLaPhoto : public QObject {
    Q_OBJECT
public:
    // Adds its panel to the window (a dock, hidden until a map is asked for).
    explicit CarteDeLaPhoto(FenetrePhoto* fenetre);
    ~CarteDeLaPhoto() override;

    // Computes the map of the window's photo for its settings, in the background; a map being
    // computed is stopped first.
    void calcule();
    bool en_cours() const { return calcul_.isRunning(); }
    // The map shown, none before the first is done.
    const CartePhoto* carte() const { return carte_.get(); }
    // Each pixel's extinction angle when the photo is a rotation series (NaN: none).
    void met_extinction(std::vector<float> extinction) { extinction_ = std::move(extinction); }
    const std::vector<float>& extinction() const { return extinction_; }

    // What the map says at a photo pixel, French; empty outside the map, or with no map and no
    // extinction angles.
    QString lecture(std::int32_t x, std::int32_t y) const;
    // The histogram of a zone measured, beside the whole map's.
    void montre_zone(const iridomel::photo::Zone& zone);
    // Writes the program's files: sortie (.tif or .tiff) and, beside it, NOM-birefringence.tif,
    // NOM-histogramme.csv, NOM-apercu.png and, for a series, NOM-extinction.tif, all or none.
    // The French message of a failure, empty on success.
    QString exporte(const QString& sortie) const;
    // The names exporte writes.
    static QStringList noms_export(const QString& sortie, bool extinction);

    // The blend: 0 the photo alone, 100 the map wherever it answers.
    QSlider* melange() const { return melange_; }
    QDockWidget* panneau() const { return dock_; }
    QProgressBar* progression() const { return progression_; }
    // What tells the map being computed to stop.
    std::shared_ptr<const std::atomic<bool>> annulation() const { return annulation_; }
    const BarreEchelle* barre() const { return barre_; }
    // The histogram's two curves: the whole map, the zone (empty without one).
    const QLineSeries* courbe_carte() const { return courbe_carte_; }
    const QLineSeries* courbe_zone() const { return courbe_zone_; }
    // The histogram (hidden until the first map) and its axes: retardations, pixels.
    const QChartView* vue_histogramme() const { return vue_graphique_; }
    const QValueAxis* axe_retards() const { return axe_retards_; }
    const QValueAxis* axe_pixels() const { return axe_pixels_; }

signals:
    void carte_prete();

private:
    void terminee();
    void montre_melange();

    FenetrePhoto* fenetre_;
    std::shared_ptr<const CartePhoto> carte_;
    std::vector<float> extinction_;
    std::shared_ptr<std::atomic<bool>> annulation_;
    std::shared_ptr<std::atomic<int>> avancement_ = std::make_shared<std::atomic<int>>(0);
    QFutureWatcher<CartePhoto> calcul_;
    std::optional<iridomel::photo::Zone> zone_;

    QDockWidget* dock_ = nullptr;
    QProgressBar* progression_ = nullptr;
    QTimer* minuterie_ = nullptr;
    QLabel* etat_ = nullptr;
    QSlider* melange_ = nullptr;
    BarreEchelle* barre_ = nullptr;
    QChart* graphique_ = nullptr;
    QChartView* vue_graphique_ = nullptr;
    QValueAxis* axe_retards_ = nullptr;
    QValueAxis* axe_pixels_ = nullptr;
    QLineSeries* courbe_carte_ = nullptr;
    QLineSeries* courbe_zone_ = nullptr;
};

} // namespace iridomel::explorateur
