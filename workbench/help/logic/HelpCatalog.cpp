/*
 * Builds the help catalog from a help folder in one pass. load reads contents.txt first and gives
 * up when that is empty. It then reads every *.html page for its title and keywords, sorts the
 * keyword index, parses the table of contents and finally the optional context map. Every page
 * reference from contents.txt and contexts.txt goes through resolve, which admits only a plain
 * .html file name that exists in the folder, so a line naming anything else is dropped and the
 * load goes on. After load the catalog only answers const lookups, and anchorsIn is a separate
 * scan of page text.
 */
#include "HelpCatalog.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace kv::help {

namespace {

// An absent or unreadable file yields an empty string, the same as an empty file, so callers test
// isEmpty and never tell the two apart.
QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// &amp; is replaced last so that only one level of escaping is undone: "&amp;lt;" becomes "&lt;",
// not "<". Other named and numeric entities are left as they are.
QString htmlUnescape(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

} // namespace

std::optional<HelpCatalog> HelpCatalog::load(const QString &folder)
{
    // Read before any page, so a folder without a table of contents costs no page scanning.
    const QString contentsText = readText(QDir(folder).filePath(QStringLiteral("contents.txt")));
    if (contentsText.isEmpty())
        return std::nullopt;
    HelpCatalog c;
    c.folder_ = QDir(folder).absolutePath();

    // Titles and keywords of every page.
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression keywords(
        QStringLiteral("<meta\\s+name=\"keywords\"\\s+content=\"([^\"]*)\""), QRegularExpression::CaseInsensitiveOption);
    // Sorted by name, which fixes the order that entries with equal keyword and title keep after
    // the stable sort below.
    const QStringList pages = QDir(c.folder_).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QString &page : pages) {
        const QString html = readText(QDir(c.folder_).filePath(page));
        // A page without a title element gets an empty title; the title is also copied onto each
        // of its index entries for sorting and display.
        const QString pageTitle = htmlUnescape(title.match(html).captured(1).simplified());
        c.titles_.insert(page, pageTitle);
        // A page without the keywords meta yields one empty item, which the isEmpty check below
        // discards.
        for (const QString &k : htmlUnescape(keywords.match(html).captured(1)).split(QLatin1Char(','))) {
            // "keyword" or "keyword=anchor" (a place on the page).
            const QString item = k.trimmed();
            if (item.isEmpty())
                continue;
            // lastIndexOf lets the keyword itself hold '=', and eq > 0 keeps a leading '=' in the
            // keyword. "Line spacing = ls" gives keyword "Line spacing" and anchor "ls"; "=ls"
            // gives keyword "=ls" and no anchor. The anchor is not checked against the page.
            const int eq = int(item.lastIndexOf(QLatin1Char('=')));
            IndexEntry e;
            e.keyword = eq > 0 ? item.left(eq).trimmed() : item;
            e.target = {page, eq > 0 ? item.mid(eq + 1).trimmed() : QString()};
            e.pageTitle = pageTitle;
            c.index_.append(e);
        }
    }
    // Case-insensitive by keyword, then by page title; being stable, entries equal on both stay in
    // file-name order.
    std::stable_sort(c.index_.begin(), c.index_.end(), [](const IndexEntry &a, const IndexEntry &b) {
        const int byKeyword = a.keyword.compare(b.keyword, Qt::CaseInsensitive);
        return byKeyword != 0 ? byKeyword < 0 : a.pageTitle.compare(b.pageTitle, Qt::CaseInsensitive) < 0;
    });

    for (const QString &line : contentsText.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        // The last bar splits title from reference, so a title may itself contain '|'. A line
        // whose page fails resolve is skipped silently.
        const int bar = int(line.lastIndexOf(QLatin1Char('|')));
        if (bar < 0)
            continue;
        const auto target = c.resolve(line.mid(bar + 1).trimmed());
        if (!target)
            continue;
        // Only leading blanks count, two to a level, so five blanks give depth 2; a leading tab
        // adds no depth and is trimmed off the title.
        int indent = 0;
        while (indent < line.size() && line[indent] == QLatin1Char(' '))
            ++indent;
        c.contents_.append({line.mid(indent, bar - indent).trimmed(), *target, indent / 2});
    }
    // Every contents line may have been dropped; refusing the catalog here is what lets startPage
    // call first() on any loaded catalog.
    if (c.contents_.isEmpty())
        return std::nullopt;

    // The file is optional: a missing one reads as empty, splits into one empty line and adds no
    // contexts.
    const QString contextText = readText(QDir(c.folder_).filePath(QStringLiteral("contexts.txt")));
    for (const QString &raw : contextText.split(QLatin1Char('\n'))) {
        // "number page" and anything after it; a line starting with "#" is a note.
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('#')))
            continue;
        static const QRegularExpression spaces(QStringLiteral("\\s+"));
        const QStringList parts = line.split(spaces, Qt::SkipEmptyParts);
        // Words after the page are the note and are ignored; a line with fewer than two words is
        // skipped.
        if (parts.size() < 2)
            continue;
        bool ok = false;
        // A repeated number replaces the earlier mapping, since QMap::insert overwrites, so the
        // last line wins.
        const int number = parts[0].toInt(&ok);
        if (!ok)
            continue;
        if (const auto target = c.resolve(parts[1]))
            c.contexts_.insert(number, *target);
    }
    return c;
}

std::optional<HelpTarget> HelpCatalog::resolve(const QString &reference) const
{
    // Splits at the first '#', so "a.html#x#y" has anchor "x#y"; the anchor is not checked.
    const int hash = int(reference.indexOf(QLatin1Char('#')));
    HelpTarget t{hash < 0 ? reference : reference.left(hash), hash < 0 ? QString() : reference.mid(hash + 1)};
    // A plain file name of this folder: no folder part, no scheme, no drive.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_.-]*\\.html$"));
    // The pattern admits no '/', '\\' or ':', so no folder, scheme or drive gets through; ".." is
    // refused separately because the pattern allows dots, as in "a..html".
    if (!plain.match(t.page).hasMatch() || t.page.contains(QStringLiteral("..")))
        return std::nullopt;
    if (!QFileInfo(pagePath(t)).isFile())
        return std::nullopt;
    return t;
}

std::optional<HelpTarget> HelpCatalog::context(int number) const
{
    // Existence is checked again at lookup, so a page removed after load gives nothing instead of
    // a stale target.
    const auto it = contexts_.constFind(number);
    if (it == contexts_.cend() || !QFileInfo(pagePath(*it)).isFile())
        return std::nullopt;
    return *it;
}

std::optional<IndexEntry> HelpCatalog::keyword(const QString &keyword) const
{
    const QString k = keyword.trimmed();
    if (k.isEmpty())
        return std::nullopt;
    // Two passes, so an exact match anywhere beats an earlier prefix match. Because index_ is
    // sorted, "fo" with keywords "Font" and "format" returns "Font" from the prefix pass.
    for (const IndexEntry &e : index_) {
        if (e.keyword.compare(k, Qt::CaseInsensitive) == 0)
            return e;
    }
    for (const IndexEntry &e : index_) {
        if (e.keyword.startsWith(k, Qt::CaseInsensitive))
            return e;
    }
    return std::nullopt;
}

QString HelpCatalog::pagePath(const HelpTarget &target) const { return QDir(folder_).filePath(target.page); }

QStringList HelpCatalog::anchorsIn(const QString &html)
{
    // Finds tags carrying a name or id attribute in double quotes; single-quoted or unquoted
    // values are not found. Results follow the page order and keep duplicates.
    static const QRegularExpression anchor(QStringLiteral("<[a-z0-9]+\\s[^>]*?(?:name|id)=\"([^\"]+)\""),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (auto it = anchor.globalMatch(html); it.hasNext();)
        out.append(it.next().captured(1));
    return out;
}

} // namespace kv::help
