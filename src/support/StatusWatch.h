#pragma once

#include <QObject>
#include <chrono>

class QTimer;

namespace kelmaro {

// The watch of the status values that a screen copies while it shows: once started it ticks
// every 500 ms until stopped or gone. Each kind of watch keeps its interval in an Interval of its
// own, which a test may change for the watches made afterwards.
class StatusWatch : public QObject {
    Q_OBJECT
public:
    // The time between two ticks of one kind of watch.
    class Interval {
    public:
        std::chrono::milliseconds value() const { return value_; }
        void set(std::chrono::milliseconds value) { value_ = value; }

    private:
        std::chrono::milliseconds value_{500};
    };

    // Reads the interval now: a later change leaves this watch as it is.
    StatusWatch(const Interval& interval, QObject* parent);

    void start();
    void stop();
    bool isRunning() const;

signals:
    void ticked();

private:
    QTimer* timer_ = nullptr;
};

}  // namespace kelmaro
