#pragma once
// What the window cannot control in a test: boxes, the save dialog, the screen, the pointer and
// the application-wide cursor. The real implementation uses Qt; tests script their own.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

class QWidget;

// Settings of a save dialog (configured anew at each save), and the last name it chose.
struct ReglagesEnregistrement {
    QString extension_defaut; // without the dot, e.g. "txt"
    QString repertoire_initial;
    QString filtre;      // "label|pattern", e.g. "Fichiers texte (*.txt)|*.TXT"
    QString nom_fichier; // the last name chosen, kept from one save to the next
};

enum class Curseur { defaut, fleche, sablier };

class Plateforme {
public:
    virtual ~Plateforme() = default;

    // A modal box with the text and an OK button.
    virtual void message(QWidget* parent, const QString& texte) = 0;
    // The box "Confirmation" with a question icon and the buttons "Oui" and "Non"; true for "Oui".
    virtual bool confirme(QWidget* parent, const QString& question) = 0;
    // The standard error box that shows a failure raised inside a handler.
    virtual void erreur(QWidget* parent, const QString& texte) = 0;
    // Runs the save dialog; the chosen full file name (default extension added), or nothing.
    virtual std::optional<QString> nom_enregistrement(QWidget* parent,
                                                      ReglagesEnregistrement& reglages) = 0;

    // The pointer's position in screen coordinates, when it can be read.
    virtual std::optional<QPoint> position_pointeur() = 0;
    virtual void place_pointeur(QPoint position) = 0;
    // The primary screen's geometry (pixels).
    virtual QRect ecran_principal() = 0;
    // The screen pixels of a zone (screen coordinates) in one read, as a QImage of the zone's
    // size in Format_RGB32; pixels off every screen are set to 0xFFFFFFFF. Nothing when the
    // screen cannot be read at all.
    virtual std::optional<QImage> lit_ecran(QRect zone) = 0;

    // The application-wide cursor.
    virtual void curseur(Curseur c) = 0;
    virtual Curseur curseur() const = 0;

    // Ends the program at once with the status.
    virtual void termine(int statut) = 0;
};
