#include "kaveltor/platform/SynchronisedCall.hpp"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

// What the waiting thread and the step share. The step is queued to the
// context's thread; the worker waits on a condition of its own (rather
// than Qt's blocking call), so that every hand-over between the two threads
// goes through the standard library's locks.
struct Handover {
    std::mutex mutex;
    std::condition_variable changed;
    bool settled = false;
    bool ran = false;
    std::exception_ptr failure;
};

// Held by the worker while it builds and queues a call, and taken by the
// main thread before it touches the call: Qt queues the call under locks of
// its own, and this gate states that order in the standard library's terms
// (so that race checkers, which cannot see inside Qt, see it too).
std::recursive_mutex gate;

void passGate() { std::lock_guard<std::recursive_mutex> lock(gate); }

// Settles the hand-over when the queued call is destroyed: after it ran, or
// unrun when its context went away first.
class SettleHandover {
public:
    explicit SettleHandover(std::shared_ptr<Handover> h) : h_(std::move(h)) {}
    SettleHandover(SettleHandover &&other) noexcept = default;
    SettleHandover(const SettleHandover &) = delete;
    SettleHandover &operator=(const SettleHandover &) = delete;
    ~SettleHandover()
    {
        passGate();
        if (!h_)
            return;
        std::lock_guard<std::mutex> lock(h_->mutex);
        h_->settled = true;
        h_->changed.notify_all();
    }
    Handover &operator*() const { return *h_; }

private:
    std::shared_ptr<Handover> h_;
};

} // namespace

bool runOnMain(QObject *context, const std::function<void()> &fn)
{
    if (!context)
        return false;
    if (QThread::currentThread() == context->thread())
        throw std::logic_error("runOnMain called on the context's own thread");
    auto shared = std::make_shared<Handover>();
    {
        std::lock_guard<std::recursive_mutex> queueing(gate);
        SettleHandover settle(shared);
        QMetaObject::invokeMethod(
            context,
            [settle = std::move(settle), &fn]() {
                passGate();
                Handover &h = *settle;
                std::exception_ptr failure;
                try {
                    fn();
                } catch (...) {
                    failure = std::current_exception();
                }
                std::lock_guard<std::mutex> lock(h.mutex);
                h.ran = true;
                h.failure = failure;
            },
            Qt::QueuedConnection);
    }
    std::unique_lock<std::mutex> lock(shared->mutex);
    shared->changed.wait(lock, [&] { return shared->settled; });
    if (shared->failure)
        std::rethrow_exception(shared->failure);
    return shared->ran;
}

void runStepOnMain(QObject *context, const std::function<void()> &fn)
{
    if (!runOnMain(context, fn))
        throw std::runtime_error("synchronised step not run");
}
