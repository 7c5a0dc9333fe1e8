#include "explorateur/fenetre/dialogues.h"

#include "dialogues/dialogue_fichier.h"

#include <QMessageBox>

namespace iridomel::explorateur {

using iridomel::dialogues::chemin_a_enregistrer;
using iridomel::dialogues::fichiers_a_ouvrir;

QString DialoguesQt::chemin_export(QWidget* parent, const QString& dossier) {
    return chemin_a_enregistrer(parent, QStringLiteral("Exporter la charte"), dossier,
                                QStringLiteral("charte-michel-levy.png"),
                                {{QStringLiteral("Image PNG (*.png)"), QStringLiteral("png")},
                                 {QStringLiteral("Dessin SVG (*.svg)"), QStringLiteral("svg")},
                                 {QStringLiteral("Document PDF (*.pdf)"), QStringLiteral("pdf")}});
}

QStringList DialoguesQt::photos(QWidget* parent, const QString& dossier) {
    return fichiers_a_ouvrir(parent, QStringLiteral("Ouvrir une photo"), dossier,
                             {QStringLiteral("Photos (*.png *.jpg *.jpeg *.tif *.tiff)"),
                              QStringLiteral("Tous les fichiers (*)")});
}

void DialoguesQt::erreur(QWidget* parent, const QString& message) {
    QMessageBox::warning(parent, QStringLiteral("Iridomel"), message);
}

void DialoguesQt::a_propos(QWidget* parent, const QString& titre, const QString& texte) {
    QMessageBox::about(parent, titre, texte);
}

} // namespace iridomel::explorateur
