#pragma once
// A photo read in the pool for a window that keeps answering meanwhile (a bright field, the
// plate's photo of the same view). One reading at a time: a new one drops the one before, which
// is told to stop and whose photo is never given, and so does abandonne() or the reader's end
// (its window closing).
#include "photo/chargement_photo.h"

#include <QFutureWatcher>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace iridomel::explorateur {

class LecturePhoto {
public:
    LecturePhoto() = default;
    LecturePhoto(const LecturePhoto&) = delete;
    LecturePhoto& operator=(const LecturePhoto&) = delete;
    ~LecturePhoto();

    // fin receives the photo, read or refused, on the interface thread, unless another reading
    // or the end came first.
    void lit(const QString& chemin, std::function<void(iridomel::photo::PhotoChargee)> fin);
    void abandonne();
    bool en_cours() const { return veille_ != nullptr; }

private:
    std::unique_ptr<QFutureWatcher<iridomel::photo::PhotoChargee>> veille_;
    std::shared_ptr<std::atomic<bool>> annulation_;
};

} // namespace iridomel::explorateur
