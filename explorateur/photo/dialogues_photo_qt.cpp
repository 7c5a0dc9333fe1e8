#include "explorateur/photo/dialogues_photo.h"

#include "dialogues/dialogue_fichier.h"

#include <QInputDialog>
#include <QMessageBox>

namespace iridomel::explorateur {

using iridomel::dialogues::chemin_a_enregistrer;
using iridomel::dialogues::fichier_a_ouvrir;
using iridomel::dialogues::fichiers_a_ouvrir;

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList filtres_photos() {
    return {u"Photos (*.png *.jpg *.jpeg *.tif *.tiff)"_s};
}

} // namespace

QStringList DialoguesPhotoQt::photos(QWidget* parent, const QString& dossier) {
    return fichiers_a_ouvrir(parent, u"Ouvrir une photo"_s, dossier, filtres_photos());
}

QStringList DialoguesPhotoQt::serie(QWidget* parent, const QString& dossier) {
    return fichiers_a_ouvrir(parent, u"Ouvrir une série de rotation"_s, dossier, filtres_photos());
}

std::optional<QString> DialoguesPhotoQt::angles(QWidget* parent, const QString& propose) {
    bool ok = false;
    const QString texte = QInputDialog::getText(
        parent, u"Angles de la série"_s,
        u"Angles de la platine en degrés, un par photo dans l'ordre des fichiers, séparés par "
        u"des points-virgules (vide : chaque pixel prend la photo la plus lumineuse) :"_s,
        QLineEdit::Normal, propose, &ok);
    if (!ok) {
        return std::nullopt;
    }
    return texte;
}

QString DialoguesPhotoQt::photo_blanc(QWidget* parent, const QString& dossier) {
    return fichier_a_ouvrir(parent, u"Photo du champ clair"_s, dossier, filtres_photos());
}

QString DialoguesPhotoQt::photo_lame(QWidget* parent, const QString& dossier) {
    return fichier_a_ouvrir(parent, u"Photo avec la lame"_s, dossier, filtres_photos());
}

QString DialoguesPhotoQt::chemin_carte(QWidget* parent, const QString& dossier,
                                       const QString& nom) {
    return chemin_a_enregistrer(parent, u"Exporter la carte"_s, dossier, nom,
                                {{u"Carte des retards (*.tif *.tiff)"_s, u"tif"_s}});
}

void DialoguesPhotoQt::erreur(QWidget* parent, const QString& titre, const QString& message) {
    QMessageBox::warning(parent, titre, message);
}

} // namespace iridomel::explorateur
