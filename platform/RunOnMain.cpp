#include "RunOnMain.hpp"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <exception>
#include <stdexcept>

bool runOnMain(QObject *context, const std::function<void()> &fn)
{
    if (!context)
        return false;
    if (QThread::currentThread() == context->thread())
        throw std::logic_error("runOnMain called on the context's own thread");
    bool ran = false;
    std::exception_ptr failure;
    // When the context goes away with the call still queued, the call is
    // dropped and the waiting thread is released without running it.
    const bool delivered = QMetaObject::invokeMethod(
        context,
        [&] {
            ran = true;
            try {
                fn();
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure)
        std::rethrow_exception(failure);
    return delivered && ran;
}
