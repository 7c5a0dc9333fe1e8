// The screen colour probe: at each tick of Timer1 the colour under the pointer, when the pointer
// is outside the window, is read, shown and searched for in the chart strip.
#include "affichage/couleur_qt.h"
#include "affichage/recherche.h"
#include "calcul/formats.h"
#include "fenetre/globaux.h"
#include "fenetre/globaux_fenetre.h"
#include "fenetre/unit1.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

using iridomel::affichage::cherche_couleur_tolerance_rgb;
using iridomel::affichage::couleur_du_pixel;

using iridomel::calcul::arrondi_entier;
using iridomel::calcul::bleu_paquet;
using iridomel::calcul::paquet_couleur;
using iridomel::calcul::rouge_paquet;
using iridomel::calcul::vert_paquet;

namespace {

constexpr std::uint32_t gris = 0x00808080u;
// What a pixel off every screen reads as: all 32 bits set.
constexpr std::uint32_t couleur_invalide = 0xFFFFFFFFu;

// One pixel of the platform's picture as 0x00BBGGRR. An RGB32 picture cannot tell an
// off-screen pixel from an on-screen white one (both are 0xFFFFFFFF), so both are taken as the
// invalid colour; either way the panel shows white and the search looks for 255, 255, 255.
std::uint32_t couleur_pixel(QRgb pixel) {
    if (pixel == couleur_invalide) {
        return couleur_invalide;
    }
    return couleur_du_pixel(pixel);
}

// One pixel, or nothing when the screen cannot be read.
std::optional<std::uint32_t> lit_pixel(Plateforme& plateforme, int x, int y) {
    const std::optional<QImage> image = plateforme.lit_ecran(QRect(x, y, 1, 1));
    if (!image || image->width() < 1 || image->height() < 1) {
        return std::nullopt;
    }
    return couleur_pixel(image->pixel(0, 0));
}

struct Sondage {
    std::uint32_t couleur = 0;
    int n = 0;
};

// The truncated mean of the square block x - avant .. x + apres (same for y), read in one grab.
// Off-screen pixels count as 255 on each channel. Nothing when the screen cannot be read.
std::optional<Sondage> moyenne_bloc(Plateforme& plateforme, int x, int y, int avant, int apres) {
    const int cote = avant + apres + 1;
    const QRect zone(x - avant, y - avant, cote, cote);
    const std::optional<QImage> image = plateforme.lit_ecran(zone);
    if (!image || image->size() != zone.size()) {
        return std::nullopt;
    }
    std::uint64_t somme_r = 0;
    std::uint64_t somme_g = 0;
    std::uint64_t somme_b = 0;
    for (int i = 0; i < cote; ++i) {
        for (int j = 0; j < cote; ++j) {
            const std::uint32_t c = couleur_pixel(image->pixel(i, j));
            somme_r += static_cast<std::uint64_t>(rouge_paquet(c));
            somme_g += static_cast<std::uint64_t>(vert_paquet(c));
            somme_b += static_cast<std::uint64_t>(bleu_paquet(c));
        }
    }
    const auto n = static_cast<std::uint64_t>(cote) * static_cast<std::uint64_t>(cote);
    const std::uint32_t couleur = paquet_couleur(static_cast<std::int64_t>(somme_r / n),
                                                 static_cast<std::int64_t>(somme_g / n),
                                                 static_cast<std::int64_t>(somme_b / n));
    return Sondage{couleur, static_cast<int>(n)};
}

// The pointer's screen coordinate scaled by echelle_ecran (percent), rounded ties to even.
int echelonne(int s) {
    const std::int64_t produit = static_cast<std::int64_t>(s) * echelle_ecran;
    return arrondi_entier(static_cast<double>(produit) / 100.0);
}

// The window counts a margin around its client area as its own: the outer size includes the
// frame and the title bar, while the pointer is measured from the client area's corner.
bool sur_fenetre(QPoint client, QSize cadre) {
    return client.x() > -10 && client.x() < cadre.width() - 10 && client.y() > -30 &&
           client.y() < cadre.height() - 30;
}

int tolerance_choisie(int index) {
    constexpr std::array<int, 3> tolerances{15, 30, 60};
    return index >= 0 && index < 3 ? tolerances[static_cast<std::size_t>(index)] : 30;
}

} // namespace

std::uint32_t TForm1::pixel_ecran(int x, int y) {
    // A screen that cannot be read gives the invalid colour, as an off-screen pixel does.
    return lit_pixel(plateforme_, x, y).value_or(couleur_invalide);
}

void TForm1::Timer1Timer(QObject* /*Sender*/) {
    // Without the pointer's position there is nothing to read: the tick is skipped.
    const std::optional<QPoint> pointeur = plateforme_.position_pointeur();
    if (!pointeur) {
        return;
    }
    if (sur_fenetre(mapFromGlobal(*pointeur), frameGeometry().size())) {
        Label_xy->setText(QString::asprintf("X,Y : %5d,%5d", pointeur->x(), pointeur->y()));
        Panel_coul->couleur(gris);
        couleur_precedente = gris;
        return;
    }

    const int x = echelonne(pointeur->x());
    const int y = echelonne(pointeur->y());
    std::optional<Sondage> sondage;
    switch (RadioGroup_n->index()) {
    case 1:
        sondage = moyenne_bloc(plateforme_, x, y, 1, 0);
        break;
    case 2:
        sondage = moyenne_bloc(plateforme_, x, y, 2, 2);
        break;
    default:
        if (const std::optional<std::uint32_t> c = lit_pixel(plateforme_, x, y)) {
            sondage = Sondage{*c, 1};
        }
        break;
    }
    // An unreadable screen (a pure Wayland session, say) gives no colour to show or search.
    if (!sondage) {
        return;
    }
    Label_xy->setText(QString::asprintf("X,Y : %5d,%5d  n=%d", x, y, sondage->n));

    const std::uint32_t couleur = sondage->couleur;
    if (couleur == couleur_precedente) {
        return;
    }
    couleur_precedente = couleur;
    // The invalid colour has no RGB meaning of its own: the panel shows its low 24 bits, white.
    Panel_coul->couleur(couleur & 0x00FFFFFFu);
    const int r = rouge_paquet(couleur);
    const int g = vert_paquet(couleur);
    const int b = bleu_paquet(couleur);
    Label_coul->setText(QString::asprintf("%3d,%3d,%3d", r, g, b));
    cherche_couleur_tolerance_rgb(*Image_michel_levy, tab_michel_levy, r, g, b,
                                  tolerance_choisie(RadioGroup_tol->index()), *Memo_coul);
}

void TForm1::BitBtn3Click(QObject* /*Sender*/) {
    Panel1->couleur(paquet_couleur(180, 120, 90));
    cherche_couleur_tolerance_rgb(*Image_michel_levy, tab_michel_levy, 180, 120, 90, 30,
                                  *Memo_coul);
}
