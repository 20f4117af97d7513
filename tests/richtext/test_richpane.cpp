// RichPane: the item model, loading and exports, the clipboard, styles.
#include <gtest/gtest.h>

#include <QMimeData>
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
#include "panefixture.hpp"

using namespace kv::richtext;

namespace {

using TestPane = ClipboardPane;

// Replays one recorded operation of an item case, so the same case list drives both the plain and
// the batched runs.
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
    // Each case runs twice, once with its operations made directly and once inside one append
    // batch; both runs must give the same items.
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
            // itemTexts gathers every text in one call and must agree with the expected runs'
            // texts in order.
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
    // Every byte but CR and LF goes into one line, since those two would start new items.
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            all.push_back(static_cast<char>(b));
    // Empty lines in the middle, two of them in a row, check that a break with no append after it
    // still makes an empty item.
    const std::vector<std::string> lines = {all, "", "ka", "", "", "last"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Breaks go between lines only, so six lines give six items and no empty item after
        // "last".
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
    // An empty pane has no current item and reports -1.
    EXPECT_EQ(pane.currentItem(), -1);
    pane.insertAtCaret("ab", 0);
    pane.insertAtCaret("cd", 1);
    // The leading CR LF starts a third item. The caret ends at 7: "ab" and "cd" are 4 characters,
    // the paragraph break 1 more, and "ef" 2 more.
    pane.insertAtCaret("\r\nef", 2);
    EXPECT_EQ(items(pane), (std::vector<kv::richtext::Run>{{"ab", 0}, {"cd", 1}, {"ef", 2}}));
    EXPECT_EQ(pane.currentItem(), 2); // the caret stayed at the end
    EXPECT_EQ(pane.textCursor().position(), 7);

    QTextCursor c = pane.textCursor();
    c.setPosition(1);
    pane.setTextCursor(c);
    // Position 1 falls inside "ab", so the caret is in item 0.
    EXPECT_EQ(pane.currentItem(), 0);
    // Inserting in another style splits "ab" into "a", "X" and "b". The caret then sits at 2,
    // between "X" and "b", and item 2, the one starting there, is reported.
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
    // Fifty lines, each ended by a break, give 51 items; the last one is empty.
    ASSERT_EQ(pane.itemCount(), 51);
    QTextCursor c(pane.document());
    c.setPosition(pane.document()->findBlockByNumber(10).position());
    // The new break at the start of block 10 leaves an empty item 10 and shifts each later line
    // down by one, so "line10" keeps style 10 % 3 = 1 at index 11.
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
    // After the inserted break, block 21 holds "line20", whose style is 20 % 3 = 2.
    const int line20 = pane.document()->findBlockByNumber(21).position(); // "line20", style 2
    c.setPosition(line20 + 2);
    // Typed in the line's own style, "A" joins the item and the count stays 52.
    c.insertText("A", style(2));
    EXPECT_EQ(pane.itemCount(), 52);
    EXPECT_EQ(pane.itemText(21), "liAne20");
    c.setPosition(line20 + 4);
    // "B" in style 0 after "liAn" splits the line into three items, two more in all, so "line49"
    // moves from 50 to 52.
    c.insertText("B", style(0));
    EXPECT_EQ(pane.itemCount(), 54);
    EXPECT_EQ(pane.itemText(21), "liAn");
    EXPECT_EQ(pane.itemText(22), "B");
    EXPECT_EQ(pane.itemText(23), "e20");
    EXPECT_EQ(pane.itemText(24), "line21");
    EXPECT_EQ(pane.itemText(52), "line49");
    c.setPosition(line20 + 4);
    c.setPosition(line20 + 5, QTextCursor::KeepAnchor);
    // Removing the one-character "B" joins the two halves again, and the count returns to 52.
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
    // Items: "aa", then "x", "y" and "z" in alternating styles, then "cc", five in all.
    ASSERT_EQ(three.itemCount(), 5);
    QTextCursor e(three.document());
    e.movePosition(QTextCursor::End);
    e.insertText("\n");
    e.setPosition(1);
    // With the text "aa\nxyz\ncc\n", positions 1 to 8 take in "a\nxyz\nc"; typing "q" over them
    // leaves "aqc" in one style, so it is a single item.
    e.setPosition(8, QTextCursor::KeepAnchor);
    e.insertText("q", style(0));
    // The count is compared with that of a freshly built document, so an item index left stale by
    // the split and the join shows up here.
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
    // Setting content is not an edit: the pane stays unmodified and has no undo step.
    EXPECT_FALSE(pane.isModified());
    EXPECT_EQ(pane.document()->availableUndoSteps(), 0);
    // No style was added, since every style of the sample was already in the sheet.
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
    // \fs32 is 16 points and \fs20 10 points. "ab" matches style 0, while "cd" in Courier matches
    // no style and is added to the sheet at index 3.
    pane.setContent(readRtf("{\\rtf1{\\fonttbl{\\f0 Vedika One;}{\\f1 Courier;}}\\f0\\fs32 ab\\f1\\fs20 cd}"));
    EXPECT_EQ(items(pane), (std::vector<kv::richtext::Run>{{"ab", 0}, {"cd", 3}}));
    ASSERT_EQ(sheets.combo->count(), 4);
    EXPECT_EQ(sheets.combo->style(3).fontName, "Courier");
    EXPECT_EQ(sheets.combo->style(3).size, 10);
    // and the new style is drawn in its own font
    const QList<QTextLayout::FormatRange> ranges = pane.document()->firstBlock().layout()->formats();
    // One format range per run, so two in the first block.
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
    // Bytes 0x80 to 0x9F form a line of their own; the second line also holds byte 0.
    for (int b = 0x80; b < 0xA0; ++b)
        line += static_cast<char>(b);
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            all += static_cast<char>(b);
    // The closing CR LF after "last" gives a fifth, empty item: the two lines, an empty line,
    // "last", and that empty item.
    const std::string file = line + "\r\n" + all + "\r\n\r\nlast\r\n";
    pane.loadPlainText(file);
    EXPECT_FALSE(pane.isModified());
    EXPECT_EQ(pane.itemCount(), 5);
    EXPECT_EQ(pane.itemText(0), line);
    EXPECT_EQ(pane.itemText(1), all);

    // The process id in the name keeps concurrent test runs from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("kv_pane_" + std::to_string(::getpid()) + ".itx");
    ASSERT_TRUE(pane.saveToFile(QString::fromStdString(path.string()), RichPane::FileFormat::Text));
    std::string back;
    ASSERT_TRUE(readFileBytes(path.string(), back));
    EXPECT_EQ(back, file);

    // A save that cannot be made leaves the old file as it was.
    pane.loadPlainText("other");
    QString error;
    // The target path puts a file under a regular file, so the save cannot be made; it must report
    // an error and leave the earlier file's bytes unchanged.
    EXPECT_FALSE(pane.saveToFile(QString::fromStdString(path.string() + "/sub.itx"), RichPane::FileFormat::Text,
                                 &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(readFileBytes(path.string(), back));
    EXPECT_EQ(back, file);
    std::filesystem::remove(path);

    // Files with LF line ends load line by line too (and save with CR LF).
    pane.loadPlainText("a\nb\n");
    // A closing LF gives a last empty item, as CR LF does.
    EXPECT_EQ(items(pane), (std::vector<kv::richtext::Run>{{"a", 0}, {"b", 0}, {"", 0}}));
    pane.loadPlainText("");
    // An empty text gives no items at all, not one empty item.
    EXPECT_EQ(pane.itemCount(), 0);
}

TEST(RichPane, ClipboardOfTheOutputPanes)
{
    Panes sheets;
    TestPane roman;
    roman.setTextStyles(sheets.combo.get());
    // Style 1 is the one transliterated in the plain text of a copy.
    roman.setTranslitStyle(1);
    roman.appendItem("k\xe4", 0); // Devanagari font bytes stay Codec8 characters
    roman.appendItem("\xe4\xe7 \xfb\xc4\r\n\x80", 1);
    roman.selectAll();
    std::unique_ptr<QMimeData> data(roman.copySelection());
    // In the plain text, style 0 bytes stay characters of the byte codec, style 1 comes out
    // transliterated, and CR LF becomes a single LF; the pane's own MIME type carries bytes and
    // styles.
    EXPECT_EQ(data->text(), QString::fromUtf8("k\u00e4\u0101\u015b k\u035fh\u0100\n\u20ac"));
    ASSERT_TRUE(data->hasFormat(RichPane::kMimeType));

    // Pasting into a pane keeps the bytes and styles.
    TestPane combo;
    combo.setTextStyles(sheets.combo.get());
    combo.paste(data.get());
    EXPECT_EQ(items(combo), items(roman));
    // A single undo empties the pane, so the whole paste was one step.
    combo.undo(); // the paste was one step
    EXPECT_TRUE(combo.document()->isEmpty());

    // The ITRANS pane takes the plain text only.
    TestPane itrans;
    itrans.setTextStyles(sheets.itrans.get());
    itrans.setPlainTextOnly(true);
    itrans.paste(data.get());
    // The plain-text-only pane ignores the pane MIME type. Transliterated characters with no byte
    // come in as '?', and the LF starts a new item.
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
    // A plain-text-only pane offers no pane MIME type, so every byte has to survive the plain text
    // alone.
    EXPECT_FALSE(data->hasFormat(RichPane::kMimeType));
    to.paste(data.get());
    EXPECT_EQ(items(to), items(from));

    // Text from elsewhere: its line ends of any kind start paragraphs.
    QMimeData other;
    // CR LF, U+2029, U+2028 and LF each start an item, and é comes in as byte 0xE9.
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
        // 40 pixels left of the caret, which ends the selection, so the press lands on selected
        // text.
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
    // Cleared so that any edit would raise the modified flag, which the spies below would see.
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
    // The style is changed in the sheet both panes share.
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
        // Style 0 keeps its 16 points; only style 1 takes the new size and font.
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
    // "deva" fills positions 0 to 3, so position 6 lies in "roman", style 1, whose size the
    // printed copy's character format must carry itself.
    c.setPosition(6);
    EXPECT_EQ(c.charFormat().fontPointSize(), 30);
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
    // One undo takes back the whole batch, the clear included, leaving the pane as it was before
    // the batch began: empty.
    pane.undo(); // one step: back to the emptied pane
    EXPECT_TRUE(pane.document()->isEmpty());
    EXPECT_FALSE(pane.hasText());
}
