#pragma once
// What the explorer asks the user through boxes and file dialogs, behind an interface so that a
// test can answer in their place. DialoguesQt is the program's own.
#include <QString>
#include <QStringList>

class QWidget;

namespace iridomel::explorateur {

class Dialogues {
public:
    virtual ~Dialogues() = default;
    // The file to export the figure to, starting in dossier; empty when cancelled.
    virtual QString chemin_export(QWidget* parent, const QString& dossier) = 0;
    // Photos to open, starting in dossier; empty when cancelled.
    virtual QStringList photos(QWidget* parent, const QString& dossier) = 0;
    virtual void erreur(QWidget* parent, const QString& message) = 0;
    virtual void a_propos(QWidget* parent, const QString& titre, const QString& texte) = 0;
};

class DialoguesQt final : public Dialogues {
public:
    QString chemin_export(QWidget* parent, const QString& dossier) override;
    QStringList photos(QWidget* parent, const QString& dossier) override;
    void erreur(QWidget* parent, const QString& message) override;
    void a_propos(QWidget* parent, const QString& titre, const QString& texte) override;
};

} // namespace iridomel::explorateur
