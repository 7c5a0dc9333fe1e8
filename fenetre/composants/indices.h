#pragma once
// Hints (tooltips). A control shows its hint only while its own flag is on: a control whose
// flag is off shows none even with a text, and one whose flag is on shows nothing without a
// text. The flag is the dynamic property "indice_montre" of the control.
#include <QObject>
#include <QProxyStyle>
#include <QString>

class QWidget;

inline constexpr char propriete_indice_montre[] = "indice_montre";

// Delays of the hints, in ms: first appearance, moving from one control to another while a
// hint shows, and time a hint stays up.
inline constexpr int delai_indice = 50;
inline constexpr int delai_indice_court = 50;
inline constexpr int duree_indice = 12000;

// Gives a control its hint text and flag.
void indice(QWidget* controle, const QString& texte, bool montre);
bool indice_montre(const QWidget* controle);

// The application style with the hint delays.
class StyleIndices : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* retour = nullptr) const override;
};

// Installed on a control: swallows its hint while the flag is off or the text is empty, so that
// the hint never falls through to the window.
class FiltreIndices : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;
};
