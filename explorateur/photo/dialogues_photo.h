#pragma once
// What the photo window asks the user through file dialogs and boxes, behind an interface so that
// a test can answer in their place. DialoguesPhotoQt is the program's own: the file dialogs of
// dialogues/, the explorer's.
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace iridomel::explorateur {

class DialoguesPhoto {
public:
    virtual ~DialoguesPhoto() = default;
    // Each starts in dossier and gives nothing when cancelled. Fichier > Ouvrir une photo…:
    virtual QStringList photos(QWidget* parent, const QString& dossier) = 0;
    // Fichier > Ouvrir une série de rotation…:
    virtual QStringList serie(QWidget* parent, const QString& dossier) = 0;
    // The series' stage angles as typed, propose written at first; none when cancelled.
    virtual std::optional<QString> angles(QWidget* parent, const QString& propose) = 0;
    // Référence de blanc > Une zone d'une autre photo…:
    virtual QString photo_blanc(QWidget* parent, const QString& dossier) = 0;
    // Photo > Photo avec la lame…:
    virtual QString photo_lame(QWidget* parent, const QString& dossier) = 0;
    // Fichier > Exporter la carte…, nom proposed.
    virtual QString chemin_carte(QWidget* parent, const QString& dossier, const QString& nom) = 0;
    virtual void erreur(QWidget* parent, const QString& titre, const QString& message) = 0;
};

class DialoguesPhotoQt final : public DialoguesPhoto {
public:
    QStringList photos(QWidget* parent, const QString& dossier) override;
    QStringList serie(QWidget* parent, const QString& dossier) override;
    std::optional<QString> angles(QWidget* parent, const QString& propose) override;
    QString photo_blanc(QWidget* parent, const QString& dossier) override;
    QString photo_lame(QWidget* parent, const QString& dossier) override;
    QString chemin_carte(QWidget* parent, const QString& dossier, const QString& nom) override;
    void erreur(QWidget* parent, const QString& titre, const QString& message) override;
};

} // namespace iridomel::explorateur
