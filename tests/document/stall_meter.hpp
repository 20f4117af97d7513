// The main thread's longest lateness of a 10 ms timer: how long the event
// loop could not answer (input, painting, the threads' steps).
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

class StallMeter {
public:
    StallMeter()
    {
        tick_.setTimerType(Qt::PreciseTimer);
        tick_.setInterval(10);
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            const qint64 now = clock_.elapsed();
            worst_ = std::max(worst_, now - expected_);
            expected_ = now + 10;
        });
        clock_.start();
        reset();
        tick_.start();
    }
    // Forgets the stalls seen so far.
    void reset()
    {
        worst_ = 0;
        expected_ = clock_.elapsed() + 10;
    }
    // Milliseconds.
    qint64 worst() const { return worst_; }
    qint64 elapsed() const { return clock_.elapsed(); }

private:
    QTimer tick_;
    QElapsedTimer clock_;
    qint64 expected_ = 0, worst_ = 0;
};
