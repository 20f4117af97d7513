// RichPane: long texts laid out in steps, keeping the view; scrolling;
// appending a conversion.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <functional>

#include "kaveltor/richtext/RichPane.hpp"
#include "kvtest/growth.hpp"
#include "panefixture.hpp"

using namespace kv::richtext;

namespace {

// A text of the given number of lines, about 40 characters each.
std::string numberedLines(int lines)
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += "line " + std::to_string(i) + " of a text that is laid out\r\n";
    return text;
}

// Runs the event loop until the pane's text is laid out; the most characters
// laid out in one pass of the loop, or -1 when it did not finish.
int layOutCompletely(RichPane &pane)
{
    // The steps are seen at the layout's reports (a pass of the event loop
    // may take several steps).
    int most = 0;
    int last = pane.laidOutLength();
    const auto step = [&] {
        const int now = pane.laidOutLength();
        most = std::max(most, now - last);
        last = now;
    };
    QAbstractTextDocumentLayout *layout = pane.document()->documentLayout();
    const QMetaObject::Connection updates = QObject::connect(layout, &QAbstractTextDocumentLayout::update, step);
    const QMetaObject::Connection sizes = QObject::connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, step);
    for (int pass = 0; pass < 1000000 && pane.layoutPending(); ++pass) {
        QCoreApplication::processEvents();
        step();
    }
    QObject::disconnect(updates);
    QObject::disconnect(sizes);
    return pane.layoutPending() ? -1 : most;
}

// A shown pane with a text of the given number of lines, laid out in full;
// enlarge() sets its style to 24 points.
struct LaidOutText {
    Panes sheets;
    RichPane pane;
    std::string text;
    explicit LaidOutText(int lines) : text(numberedLines(lines))
    {
        pane.setTextStyles(sheets.combo.get());
        pane.resize(400, 300);
        pane.show();
        pane.loadPlainText(text);
        pane.moveCursor(QTextCursor::Start);
        EXPECT_GE(layOutCompletely(pane), 0);
    }
    void enlarge() { setSize(24); }
    void setSize(int points)
    {
        TextStyle style = sheets.combo->style(0);
        style.size = points;
        sheets.combo->setStyle(0, style);
    }
};

} // namespace

// A changed style reaches every paragraph first; then the text is laid out
// once, from its top, like a new text: the layout reports as many changes
// for 3,200 paragraphs as for 200, and only the start of the text is laid
// out when the change returns. (A layout per paragraph lays out all the
// text before it again each time.)
TEST(RichPane, RestylingIsOneLayoutWhateverTheLength)
{
    std::vector<int> changes;
    for (const int lines : {200, 3200}) {
        SCOPED_TRACE(lines);
        LaidOutText t(lines);
        RichPane &pane = t.pane;
        int layoutChanges = 0;
        QObject::connect(pane.document()->documentLayout(), &QAbstractTextDocumentLayout::update,
                         [&layoutChanges] { ++layoutChanges; });
        t.enlarge();
        changes.push_back(layoutChanges);
        EXPECT_LT(pane.laidOutLength(), static_cast<int>(t.text.size()) / 4);
        // every paragraph draws in the new size, and the text is laid out
        // in full in the background
        for (const QTextBlock &b : {pane.document()->firstBlock(), pane.document()->findBlockByNumber(lines - 1)}) {
            ASSERT_EQ(b.layout()->formats().size(), 1);
            EXPECT_EQ(b.layout()->formats()[0].format.fontPointSize(), 24);
        }
        EXPECT_GE(layOutCompletely(pane), 0);
        EXPECT_GT(pane.document()->findBlockByNumber(lines - 1).layout()->lineCount(), 0);
    }
    EXPECT_EQ(changes[0], changes[1]);
    EXPECT_LE(changes[1], 3);
}

// Qt lays a long text out in the background in steps that double up to some
// 200,000 characters, a quarter of a second each at a large font; the panes
// lay it out in short steps instead. Counted in characters laid out in one
// step (from one report of the layout to the next), for a text of 2,500 and of 20,000 lines (800,000
// characters), after a style change has started the layout again.
TEST(RichPane, ALongTextIsLaidOutInShortSteps)
{
    for (const int lines : {2500, 20000}) {
        SCOPED_TRACE(lines);
        LaidOutText t(lines);
        RichPane &pane = t.pane;
        t.enlarge();
        ASSERT_TRUE(pane.layoutPending());
        const int most = layOutCompletely(pane);
        EXPECT_GT(most, 0);
        EXPECT_LE(most, 40000);
        // (a pass of the event loop may take several steps: each of them too)
        EXPECT_GT(pane.largestLayoutStep(), 0);
        EXPECT_LE(pane.largestLayoutStep(), 40000);
        EXPECT_GT(pane.document()->lastBlock().layout()->lineCount(), 0);
    }
}

// Opening a long text lays out only what is shown when the load returns,
// with the caret at the top; the rest follows in the background. (Laid out
// in the load, 30,000 lines held the window for a second.)
TEST(RichPane, ALoadedTextIsLaidOutFromItsTopLater)
{
    for (const int lines : {2500, 20000}) {
        SCOPED_TRACE(lines);
        Panes sheets;
        RichPane pane;
        pane.setTextStyles(sheets.itrans.get());
        pane.resize(400, 300);
        pane.show();
        const std::string text = numberedLines(lines);
        pane.loadPlainText(text);
        EXPECT_EQ(pane.textCursor().position(), 0);
        EXPECT_LT(pane.laidOutLength(), 40000);
        EXPECT_TRUE(pane.layoutPending());
        // the line at the top is known while the rest is being laid out
        EXPECT_EQ(pane.topItem(), 0);
        pane.scrollToItem(50);
        EXPECT_EQ(pane.topItem(), 50);
        EXPECT_TRUE(pane.layoutPending());
        EXPECT_GE(layOutCompletely(pane), 0);
        EXPECT_EQ(pane.topItem(), 50);
        EXPECT_EQ(pane.itemCount(), lines + 1);
        EXPECT_GT(pane.document()->lastBlock().layout()->lineCount(), 0);
    }
}

namespace {

// The position of a line of the numbered lines (one paragraph each).
int linePosition(const RichPane &pane, int line) { return pane.document()->findBlockByNumber(line).position(); }

} // namespace

// A new font or a new width lays a long text out again: once for the
// change, and not up to the item at the top of the view at once (that is,
// not all the text above it in one go). The view shows that item at once
// and keeps it while the text above it is laid out.
TEST(RichPane, ANewFontOrWidthKeepsTheTopItemAndLaysOutOnce)
{
    const struct {
        const char *what;
        std::function<void(LaidOutText &)> change;
    } cases[] = {
        {"new font", [](LaidOutText &t) { t.enlarge(); }},
        {"new width", [](LaidOutText &t) { t.pane.resize(300, 300); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LaidOutText t(6000);
        RichPane &pane = t.pane;
        pane.scrollToItem(4000);
        ASSERT_EQ(pane.topItem(), 4000);
        const int restarts = pane.layoutRestarts();
        const qint64 laid = pane.charactersLaidOut();
        c.change(t);
        EXPECT_LT(pane.laidOutLength(), linePosition(pane, 4000) / 4);
        EXPECT_EQ(pane.topItem(), 4000);
        pane.viewport()->grab();
        // what is shown is laid out already
        const QTextBlock top = pane.document()->findBlockByNumber(4000);
        EXPECT_GT(top.layout()->lineCount(), 0);
        ASSERT_GE(layOutCompletely(pane), 0);
        EXPECT_EQ(pane.topItem(), 4000);
        EXPECT_EQ(pane.verticalScrollBar()->value(), pane.itemTop(4000));
        EXPECT_EQ(pane.layoutRestarts(), restarts + 1);
        // the text laid out once more, not twice
        const qint64 length = pane.document()->characterCount();
        EXPECT_GE(pane.charactersLaidOut() - laid, length * 9 / 10);
        EXPECT_LE(pane.charactersLaidOut() - laid, length * 11 / 10);
    }
}

// Counts the drawings of a widget.
struct PaintCount : QObject {
    explicit PaintCount(QWidget *w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        count += e->type() == QEvent::Paint;
        return false;
    }
    int count = 0;
};

// After a change of the font or the width the view is drawn for the change
// with the text it showed, and not again while the text above it is laid
// out: the view keeps its place by what the heights above it changed,
// without moving what it shows.
TEST(RichPane, TheViewIsNotDrawnAgainWhileTheTextAboveItIsLaidOut)
{
    const struct {
        const char *what;
        std::function<void(LaidOutText &)> change;
    } cases[] = {
        {"larger font", [](LaidOutText &t) { t.setSize(24); }},
        {"smaller font", [](LaidOutText &t) { t.setSize(6); }},
        {"narrower", [](LaidOutText &t) { t.pane.resize(250, 300); }},
        {"wider", [](LaidOutText &t) { t.pane.resize(700, 300); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LaidOutText t(6000);
        RichPane &pane = t.pane;
        pane.scrollToItem(4000);
        QCoreApplication::processEvents();
        PaintCount paints(pane.viewport());
        c.change(t);
        ASSERT_TRUE(pane.layoutPending());
        for (int pass = 0; pass < 100 && paints.count == 0; ++pass)
            QCoreApplication::processEvents();
        ASSERT_GT(paints.count, 0);
        const int drawn = paints.count;
        ASSERT_GE(layOutCompletely(pane), 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(paints.count, drawn);
        EXPECT_EQ(pane.topItem(), 4000);
    }
}

// A hidden pane is not laid out for a change of its style until it is
// shown; then it is laid out once, and shows the item it showed before.
TEST(RichPane, AHiddenPaneIsLaidOutWhenShown)
{
    LaidOutText t(3000);
    RichPane &pane = t.pane;
    pane.scrollToItem(2000);
    const int restarts = pane.layoutRestarts();
    // A shown pane restyled at the same moment: while it is laid out in
    // full, the background layout and Qt's own steps have every turn in
    // which they could have laid out the hidden one.
    LaidOutText shown(3000);
    pane.hide();
    t.enlarge();
    shown.enlarge();
    const qint64 laid = pane.charactersLaidOut();
    ASSERT_TRUE(shown.pane.layoutPending());
    ASSERT_GE(layOutCompletely(shown.pane), 0);
    EXPECT_GT(shown.pane.charactersLaidOut(), 0);
    EXPECT_FALSE(pane.layoutPending());
    EXPECT_EQ(pane.laidOutLength(), 0);
    EXPECT_EQ(pane.charactersLaidOut(), laid);
    pane.show();
    ASSERT_GE(layOutCompletely(pane), 0);
    EXPECT_EQ(pane.topItem(), 2000);
    EXPECT_EQ(pane.layoutRestarts(), restarts + 1);
    // each paragraph in the new size
    const QTextBlock last = pane.document()->lastBlock().previous();
    ASSERT_EQ(last.layout()->formats().size(), 1);
    EXPECT_EQ(last.layout()->formats()[0].format.fontPointSize(), 24);
}

// A scroll to an item the layout has not reached is made at once, without
// laying out the text above it: the item's paragraph is laid out where the
// heights above it are estimated, and the view keeps the item while they
// are laid out. A scroll of the user's from there is kept the same way.
TEST(RichPane, AScrollIsMadeAtOnceAndKeptWhileTheTextAboveIsLaidOut)
{
    for (const bool userScrolls : {false, true}) {
        SCOPED_TRACE(userScrolls);
        LaidOutText t(6000);
        RichPane &pane = t.pane;
        t.enlarge();
        ASSERT_TRUE(pane.layoutPending());
        pane.scrollToItemWhenLaidOut(5000);
        EXPECT_LT(pane.laidOutLength(), linePosition(pane, 5000) / 4);
        EXPECT_EQ(pane.pendingScrollItem(), -1);
        EXPECT_EQ(pane.topItem(), 5000);
        int expected = 5000;
        if (userScrolls) {
            pane.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
            expected = pane.topItem();
            EXPECT_GT(expected, 5000);
        }
        ASSERT_GE(layOutCompletely(pane), 0);
        EXPECT_EQ(pane.topItem(), expected);
        pane.scrollToItemWhenLaidOut(3000);
        EXPECT_EQ(pane.topItem(), 3000);
        EXPECT_EQ(pane.verticalScrollBar()->value(), pane.itemTop(3000));
    }
}

TEST(RichPane, TopItemAndScrolling)
{
    Panes sheets;
    RichPane pane;
    pane.setTextStyles(sheets.itrans.get());
    pane.resize(300, 200);
    pane.show();
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    pane.loadPlainText(text);
    EXPECT_EQ(pane.topItem(), 0);
    pane.scrollToItem(200);
    EXPECT_EQ(pane.verticalScrollBar()->value(), pane.itemTop(200));
    EXPECT_EQ(pane.topItem(), 200);
    EXPECT_GT(pane.itemTop(201), pane.itemTop(200));
    EXPECT_EQ(pane.itemTop(400), pane.itemTop(399) + (pane.itemTop(399) - pane.itemTop(398)));
    EXPECT_EQ(pane.itemTop(401), -1);
}

TEST(RichPane, AppendingAConversionStaysLinear)
{
    // A converted text: a piece and a line break per line, with the
    // line-break rule's look at the last item and the line map's look at the
    // current item. Hidden (as during a conversion run) piece by piece, and
    // visible with 20 lines per edit batch. Sixteen times the lines must take
    // about sixteen times as long, not 256.
    Panes sheets;
    for (const bool visible : {false, true}) {
        const auto append = [&](int lines) {
            RichPane pane;
            pane.setTextStyles(sheets.combo.get());
            pane.resize(600, 400);
            if (visible)
                pane.show();
            const int perBatch = visible ? 20 : 1;
            for (int i = 0; i < lines; ++i) {
                if (perBatch > 1 && i % perBatch == 0)
                    pane.beginAppendBatch();
                if (i > 0 && (pane.itemCount() < 2 || !pane.itemText(pane.itemCount() - 1).empty()))
                    pane.addLineBreak();
                EXPECT_EQ(pane.currentItem(), pane.itemCount() - 1);
                pane.insertAtCaret("\xa4\xe0\x6b\x9f piece of text " + std::to_string(i), i % 3);
                if (perBatch > 1 && i % perBatch == perBatch - 1) {
                    pane.endAppendBatch();
                    QCoreApplication::processEvents();
                }
            }
            pane.show();
            QCoreApplication::processEvents();
            EXPECT_EQ(pane.itemCount(), lines);
            EXPECT_EQ(pane.itemText(lines - 1), "\xa4\xe0\x6b\x9f piece of text " + std::to_string(lines - 1));
            EXPECT_EQ(pane.itemStyle(lines - 1), (lines - 1) % 3);
        };
        const int n = 500;
        append(n);
        if (kvtest::growthComparable())
            kvtest::expectLinearGrowth(n, kvtest::kGrowthFactor * n, append,
                                       visible ? "visible, 20 lines per batch" : "hidden, piece by piece", 3);
    }
    if (!kvtest::growthComparable())
        GTEST_SKIP() << "growth is compared in the ordinary build only";
}
