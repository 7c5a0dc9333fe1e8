#pragma once
// Between two window tests: every top-level window a test left is destroyed, so that the next
// one starts with none (the windows it opened, their boxes and dialogs).
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <vector>

// Destroys each top-level widget that has no parent; a menu is top-level too but owned by its
// window, which takes it along (hence the guarded pointers).
inline void detruit_fenetres() {
    std::vector<QPointer<QWidget>> fenetres;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->parentWidget() == nullptr) {
            fenetres.emplace_back(w);
        }
    }
    for (const QPointer<QWidget>& w : fenetres) {
        delete w.data();
    }
}
