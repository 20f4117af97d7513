// A word wider than its pane is broken between syllables, and only such a
// word: in the ITRANS, Devanagari, transliteration and combined panes, with
// the real display fonts, on the longest compound of the corpus. The text,
// its items, exports, undo steps and modified flag stay as they were, and a
// wrapping pane has nothing to scroll sideways.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../backscript/chain.hpp"
#include "kaveltor/codeset.hpp"
#include "kaveltor/richtext/Codec8.hpp"
#include "kaveltor/richtext/RichPane.hpp"
#include "kaveltor/richtext/syllables.hpp"

using namespace kv::richtext;

namespace {

// The longest word of the corpus (97 ITRANS letters); where the corpus is
// not at hand, a compound of the same kind made here (110 letters).
std::string longCompound()
{
    std::ifstream in(KV_CORPUS_DIR "/bhagpur.itx", std::ios::binary);
    if (!in)
        return "dharmakShetrakurukShetrasamavetayuyutsumAmakapANDavasainyavyUDhadR^iShTvAchAryopasa~NgamyarAjavachanaprasa~Nga";
    std::string line, longest;
    while (std::getline(in, line)) {
        std::size_t from = 0;
        while (from < line.size()) {
            std::size_t to = line.find_first_of(" \r\t", from);
            if (to == std::string::npos)
                to = line.size();
            if (to - from > longest.size())
                longest = line.substr(from, to - from);
            from = to + 1;
        }
    }
    return longest;
}

struct Run {
    std::string bytes;
    int style;
    SyllableText kind;
};

// A paragraph of runs in a pane of a given width, shown and drawn.
struct Pane {
    std::unique_ptr<StyleSheet> sheet;
    RichPane pane;
    std::vector<Run> runs;
    std::string bytes; // the paragraph's bytes

    Pane(StyleSheet *s, std::vector<Run> r, int translitStyle) : sheet(s), runs(std::move(r))
    {
        pane.setTextStyles(sheet.get());
        pane.setTranslitStyle(translitStyle);
        pane.beginAppendBatch();
        for (const Run &run : runs) {
            pane.appendItem(run.bytes, run.style);
            bytes += run.bytes;
        }
        pane.endAppendBatch();
        pane.show();
    }

    // Resized and drawn: what is checked is what the pane shows.
    void showAt(int width)
    {
        pane.resize(width, 400);
        QCoreApplication::processEvents();
        pane.viewport()->grab();
        // (the size of what the drawing laid out is reported from the loop)
        QCoreApplication::processEvents();
    }

    const Run &runAt(int at, int *offset) const
    {
        int start = 0;
        for (const Run &r : runs) {
            if (at < start + static_cast<int>(r.bytes.size())) {
                *offset = at - start;
                return r;
            }
            start += static_cast<int>(r.bytes.size());
        }
        *offset = 0;
        return runs.back();
    }

    // The natural width of the blank-separated word around `at`.
    qreal wordWidth(int at) const
    {
        int from = at, to = at;
        while (from > 0 && bytes[static_cast<std::size_t>(from - 1)] != ' ')
            --from;
        while (to < static_cast<int>(bytes.size()) && bytes[static_cast<std::size_t>(to)] != ' ')
            ++to;
        RichPane probe;
        probe.setTextStyles(sheet.get());
        probe.setWordWrap(false);
        for (int i = from; i < to;) {
            int offset = 0;
            const Run &r = runAt(i, &offset);
            const int n = std::min(to - i, static_cast<int>(r.bytes.size()) - offset);
            probe.appendItem(r.bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(n)), r.style);
            i += n;
        }
        // (not wrapping: the word on one line)
        const QTextBlock line = probe.document()->firstBlock();
        probe.document()->documentLayout()->blockBoundingRect(line);
        return line.layout()->lineAt(0).naturalTextWidth();
    }
};

bool devanagariFollows(unsigned char code)
{
    using kv::codeset::DevClass;
    const DevClass c = kv::codeset::dev(code).cls;
    return code != 0x69 && (c == DevClass::VowelSign || c == DevClass::Sign || c == DevClass::Reph ||
                            c == DevClass::Halant || c == DevClass::Accent || c == DevClass::FollowForm);
}

bool devanagariPrecedes(unsigned char code)
{
    using kv::codeset::DevClass;
    const DevClass c = kv::codeset::dev(code).cls;
    return code == 0x69 || c == DevClass::HalfForm || c == DevClass::Nukta;
}

// Lays the paragraph out at the width and checks every line; the number of
// lines that start inside a word.
int expectLinesFit(Pane &f, int width)
{
    f.showAt(width);
    const QTextBlock block = f.pane.document()->firstBlock();
    const QTextLayout *layout = block.layout();
    EXPECT_GT(layout->lineCount(), 3);
    const qreal glyphMost = 3.0 * QFontMetricsF(f.sheet->font(f.runs.front().style)).height();
    const QTextDocument *doc = f.pane.document();
    const qreal room = doc->textWidth() - 2 * doc->documentMargin();
    EXPECT_LE(room, f.pane.viewport()->width());
    int inside = 0;
    for (int l = 0; l < layout->lineCount(); ++l) {
        const QTextLine line = layout->lineAt(l);
        EXPECT_LE(line.naturalTextWidth(), room + 0.01) << "line " << l << " runs past the pane";
        // No letter inside a line is drawn wider than a glyph is.
        const int end = line.textStart() + line.textLength();
        for (int i = line.textStart(); i + 1 < end; ++i)
            EXPECT_LT(line.cursorToX(i + 1) - line.cursorToX(i), glyphMost) << "a gap after " << i;
        if (l == 0)
            continue;
        const int start = line.textStart();
        const auto before = static_cast<unsigned char>(f.bytes[static_cast<std::size_t>(start - 1)]);
        if (before == ' ')
            continue;
        ++inside;
        int offset = 0;
        const Run &run = f.runAt(start, &offset);
        EXPECT_TRUE(offset == 0 || syllableBreakBefore(run.bytes, static_cast<std::size_t>(offset), run.kind))
            << "line " << l << " starts inside a syllable at " << start;
        if (run.kind == SyllableText::Devanagari && offset > 0) {
            EXPECT_FALSE(devanagariFollows(static_cast<unsigned char>(run.bytes[static_cast<std::size_t>(offset)])));
            EXPECT_FALSE(devanagariPrecedes(static_cast<unsigned char>(run.bytes[static_cast<std::size_t>(offset - 1)])));
        }
        // Only a word too wide for a line of its own is broken.
        EXPECT_GT(f.wordWidth(start), line.width()) << "a word that fits a line is broken at " << start;
    }
    EXPECT_EQ(f.pane.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(f.pane.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    return inside;
}

std::vector<std::unique_ptr<Pane>> panes(const std::string &itrans)
{
    const std::string words = "dharmakShetre kurukShetre " + itrans + " samavetA yuyutsavaH mAmakAH";
    const std::string dev = kvtest::devanagariChain(words, {});
    const std::string rom = kvtest::translitChain(words, {});
    std::vector<std::unique_ptr<Pane>> out;
    out.push_back(std::make_unique<Pane>(StyleSheet::makeItransMemoStyle(),
                                         std::vector<Run>{{words, 0, SyllableText::Latin}}, -1));
    out.push_back(std::make_unique<Pane>(StyleSheet::makeComboMemoStyle(),
                                         std::vector<Run>{{dev, 0, SyllableText::Devanagari}}, 1));
    out.push_back(std::make_unique<Pane>(StyleSheet::makeComboMemoStyle(),
                                         std::vector<Run>{{rom, 1, SyllableText::Translit}}, 1));
    out.push_back(std::make_unique<Pane>(
        StyleSheet::makeComboMemoStyle(),
        std::vector<Run>{{dev, 0, SyllableText::Devanagari}, {" (note) ", 2, SyllableText::Latin},
                         {rom, 1, SyllableText::Translit}},
        1));
    return out;
}

} // namespace

TEST(LongWords, AWordWiderThanThePaneBreaksBetweenSyllables)
{
    ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("Vedika One"))) << "the display fonts are not loaded";
    const std::string compound = longCompound();
    ASSERT_GE(compound.size(), 90u);
    const char *const names[] = {"ITRANS", "Devanagari", "transliteration", "combined"};
    int n = 0;
    for (const std::unique_ptr<Pane> &f : panes(compound)) {
        SCOPED_TRACE(names[n++]);
        const std::vector<std::string> items = f->pane.itemTexts();
        const std::string text = f->pane.exportText(), rtf = f->pane.exportRtf();
        const int undoSteps = f->pane.document()->availableUndoSteps();
        const bool modified = f->pane.isModified();
        // Narrow, wider, and back: the breaks follow the width.
        for (const int width : {260, 420, 260}) {
            SCOPED_TRACE(width);
            EXPECT_GT(expectLinesFit(*f, width), 0) << "the compound fits: the test shows nothing";
        }
        EXPECT_EQ(f->pane.itemTexts(), items);
        EXPECT_EQ(f->pane.exportText(), text);
        EXPECT_EQ(f->pane.exportRtf(), rtf);
        EXPECT_EQ(f->pane.document()->availableUndoSteps(), undoSteps);
        EXPECT_EQ(f->pane.isModified(), modified);
        // Find sees the compound whole across its breaks.
        f->pane.moveCursor(QTextCursor::Start);
        EXPECT_TRUE(f->pane.find(Codec8::toUnicode(f->runs.front().bytes.substr(40, 60))));
    }
}

// Without wrapping the text runs on and the pane scrolls sideways; wrapping
// again breaks the compound as before.
TEST(LongWords, WrapOffRunsOnAndScrolls)
{
    ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("Vedika One"))) << "the display fonts are not loaded";
    std::vector<std::unique_ptr<Pane>> all = panes(longCompound());
    Pane &f = *all[1];
    expectLinesFit(f, 260);
    f.pane.setWordWrap(false);
    f.showAt(260);
    EXPECT_EQ(f.pane.document()->firstBlock().layout()->lineCount(), 1);
    EXPECT_GT(f.pane.horizontalScrollBar()->maximum(), 0);
    f.pane.setWordWrap(true);
    EXPECT_GT(expectLinesFit(f, 260), 0);
}

// A long text goes on being laid out in the background after the pane is
// widened: the breaks made for the narrow pane are gone once that layout
// is done, without anything else drawing the pane again.
TEST(LongWords, BreaksOfANarrowerPaneGoWhenALongTextIsLaidOutAgain)
{
    ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("Vedika One"))) << "the display fonts are not loaded";
    std::unique_ptr<StyleSheet> sheet(StyleSheet::makeItransMemoStyle());
    RichPane pane;
    pane.setTextStyles(sheet.get());
    pane.beginAppendBatch();
    pane.appendItem(longCompound(), 0);
    for (int i = 0; i < 6000; ++i) {
        pane.addLineBreak(0);
        pane.appendItem("line " + std::to_string(i) + " of a text long enough to be laid out in steps", 0);
    }
    pane.endAppendBatch();
    pane.moveCursor(QTextCursor::Start);
    pane.show();
    const auto widened = [&pane] {
        const QList<QTextLayout::FormatRange> formats = pane.document()->firstBlock().layout()->formats();
        return std::count_if(formats.cbegin(), formats.cend(),
                             [](const QTextLayout::FormatRange &r) { return r.format.fontLetterSpacing() > 0; });
    };
    const auto settle = [&pane] {
        for (int pass = 0; pass < 1000000 && pane.layoutPending(); ++pass)
            QCoreApplication::processEvents();
        for (int pass = 0; pass < 20; ++pass)
            QCoreApplication::processEvents();
    };
    pane.resize(260, 400);
    settle();
    pane.viewport()->grab();
    ASSERT_GT(widened(), 0) << "no break was made in the narrow pane: the test shows nothing";
    pane.resize(2000, 400);
    ASSERT_TRUE(pane.layoutPending());
    settle();
    EXPECT_FALSE(pane.layoutPending());
    EXPECT_EQ(widened(), 0) << "a break of the narrow pane is still drawn";
}

