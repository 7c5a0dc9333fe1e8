// Writes a synthetic thin section (donnees/coupe_synthetique.h) under D65 between crossed
// polarisers, for trials of iridomel-carte by hand and the README's picture; the format follows
// the name's extension (a JPEG at quality 92). With a plate's retardation, the same section seen
// with that plate in addition: each grain the colour of its retardation plus the plate's.
// Usage: coupe-synthetique <image> <largeur> <hauteur> [taille des grains] [retard max] [lame]
#include "colorimetrie/moteur_cie.h"
#include "colorimetrie/tables_cie.h"
#include "donnees/coupe_synthetique.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

using iridomel::donnees::coupe_synthetique;
using iridomel::donnees::CoupeSynthetique;
using iridomel::donnees::ParametresCoupe;

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Srgb8;

int main(int argc, char** argv) {
    if (argc < 4 || argc > 7) {
        std::fprintf(
            stderr,
            "usage: %s <image> <largeur> <hauteur> [taille des grains] [retard max] [lame]\n",
            argv[0]);
        return 2;
    }
    ParametresCoupe p;
    p.largeur = std::atoi(argv[2]);
    p.hauteur = std::atoi(argv[3]);
    if (argc > 4) {
        p.grain = std::atoi(argv[4]);
    }
    if (argc > 5) {
        p.retard_max = std::atoi(argv[5]);
    }
    const int lame = argc > 6 ? std::atoi(argv[6]) : 0;
    const ResultatTablesCie tables = charge_tables_cie();
    if (!tables.ok() || p.largeur <= 0 || p.hauteur <= 0 || p.retard_max <= p.retard_min ||
        lame < 0) {
        std::fprintf(stderr, "%s\n",
                     tables.ok() ? "taille ou retard invalide" : tables.erreur().c_str());
        return 2;
    }
    const std::vector<Srgb8> couleurs =
        MoteurCie(tables.valeur(), {}).table_srgb8(p.retard_max + lame, 1);
    const CoupeSynthetique c =
        coupe_synthetique(p, std::span<const Srgb8>(couleurs).subspan(std::size_t(lame)));
    const QImage image(reinterpret_cast<const uchar*>(c.pixels.data()), c.largeur, c.hauteur,
                       c.largeur * 4, QImage::Format_RGB32);
    if (!image.save(QString::fromLocal8Bit(argv[1]), nullptr, 92)) {
        std::fprintf(stderr, "%s : écriture impossible\n", argv[1]);
        return 1;
    }
    return 0;
}
