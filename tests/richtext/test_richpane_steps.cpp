// RichPane's background layout of long texts: the size of its steps and
// how much a changed style lays out again, counted in characters laid out
// and restarts of the layout.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "kaveltor/richtext/RichPane.hpp"
#include "kaveltor/richtext/StyleSheet.hpp"

using namespace kv::richtext;

namespace {

// A step that holds the main thread briefly: some 40,000 characters (Qt's
// own steps grow to 200,000).
constexpr int kShortStep = 40000;

std::string lineText(int i) { return "line " + std::to_string(i) + " of a text that is laid out"; }

// Runs the event loop until `done` holds or the loop has run `passes` times;
// whether it holds.
bool runUntil(const std::function<bool()> &done, int passes = 1000000)
{
    for (int pass = 0; pass < passes && !done(); ++pass)
        QCoreApplication::processEvents();
    return done();
}

// A shown pane of the combined output's styles; `styleOf(line)` gives each
// line's style.
struct ShownPane {
    RichPane pane;
    explicit ShownPane(StyleSheet *sheet, int lines, const std::function<int(int)> &styleOf)
    {
        pane.setTextStyles(sheet);
        pane.resize(400, 300);
        pane.show();
        pane.beginAppendBatch();
        for (int i = 0; i < lines; ++i) {
            pane.appendItem(lineText(i), styleOf(i));
            pane.addLineBreak(styleOf(i));
        }
        pane.endAppendBatch();
        pane.moveCursor(QTextCursor::Start);
        EXPECT_TRUE(runUntil([this] { return !pane.layoutPending(); }));
    }
    qreal height(int paragraph) const
    {
        const QTextBlock b = pane.document()->findBlockByNumber(paragraph);
        return pane.document()->documentLayout()->blockBoundingRect(b).height();
    }
};

void resize(StyleSheet &sheet, int style, int size)
{
    TextStyle s = sheet.style(style);
    s.size = size;
    sheet.setStyle(style, s);
}

} // namespace

// Each step of the background layout lays out a short part of the text, and
// so does each report of the layout in between (Qt's own steps), for a text
// laid out again after a new font: 2,500 and 20,000 lines (800,000
// characters).
TEST(RichPaneLayout, EveryStepOfALongTextIsShort)
{
    for (const int lines : {2500, 20000}) {
        SCOPED_TRACE(lines);
        std::unique_ptr<StyleSheet> sheet(StyleSheet::makeComboMemoStyle());
        ShownPane t(sheet.get(), lines, [](int) { return 0; });
        RichPane &pane = t.pane;
        int last = pane.laidOutLength(), most = 0;
        const auto report = [&] {
            const int now = pane.laidOutLength();
            most = std::max(most, now - last);
            last = now;
        };
        QAbstractTextDocumentLayout *layout = pane.document()->documentLayout();
        const QMetaObject::Connection updates = QObject::connect(layout, &QAbstractTextDocumentLayout::update, report);
        const QMetaObject::Connection sizes =
            QObject::connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, report);
        resize(*sheet, 0, 24);
        ASSERT_TRUE(pane.layoutPending());
        last = pane.laidOutLength();
        EXPECT_TRUE(runUntil([&] {
            report();
            return !pane.layoutPending();
        }));
        QObject::disconnect(updates);
        QObject::disconnect(sizes);
        EXPECT_GT(pane.document()->lastBlock().layout()->lineCount(), 0);
        EXPECT_GT(pane.charactersLaidOut(), pane.document()->characterCount());
        EXPECT_GT(pane.largestLayoutStep(), 0);
        EXPECT_LE(pane.largestLayoutStep(), kShortStep);
        EXPECT_GT(most, 0);
        EXPECT_LE(most, kShortStep);
    }
}

// A changed style gives its new format to every run of that style, down to
// the end of the text, and the text is laid out again once; the runs of
// the other styles keep theirs. A style set as it was lays out nothing.
TEST(RichPaneLayout, AChangedStyleReachesEachOfItsRunsAndLaysOutOnce)
{
    std::unique_ptr<StyleSheet> sheet(StyleSheet::makeComboMemoStyle());
    const int lines = 3000;
    // odd lines in the transliteration style, even ones in the English one
    ShownPane t(sheet.get(), lines, [](int i) { return i % 2 ? 1 : 2; });
    RichPane &pane = t.pane;
    const qreal translit = t.height(1), english = t.height(0);
    const int restarts = pane.layoutRestarts();

    resize(*sheet, 2, 30);
    ASSERT_TRUE(runUntil([&] { return !pane.layoutPending(); }));
    EXPECT_EQ(pane.layoutRestarts(), restarts + 1);
    for (const int paragraph : {0, 2, lines / 2, lines - 2}) {
        SCOPED_TRACE(paragraph);
        EXPECT_GT(t.height(paragraph), english * 2);
    }
    for (const int paragraph : {1, lines / 2 + 1, lines - 1}) {
        SCOPED_TRACE(paragraph);
        EXPECT_EQ(t.height(paragraph), translit);
    }

    // the same style again
    const qint64 laid = pane.charactersLaidOut();
    resize(*sheet, 2, 30);
    EXPECT_FALSE(pane.layoutPending());
    EXPECT_EQ(pane.layoutRestarts(), restarts + 1);
    EXPECT_EQ(pane.charactersLaidOut(), laid);
}
