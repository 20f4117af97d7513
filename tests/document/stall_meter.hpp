// The main thread's longest lateness of a 10 ms timer: how long the event
// loop could not answer (input, painting, the threads' steps).
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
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
    // The longest stall since the last call; what the caller did between
    // its calls is not counted.
    qint64 takeWorst()
    {
        const qint64 w = worst_;
        reset();
        return w;
    }
    qint64 elapsed() const { return clock_.elapsed(); }
    // Runs the event loop for the given time.
    void runFor(qint64 ms)
    {
        const qint64 until = clock_.elapsed() + ms;
        while (clock_.elapsed() < until)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, int(until - clock_.elapsed()));
    }

private:
    QTimer tick_;
    QElapsedTimer clock_;
    qint64 expected_ = 0, worst_ = 0;
};
