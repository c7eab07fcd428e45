#include "pages/partials/DecodeAllowance.h"

#include <QImageReader>
#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace kelmaro {

namespace {

struct Room {
    std::mutex mutex;
    std::condition_variable freed;
    qint64 leased = 0;
    int limitBefore = 0;  // Qt's limit when the first of the current leases began
};

Room& room() {
    static Room shared;
    return shared;
}

// Whole megabytes that cover the bytes, with one to spare: Qt refuses an image that reaches it.
int megabytesCovering(qint64 bytes) {
    const qint64 megabytes = (bytes >> 20) + 2;
    return static_cast<int>(std::min<qint64>(megabytes, std::numeric_limits<int>::max()));
}

}  // namespace

DecodeAllowance::Lease::Lease(qint64 bytes) : bytes_(std::max<qint64>(bytes, 0)) {
    Room& r = room();
    std::unique_lock lock(r.mutex);
    r.freed.wait(lock, [&] { return r.leased == 0 || r.leased + bytes_ <= kBudgetBytes; });
    if (r.leased == 0) r.limitBefore = QImageReader::allocationLimit();
    r.leased += bytes_;
    // No limit (0) stays no limit; a limit already larger is left alone.
    if (r.limitBefore > 0) QImageReader::setAllocationLimit(std::max(r.limitBefore, megabytesCovering(r.leased)));
}

DecodeAllowance::Lease::~Lease() {
    Room& r = room();
    {
        const std::lock_guard lock(r.mutex);
        r.leased -= bytes_;
        if (r.limitBefore > 0) {
            QImageReader::setAllocationLimit(r.leased == 0 ? r.limitBefore
                                                           : std::max(r.limitBefore, megabytesCovering(r.leased)));
        }
    }
    r.freed.notify_all();
}

qint64 DecodeAllowance::leased() {
    Room& r = room();
    const std::lock_guard lock(r.mutex);
    return r.leased;
}

}  // namespace kelmaro
