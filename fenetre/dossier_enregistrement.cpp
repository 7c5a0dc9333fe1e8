// Where the save dialog opens.
#include "fenetre/dossier_enregistrement.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

QString dossier_enregistrement(const QString& dossier_programme, const QString& dossier_documents,
                               const QString& dossier_personnel,
                               const std::function<bool(const QString&)>& inscriptible) {
    for (const QString& dossier : {dossier_programme, dossier_documents}) {
        if (!dossier.isEmpty() && inscriptible(dossier)) {
            return dossier;
        }
    }
    return dossier_personnel;
}

bool dossier_inscriptible(const QString& dossier) {
    if (!QFileInfo(dossier).isDir()) {
        return false;
    }
    // access() asks the kernel, so a read-only mount and the superuser's rights count as they
    // will when the file is created; permission bits alone would not tell.
    const QByteArray chemin = QFile::encodeName(dossier);
    return access(chemin.constData(), W_OK | X_OK) == 0;
}
