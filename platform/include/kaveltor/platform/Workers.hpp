// Waiting for worker threads whose steps run on the main thread (see
// SynchronisedCall.hpp): a worker may be waiting for the main thread to run
// its step when it is told to stop, so the main thread cannot simply wait
// for it. It serves its own events instead, and sleeps while there are none.
#pragma once

#include <QPointer>
#include <QThread>

#include <atomic>
#include <functional>
#include <vector>

// Not to be called inside the delivery of a queued call (or another posted
// event): the steps the workers queue from then on are not always delivered
// in there, and the workers and the main thread would wait for each other.
// The program calls these when it quits or closes a window.

// Runs the calling thread's events until done() holds, sleeping while there
// are none; done() is checked before the first pass and after each one. What
// makes it hold must come to this thread as an event (a queued call, for
// instance), else it is only seen with the next event.
void serveEventsUntil(const std::function<bool()> &done);

// Runs the calling thread's events until each of threads has finished (one
// deleted meanwhile counts as finished), sleeping while there are none: the
// end of a thread wakes it. Then waits for each thread that is left, so that
// everything the threads did is seen.
void serveEventsUntilFinished(const std::vector<QPointer<QThread>> &threads);

// Raises the stop request that the workers read, then serves as above until
// each of them has finished.
void stopWorkersAndWait(std::atomic<bool> &stop, const std::vector<QPointer<QThread>> &threads);
