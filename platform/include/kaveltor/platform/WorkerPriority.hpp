// The priority of the program's worker threads (the batch thread, the
// document views' threads, the reverse-conversion workers): decided here
// for all of them.
#pragma once

#include <QThread>

// The lowest ordinary priority, not the idle class: on Linux
// QThread::IdlePriority is SCHED_IDLE, which runs a thread only when nothing
// else wants its CPU, so one busy process beside the program holds a
// conversion up for seconds; and each synchronised step makes the worker
// wait for that again.
inline constexpr QThread::Priority WorkerPriority = QThread::LowestPriority;

// Starts a worker thread at that priority.
inline void startWorker(QThread &thread) { thread.start(WorkerPriority); }
