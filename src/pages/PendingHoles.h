#pragma once

#include <qcoro/qcorotask.h>
#include <QStringList>

namespace kelmaro {

// The collars whose changes wait for upload, as the home shell's screens name them.
class PendingHoles {
public:
    PendingHoles() = delete;

    // Their HoleIds, in the order the sync-up page lists them.
    static QCoro::Task<QStringList> holesPendingUpload();
};

}  // namespace kelmaro
