#pragma once
// The real window on a given platform, shown and past its first activation, its probe timer
// stopped so that nothing runs between the benchmark's own calls.
#include "fenetre/unit1.h"

#include <QApplication>
#include <QDeadlineTimer>

#include <memory>

template <typename P> struct FenetreMontree {
    P plateforme;
    std::unique_ptr<TForm1> f;

    FenetreMontree() {
        f = std::make_unique<TForm1>(plateforme);
        f->Timer1->stop();
        f->show();
        const QDeadlineTimer limite(10000);
        while (f->activations() == 0 && !limite.hasExpired()) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        QApplication::processEvents();
    }
};
