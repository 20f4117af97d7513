// RichPane: the item model, loading and exports, the clipboard, styles.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <filesystem>
#include <functional>
#include <memory>

#include "clipboardpane.hpp"
#include "docmatch.hpp"
#include "htmlparse.hpp"
#include "itemcases.hpp"
#include "kaveltor/richtext/RichPane.hpp"
#include "kaveltor/richtext/atomicfile.hpp"
#include "kaveltor/richtext/rtfreader.hpp"
#include "kvtest/growth.hpp"

using namespace kv::richtext;

namespace {

using TestPane = ClipboardPane;

struct Panes {
    std::unique_ptr<StyleSheet> combo{StyleSheet::makeComboMemoStyle()};
    std::unique_ptr<StyleSheet> itrans{StyleSheet::makeItransMemoStyle()};
};

std::vector<kv::richtext::Run> items(const RichPane &pane)
{
    std::vector<kv::richtext::Run> out;
    for (int i = 0; i < pane.itemCount(); ++i)
        out.push_back({pane.itemText(i), pane.itemStyle(i)});
    return out;
}

void apply(RichPane &pane, const ItemOp &op)
{
    switch (op.kind) {
    case ItemOp::Append: pane.appendItem(op.bytes, op.style); break;
    case ItemOp::Break: pane.addLineBreak(op.style); break;
    case ItemOp::Clear: pane.clear(); break;
    }
}

} // namespace

TEST(RichPane, ItemCasesMatchTheDocumentModel)
{
    Panes sheets;
    for (const bool batched : {false, true}) {
        for (const ItemCase &c : itemCases()) {
            SCOPED_TRACE(std::string(c.name) + (batched ? " (batched)" : ""));
            RichPane pane;
            pane.setTextStyles(sheets.combo.get());
            if (batched)
                pane.beginAppendBatch();
            for (const ItemOp &op : c.ops)
                apply(pane, op);
            if (batched)
                pane.endAppendBatch();
            EXPECT_EQ(items(pane), c.expected);
            EXPECT_EQ(pane.hasText(), c.hasText);
            // All the texts in one walk, as a run takes them.
            std::vector<std::string> texts;
            for (const kv::richtext::Run &r : c.expected)
                texts.push_back(r.text);
            EXPECT_EQ(pane.itemTexts(), texts);
        }
    }
}

// A text of one style per line is taken in one pass; every byte value, the
// empty lines and the last line must come back as the items do one by one.
TEST(RichPane, AllItemTextsInOneWalkKeepEveryByte)
{
    Panes sheets;
    RichPane pane;
    pane.setTextStyles(sheets.itrans.get());
    std::string all;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            all.push_back(static_cast<char>(b));
    const std::vector<std::string> lines = {all, "", "ka", "", "", "last"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            pane.addLineBreak();
        pane.appendItem(lines[i], 0);
    }
    std::vector<std::string> oneByOne;
    for (int i = 0; i < pane.itemCount(); ++i)
        oneByOne.push_back(pane.itemText(i));
    EXPECT_EQ(oneByOne, lines);
    EXPECT_EQ(pane.itemTexts(), lines);
}

TEST(RichPane, InsertAtCaretAndCurrentItem)
{
    Panes sheets;
    RichPane pane;
    pane.setTextStyles(sheets.combo.get());
    EXPECT_EQ(pane.currentItem(), -1);
    pane.insertAtCaret("ab", 0);
    pane.insertAtCaret("cd", 1);
    pane.insertAtCaret("\r\nef", 2);
    EXPECT_EQ(items(pane), (std::vector<kv::richtext::Run>{{"ab", 0}, {"cd", 1}, {"ef", 2}}));
    EXPECT_EQ(pane.currentItem(), 2); // the caret stayed at the end
    EXPECT_EQ(pane.textCursor().position(), 7);

    QTextCursor c = pane.textCursor();
    c.setPosition(1);
    pane.setTextCursor(c);
    EXPECT_EQ(pane.currentItem(), 0);
    pane.insertAtCaret("X", 2);
    EXPECT_EQ(items(pane), (std::vector<kv::richtext::Run>{{"a", 0}, {"X", 2}, {"b", 0}, {"cd", 1}, {"ef", 2}}));
    EXPECT_EQ(pane.currentItem(), 2);
    EXPECT_TRUE(pane.isModified());
}

TEST(RichPane, UserEditsKeepTheItemIndexRight)
{
    Panes sheets;
    RichPane pane;
    pane.setTextStyles(sheets.combo.get());
    for (int i = 0; i < 50; ++i) {
        pane.appendItem("line" + std::to_string(i), i % 3);
        pane.addLineBreak();
    }
    ASSERT_EQ(pane.itemCount(), 51);
    QTextCursor c(pane.document());
    c.setPosition(pane.document()->findBlockByNumber(10).position());
    c.insertText("\n"); // a paragraph break typed at line 10
    EXPECT_EQ(pane.itemCount(), 52);
    EXPECT_EQ(pane.itemText(10), "");
    EXPECT_EQ(pane.itemText(11), "line10");
    EXPECT_EQ(pane.itemStyle(11), 1);
    EXPECT_EQ(pane.itemText(50), "line49");

    // Typed inside one line: in its style (no new item), in another style
    // (the line splits into three items), and that piece taken out again.
    const auto style = [](int s) {
        QTextCharFormat f;
        f.setProperty(RichPane::kStyleProperty, s);
        return f;
    };
    const int line20 = pane.document()->findBlockByNumber(21).position(); // "line20", style 2
    c.setPosition(line20 + 2);
    c.insertText("A", style(2));
    EXPECT_EQ(pane.itemCount(), 52);
    EXPECT_EQ(pane.itemText(21), "liAne20");
    c.setPosition(line20 + 4);
    c.insertText("B", style(0));
    EXPECT_EQ(pane.itemCount(), 54);
    EXPECT_EQ(pane.itemText(21), "liAn");
    EXPECT_EQ(pane.itemText(22), "B");
    EXPECT_EQ(pane.itemText(23), "e20");
    EXPECT_EQ(pane.itemText(24), "line21");
    EXPECT_EQ(pane.itemText(52), "line49");
    c.setPosition(line20 + 4);
    c.setPosition(line20 + 5, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    EXPECT_EQ(pane.itemCount(), 52);
    EXPECT_EQ(pane.itemText(21), "liAne20");
    EXPECT_EQ(pane.itemText(22), "line21");
    EXPECT_EQ(pane.itemText(50), "line49");

    // A line split and then lines joined, with no look at the items in
    // between, the joined text typed over within one line.
    RichPane three;
    three.setTextStyles(sheets.combo.get());
    three.appendItem("aa", 0);
    three.addLineBreak();
    three.appendItem("x", 0);
    three.appendItem("y", 1);
    three.appendItem("z", 0);
    three.addLineBreak();
    three.appendItem("cc", 0);
    ASSERT_EQ(three.itemCount(), 5);
    QTextCursor e(three.document());
    e.movePosition(QTextCursor::End);
    e.insertText("\n");
    e.setPosition(1);
    e.setPosition(8, QTextCursor::KeepAnchor);
    e.insertText("q", style(0));
    EXPECT_EQ(three.itemCount(), static_cast<int>(three.toDocument().itemCount()));
    EXPECT_EQ(three.itemText(0), "aqc");
}

TEST(RichPane, ContentsAndExportsKeepBytesAndStyles)
{
    const StyledDocument doc = sampleDocument();
    StyleSheet sheet(doc.styles);
    RichPane pane;
    pane.setTextStyles(&sheet);
    pane.setContent(doc);
    EXPECT_FALSE(pane.isModified());
    EXPECT_EQ(pane.document()->availableUndoSteps(), 0);
    EXPECT_EQ(sheet.count(), 3); // the sample's styles were all there
    EXPECT_EQ(pane.toDocument(), doc);

    expectSameContent(doc, readRtf(pane.exportRtf()));
    expectSameContent(doc, parseOurHtml(pane.exportHtml()), false);
    EXPECT_EQ(pane.exportText(), doc.plainText());
}

TEST(RichPane, LoadedRtfAddsItsStylesToTheSheet)
{
    Panes sheets;
    RichPane pane;
    pane.setTextStyles(sheets.combo.get());
    pane.setContent(readRtf("{\\rtf1{\\fonttbl{\\f0 Vedika One;}{\\f1 Courier;}}\\f0\\fs32 ab\\f1\\fs20 cd}"));
    EXPECT_EQ(items(pane), (std::vector<kv::richtext::Run>{{"ab", 0}, {"cd", 3}}));
    ASSERT_EQ(sheets.combo->count(), 4);
    EXPECT_EQ(sheets.combo->style(3).fontName, "Courier");
    EXPECT_EQ(sheets.combo->style(3).size, 10);
    // and the new style is drawn in its own font
    const QList<QTextLayout::FormatRange> ranges = pane.document()->firstBlock().layout()->formats();
    ASSERT_EQ(ranges.size(), 2);
    EXPECT_EQ(ranges[1].format.fontFamilies().toStringList(), QStringList{"Courier"});
    EXPECT_EQ(ranges[1].format.fontPointSize(), 10);
}

TEST(RichPane, PlainTextFileRoundTripsEveryByte)
{
    Panes sheets;
    RichPane pane;
    pane.setTextStyles(sheets.itrans.get());
    std::string line, all;
    for (int b = 0x80; b < 0xA0; ++b)
        line += static_cast<char>(b);
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            all += static_cast<char>(b);
    const std::string file = line + "\r\n" + all + "\r\n\r\nlast\r\n";
    pane.loadPlainText(file);
    EXPECT_FALSE(pane.isModified());
    EXPECT_EQ(pane.itemCount(), 5);
    EXPECT_EQ(pane.itemText(0), line);
    EXPECT_EQ(pane.itemText(1), all);

    const auto path = std::filesystem::temp_directory_path() / ("kv_pane_" + std::to_string(::getpid()) + ".itx");
    ASSERT_TRUE(pane.saveToFile(QString::fromStdString(path.string()), RichPane::FileFormat::Text));
    std::string back;
    ASSERT_TRUE(readFileBytes(path.string(), back));
    EXPECT_EQ(back, file);

    // A save that cannot be made leaves the old file as it was.
    pane.loadPlainText("other");
    QString error;
    EXPECT_FALSE(pane.saveToFile(QString::fromStdString(path.string() + "/sub.itx"), RichPane::FileFormat::Text,
                                 &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(readFileBytes(path.string(), back));
    EXPECT_EQ(back, file);
    std::filesystem::remove(path);

    // Files with LF line ends load line by line too (and save with CR LF).
    pane.loadPlainText("a\nb\n");
    EXPECT_EQ(items(pane), (std::vector<kv::richtext::Run>{{"a", 0}, {"b", 0}, {"", 0}}));
    pane.loadPlainText("");
    EXPECT_EQ(pane.itemCount(), 0);
}

TEST(RichPane, ClipboardOfTheOutputPanes)
{
    Panes sheets;
    TestPane roman;
    roman.setTextStyles(sheets.combo.get());
    roman.setTranslitStyle(1);
    roman.appendItem("k\xe4", 0); // Devanagari font bytes stay Codec8 characters
    roman.appendItem("\xe4\xe7 \xfb\xc4\r\n\x80", 1);
    roman.selectAll();
    std::unique_ptr<QMimeData> data(roman.copySelection());
    EXPECT_EQ(data->text(), QString::fromUtf8("k\u00e4\u0101\u015b k\u035fh\u0100\n\u20ac"));
    ASSERT_TRUE(data->hasFormat(RichPane::kMimeType));

    // Pasting into a pane keeps the bytes and styles.
    TestPane combo;
    combo.setTextStyles(sheets.combo.get());
    combo.paste(data.get());
    EXPECT_EQ(items(combo), items(roman));
    combo.undo(); // the paste was one step
    EXPECT_TRUE(combo.document()->isEmpty());

    // The ITRANS pane takes the plain text only.
    TestPane itrans;
    itrans.setTextStyles(sheets.itrans.get());
    itrans.setPlainTextOnly(true);
    itrans.paste(data.get());
    EXPECT_EQ(items(itrans), (std::vector<kv::richtext::Run>{{"k\xe4?? k?h?", 0}, {"\x80", 0}}));
}

TEST(RichPane, ClipboardOfTheItransPaneKeepsBytes)
{
    Panes sheets;
    TestPane from, to;
    for (TestPane *p : {&from, &to}) {
        p->setTextStyles(sheets.itrans.get());
        p->setPlainTextOnly(true);
    }
    std::string all;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            all += static_cast<char>(b);
    from.loadPlainText(all + "\r\nx");
    from.selectAll();
    std::unique_ptr<QMimeData> data(from.copySelection());
    EXPECT_FALSE(data->hasFormat(RichPane::kMimeType));
    to.paste(data.get());
    EXPECT_EQ(items(to), items(from));

    // Text from elsewhere: its line ends of any kind start paragraphs.
    QMimeData other;
    other.setText(QString::fromUtf8("one\r\ntwo\u2029three\u2028four\n\u00e9"));
    to.clear();
    to.paste(&other);
    EXPECT_EQ(items(to), (std::vector<kv::richtext::Run>{{"one", 0}, {"two", 0}, {"three", 0}, {"four", 0}, {"\xe9", 0}}));
}

TEST(RichPane, SelectedTextCannotBeDraggedOutOfTheItransPane)
{
    Panes sheets;
    for (const bool drag : {true, false}) {
        RichPane pane;
        pane.setTextStyles(sheets.itrans.get());
        pane.setDragEnabled(drag);
        pane.resize(300, 100);
        pane.show();
        pane.loadPlainText("some itrans text to drag");
        pane.selectAll();
        const QPoint inside = pane.cursorRect(pane.textCursor()).center() - QPoint(40, 0);
        QTest::mousePress(pane.viewport(), Qt::LeftButton, {}, inside);
        // A drag-enabled pane keeps the selection on the press (a drag may
        // start from it); the ITRANS pane drops it at once.
        EXPECT_EQ(pane.textCursor().hasSelection(), drag);
        QTest::mouseRelease(pane.viewport(), Qt::LeftButton, {}, inside);
    }
}

TEST(RichPane, ReapplyingAStyleIsNotAnEdit)
{
    Panes sheets;
    RichPane a, b;
    for (RichPane *p : {&a, &b}) {
        p->setTextStyles(sheets.combo.get());
        p->appendItem("deva", 0);
        p->appendItem("roman\r\nmore", 1);
    }
    a.setModified(false);
    const int undoSteps = a.document()->availableUndoSteps();
    QSignalSpy changed(a.document(), &QTextDocument::contentsChanged);
    QSignalSpy change(a.document(), &QTextDocument::contentsChange);
    QSignalSpy modified(a.document(), &QTextDocument::modificationChanged);
    QSignalSpy undo(a.document(), &QTextDocument::undoCommandAdded);
    QSignalSpy text(&a, &QTextEdit::textChanged);

    TextStyle bigger = sheets.combo->style(1);
    bigger.size = 30;
    bigger.fontName = "Some Other Font";
    sheets.combo->setStyle(1, bigger);

    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(change.count(), 0);
    EXPECT_EQ(modified.count(), 0);
    EXPECT_EQ(undo.count(), 0);
    EXPECT_EQ(text.count(), 0);
    EXPECT_FALSE(a.isModified());
    EXPECT_EQ(a.document()->availableUndoSteps(), undoSteps);

    // Both panes draw style 1 in the new font; style 0 is as it was.
    for (RichPane *p : {&a, &b}) {
        const QList<QTextLayout::FormatRange> first = p->document()->firstBlock().layout()->formats();
        ASSERT_EQ(first.size(), 2);
        EXPECT_EQ(first[0].format.fontPointSize(), 16);
        EXPECT_EQ(first[1].format.fontPointSize(), 30);
        EXPECT_EQ(first[1].format.fontFamilies().toStringList(), QStringList{"Some Other Font"});
        const QList<QTextLayout::FormatRange> second = p->document()->lastBlock().layout()->formats();
        ASSERT_EQ(second.size(), 1);
        EXPECT_EQ(second[0].format.fontPointSize(), 30);
    }
    // and the printed copy carries the fonts in its text
    std::unique_ptr<QTextDocument> print(a.createPrintDocument());
    QTextCursor c(print.get());
    c.setPosition(6);
    EXPECT_EQ(c.charFormat().fontPointSize(), 30);
}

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
    void enlarge()
    {
        TextStyle bigger = sheets.combo->style(0);
        bigger.size = 24;
        sheets.combo->setStyle(0, bigger);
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
// change, not up to the item at the top of the view at once (that is, not
// all the text above it in one go), and the view comes back to that item
// when the layout has reached it. (Drawing the old scroll position laid out
// half the text at once; the scroll bar's shorter range then dropped the
// view near the top.)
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
        EXPECT_EQ(pane.pendingScrollItem(), 4000);
        ASSERT_GE(layOutCompletely(pane), 0);
        EXPECT_EQ(pane.topItem(), 4000);
        EXPECT_EQ(pane.pendingScrollItem(), -1);
        EXPECT_EQ(pane.layoutRestarts(), restarts + 1);
        // the text laid out once more, not twice
        const qint64 length = pane.document()->characterCount();
        EXPECT_GE(pane.charactersLaidOut() - laid, length * 9 / 10);
        EXPECT_LE(pane.charactersLaidOut() - laid, length * 11 / 10);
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

// A scroll to an item the layout has not reached waits for it instead of
// laying out the text up to it at once; the user's own scroll replaces it.
TEST(RichPane, AScrollWaitsForTheLayout)
{
    for (const bool userScrolls : {false, true}) {
        SCOPED_TRACE(userScrolls);
        LaidOutText t(6000);
        RichPane &pane = t.pane;
        t.enlarge();
        ASSERT_TRUE(pane.layoutPending());
        pane.scrollToItemWhenLaidOut(5000);
        EXPECT_LT(pane.laidOutLength(), linePosition(pane, 5000) / 4);
        EXPECT_EQ(pane.topItem(), 0);
        if (userScrolls)
            pane.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        ASSERT_GE(layOutCompletely(pane), 0);
        if (userScrolls)
            EXPECT_LT(pane.topItem(), 10);
        else
            EXPECT_EQ(pane.topItem(), 5000);
        // once laid out, at once
        pane.scrollToItemWhenLaidOut(3000);
        EXPECT_EQ(pane.topItem(), 3000);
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

TEST(RichPane, ClearInsideABatch)
{
    Panes sheets;
    RichPane pane;
    pane.setTextStyles(sheets.combo.get());
    pane.beginAppendBatch();
    pane.appendItem("old", 0);
    pane.clear();
    EXPECT_EQ(pane.itemCount(), 0);
    pane.appendItem("new", 1);
    pane.endAppendBatch();
    EXPECT_EQ(items(pane), (std::vector<kv::richtext::Run>{{"new", 1}}));
    pane.undo(); // one step: back to the emptied pane
    EXPECT_TRUE(pane.document()->isEmpty());
    EXPECT_FALSE(pane.hasText());
}
