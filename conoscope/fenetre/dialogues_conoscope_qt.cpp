#include "conoscope/fenetre/dialogues_conoscope.h"

#include "dialogues/dialogue_fichier.h"

#include <QMessageBox>

namespace iridomel::conoscope {

using iridomel::dialogues::chemin_a_enregistrer;

QString DialoguesConoscopeQt::chemin_export(QWidget* parent, const QString& dossier) {
    return chemin_a_enregistrer(parent, QStringLiteral("Exporter la figure"), dossier,
                                QStringLiteral("figure-interference.png"),
                                {{QStringLiteral("Image PNG (*.png)"), QStringLiteral("png")},
                                 {QStringLiteral("Document PDF (*.pdf)"), QStringLiteral("pdf")}});
}

void DialoguesConoscopeQt::erreur(QWidget* parent, const QString& message) {
    QMessageBox::warning(parent, QStringLiteral("Iridomel"), message);
}

} // namespace iridomel::conoscope
