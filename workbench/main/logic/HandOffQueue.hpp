// Files handed over by later starts of the program (and dropped ones), kept
// in their order and handled one at a time, so that a message box for one
// never opens inside the box of another.
#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

namespace kv::main {

class HandOffQueue {
public:
    void push(const QString &path) { paths_.push_back(path); }
    bool empty() const { return paths_.empty(); }
    std::size_t size() const { return paths_.size(); }

    // The next step: a file to open, or a run of waiting paths that cannot be
    // opened (no regular file there), to be reported once for all of them.
    struct Step {
        QString open;
        QStringList refused;
    };
    Step next(const std::function<bool(const QString &)> &openable);

    // The one message for a run of refused paths: the usual message for the
    // first, and how many more there were.
    static QString refusalMessage(const QStringList &refused);

private:
    std::deque<QString> paths_;
};

} // namespace kv::main
