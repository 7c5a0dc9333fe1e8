// A program that loads a rotation series before anything else of Qt, as iridomel-carte does, then
// makes its application object: Qt warns when that object is not made in its main thread, which
// is the case when a decoding thread, since ended, became Qt's main thread (the image plugins
// destroyed at exit then touch that thread's freed data). Status 0: the series loaded and no
// warning; 3: Qt's warning, printed; 2: the series refused.
#include "carte/photos_serie.h"

#include <QCoreApplication>

#include <cstdio>

using iridomel::carte::charge_photo_carte;
using iridomel::carte::PhotoCarteChargee;

namespace {

bool averti = false;

void gestionnaire(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) {
        averti = true;
    }
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv) {
    QStringList chemins;
    for (int i = 1; i < argc; ++i) {
        chemins << QString::fromLocal8Bit(argv[i]);
    }
    const PhotoCarteChargee serie = charge_photo_carte(chemins, {0, 30, 60});
    if (!serie.ok()) {
        std::fprintf(stderr, "%s\n", serie.erreur().c_str());
        return 2;
    }
    qInstallMessageHandler(gestionnaire);
    const QCoreApplication application(argc, argv);
    return averti ? 3 : 0;
}
