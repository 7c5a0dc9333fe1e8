#pragma once
// What the conoscope window asks the user through boxes and file dialogs, behind an interface
// so that a test can answer in their place. DialoguesConoscopeQt is the program's own.
#include <QString>

class QWidget;

namespace iridomel::conoscope {

class DialoguesConoscope {
public:
    virtual ~DialoguesConoscope() = default;
    // The file to export the figure to (.png or .pdf), starting in dossier; empty when
    // cancelled.
    virtual QString chemin_export(QWidget* parent, const QString& dossier) = 0;
    virtual void erreur(QWidget* parent, const QString& message) = 0;
};

class DialoguesConoscopeQt final : public DialoguesConoscope {
public:
    QString chemin_export(QWidget* parent, const QString& dossier) override;
    void erreur(QWidget* parent, const QString& message) override;
};

} // namespace iridomel::conoscope
