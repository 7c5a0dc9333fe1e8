#include "fenetre/evenements.h"

#include "fenetre/plateforme.h"

#include <QString>

#include <cstdio>
#include <exception>

namespace {

Plateforme* plateforme_erreurs = nullptr;
QWidget* parent_erreurs = nullptr;

void montre_erreur(const QString& texte) {
    if (plateforme_erreurs) {
        plateforme_erreurs->erreur(parent_erreurs, texte);
    } else {
        std::fprintf(stderr, "%s\n", texte.toUtf8().constData());
    }
}

} // namespace

void installe_boite_erreur(Plateforme* plateforme, QWidget* parent) {
    plateforme_erreurs = plateforme;
    parent_erreurs = parent;
}

void execute_gestionnaire(const std::function<void()>& gestionnaire) {
    // No exception may cross Qt's event dispatch: it is shown here and the program goes on.
    try {
        gestionnaire();
    } catch (const std::exception& e) {
        montre_erreur(QString::fromUtf8(e.what()));
    } catch (...) {
        montre_erreur(QStringLiteral("Erreur inconnue"));
    }
}
