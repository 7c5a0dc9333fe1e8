#pragma once
// Where the save dialog opens.
#include <QString>

#include <functional>

// The folder the save dialog opens on: the program's own folder when the user can write there
// (a build tree, a copy in the user's files); otherwise, as for an installed program in a
// system folder, the user's documents folder when it is a folder the user can write in; the
// home folder else. An empty name counts as a folder nobody can write in, and the test is never
// asked about it.
QString dossier_enregistrement(const QString& dossier_programme, const QString& dossier_documents,
                               const QString& dossier_personnel,
                               const std::function<bool(const QString&)>& inscriptible);

// True when the name is an existing folder in which this process may create files.
bool dossier_inscriptible(const QString& dossier);
