// The help pages as the build makes them, and the catalog that reads them:
// every help context number of the program opens an existing place, every
// link of the pages leads somewhere, and nothing outside the help folder is
// ever named.
#include "HelpCatalog.hpp"
#include "HelpSeam.hpp"

#include "kaveltor/codeset.hpp"
#include "kaveltor/platform/Shell.hpp"
#include "kaveltor/richtext/charmap.hpp"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kv::help::ContentsEntry;
using kv::help::HelpCatalog;
using kv::help::HelpTarget;

namespace {

// Returns an empty string when the file cannot be opened, so a missing page shows no anchors or
// links instead of stopping the test.
QString readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void writeText(const QString &path, const QString &text)
{
    QFile f(path);
    // ASSERT_TRUE inside this helper returns only from the helper; the calling test goes on after
    // a failed open.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

const HelpCatalog &built()
{
    // A function-local static, so the help folder is loaded once and shared by every BuiltHelp
    // test; when loading fails, each call throws again and each test reports the error.
    static const std::optional<HelpCatalog> catalog = HelpCatalog::load(QStringLiteral(KV_HELP_DIR));
    if (!catalog)
        throw std::runtime_error("no help pages in " KV_HELP_DIR);
    return *catalog;
}

bool placeExists(const HelpCatalog &c, const HelpTarget &t)
{
    // A target with an empty anchor needs only its page file; otherwise the anchor must be among
    // those found in the page's text.
    return QFile::exists(c.pagePath(t)) &&
           (t.anchor.isEmpty() || HelpCatalog::anchorsIn(readText(c.pagePath(t))).contains(t.anchor));
}

// The pages a page links to (with anchors), and the other links it has.
struct Links {
    // Links that resolved to a page of the catalog.
    QList<HelpTarget> inside;
    // Links with a colon, such as a scheme, which are judged by isAllowedLink instead.
    QStringList outside;
    // Links without a colon that resolve to nothing.
    QStringList broken;
};

Links linksOf(const HelpCatalog &c, const QString &page)
{
    Links out;
    // Captures the double-quoted href of any a tag, whatever attributes come before it, ignoring
    // case; single-quoted or unquoted values are not matched.
    static const QRegularExpression href(QStringLiteral("<a\\s[^>]*href=\"([^\"]*)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    for (auto it = href.globalMatch(readText(c.pagePath({page, {}}))); it.hasNext();) {
        const QString ref = it.next().captured(1);
        if (ref.contains(QLatin1Char(':'))) {
            out.outside.append(ref);
            continue;
        }
        // A bare anchor is joined to the current page, so "#top" on a.html is resolved as
        // "a.html#top".
        const auto t = c.resolve(ref.startsWith(QLatin1Char('#')) ? page + ref : ref);
        if (t)
            out.inside.append(*t);
        else
            out.broken.append(ref);
    }
    return out;
}

} // namespace

TEST(BuiltHelp, EveryHelpContextOfTheProgramOpensAnExistingPlace)
{
    const HelpCatalog &c = built();
    // Every number in helpcontext::All must map to a target, and that target to an existing page
    // and anchor.
    for (int number : helpcontext::All) {
        const auto target = c.context(number);
        ASSERT_TRUE(target.has_value()) << number;
        EXPECT_TRUE(placeExists(c, *target)) << number << " " << target->page.toStdString() << "#"
                                             << target->anchor.toStdString();
    }
}

TEST(BuiltHelp, EveryLinkAndContentsEntryLeadsToAnExistingPlace)
{
    const HelpCatalog &c = built();
    for (const ContentsEntry &e : c.contents())
        EXPECT_TRUE(placeExists(c, e.target)) << e.title.toStdString();
    const QStringList pages = QDir(c.folder()).entryList({QStringLiteral("*.html")});
    // At least ten pages must be present, so an empty or wrong folder cannot pass with nothing
    // checked.
    ASSERT_GE(pages.size(), 10);
    for (const QString &page : pages) {
        const Links links = linksOf(c, page);
        EXPECT_TRUE(links.broken.isEmpty()) << page.toStdString() << ": " << links.broken.join(' ').toStdString();
        for (const HelpTarget &t : links.inside)
            EXPECT_TRUE(placeExists(c, t)) << page.toStdString() << " -> " << t.page.toStdString() << "#"
                                           << t.anchor.toStdString();
        for (const QString &o : links.outside)
            EXPECT_TRUE(isAllowedLink(o)) << page.toStdString() << ": " << o.toStdString();
    }
}

// A breadth-first walk from the contents entries along resolved links, with seen keeping each page
// from being expanded twice, so link loops end.
TEST(BuiltHelp, EveryPageIsReachableFromTheContents)
{
    const HelpCatalog &c = built();
    QSet<QString> seen;
    QStringList queue;
    for (const ContentsEntry &e : c.contents())
        queue.append(e.target.page);
    while (!queue.isEmpty()) {
        const QString page = queue.takeFirst();
        if (seen.contains(page))
            continue;
        seen.insert(page);
        for (const HelpTarget &t : linksOf(c, page).inside)
            queue.append(t.page);
    }
    // Any html page in the folder that the walk never reached fails.
    for (const QString &page : QDir(c.folder()).entryList({QStringLiteral("*.html")}))
        EXPECT_TRUE(seen.contains(page)) << page.toStdString();
}

TEST(BuiltHelp, PagesHoldNoUnfilledExamplesAndHaveTitles)
{
    const HelpCatalog &c = built();
    for (const QString &page : QDir(c.folder()).entryList({QStringLiteral("*.html")})) {
        // A page still containing "[[" fails, as does one whose title is empty.
        EXPECT_FALSE(readText(c.pagePath({page, {}})).contains(QStringLiteral("[["))) << page.toStdString();
        EXPECT_FALSE(c.pageTitle(page).isEmpty()) << page.toStdString();
    }
}

TEST(BuiltHelp, LigatureListShowsEveryConjunctGlyphOfTheFont)
{
    const HelpCatalog &c = built();
    const QString list = readText(c.pagePath(*c.context(helpcontext::LigatureList)));
    for (const auto &code : kv::codeset::kDevanagari) {
        // Listed codes are all conjuncts plus the half forms whose writers include ByLigatures.
        const bool listed = code.cls == kv::codeset::DevClass::Conjunct ||
                            (code.cls == kv::codeset::DevClass::HalfForm && (code.writers & kv::codeset::ByLigatures));
        if (!listed)
            continue;
        // The code's character is looked for as a hexadecimal entity with at least four upper-case
        // digits, so a character value of 0xF06E is looked for as "&#xF06E;".
        const QString entity = QString::asprintf("&#x%04X;", unsigned(kv::richtext::charFromByte(code.code)));
        EXPECT_TRUE(list.contains(entity)) << std::string(code.itrans);
    }
}

// The Devanagari examples ("dev" spans) of each row of the first table after
// the anchor.
QList<QStringList> devanagariRows(const QString &page, const QString &anchor)
{
    // The search runs from the anchor to the first </table> after it; an empty list comes back
    // when either is missing.
    const qsizetype from = page.indexOf(QStringLiteral("<a name=\"%1\">").arg(anchor));
    const qsizetype to = page.indexOf(QStringLiteral("</table>"), from);
    // Non-greedy, and "." does not match a newline by default, so a row or span is found only when
    // it stands on a single line.
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"));
    static const QRegularExpression dev(QStringLiteral("<span class=\"dev\">(.*?)</span>"));
    QList<QStringList> rows;
    if (from < 0 || to < 0)
        return rows;
    for (const QRegularExpressionMatch &r : row.globalMatch(page.mid(from, to - from))) {
        QStringList cells;
        for (const QRegularExpressionMatch &d : dev.globalMatch(r.captured(1)))
            cells.append(d.captured(1));
        // Rows with no dev span, such as header rows, are left out.
        if (!cells.isEmpty())
            rows.append(cells);
    }
    return rows;
}

// Where the pages show a word with and without "Use Halanta-Ya", the two
// differ; the ligature list says how many rows it has.
TEST(BuiltHelp, HalantaYaExamplesDifferWhereThePagesSayTheyDo)
{
    const HelpCatalog &c = built();
    const QString options = readText(c.pagePath({QStringLiteral("conversion-options.html"), {}}));
    const QString ligatures = readText(c.pagePath({QStringLiteral("ligatures.html"), {}}));
    const QString controls = readText(c.pagePath({QStringLiteral("controls.html"), {}}));
    const struct {
        const char *page;
        QList<QStringList> rows;
        // In both tables the word without the option is cell 0 and with it cell 1.
        int off, on; // the cells of the word without and with the option
    } tables[] = {{"conversion-options", devanagariRows(options, QStringLiteral("ya")), 0, 1},
                  {"ligatures", devanagariRows(ligatures, QStringLiteral("ya")), 0, 1}};
    for (const auto &t : tables) {
        SCOPED_TRACE(t.page);
        // At least four rows must be found, so a moved anchor or table does not pass with nothing
        // compared.
        ASSERT_GE(t.rows.size(), 4);
        for (const QStringList &cells : t.rows) {
            ASSERT_EQ(cells.size(), 2);
            EXPECT_NE(cells[t.off], cells[t.on]) << cells[t.off].toStdString();
        }
    }
    const QRegularExpressionMatch count =
        QRegularExpression(QStringLiteral("changes that for (\\d+) of")).match(ligatures);
    ASSERT_TRUE(count.hasMatch());
    // The count stated in the ligatures page's text must match the rows its table actually has.
    EXPECT_EQ(count.captured(1).toInt(), tables[1].rows.size());

    // The controls' topic shows one word both ways.
    const qsizetype from = controls.indexOf(QStringLiteral("<a name=\"c23\">"));
    // The topic runs from the c23 anchor to the first </p> after it.
    const QString topic = controls.mid(from, controls.indexOf(QStringLiteral("</p>"), from) - from);
    static const QRegularExpression dev(QStringLiteral("<span class=\"dev\">(.*?)</span>"));
    QStringList shown;
    for (const QRegularExpressionMatch &d : dev.globalMatch(topic))
        shown.append(d.captured(1));
    // Exactly two dev spans, the word without and with the option, which must differ.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_NE(shown[0], shown[1]);
}

TEST(BuiltHelp, KeywordsFindTheirPlace)
{
    const HelpCatalog &c = built();
    // An exact keyword must give both the page and the anchor.
    const auto exact = c.keyword(QStringLiteral("use ksh code"));
    ASSERT_TRUE(exact.has_value());
    EXPECT_EQ(exact->target, (HelpTarget{QStringLiteral("conversion-options.html"), QStringLiteral("ksh")}));
    // The shorter "Halanta" must also find a place; only its page is checked, not its anchor.
    const auto prefix = c.keyword(QStringLiteral("Halanta"));
    ASSERT_TRUE(prefix.has_value());
    EXPECT_EQ(prefix->target.page, QStringLiteral("conversion-options.html"));
    EXPECT_FALSE(c.keyword(QStringLiteral("no such keyword")).has_value());
    // A keyword of blanks finds nothing.
    EXPECT_FALSE(c.keyword(QStringLiteral("  ")).has_value());
}

TEST(HelpCatalogFolder, MissingFolderOrContentsIsNoHelp)
{
    QTemporaryDir dir;
    // Loading fails for a missing folder, for pages without contents.txt and for contents naming
    // no existing page; a "# " line in contents is ignored.
    EXPECT_FALSE(HelpCatalog::load(dir.filePath(QStringLiteral("help"))).has_value());
    writeText(dir.filePath(QStringLiteral("a.html")), QStringLiteral("<html><title>A</title></html>"));
    EXPECT_FALSE(HelpCatalog::load(dir.path()).has_value()); // pages without contents
    writeText(dir.filePath(QStringLiteral("contents.txt")), QStringLiteral("Gone | missing.html\n"));
    EXPECT_FALSE(HelpCatalog::load(dir.path()).has_value()); // contents naming no page
    writeText(dir.filePath(QStringLiteral("contents.txt")), QStringLiteral("# note\nA | a.html\n"));
    EXPECT_TRUE(HelpCatalog::load(dir.path()).has_value());
}

// Only the plain name of an existing html page directly in the folder resolves, with or without an
// anchor; parent paths, subfolders, absolute paths, schemes, missing pages, the contents file and
// the empty string all fail.
TEST(HelpCatalogFolder, OnlyPlainPagesOfTheFolderResolve)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("help"));
    QDir(dir.path()).mkdir(QStringLiteral("help/sub"));
    const QString help = dir.filePath(QStringLiteral("help"));
    writeText(help + QStringLiteral("/a.html"), QStringLiteral("<html><title>A</title></html>"));
    writeText(help + QStringLiteral("/sub/b.html"), QStringLiteral("<html></html>"));
    writeText(dir.filePath(QStringLiteral("outside.html")), QStringLiteral("<html></html>"));
    writeText(help + QStringLiteral("/contents.txt"), QStringLiteral("A | a.html\n"));
    const auto c = HelpCatalog::load(help);
    ASSERT_TRUE(c.has_value());
    const struct {
        const char *reference;
        bool resolves;
    } cases[] = {{"a.html", true},
                 {"a.html#x", true},
                 {"../outside.html", false},
                 {"sub/b.html", false},
                 {"/etc/passwd", false},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"https://example.org/a.html", false},
                 {"missing.html", false},
                 {"contents.txt", false},
                 {"", false}};
    for (const auto &k : cases)
        EXPECT_EQ(c->resolve(QLatin1String(k.reference)).has_value(), k.resolves) << k.reference;
}

// contexts.txt lines hold a number, a page with an optional anchor and a note; lines naming a
// missing page, a path outside the folder or no number are dropped, which leaves only 10.
TEST(HelpCatalogFolder, ContextsToMissingPagesAreDropped)
{
    QTemporaryDir dir;
    writeText(dir.filePath(QStringLiteral("a.html")), QStringLiteral("<html><title>A</title></html>"));
    writeText(dir.filePath(QStringLiteral("contents.txt")), QStringLiteral("A | a.html\n"));
    writeText(dir.filePath(QStringLiteral("contexts.txt")),
              QStringLiteral("# number page note\n10 a.html#top the first\n11 missing.html\n12 ../a.html\nx a.html\n"));
    const auto c = HelpCatalog::load(dir.path());
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->contextNumbers(), QList<int>{10});
    EXPECT_EQ(c->context(10), (HelpTarget{QStringLiteral("a.html"), QStringLiteral("top")}));
    EXPECT_FALSE(c->context(11).has_value());
    // A page deleted after loading is no place any more.
    QFile::remove(dir.filePath(QStringLiteral("a.html")));
    // context() checks that the page still exists on each call, not only at load time.
    EXPECT_FALSE(c->context(10).has_value());
}
