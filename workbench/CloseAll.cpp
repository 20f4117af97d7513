/*
 * Closes the host's child windows and then its main window. runCloseAll closes children from the
 * last in the host's order to the first, and returns false if any remain afterwards. runExit only
 * asks each child and closes the main window when none refuses.
 */
#include "CloseAll.hpp"

bool runCloseAll(CloseAllHost &host)
{
    const QList<CloseAllHost::ChildId> snapshot = host.childOrder();
    for (qsizetype k = snapshot.size() - 1; k >= 0; --k) {
        // Pending events run first, so a child that went away after an earlier close is no longer
        // in the order when it is checked.
        host.processPendingEvents();
        const QList<CloseAllHost::ChildId> current = host.childOrder();
        bool present = false;
        for (qsizetype i = current.size() - 1; i >= 0 && !present; --i)
            present = current[i] == snapshot[k];
        if (!present)
            continue; // gone meanwhile
        host.closeChild(snapshot[k]);
        std::optional<int> notice = host.takeChildClosedNotice();
        // A closed notice equal to CloseAllStopCode ends the loop, so the children still open make
        // the check below return false.
        if (notice && *notice == CloseAllStopCode)
            break;
    }
    host.processPendingEvents();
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
