/*
 * Relays the timeouts of a repeating QTimer, owned as a child object, as ticks.
 */
#include "support/StatusWatch.h"

#include <QTimer>

namespace kelmaro {

StatusWatch::StatusWatch(const Interval& interval, QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
    timer_->setInterval(interval.value());
    connect(timer_, &QTimer::timeout, this, &StatusWatch::ticked);
}

void StatusWatch::start() {
    // On a running timer this begins the interval anew, delaying the next tick.
    timer_->start();
}

void StatusWatch::stop() {
    timer_->stop();
}

bool StatusWatch::isRunning() const {
    return timer_->isActive();
}

}  // namespace kelmaro
