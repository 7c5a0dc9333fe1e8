#include "explorateur/photo/lecture_photo.h"

#include <QtConcurrent/QtConcurrentRun>

namespace iridomel::explorateur {

using iridomel::photo::charge_photo;
using iridomel::photo::limite_pixels_photo;
using iridomel::photo::PhotoChargee;

LecturePhoto::~LecturePhoto() {
    abandonne();
}

void LecturePhoto::abandonne() {
    if (annulation_) {
        annulation_->store(true);
    }
    // A watcher gone delivers nothing; the task ends by itself, its photo let go with it.
    veille_.reset();
    annulation_.reset();
}

void LecturePhoto::lit(const QString& chemin, std::function<void(PhotoChargee)> fin) {
    abandonne();
    annulation_ = std::make_shared<std::atomic<bool>>(false);
    veille_ = std::make_unique<QFutureWatcher<PhotoChargee>>();
    QFutureWatcher<PhotoChargee>* veille = veille_.get();
    QObject::connect(veille, &QFutureWatcherBase::finished, veille,
                     [this, veille, fin = std::move(fin)] {
                         PhotoChargee photo = veille->result();
                         // Done: the watcher goes once its signal has returned, and fin may
                         // start the next reading.
                         veille_.release()->deleteLater();
                         annulation_.reset();
                         fin(std::move(photo));
                     });
    veille->setFuture(QtConcurrent::run([chemin, annulation = annulation_] {
        return charge_photo(chemin, nullptr, limite_pixels_photo, annulation.get());
    }));
}

} // namespace iridomel::explorateur
