#include "affichage/champ_decimal.h"

#include "calcul/textes_decimaux.h"

#include <QLocale>

namespace iridomel::affichage {

using iridomel::calcul::decimal_francais;

namespace {

// The typed text in the C locale's form, prefix and suffix left out.
QString en_point(QString texte) {
    return texte.replace(u',', u'.').replace(QStringLiteral("\u2212"), QStringLiteral("-"));
}

} // namespace

ChampDecimal::ChampDecimal(QWidget* parent) : QDoubleSpinBox(parent) {
    setLocale(QLocale::c());
}

QString ChampDecimal::textFromValue(double valeur) const {
    return QString::fromStdString(decimal_francais(valeur, decimals()));
}

double ChampDecimal::valueFromText(const QString& texte) const {
    return QDoubleSpinBox::valueFromText(en_point(texte));
}

QValidator::State ChampDecimal::validate(QString& texte, int& position) const {
    QString point = en_point(texte);
    return QDoubleSpinBox::validate(point, position);
}

} // namespace iridomel::affichage
