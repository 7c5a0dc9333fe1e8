#pragma once
// The file dialogs of the windows past the first: Qt's own dialog rather than the desktop's,
// which may read files to show previews, with icons by kind only (folder or file), so that
// listing a folder opens no file. Each call runs the dialog and returns when it is closed.
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QWidget;

namespace iridomel::dialogues {

// A type a file may be saved as: its filter ("Image PNG (*.png)") and its extension ("png").
using TypeFichier = std::pair<QString, QString>;

// The path to save to, chosen in a dialog titled titre opened on dossier with nom proposed:
// the first type is chosen at first, and the extension follows the chosen type when none is
// typed. Empty when the dialog is cancelled.
QString chemin_a_enregistrer(QWidget* parent, const QString& titre, const QString& dossier,
                             const QString& nom, const std::vector<TypeFichier>& types);

// Existing files chosen in a dialog titled titre opened on dossier, among filtres. None when the
// dialog is cancelled.
QStringList fichiers_a_ouvrir(QWidget* parent, const QString& titre, const QString& dossier,
                              const QStringList& filtres);
// The same for one file only; empty when the dialog is cancelled.
QString fichier_a_ouvrir(QWidget* parent, const QString& titre, const QString& dossier,
                         const QStringList& filtres);

} // namespace iridomel::dialogues
