#pragma once

// The longest time the event loop went without serving a 1 ms timer.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

namespace kelmaro::bench {

class StallWatch {
public:
    StallWatch() {
        tick_.setTimerType(Qt::PreciseTimer);
        tick_.setInterval(1);
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            longest_ = std::max(longest_, (now - last_) / 1e6);
            last_ = now;
        });
    }
    void start() {
        longest_ = 0;
        clock_.start();
        last_ = 0;
        tick_.start();
    }
    // The longest gap, the stretch since the last tick included.
    double stop() {
        tick_.stop();
        return std::max(longest_, (clock_.nsecsElapsed() - last_) / 1e6);
    }

private:
    QTimer tick_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    double longest_ = 0;
};

}  // namespace kelmaro::bench
