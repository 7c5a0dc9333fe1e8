#pragma once
// A spin box for a decimal number written the French way ("31,0") whatever the system's locale,
// that also takes a point where the user types one.
#include <QDoubleSpinBox>

namespace iridomel::affichage {

class ChampDecimal : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit ChampDecimal(QWidget* parent = nullptr);

    QString textFromValue(double valeur) const override;
    double valueFromText(const QString& texte) const override;
    QValidator::State validate(QString& texte, int& position) const override;
};

} // namespace iridomel::affichage
