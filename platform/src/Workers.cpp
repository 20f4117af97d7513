#include "kaveltor/platform/Workers.hpp"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>

void serveEventsUntil(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

namespace {

// Not started, or past the end of its body (finished() comes after this).
bool ended(const QPointer<QThread> &thread) { return !thread || !thread->isRunning(); }

} // namespace

void serveEventsUntilFinished(const std::vector<QPointer<QThread>> &threads)
{
    if (QAbstractEventDispatcher::instance()) {
        // A thread's end posts nothing of its own to this thread; an empty
        // call queued to it from there wakes it. Connected before the first
        // look, so that an end between a look and the sleep still comes as
        // an event. The calls go with the receiver at the end.
        QObject receiver;
        for (const QPointer<QThread> &thread : threads) {
            if (thread)
                QObject::connect(thread.data(), &QThread::finished, &receiver, [] {}, Qt::QueuedConnection);
        }
        serveEventsUntil([&threads] { return std::all_of(threads.begin(), threads.end(), ended); });
    }
    // Each thread is past its body; waiting for it to leave Qt's end steps
    // takes no time, and what it did is seen here from now on.
    for (const QPointer<QThread> &thread : threads) {
        if (thread)
            thread->wait();
    }
}

void stopWorkersAndWait(std::atomic<bool> &stop, const std::vector<QPointer<QThread>> &threads)
{
    stop = true;
    serveEventsUntilFinished(threads);
}
