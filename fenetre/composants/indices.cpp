#include "fenetre/composants/indices.h"

#include <QEvent>
#include <QToolTip>
#include <QVariant>
#include <QWidget>

void indice(QWidget* controle, const QString& texte, bool montre) {
    controle->setToolTip(texte);
    controle->setToolTipDuration(duree_indice);
    controle->setProperty(propriete_indice_montre, montre);
}

bool indice_montre(const QWidget* controle) {
    return controle->property(propriete_indice_montre).toBool();
}

int StyleIndices::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* retour) const {
    switch (hint) {
    case SH_ToolTip_WakeUpDelay:
        return delai_indice;
    case SH_ToolTip_FallAsleepDelay:
        return delai_indice_court;
    default:
        return QProxyStyle::styleHint(hint, option, widget, retour);
    }
}

bool FiltreIndices::eventFilter(QObject* objet, QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* controle = qobject_cast<QWidget*>(objet);
        if (controle && (!indice_montre(controle) || controle->toolTip().isEmpty())) {
            // Consumed here, so that it does not reach the window either.
            QToolTip::hideText();
            return true;
        }
    }
    return QObject::eventFilter(objet, event);
}
