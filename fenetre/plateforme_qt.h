#pragma once
// The platform of the running program: Qt's message boxes and file dialog, the real screens,
// pointer and application-wide cursor.
#include "fenetre/plateforme.h"

class PlateformeQt : public Plateforme {
public:
    void message(QWidget* parent, const QString& texte) override;
    bool confirme(QWidget* parent, const QString& question) override;
    void erreur(QWidget* parent, const QString& texte) override;
    std::optional<QString> nom_enregistrement(QWidget* parent,
                                              ReglagesEnregistrement& reglages) override;

    std::optional<QPoint> position_pointeur() override;
    void place_pointeur(QPoint position) override;
    QRect ecran_principal() override;
    std::optional<QImage> lit_ecran(QRect zone) override;

    void curseur(Curseur c) override;
    Curseur curseur() const override { return curseur_; }

    void termine(int statut) override;

private:
    Curseur curseur_ = Curseur::defaut;
};

// The dialog filter of a "label|pattern" pair: the label as shown, matching the pattern in any
// letter case. "Fichiers texte (*.txt)|*.TXT" gives "Fichiers texte (*.txt)".
QString filtre_dialogue(const QString& filtre);

// The name chosen in the save dialog with ".extension" added when it has no extension.
QString avec_extension(const QString& nom, const QString& extension);
