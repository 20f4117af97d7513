// The recent-file list of the File menu's Reopen submenu: eleven fixed slots,
// nine for entries ("&k. " + full path), then a separator and "&Clear List".
// The slots are the only copy of the list while the program runs; the
// ribbon's Open drop-down and the application menu copy them when opened.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace kv::main {

class RecentFiles {
public:
    static constexpr int EntrySlots = 9;
    static constexpr int Slots = 11;

    enum class Handler { None, OpenEntry, ClearList };
    struct Slot {
        QString caption;
        bool visible = false;
        bool enabled = true;
        Handler handler = Handler::None;
    };

    // As designed: all hidden, "&1. " to "&9. ", "-" and "&Clear List".
    RecentFiles();

    // Values "N11" to "N91" as read at start.
    void load(const QStringList &values);
    // Puts the path at the top; an entry for the same path (exactly, letter
    // case included) moves up, a tenth entry drops the oldest.
    void dohistory(const QString &path);
    // Empties the list; it shows a single disabled "(Empty)".
    void clear();
    // What "N11" to "N91" get at exit: the path of each entry slot, " " for
    // a slot that holds none.
    QStringList savedValues() const;

    const Slot &slot(int index) const { return slots_[index]; }
    int shownEntries() const;
    bool isEmptyShown() const;

    static QString pathOf(const QString &caption) { return caption.mid(4); }
    // A slot's caption as a menu item: an entry's path with its "&" doubled,
    // so that only the slot's own hot key is one; the separator has none.
    static QString menuCaption(const QString &caption);
    // The caption as plain text, where it is shown outside a menu: without
    // the hot-key mark ("&1. /a&b" shows "1. /a&b").
    static QString shownText(const QString &caption);
    static QString valueName(int index) { return QLatin1Char('N') + QString::number(index + 1) + QLatin1Char('1'); }
    static QString slotName(int index);

private:
    void showEntries(int count);
    std::array<Slot, Slots> slots_;
};

} // namespace kv::main
