// RichPane's paragraph formats: each paragraph its own format and the
// number of the sheet's paragraph style of it, changed as one edit with undo
// and redo, kept by everything that copies the pane and by re-applied text
// styles; new paragraphs of the program in paragraph style 0; word wrap and
// special characters as view settings; strikeout and text background drawn.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextOption>
#include <memory>

#include "clipboardpane.hpp"
#include "docmatch.hpp"
#include "kaveltor/richtext/RichPane.hpp"
#include "kaveltor/richtext/StyleSheet.hpp"
#include "kaveltor/richtext/rtfreader.hpp"

using namespace kv::richtext;

namespace {


struct Fixture {
    std::unique_ptr<StyleSheet> sheet{StyleSheet::makeComboMemoStyle()};
    RichPane pane;
    Fixture()
    {
        pane.setTextStyles(sheet.get());
        pane.resize(400, 300);
        pane.appendItem("one\r\ntwo\r\nthree", 0);
        pane.document()->clearUndoRedoStacks();
        pane.setModified(false);
    }
    // From inside the first paragraph to inside the second.
    void selectFirstTwo()
    {
        QTextCursor c = pane.textCursor();
        c.setPosition(1);
        c.setPosition(6, QTextCursor::KeepAnchor);
        pane.setTextCursor(c);
    }
    std::vector<std::string> formats() const
    {
        std::vector<std::string> out;
        for (int p = 0; p < pane.paragraphCount(); ++p)
            out.push_back(describe(pane.paragraphFormat(p)) + " style " + std::to_string(pane.paragraphStyle(p)));
        return out;
    }
};

std::string described(const ParagraphFormat &f, int style) { return describe(f) + " style " + std::to_string(style); }

} // namespace

TEST(PaneParagraphs, TheStandardParagraphStylesOfBothSheets)
{
    for (StyleSheet *sheet : {StyleSheet::makeComboMemoStyle(), StyleSheet::makeItransMemoStyle()}) {
        ASSERT_EQ(sheet->paragraphStyleCount(), 2);
        EXPECT_EQ(sheet->paragraphStyle(0).name, "Paragraph Style");
        EXPECT_EQ(sheet->paragraphStyle(0).format, ParagraphFormat{});
        EXPECT_EQ(sheet->paragraphStyle(1).name, "Centered");
        EXPECT_EQ(sheet->paragraphStyle(1).format, alignedFormat(Alignment::Center));
        delete sheet;
    }
}

TEST(PaneParagraphs, AChangeOfTheSelectedParagraphsIsOneEditWithUndoAndRedo)
{
    Fixture f;
    const std::string plain = described({}, 0);
    ASSERT_EQ(f.formats(), (std::vector<std::string>{plain, plain, plain}));
    f.selectFirstTwo();
    // What they have already is no change.
    EXPECT_FALSE(f.pane.changeParagraphFormats([](ParagraphFormat &p) { p.alignment = Alignment::Left; }));
    EXPECT_FALSE(f.pane.isModified());
    EXPECT_FALSE(f.pane.document()->isUndoAvailable());
    EXPECT_TRUE(f.pane.changeParagraphFormats([](ParagraphFormat &p) { p.alignment = Alignment::Center; }));
    const std::string centred = described(alignedFormat(Alignment::Center), 1); // the sheet's "Centered"
    EXPECT_EQ(f.formats(), (std::vector<std::string>{centred, centred, plain}));
    EXPECT_TRUE(f.pane.isModified());
    EXPECT_EQ(f.pane.exportText(), "one\r\ntwo\r\nthree");

    // Each paragraph keeps the rest of its own format; a format no style
    // has yet becomes a new paragraph style of the shared sheet.
    QTextCursor c = f.pane.textCursor();
    c.setPosition(5); // the second paragraph alone
    f.pane.setTextCursor(c);
    EXPECT_TRUE(f.pane.changeParagraphFormats([](ParagraphFormat &p) { p.leftIndent = 24; }));
    ParagraphFormat indentedCentred = alignedFormat(Alignment::Center);
    indentedCentred.leftIndent = 24;
    EXPECT_EQ(f.sheet->paragraphStyleCount(), 3);
    EXPECT_EQ(f.sheet->paragraphStyle(2).format, indentedCentred);
    const std::string second = described(indentedCentred, 2);
    EXPECT_EQ(f.formats(), (std::vector<std::string>{centred, second, plain}));
    // The same change again changes nothing and adds nothing to undo.
    const int commands = f.pane.document()->availableUndoSteps();
    EXPECT_FALSE(f.pane.changeParagraphFormats([](ParagraphFormat &p) { p.leftIndent = 24; }));
    EXPECT_EQ(f.pane.document()->availableUndoSteps(), commands);

    // One undo step per change.
    f.pane.undo();
    EXPECT_EQ(f.formats(), (std::vector<std::string>{centred, centred, plain}));
    f.pane.undo();
    EXPECT_EQ(f.formats(), (std::vector<std::string>{plain, plain, plain}));
    EXPECT_FALSE(f.pane.isModified());
    f.pane.redo();
    f.pane.redo();
    EXPECT_EQ(f.formats(), (std::vector<std::string>{centred, second, plain}));
    EXPECT_TRUE(f.pane.isModified());
}

TEST(PaneParagraphs, FormatsAreKeptWithinTheirBounds)
{
    Fixture f;
    f.pane.changeParagraphFormats([](ParagraphFormat &p) {
        p.leftIndent = -5;
        p.rightIndent = kMaxParagraphLength + 1;
        p.firstIndent = -kMaxParagraphLength - 1;
        p.lineSpacing = 1;
    });
    const ParagraphFormat got = f.pane.paragraphFormat(f.pane.currentParagraph());
    EXPECT_EQ(got.leftIndent, 0);
    EXPECT_EQ(got.rightIndent, kMaxParagraphLength);
    EXPECT_EQ(got.firstIndent, -kMaxParagraphLength);
    EXPECT_EQ(got.lineSpacing, kMinLineSpacing);
}

TEST(PaneParagraphs, EnterKeepsTheFormatTheProgramsLineBreaksStartStyleZero)
{
    Fixture f;
    f.pane.moveCursor(QTextCursor::End);
    f.pane.changeParagraphFormats([](ParagraphFormat &p) { p.alignment = Alignment::Center; });
    // Enter in a centred paragraph: the new one is centred too.
    QTextCursor typed = f.pane.textCursor();
    typed.insertBlock();
    EXPECT_EQ(f.pane.paragraphCount(), 4);
    EXPECT_EQ(f.pane.paragraphStyle(3), 1);
    // Text the program inserts or appends starts its paragraphs in
    // paragraph style 0, also from a centred paragraph; the one the caret
    // is in keeps its format.
    f.pane.insertAtCaret("x\r\ny", 0);
    f.pane.appendItem("\r\nz", 0);
    f.pane.addLineBreak(0);
    ASSERT_EQ(f.pane.paragraphCount(), 7);
    EXPECT_EQ(f.pane.paragraphStyle(3), 1);
    for (int p : {4, 5, 6}) {
        EXPECT_EQ(f.pane.paragraphStyle(p), 0) << p;
        EXPECT_EQ(f.pane.paragraphFormat(p), ParagraphFormat{}) << p;
    }
    // A cleared pane starts over in paragraph style 0.
    f.pane.clear();
    EXPECT_EQ(f.pane.paragraphCount(), 0);
    f.pane.appendItem("again", 0);
    EXPECT_EQ(f.pane.paragraphStyle(0), 0);
    EXPECT_EQ(f.pane.paragraphFormat(0), ParagraphFormat{});
}

TEST(PaneParagraphs, ContentsExportsAndTheClipboardCarryTheFormats)
{
    const StyledDocument doc = paragraphSample();
    StyleSheet sheet(doc.styles);
    ClipboardPane pane;
    pane.setTextStyles(&sheet);
    pane.setContent(doc);
    EXPECT_FALSE(pane.isModified());
    EXPECT_EQ(pane.document()->availableUndoSteps(), 0);
    ASSERT_EQ(pane.paragraphCount(), static_cast<int>(doc.paragraphs().size()));
    for (int p = 0; p < pane.paragraphCount(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(describe(pane.paragraphFormat(p)), describe(doc.paragraphs()[static_cast<std::size_t>(p)].format));
        EXPECT_EQ(sheet.paragraphStyle(pane.paragraphStyle(p)).format, pane.paragraphFormat(p));
    }
    EXPECT_EQ(pane.paragraphStyle(0), 1);  // centred: "Centered"
    EXPECT_EQ(pane.paragraphStyle(4), 0);  // the default: "Paragraph Style"
    expectSameFormats(doc, pane.toDocument());
    expectSameFormats(doc, readRtf(pane.exportRtf()));

    // A copy of the second and third paragraphs pasted at the end of another
    // pane: the first goes into the empty paragraph there with its format,
    // the next keeps its own.
    QTextCursor c = pane.textCursor();
    c.setPosition(pane.document()->findBlockByNumber(1).position());
    c.setPosition(pane.document()->findBlockByNumber(2).position() + 2, QTextCursor::KeepAnchor);
    pane.setTextCursor(c);
    std::unique_ptr<QMimeData> data(pane.copySelection());
    ClipboardPane target;
    target.setTextStyles(&sheet);
    target.appendItem("first\r\n", 0);
    target.moveCursor(QTextCursor::End);
    target.paste(data.get());
    ASSERT_EQ(target.paragraphCount(), 3);
    EXPECT_EQ(target.paragraphFormat(0), ParagraphFormat{});
    EXPECT_EQ(describe(target.paragraphFormat(1)), describe(doc.paragraphs()[1].format));
    EXPECT_EQ(describe(target.paragraphFormat(2)), describe(doc.paragraphs()[2].format));
}

TEST(PaneParagraphs, ReapplyingAChangedTextStyleKeepsEachParagraphsFormat)
{
    Fixture f;
    f.selectFirstTwo();
    f.pane.changeParagraphFormats([](ParagraphFormat &p) {
        p.alignment = Alignment::Right;
        p.lineSpacing = 150;
        p.fill = 0x123456;
    });
    f.pane.setModified(false);
    const auto before = f.formats();
    const int steps = f.pane.document()->availableUndoSteps();
    TextStyle bigger = f.sheet->style(0);
    bigger.size += 10;
    f.sheet->setStyle(0, bigger);
    f.pane.setTextStyles(f.sheet.get());
    EXPECT_EQ(f.formats(), before);
    EXPECT_FALSE(f.pane.isModified());
    EXPECT_EQ(f.pane.document()->availableUndoSteps(), steps);
}

TEST(PaneParagraphs, ThePrintDocumentLaysOutTheFormatsWithoutSpecialMarks)
{
    Fixture f;
    f.pane.setShowSpecialCharacters(true);
    QTextCursor c = f.pane.textCursor();
    c.setPosition(0);
    f.pane.setTextCursor(c);
    f.pane.changeParagraphFormats([](ParagraphFormat &p) { p.alignment = Alignment::Center; });
    c.setPosition(5);
    f.pane.setTextCursor(c);
    f.pane.changeParagraphFormats([](ParagraphFormat &p) {
        p.leftIndent = 48;
        p.lineSpacing = 200;
    });
    std::unique_ptr<QTextDocument> print(f.pane.createPrintDocument());
    EXPECT_EQ(print->defaultTextOption().flags() &
                  (QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators),
              QTextOption::Flags());
    print->setTextWidth(500);
    const auto firstLine = [&print](int block) {
        const QTextBlock b = print->findBlockByNumber(block);
        print->documentLayout()->blockBoundingRect(b); // lays it out
        return b.layout()->lineAt(0);
    };
    // Centred: the line stands in the middle; indented: it starts at the
    // indent; double spacing: the line takes twice its height.
    const QTextLine centred = firstLine(0), indented = firstLine(1), plain = firstLine(2);
    EXPECT_GT(centred.naturalTextRect().left(), 100);
    EXPECT_NEAR(indented.naturalTextRect().left(), 48, 1);
    EXPECT_NEAR(plain.naturalTextRect().left(), 0, 1);
    const auto top = [&print](int block) {
        return print->documentLayout()->blockBoundingRect(print->findBlockByNumber(block)).top();
    };
    const qreal single = top(1) - top(0), twice = top(2) - top(1);
    EXPECT_GT(single, 5);
    EXPECT_NEAR(twice, 2 * single, single * 0.1);
}

TEST(PaneParagraphs, WordWrapAndSpecialCharactersAreViewSettings)
{
    Fixture f;
    EXPECT_TRUE(f.pane.wordWrap());
    EXPECT_FALSE(f.pane.showSpecialCharacters());
    f.pane.setWordWrap(false);
    f.pane.setShowSpecialCharacters(true);
    EXPECT_FALSE(f.pane.wordWrap());
    EXPECT_EQ(f.pane.lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_TRUE(f.pane.showSpecialCharacters());
    // The pane draws the marks itself: Qt's own (in the text's fonts) stay off.
    EXPECT_FALSE(f.pane.document()->defaultTextOption().flags() &
                 (QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators));
    EXPECT_FALSE(f.pane.isModified());
    EXPECT_EQ(f.pane.document()->availableUndoSteps(), 0);
    f.pane.setShowSpecialCharacters(false);
    EXPECT_FALSE(f.pane.showSpecialCharacters());
    f.pane.setWordWrap(true);
    EXPECT_EQ(f.pane.lineWrapMode(), QTextEdit::WidgetWidth);
}

TEST(PaneParagraphs, StrikeoutAndTextBackgroundAreDrawn)
{
    TextStyle style{"", "Arial", 10};
    style.strikeout = true;
    style.backColor = 0x00FF80;
    StyleSheet sheet({TextStyle{"", "Arial", 10}, style});
    EXPECT_TRUE(sheet.font(1).strikeOut());
    EXPECT_TRUE(sheet.charFormat(1).fontStrikeOut());
    EXPECT_EQ(sheet.charFormat(1).background().color(), QColor(0x00, 0xFF, 0x80));
    EXPECT_FALSE(sheet.charFormat(0).fontStrikeOut());
    EXPECT_EQ(sheet.charFormat(0).background().style(), Qt::NoBrush);

    RichPane pane;
    pane.setTextStyles(&sheet);
    pane.appendItem("ab", 0);
    pane.appendItem("cd", 1);
    const QList<QTextLayout::FormatRange> drawn = pane.document()->firstBlock().layout()->formats();
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_FALSE(drawn[0].format.fontStrikeOut());
    EXPECT_TRUE(drawn[1].format.fontStrikeOut());
    EXPECT_EQ(drawn[1].format.background().color(), QColor(0x00, 0xFF, 0x80));
}
