// Closing the main window with child windows open.
//
// A close request from the window system closes the children one at a time,
// the one activated longest ago first and the active one last, each after
// the previous one has answered its questions; a child that refuses stays
// open, and so does the main window. Exit instead asks every child's close
// question in child order and stops at the first refusal.
#pragma once

#include <QList>

#include <optional>

namespace kv::main {

class CloseAllHost {
public:
    using ChildId = quintptr;
    virtual ~CloseAllHost() = default;
    // The current children; index 0 is the child activated last.
    virtual QList<ChildId> childOrder() const = 0;
    virtual void processPendingEvents() = 0;
    // The child's ordinary close (it may refuse and stay open).
    virtual void closeChild(ChildId child) = 0;
    // The child's close question only.
    virtual bool childCloseQuery(ChildId child) = 0;
    // A "child has answered" notice taken if one is pending (its code), no waiting.
    virtual std::optional<int> takeChildClosedNotice() = 0;
    // The main window's own close (its close question writes the settings).
    virtual void closeMainWindow() = 0;
};

// The notice code that ends a close-all run at once (a No-to-All answer).
constexpr int CloseAllStopCode = 9;

// Returns true when the main window was closed.
bool runCloseAll(CloseAllHost &host);
// The Close All command: every child as the command found them, the last in
// child order first, asked once each, pending events run after each; a child
// gone meanwhile is skipped, one that refuses stays open and the run goes on.
// The main window stays open.
void runCloseAllChildren(CloseAllHost &host);
// Returns true when every child agreed and the main window was closed.
bool runExit(CloseAllHost &host);

} // namespace kv::main
