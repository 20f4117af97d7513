// Where the output panes break their lines: converted Devanagari and
// transliteration text in the real display fonts, laid out in a narrow pane
// (and in its print copy), breaks only at a blank or after a danda, never
// inside a word. And the characters a pane shows for font text never change
// the bytes anything reads from it.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../backscript/chain.hpp"
#include "kaveltor/richtext/RichPane.hpp"
#include "kaveltor/richtext/charmap.hpp"
#include "kaveltor/richtext/export.hpp"

using namespace kv::richtext;

namespace {

constexpr int kDevanagari = 0, kTranslit = 1, kEnglish = 2;

// Our own sample: words with the codes that used to open a break (the ~n,
// j~n and kSh conjuncts, the u signs, hyphens), dandas with and without
// blanks.
const char *const kSample[] = {
    "dharmakShetre kurukShetre samavetA yuyutsavaH |",
    "mAmakAH pANDavAshchaiva kimakurvata sa~njaya ||1||",
    "shrIkRRiShNa j~nAnam guruH pUjyate sarvadA|tattvaj~nAH kurvanti",
    "yuddhAya kRRitanishchayaH prAj~nAH pANDuputrAH ku~njara duryodhanaH",
    "sItA-rAma-kathA vAsudeva-kRRiShNa nara-nArAyaNau|",
};

std::vector<std::string> corpusLines(int count)
{
    std::vector<std::string> out;
    std::ifstream in(KV_CORPUS_DIR "/bhagpur.itx", std::ios::binary);
    std::string line;
    while (static_cast<int>(out.size()) < count && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            out.push_back(line);
    }
    return out;
}

std::string convert(const std::vector<std::string> &itrans, int style)
{
    std::string out;
    for (const std::string &line : itrans) {
        if (!out.empty())
            out += ' ';
        out += style == kDevanagari ? kvtest::devanagariChain(line, {}) : kvtest::translitChain(line, {});
    }
    return out;
}

// Bytes after which a line may start: the blank and the dandas of the code
// set (Devanagari 2C and 2E; the transliteration shows the danda as 7C).
bool breakAllowedAfter(unsigned char byte, int style)
{
    if (byte == 0x20)
        return true;
    return style == kDevanagari ? byte == 0x2C || byte == 0x2E : byte == 0x7C;
}

// Hex bytes around a position, "|" at the position.
std::string around(const std::string &bytes, int at)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (int i = std::max(0, at - 6); i < std::min(static_cast<int>(bytes.size()), at + 6); ++i) {
        if (i == at)
            out += "| ";
        const auto b = static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
        out += hex[b >> 4];
        out += hex[b & 15];
        out += ' ';
    }
    return out;
}

// The natural width of the widest blank-separated word in the style.
qreal widestWord(const std::string &bytes, StyleSheet *sheet, int style)
{
    RichPane probe;
    probe.setTextStyles(sheet);
    probe.setLineWrapMode(QTextEdit::NoWrap);
    qreal widest = 0;
    std::size_t from = 0;
    while (from < bytes.size()) {
        std::size_t to = bytes.find(' ', from);
        if (to == std::string::npos)
            to = bytes.size();
        if (to > from) {
            probe.clear();
            probe.appendItem(bytes.substr(from, to - from), style);
            // (not wrapping: the word on one line, between the margins)
            const QTextBlock line = probe.document()->firstBlock();
            probe.document()->documentLayout()->blockBoundingRect(line);
            widest = std::max(widest, line.layout()->lineAt(0).naturalTextWidth() +
                                          2 * probe.document()->documentMargin());
        }
        from = to + 1;
    }
    return widest;
}

// Lays the block out and returns every wrong line start (as hex context).
std::vector<std::string> wrongBreaks(QTextDocument *doc, const std::string &bytes, int style, int *lines)
{
    const QTextBlock block = doc->firstBlock();
    doc->documentLayout()->blockBoundingRect(block); // lays the block out
    QTextLayout *layout = block.layout();
    *lines = layout->lineCount();
    std::vector<std::string> bad;
    for (int i = 1; i < layout->lineCount(); ++i) {
        const int start = layout->lineAt(i).textStart();
        if (start <= 0 || start > static_cast<int>(bytes.size()) ||
            !breakAllowedAfter(static_cast<unsigned char>(bytes[static_cast<std::size_t>(start - 1)]), style))
            bad.push_back(around(bytes, start));
    }
    return bad;
}

void expectBreaksBetweenWords(const std::string &bytes, int style, int *dandaBreaksOut = nullptr)
{
    ASSERT_FALSE(bytes.empty());
    std::unique_ptr<StyleSheet> sheet(StyleSheet::makeComboMemoStyle());
    RichPane pane;
    pane.setTextStyles(sheet.get());
    pane.appendItem(bytes, style);
    ASSERT_EQ(pane.itemText(0), bytes);

    // Every break opportunity in the pane's text is at a blank or after a
    // danda, and a danda before a letter gives one.
    const QString shown = pane.document()->firstBlock().text();
    ASSERT_EQ(shown.size(), static_cast<qsizetype>(bytes.size()));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, shown);
    int dandaBreaks = 0;
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < shown.size(); at = finder.toNextBoundary()) {
        const auto before = static_cast<unsigned char>(bytes[static_cast<std::size_t>(at - 1)]);
        EXPECT_TRUE(breakAllowedAfter(before, style)) << "break opportunity inside a word at " << around(bytes, at);
        dandaBreaks += before != 0x20;
    }
    int dandasBeforeLetters = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        dandasBeforeLetters += breakAllowedAfter(static_cast<unsigned char>(bytes[i]), style) && bytes[i] != ' ' &&
                               !breakAllowedAfter(static_cast<unsigned char>(bytes[i + 1]), style);
    EXPECT_EQ(dandaBreaks, dandasBeforeLetters);
    if (dandaBreaksOut)
        *dandaBreaksOut = dandaBreaks;

    // A pane a quarter wider than the widest word: no word needs cutting.
    const qreal widest = widestWord(bytes, sheet.get(), style);
    const int margins = static_cast<int>(2 * pane.document()->documentMargin()) + 4;
    pane.resize(static_cast<int>(widest * 1.25) + margins + 40, 300);
    pane.show();
    pane.resize(static_cast<int>(widest * 1.25) + margins + (pane.width() - pane.viewport()->width()), 300);
    QCoreApplication::processEvents();
    ASSERT_GE(pane.document()->textWidth(), widest + 2 * pane.document()->documentMargin());

    int lines = 0;
    const std::vector<std::string> bad = wrongBreaks(pane.document(), bytes, style, &lines);
    EXPECT_GE(lines, 6) << "the pane is too wide to show anything";
    EXPECT_TRUE(bad.empty()) << bad.size() << " of " << lines << " lines start inside a word, first at "
                             << (bad.empty() ? "" : bad.front());

    // Printing and preview lay out the pane's print copy.
    std::unique_ptr<QTextDocument> print(pane.createPrintDocument());
    print->setTextWidth(pane.document()->textWidth());
    int printLines = 0;
    const std::vector<std::string> printBad = wrongBreaks(print.get(), bytes, style, &printLines);
    EXPECT_GE(printLines, 6);
    EXPECT_TRUE(printBad.empty()) << printBad.size() << " printed lines start inside a word, first at "
                                  << (printBad.empty() ? "" : printBad.front());
}

std::vector<std::string> sample() { return {std::begin(kSample), std::end(kSample)}; }

} // namespace

TEST(PaneBreaks, DevanagariBreaksOnlyAtBlanksAndAfterDandas)
{
    ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("Vedika One"))) << "the display fonts are not loaded";
    int dandaBreaks = 0;
    expectBreaksBetweenWords(convert(sample(), kDevanagari), kDevanagari, &dandaBreaks);
    EXPECT_EQ(dandaBreaks, 2); // the dandas the sample has before a letter
}

// The print copy of a pane narrower than its longest word cuts no word: the
// word runs past the edge rather than breaking inside it. (On screen such a
// word breaks between syllables: test_longwords.cpp.)
TEST(PaneBreaks, AWordWiderThanThePaneIsNotCutInPrint)
{
    ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("Vedika One"))) << "the display fonts are not loaded";
    const std::string bytes = convert(sample(), kDevanagari);
    std::unique_ptr<StyleSheet> sheet(StyleSheet::makeComboMemoStyle());
    RichPane pane;
    pane.setTextStyles(sheet.get());
    pane.appendItem(bytes, kDevanagari);
    const qreal widest = widestWord(bytes, sheet.get(), kDevanagari);
    pane.resize(static_cast<int>(widest * 0.6), 300);
    pane.show();
    QCoreApplication::processEvents();
    ASSERT_LT(pane.viewport()->width(), widest);

    int lines = 0;
    std::unique_ptr<QTextDocument> print(pane.createPrintDocument());
    print->setTextWidth(pane.viewport()->width());
    const std::vector<std::string> printBad = wrongBreaks(print.get(), bytes, kDevanagari, &lines);
    EXPECT_GE(lines, 6);
    EXPECT_TRUE(printBad.empty()) << printBad.size() << " printed lines start inside a word, first at "
                                  << (printBad.empty() ? "" : printBad.front());
}

// The print copy of a Devanagari pane numbers its pages in a Latin font: the
// page number is drawn in the copy's default font, and a display font would
// draw the digit bytes as Devanagari letters.
TEST(PaneBreaks, PrintedPageNumbersAreInALatinFont)
{
    ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("Vedika One"))) << "the display fonts are not loaded";
    std::unique_ptr<StyleSheet> sheet(StyleSheet::makeComboMemoStyle());
    RichPane pane;
    pane.setTextStyles(sheet.get());
    pane.appendItem(convert(sample(), kDevanagari), kDevanagari);
    ASSERT_EQ(pane.document()->defaultFont().family(), QStringLiteral("Vedika One"));
    std::unique_ptr<QTextDocument> print(pane.createPrintDocument());
    EXPECT_NE(print->defaultFont().family(), QStringLiteral("Vedika One"));
    EXPECT_EQ(print->defaultFont().family(), QGuiApplication::font().family());
    // The text itself keeps its display font.
    QTextCursor c(print.get());
    c.setPosition(2);
    EXPECT_EQ(c.charFormat().font().family(), QStringLiteral("Vedika One"));
}

namespace {

// The pixels that showing the special characters changes between x from and
// x to, as a black-on-white picture cut to their bounding box (null when
// none changed).
QImage markPixels(RichPane &pane, int from, int to)
{
    pane.setShowSpecialCharacters(false);
    const QImage off = pane.viewport()->grab().toImage();
    pane.setShowSpecialCharacters(true);
    const QImage on = pane.viewport()->grab().toImage();
    pane.setShowSpecialCharacters(false);
    QRect box;
    for (int y = 0; y < on.height(); ++y)
        for (int x = std::max(from, 0); x < std::min(to, on.width()); ++x)
            if (on.pixel(x, y) != off.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    if (box.isNull())
        return {};
    QImage mask(box.size(), QImage::Format_RGB32);
    for (int y = 0; y < box.height(); ++y) {
        for (int x = 0; x < box.width(); ++x) {
            const QRgb a = on.pixel(box.x() + x, box.y() + y), b = off.pixel(box.x() + x, box.y() + y);
            const int g = a == b ? 255 : qGray(a);
            mask.setPixel(x, y, qRgb(g, g, g));
        }
    }
    return mask;
}

} // namespace

// Special characters: the marks of a blank and of a paragraph end look the
// same in a Devanagari, a transliteration and an English run: they are drawn
// in a font that has them, never through a display font's byte map (which
// drew the paragraph mark as a conjunct).
TEST(PaneBreaks, SpecialCharacterMarksLookTheSameInEveryFont)
{
    ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("Vedika One"))) << "the display fonts are not loaded";
    std::unique_ptr<StyleSheet> sheet(StyleSheet::makeComboMemoStyle());
    QImage blank[3], paragraph[3];
    for (int style : {kDevanagari, kTranslit, kEnglish}) {
        RichPane pane;
        pane.setTextStyles(sheet.get());
        pane.appendItem("k a", style);
        pane.resize(400, 150);
        pane.show();
        QCoreApplication::processEvents();
        auto xAt = [&pane](int position) {
            QTextCursor c(pane.document());
            c.setPosition(position);
            return pane.cursorRect(c).left();
        };
        blank[style] = markPixels(pane, xAt(1) + 1, xAt(2));
        paragraph[style] = markPixels(pane, xAt(3) + 1, pane.viewport()->width());
        ASSERT_FALSE(blank[style].isNull()) << "no mark for the blank in style " << style;
        ASSERT_FALSE(paragraph[style].isNull()) << "no paragraph mark in style " << style;
        EXPECT_LT(paragraph[style].width(), 20);
    }
    for (int style : {kTranslit, kEnglish}) {
        EXPECT_EQ(blank[style], blank[kDevanagari]) << "blank mark of style " << style;
        EXPECT_EQ(paragraph[style], paragraph[kDevanagari]) << "paragraph mark of style " << style;
    }
}

TEST(PaneBreaks, TransliterationBreaksOnlyAtBlanksAndAfterDandas)
{
    ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("URW Palladio IT"))) << "the display fonts are not loaded";
    int dandaBreaks = 0;
    expectBreaksBetweenWords(convert(sample(), kTranslit), kTranslit, &dandaBreaks);
    EXPECT_EQ(dandaBreaks, 2); // the dandas the sample has before a letter
}

TEST(PaneBreaks, CorpusTextBreaksOnlyBetweenWords)
{
    const std::vector<std::string> lines = corpusLines(40);
    if (lines.empty())
        GTEST_SKIP() << "no " KV_CORPUS_DIR "/bhagpur.itx";
    for (const int style : {kDevanagari, kTranslit}) {
        SCOPED_TRACE(style == kDevanagari ? "Devanagari" : "transliteration");
        expectBreaksBetweenWords(convert(lines, style), style);
    }
}

namespace {

// Every byte but the line ends.
std::string allBytes()
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            all += static_cast<char>(b);
    return all;
}

class ClipboardPane : public RichPane {
public:
    using RichPane::RichPane;
    QMimeData *copySelection() const { return createMimeDataFromSelection(); }
    void paste(const QMimeData *data) { insertFromMimeData(data); }
};

} // namespace

TEST(FontText, ThePanesShowFontTextBytesThroughTheFontTextRange)
{
    // The codes each font leaves without a glyph keep their Codec8 characters.
    const std::string noGlyph[2] = {"\x7F\x80\x81\x8D\x8E\x8F\x90\x9D\x9E\xA0", "\x7F\x81\x8D\x8F\x90\x9D"};
    std::unique_ptr<StyleSheet> sheet(StyleSheet::makeComboMemoStyle());
    RichPane pane;
    pane.setTextStyles(sheet.get());
    const std::string all = allBytes();
    for (int style : {kDevanagari, kTranslit, kEnglish}) {
        pane.appendItem(all, style);
        pane.addLineBreak(style);
    }
    QTextBlock block = pane.document()->firstBlock();
    for (int style : {kDevanagari, kTranslit, kEnglish}) {
        SCOPED_TRACE(style);
        EXPECT_EQ(pane.itemText(style), all);
        const QString shown = block.text();
        ASSERT_EQ(shown.size(), static_cast<qsizetype>(all.size()));
        for (std::size_t i = 0; i < all.size(); ++i) {
            const auto b = static_cast<unsigned char>(all[i]);
            const char16_t c = shown[static_cast<qsizetype>(i)].unicode();
            char16_t want = static_cast<char16_t>(kFontTextBase + b);
            if (style == kEnglish || b < 0x20 || noGlyph[style].find(static_cast<char>(b)) != std::string::npos)
                want = charFromByte(b);
            else if (b == 0x20)
                want = u' ';
            else if (style == kDevanagari && (b == 0x2C || b == 0x2E))
                want = b == 0x2C ? u'\u0964' : u'\u0965';
            else if (style == kTranslit && b == 0x7C)
                want = u'|';
            EXPECT_EQ(c, want) << "byte " << int(b);
        }
        block = block.next();
    }
}

TEST(FontText, EverythingThatReadsThePaneReadsTheBytes)
{
    std::unique_ptr<StyleSheet> sheet(StyleSheet::makeComboMemoStyle());
    ClipboardPane pane;
    pane.setTextStyles(sheet.get());
    pane.setTranslitStyle(kTranslit);
    StyledDocument expected;
    expected.styles = sheet->styles();
    const std::string all = allBytes();
    for (int style : {kDevanagari, kTranslit, kEnglish}) {
        pane.appendItem(all, style);
        expected.append(all, style);
        pane.appendItem(" | k, .", style);
        expected.append(" | k, .", style);
        pane.addLineBreak(style);
        expected.addLineBreak(style);
    }
    EXPECT_EQ(pane.toDocument(), expected);
    EXPECT_EQ(pane.exportRtf(), exportRtf(expected));
    EXPECT_EQ(pane.exportHtml(), exportHtml(expected));
    EXPECT_EQ(pane.exportText(), exportText(expected));

    // The clipboard: its plain text is the Codec8 (or transliteration) text
    // of the bytes, its own format the RTF of the selection; a paste into a
    // pane gives the same items, into the ITRANS pane the same bytes.
    pane.selectAll();
    std::unique_ptr<QMimeData> data(pane.copySelection());
    std::string utf8;
    for (int style : {kDevanagari, kTranslit, kEnglish}) {
        const std::string run = all + " | k, .";
        utf8 += (style == kTranslit ? translitToUtf8(run) : codec8ToUtf8(run)) + "\n";
    }
    EXPECT_EQ(data->text(), QString::fromUtf8(utf8));
    EXPECT_EQ(data->data(RichPane::kMimeType).toStdString(), exportRtf(expected));
    ClipboardPane other;
    other.setTextStyles(sheet.get());
    other.paste(data.get());
    EXPECT_EQ(other.toDocument(), expected);

    std::unique_ptr<StyleSheet> itransSheet(StyleSheet::makeItransMemoStyle());
    ClipboardPane itrans;
    itrans.setTextStyles(itransSheet.get());
    itrans.setPlainTextOnly(true);
    QTextCursor c = pane.textCursor();
    c.setPosition(0);
    c.setPosition(static_cast<int>(all.size()), QTextCursor::KeepAnchor);
    pane.setTextCursor(c);
    std::unique_ptr<QMimeData> first(pane.copySelection());
    itrans.paste(first.get());
    EXPECT_EQ(itrans.itemText(0), all); // Codec8 text of the Devanagari bytes
}

TEST(FontText, RestylingShowsTheBytesInTheNewStyleAsOneEdit)
{
    std::unique_ptr<StyleSheet> sheet(StyleSheet::makeComboMemoStyle());
    RichPane pane;
    pane.setTextStyles(sheet.get());
    pane.appendItem("kuru", kEnglish);
    pane.appendItem("\x6B\x85\x7D\x2C k", kDevanagari);
    pane.addLineBreak(kDevanagari);
    pane.appendItem("rAma", kDevanagari);
    const QString shownBefore = pane.toPlainText();
    const std::vector<std::string> before{"kuru", "\x6B\x85\x7D\x2C k", "rAma"};
    const auto items = [&pane] {
        std::vector<std::string> out;
        for (int i = 0; i < pane.itemCount(); ++i)
            out.push_back(pane.itemText(i));
        return out;
    };

    // From inside the English run to inside the second paragraph.
    const auto select = [&pane] {
        QTextCursor c(pane.document());
        c.setPosition(2);
        c.setPosition(12, QTextCursor::KeepAnchor);
        pane.setTextCursor(c);
    };
    select();
    pane.applyStyleToSelection(kDevanagari);
    EXPECT_EQ(pane.itemCount(), 3);
    EXPECT_EQ(pane.itemText(0), "ku");
    EXPECT_EQ(pane.itemText(1), "ru\x6B\x85\x7D\x2C k");
    EXPECT_EQ(pane.itemStyle(1), kDevanagari);
    EXPECT_EQ(pane.itemText(2), "rAma");
    EXPECT_EQ(pane.toPlainText().mid(2, 2), QString(QChar(kFontTextBase + 'r')) + QChar(kFontTextBase + 'u'));
    EXPECT_EQ(pane.textCursor().anchor(), 2); // the selection stays
    EXPECT_EQ(pane.textCursor().position(), 12);
    pane.undo(); // one step
    EXPECT_EQ(pane.toPlainText(), shownBefore);
    EXPECT_EQ(items(), before);
    pane.redo();
    select();

    pane.applyStyleToSelection(kEnglish);
    EXPECT_EQ(pane.itemText(0), "kuru\x6B\x85\x7D\x2C k");
    EXPECT_EQ(pane.itemText(1), "r");
    EXPECT_EQ(pane.itemText(2), "Ama");
    EXPECT_EQ(pane.toPlainText().mid(4, 4), QStringLiteral(u"k\u2026},"));
    pane.undo();
    pane.undo();
    EXPECT_EQ(pane.toPlainText(), shownBefore);
    EXPECT_EQ(items(), before);
}

TEST(FontText, FindSeesTheBytes)
{
    std::unique_ptr<StyleSheet> sheet(StyleSheet::makeComboMemoStyle());
    RichPane pane;
    pane.setTextStyles(sheet.get());
    pane.appendItem("ab k}a K}A", kDevanagari);
    pane.addLineBreak(kDevanagari);
    pane.appendItem("xk}a", kTranslit);
    pane.appendItem(" K}A", kEnglish);
    const auto found = [&pane] {
        return std::pair(pane.textCursor().selectionStart(), pane.textCursor().selectionEnd());
    };
    using F = QTextDocument;

    // As typed, and as the selection gives it (the pane's own characters);
    // not case-sensitive unless asked, like QTextEdit::find.
    pane.moveCursor(QTextCursor::Start);
    EXPECT_TRUE(pane.find(QStringLiteral("k}a")));
    EXPECT_EQ(found(), std::pair(3, 6));
    const QString selected = pane.textCursor().selectedText();
    EXPECT_NE(selected, QStringLiteral("k}a"));
    EXPECT_TRUE(pane.find(selected));
    EXPECT_EQ(found(), std::pair(7, 10));
    EXPECT_TRUE(pane.find(QStringLiteral("k}a")));
    EXPECT_EQ(found(), std::pair(12, 15)); // in the next paragraph
    EXPECT_FALSE(pane.find(QStringLiteral("k}a"), F::FindCaseSensitively));
    EXPECT_EQ(found(), std::pair(12, 15)); // a miss leaves the selection
    EXPECT_TRUE(pane.find(QStringLiteral("K}A"), F::FindBackward | F::FindCaseSensitively));
    EXPECT_EQ(found(), std::pair(7, 10));

    pane.moveCursor(QTextCursor::Start);
    for (const auto &want : {std::pair(3, 6), std::pair(7, 10), std::pair(16, 19)}) {
        EXPECT_TRUE(pane.find(QStringLiteral("k}a"), F::FindWholeWords));
        EXPECT_EQ(found(), want);
    }
    EXPECT_FALSE(pane.find(QStringLiteral("k}a"), F::FindWholeWords));
}
