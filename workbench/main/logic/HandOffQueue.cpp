/*
 * Hands out queued paths in arrival order, one step per call: either one openable path, or the
 * whole run of unopenable paths met before the next openable one, so each run is reported in a
 * single message built by refusalMessage.
 */
#include "HandOffQueue.hpp"

#include <QFileInfo>

namespace kv::main {

HandOffQueue::Step HandOffQueue::next(const std::function<bool(const QString &)> &openable)
{
    Step step;
    while (!paths_.empty()) {
        const bool ok = openable(paths_.front());
        // An openable path is returned at once only when nothing has been refused yet in this
        // call. For example, with [a missing, b missing, c present], the first call returns
        // refused [a, b] and leaves c at the front, and the second call returns open c.
        if (ok && step.refused.isEmpty()) {
            step.open = paths_.front();
            paths_.pop_front();
            return step;
        }
        if (ok)
            break; // opened by the step after the report
        step.refused.append(paths_.front());
        paths_.pop_front();
    }
    return step;
}

QString HandOffQueue::refusalMessage(const QStringList &refused)
{
    if (refused.isEmpty())
        return {};
    // With three refused paths the text reads "Could not open <first name> !", then on a new line
    // "2 more files could not be opened either."; with two it uses the singular "file".
    QString text = QStringLiteral("Could not open ") + QFileInfo(refused.first()).fileName() + QStringLiteral(" !");
    if (refused.size() > 1)
        text += QStringLiteral("\r\n") + QString::number(refused.size() - 1) +
                (refused.size() == 2 ? QStringLiteral(" more file could not be opened either.")
                                     : QStringLiteral(" more files could not be opened either."));
    return text;
}

} // namespace kv::main
