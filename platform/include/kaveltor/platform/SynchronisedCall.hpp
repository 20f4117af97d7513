// The synchronised call: a worker thread runs a step on the thread of a
// context object (the main thread) and waits until the step is done.
#pragma once

#include <functional>

class QObject;

// Runs fn on context's thread through a blocking queued call. Returns true
// when fn ran; false when it could not run (the context was destroyed before
// the call was delivered). An exception thrown by fn is carried back and
// rethrown here. Never call it on context's own thread: that would wait for
// itself; such a call throws std::logic_error instead.
bool runOnMain(QObject *context, const std::function<void()> &fn);

// runOnMain for a worker's step that has to run: throws std::runtime_error
// when it could not (its context went away first). A worker's run ends
// there, as after a failed step.
void runStepOnMain(QObject *context, const std::function<void()> &fn);
