/*
 * Keeps the Reopen submenu as eleven slots. Indexes 0 to 8 hold entry captions "&k. path", and the
 * separator and "&Clear List" follow right after the last shown entry. load and dohistory rebuild
 * the entry captions, then call showEntries, which places the separator and Clear List and hides
 * the rest. clear puts a disabled "(Empty)" into slot 10 instead. savedValues and pathOf recover
 * paths by dropping the four-character "&k. " prefix, so every caption must keep that form.
 */
#include "RecentFiles.hpp"

namespace kv::main {

namespace {
const QString ClearCaption = QStringLiteral("&Clear List");
const QString EmptyCaption = QStringLiteral("(Empty)");
const QString SeparatorCaption = QStringLiteral("-");

QString numbered(int position, const QString &path)
{
    // numbered(3, "/a/b") gives "&3. /a/b". Only positions 1 to 9 keep the four-character prefix
    // that pathOf and dohistory's digit rewrite rely on.
    return QStringLiteral("&%1. ").arg(position) + path;
}

bool isEntryCaption(const QString &caption)
{
    // At least "&1. " long, with a digit after the ampersand; "&Clear List" fails the digit test.
    return caption.size() >= 4 && caption[0] == u'&' && caption[1].isDigit();
}
} // namespace

QString RecentFiles::menuCaption(const QString &caption)
{
    if (caption == SeparatorCaption)
        return {};
    if (!isEntryCaption(caption))
        return caption;
    // Only the path after the four-character prefix gets its ampersands doubled: "&2. C:/a&b"
    // becomes "&2. C:/a&&b".
    return caption.left(4) + caption.mid(4).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString RecentFiles::shownText(const QString &caption)
{
    if (isEntryCaption(caption))
        return caption.mid(1);
    // A non-entry caption drops each ampersand and keeps the character after it, so "&&" shows as
    // one "&", and a trailing "&" stays.
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return out;
}

RecentFiles::RecentFiles()
{
    // Entry captions start with an empty path, hidden and enabled.
    for (int i = 0; i < EntrySlots; ++i)
        slots_[i] = {numbered(i + 1, QString()), false, true, Handler::OpenEntry};
    slots_[9] = {SeparatorCaption, false, true, Handler::None};
    slots_[10] = {ClearCaption, false, true, Handler::ClearList};
}

QString RecentFiles::slotName(int index)
{
    // Index 0 gives "N11". Index 9 gives the separator's name, and every index from 10 up gives
    // Clear List's.
    if (index < EntrySlots)
        return valueName(index);
    return index == 9 ? QStringLiteral("Separator") : QStringLiteral("Clearlist1");
}

// The slots at count and count + 1 are overwritten even when they are entry slots. For example,
// count 3 puts the separator in slot 3 and Clear List in slot 4 and hides slots 5 to 10. Only
// count 9 leaves them in slots 9 and 10.
void RecentFiles::showEntries(int count)
{
    // Slots 1..count are entries; then the separator and "&Clear List";
    // every other slot is hidden.
    for (int i = 0; i < Slots; ++i) {
        Slot &s = slots_[i];
        if (i < count) {
            s.visible = true;
            s.enabled = true;
            s.handler = Handler::OpenEntry;
        } else if (i == count) {
            s = {SeparatorCaption, true, true, Handler::None};
        } else if (i == count + 1) {
            s = {ClearCaption, true, true, Handler::ClearList};
        } else {
            s.visible = false;
        }
    }
}

void RecentFiles::load(const QStringList &values)
{
    // The entries are the non-blank values in their order; a blank value
    // between two paths (a hand-edited store) neither shows as an empty
    // entry nor hides the path after it.
    QStringList paths;
    for (int i = 0; i < EntrySlots; ++i) {
        const QString value = values.value(i);
        if (!value.trimmed().isEmpty())
            paths.append(value);
    }
    if (paths.isEmpty()) {
        clear();
        return;
    }
    // Renumbered from 1 in the compacted order: values {"/a", " ", "/b"} give "&1. /a" and "&2.
    // /b", and the unused slots get a single-space path.
    for (int i = 0; i < EntrySlots; ++i)
        slots_[i].caption = numbered(i + 1, paths.value(i, QStringLiteral(" ")));
    for (int i = 0; i < Slots; ++i)
        slots_[i].visible = false;
    showEntries(int(paths.size()));
}

// The new order is the path first, then the other slots' captions in slot order, skipping the
// separator, Clear List and "(Empty)", any caption for the same path, and blank paths. With slots
// /a, /b, /c, dohistory("/b") gives /b, /a, /c.
void RecentFiles::dohistory(const QString &path)
{
    QStringList list{numbered(1, path)};
    for (const Slot &s : slots_) {
        if (s.caption == ClearCaption || s.caption == EmptyCaption || s.caption == SeparatorCaption)
            continue;
        QString other = pathOf(s.caption);
        if (other == path || other.trimmed().isEmpty())
            continue;
        list.append(s.caption);
    }
    const int n = qMin<int>(list.size(), EntrySlots);
    for (int i = 0; i < n; ++i) {
        QString caption = list[i];
        // Only index 1 is rewritten, which holds one digit for positions 1 to 9; n never exceeds
        // EntrySlots.
        caption[1] = QChar(u'1' + i);
        slots_[i].caption = caption;
    }
    showEntries(n);
}

void RecentFiles::clear()
{
    // Empty entry captions save as " " and are skipped by dohistory. Slot 10 becomes the disabled,
    // handler-less state that isEmptyShown tests.
    for (int i = 0; i < EntrySlots; ++i) {
        slots_[i].caption.clear();
        slots_[i].visible = false;
    }
    slots_[9].visible = false;
    slots_[10] = {EmptyCaption, true, false, Handler::None};
}

QStringList RecentFiles::savedValues() const
{
    QStringList out;
    for (int i = 0; i < EntrySlots; ++i) {
        const QString &c = slots_[i].caption;
        // The separator "-", "&Clear List" and the empty captions left by clear give " ". An entry
        // with an empty path, as the constructor leaves them, saves as an empty string.
        bool entry = c.size() > 1 && c[1] >= u'1' && c[1] <= u'9';
        out.append(entry ? pathOf(c) : QStringLiteral(" "));
    }
    return out;
}

int RecentFiles::shownEntries() const
{
    int n = 0;
    for (int i = 0; i < EntrySlots; ++i) {
        // A separator or Clear List that showEntries moved into an entry slot has another handler
        // and is not counted.
        if (slots_[i].visible && slots_[i].handler == Handler::OpenEntry)
            ++n;
    }
    return n;
}

bool RecentFiles::isEmptyShown() const
{
    return slots_[10].caption == EmptyCaption && slots_[10].visible && !slots_[10].enabled;
}

} // namespace kv::main
