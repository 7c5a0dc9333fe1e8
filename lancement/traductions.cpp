#include "lancement/traductions.h"

#include <QLibraryInfo>

namespace iridomel::lancement {

std::unique_ptr<QTranslator> traductions_qt() {
    // The windows are French whatever the desktop's language, and so are Qt's own dialogs.
    auto traducteur = std::make_unique<QTranslator>();
    if (!traducteur->load(QStringLiteral("qtbase_fr"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return nullptr;
    }
    return traducteur;
}

} // namespace iridomel::lancement
