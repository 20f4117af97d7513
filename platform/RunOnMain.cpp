#include "RunOnMain.hpp"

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

// Settles the hand-over when the queued call is destroyed: after it ran, or
// unrun when its context went away first.
class Settle {
public:
    explicit Settle(std::shared_ptr<Handover> h) : h_(std::move(h)) {}
    Settle(Settle &&other) noexcept = default;
    Settle(const Settle &) = delete;
    Settle &operator=(const Settle &) = delete;
    ~Settle()
    {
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
        Settle settle(shared);
        QMetaObject::invokeMethod(
            context,
            [settle = std::move(settle), &fn]() {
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
