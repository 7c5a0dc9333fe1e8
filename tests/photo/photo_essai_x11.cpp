// Helper of the end-to-end run on an X server:
//   photo_essai_x11 --ecrit RETARD CHEMIN   writes a 900 x 600 PNG of the engine's colour for
//                                            that retardation (D65, crossed polarisers)
//   photo_essai_x11 --lame CHEMIN           writes a 1200 x 800 JPEG that looks like a thin
//                                            section: grains of the engine's colours for
//                                            retardations up to 1600 nm, dark boundaries, noise
//   photo_essai_x11 CHEMIN                  opens the photo window on it, default settings
#include "explorateur/photo/fenetre_photo.h"

#include "tests/photo/photos_essai.h"

#include "colorimetrie/moteur_cie.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using iridomel::explorateur::FenetrePhoto;

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::Srgb8;

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--ecrit") == 0) {
        const ResultatTablesCie tables = charge_tables_cie();
        if (!tables.ok()) {
            std::fprintf(stderr, "%s\n", tables.erreur().c_str());
            return 1;
        }
        const Srgb8 c = MoteurCie(tables.valeur(), {}).srgb8(std::atof(argv[2]));
        QImage image(900, 600, QImage::Format_RGB32);
        image.fill(QColor(c.r, c.g, c.b));
        return image.save(QString::fromLocal8Bit(argv[3]), "png") ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--lame") == 0) {
        const ResultatTablesCie tables = charge_tables_cie();
        if (!tables.ok()) {
            std::fprintf(stderr, "%s\n", tables.erreur().c_str());
            return 1;
        }
        const std::vector<Srgb8> couleurs = MoteurCie(tables.valeur(), {}).table_srgb8(1600, 1);
        return lame_mince(couleurs).save(QString::fromLocal8Bit(argv[2]), "jpeg", 90) ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage : %s [--ecrit RETARD] CHEMIN\n", argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    auto* f = new FenetrePhoto(QString::fromLocal8Bit(argv[1]), {});
    f->show();
    QObject::connect(f, &QObject::destroyed, &application, &QApplication::quit);
    return QApplication::exec();
}
