#include "lancement/demarrage.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace iridomel::lancement {

namespace {

bool vide(const char* variable) {
    const char* valeur = std::getenv(variable);
    return valeur == nullptr || *valeur == '\0';
}

QtMessageHandler messages_qt = nullptr;
const char* programme_surveille = "";

void demarrage(QtMsgType genre, const QMessageLogContext& contexte, const QString& message) {
    if (genre != QtFatalMsg) {
        if (messages_qt != nullptr) {
            messages_qt(genre, contexte, message);
        }
        return;
    }
    if (vide("DISPLAY")) {
        std::fprintf(stderr,
                     "%s : aucun écran disponible (la plateforme graphique ne démarre pas)\n",
                     programme_surveille);
    } else {
        std::fprintf(stderr, "%s : aucun écran disponible (l'écran %s ne répond pas)\n",
                     programme_surveille, std::getenv("DISPLAY"));
    }
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

std::optional<int> sans_ecran(const char* programme) {
    if (vide("QT_QPA_PLATFORM") && vide("DISPLAY") && vide("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "%s : aucun écran disponible (DISPLAY n'est pas défini)\n", programme);
        return 1;
    }
    return std::nullopt;
}

void surveille_demarrage(const char* programme) {
    programme_surveille = programme;
    messages_qt = qInstallMessageHandler(demarrage);
}

void fin_demarrage() {
    qInstallMessageHandler(messages_qt);
}

} // namespace iridomel::lancement
