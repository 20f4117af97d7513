#include "CloseAll.hpp"

namespace kv::main {

namespace {

// Closes each child of the snapshot taken now, the last first, skipping one
// that went away meanwhile. With stopOnNotice a stop notice ends the run.
void closeEachOnce(CloseAllHost &host, bool stopOnNotice)
{
    const QList<CloseAllHost::ChildId> snapshot = host.childOrder();
    for (qsizetype k = snapshot.size() - 1; k >= 0; --k) {
        host.processPendingEvents();
        if (!host.childOrder().contains(snapshot[k]))
            continue; // gone meanwhile
        host.closeChild(snapshot[k]);
        std::optional<int> notice = host.takeChildClosedNotice();
        if (stopOnNotice && notice && *notice == CloseAllStopCode)
            break;
    }
    host.processPendingEvents();
}

} // namespace

void runCloseAllChildren(CloseAllHost &host) { closeEachOnce(host, false); }

bool runCloseAll(CloseAllHost &host)
{
    closeEachOnce(host, true);
    if (!host.childOrder().isEmpty())
        return false;
    host.closeMainWindow();
    return true;
}

bool runExit(CloseAllHost &host)
{
    for (CloseAllHost::ChildId child : host.childOrder()) {
        if (!host.childCloseQuery(child))
            return false;
    }
    host.closeMainWindow();
    return true;
}

} // namespace kv::main
