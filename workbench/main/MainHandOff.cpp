// Files handed over by later starts: queued and handled one at a time.
#include "Main.hpp"

#include "kaveltor/platform/Asker.hpp"

#include <QFileInfo>

using kv::main::HandOffQueue;

void TKaveltorForm::handOver(const QString &path)
{
    handOffs_.push(path);
    // A box shown for one file runs the event loop, and more files may be
    // handed over meanwhile: the loop below takes them when it comes back.
    if (handlingHandOffs_)
        return;
    handlingHandOffs_ = true;
    while (!handOffs_.empty()) {
        const HandOffQueue::Step step =
            handOffs_.next([](const QString &p) { return QFileInfo(p).isFile(); });
        if (!step.refused.isEmpty()) {
            deps_.asker->message(HandOffQueue::refusalMessage(step.refused));
        } else {
            DdeFileName = step.open;
            OpenFile(step.open);
        }
    }
    handlingHandOffs_ = false;
}
