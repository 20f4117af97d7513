// Paragraph assembly for the combined converters: the view reader over
// indexed lines and the batch reader with one line of look-ahead.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "kaveltor/conversion/paragraphs.hpp"

using namespace kv::conversion;

namespace {

using Lines = std::vector<std::string>;

// Line uses at(), so asking for an index at or past LineCount throws std::out_of_range instead of
// reading past the vector; the last check of ViewReaderKeepsInnerBlanksAndReportsWhatItTook relies
// on that.
class VectorLines : public IndexedLines {
public:
    explicit VectorLines(Lines lines) : lines_(std::move(lines)) {}
    int LineCount() const override { return static_cast<int>(lines_.size()); }
    std::string Line(int index) const override { return lines_.at(static_cast<std::size_t>(index)); }

private:
    Lines lines_;
};

// Puts CR LF between lines and none after the last, the form the readers give a paragraph: {"ka1",
// "ka2"} becomes "ka1\r\nka2".
std::string joined(const Lines &lines)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += (i ? "\r\n" : "") + lines[i];
    return out;
}

// The paragraphs of a whole view run: each fetch starts after the last line
// the previous one took.
Lines viewParagraphs(const Lines &items)
{
    VectorLines lines(items);
    Lines out;
    int i = 0;
    while (i < lines.LineCount()) {
        ParagraphFetch fetch;
        fetch.LineIndex = i;
        DoFetchParagraph(lines, fetch);
        out.push_back(fetch.ParagraphText);
        // The loop moves on from LastConsumedLine, not from LineIndex: for an empty item the
        // reader leaves LineIndex where it was (2 stays 2), so following LineIndex would fetch the
        // same empty line forever.
        i = fetch.LastConsumedLine + 1;
    }
    return out;
}

// The first `calls` paragraphs the batch reader returns for a file of these
// lines (CR LF after each line).
Lines batchParagraphs(const Lines &fileLines, int calls, const std::string &lineEnd = "\r\n")
{
    // Every line gets lineEnd, the last one included, so the stream ends right after a line end.
    std::string file;
    for (const std::string &l : fileLines)
        file += l + lineEnd;
    std::istringstream in(file);
    StreamLineReader reader(in);
    CombinedBlockReader blocks(reader);
    Lines out;
    // The first call gives the empty paragraph, and calls after the input runs out keep giving
    // empty ones, so each expected list starts with "" and may end with several.
    for (int i = 0; i < calls; ++i)
        out.push_back(blocks.DoReadCombinedBlock());
    return out;
}

// Both ends count: ("ka", 21, 25) gives the five lines ka21 to ka25.
Lines numbered(const std::string &prefix, int from, int to)
{
    Lines out;
    for (int i = from; i <= to; ++i)
        out.push_back(prefix + std::to_string(i));
    return out;
}

// view holds every paragraph of a whole run. batch lists only the calls to make, because its size
// sets how many times the batch reader is called.
struct ReaderCase {
    const char *name;
    Lines items;
    Lines view;
    Lines batch; // the first batch calls, from the first (empty) paragraph on
};

} // namespace

TEST(ParagraphReaders, CutTheSameParagraphs)
{
    const Lines twenty = numbered("ka", 1, 20);
    const Lines five = numbered("ka", 21, 25);
    // Twenty-five lines with no break: the view reader cuts them after the twentieth, and the
    // batch reader puts an empty paragraph between the two parts.
    Lines twentyFive = twenty;
    twentyFive.insert(twentyFive.end(), five.begin(), five.end());
    // "##a" plus b1 to b19 is a block of twenty lines, so "c##" lands past the limit and becomes a
    // paragraph of its own.
    Lines longBlock = {"##a"};
    for (const std::string &l : numbered("b", 1, 19))
        longBlock.push_back(l);
    Lines longBlockThenClose = longBlock;
    longBlockThenClose.push_back("c##");

    const std::vector<ReaderCase> cases = {
        {"closing line taken",
         {"##abc", "def", "ghi##", "ka"},
         {"##abc\r\ndef\r\nghi##", "ka"},
         {"", "##abc\r\ndef\r\nghi##", "ka", ""}},
        {"opener closes itself", {"##abc##", "def"}, {"##abc##", "def"}, {"", "##abc##", "def", ""}},
        {"one-character rest and lines", {"##a", "b", "c"}, {"##a\r\nb\r\nc"}, {"", "##a\r\nb\r\nc", "", ""}},
        {"a ## inside ends the block untaken",
         {"##abc", "x##y", "ka"},
         {"##abc", "x##y\r\nka"},
         {"", "##abc", "x##y\r\nka", ""}},
        {"ITRANS paragraph stops before an opener",
         {"ka", "text##", "kha", "##eng", "ga"},
         {"ka\r\ntext##\r\nkha", "##eng\r\nga"},
         {"", "ka\r\ntext##\r\nkha", "##eng\r\nga", ""}},
        {"25 lines", twentyFive, {joined(twenty), joined(five)}, {"", joined(twenty), "", joined(five), "", ""}},
        {"English block at the line limit",
         longBlockThenClose,
         {joined(longBlock), "c##"},
         {"", joined(longBlock), "", "c##", ""}},
        {"an empty line ends a paragraph", {"ka", "", "kha"}, {"ka", "", "kha"}, {"", "ka", "", "kha", ""}},
        {"two empty lines", {"", "  "}, {"", ""}, {"", "", ""}},
        {"an empty line ends an English block",
         {"##a", "b", "", "c"},
         {"##a\r\nb", "", "c"},
         {"", "##a\r\nb", "", "c", ""}},
        {"lone ## opens a block", {"##", "b", "##"}, {"##\r\nb\r\n##"}, {"", "##\r\nb\r\n##", ""}},
        {"opener at the end of the input", {"ka", "##x"}, {"ka", "##x"}, {"", "ka", "##x", "", ""}},
    };
    for (const ReaderCase &c : cases) {
        EXPECT_EQ(viewParagraphs(c.items), c.view) << c.name;
        // The same items run through both readers; only the batch list has the extra empty
        // paragraphs.
        EXPECT_EQ(batchParagraphs(c.items, static_cast<int>(c.batch.size())), c.batch) << c.name;
    }
}

TEST(ParagraphReaders, ViewReaderKeepsInnerBlanksAndReportsWhatItTook)
{
    // Only the paragraph's own edges are trimmed: "  ka  " loses its leading blanks but keeps the
    // inner trailing ones, and "kha  " loses the blanks at the end.
    VectorLines lines({"  ka  ", "kha  ", "", "  ##e ", "f"});
    ParagraphFetch fetch;
    fetch.LineIndex = 0;
    DoFetchParagraph(lines, fetch);
    EXPECT_EQ(fetch.ParagraphText, "ka  \r\nkha");
    EXPECT_EQ(fetch.LastConsumedLine, 1);
    EXPECT_EQ(fetch.LineIndex, 2);

    // An empty item: the empty paragraph; the index stays where it was.
    fetch.LineIndex = 2;
    DoFetchParagraph(lines, fetch);
    EXPECT_EQ(fetch.ParagraphText, "");
    EXPECT_EQ(fetch.LastConsumedLine, 2);
    EXPECT_EQ(fetch.LineIndex, 2);

    fetch.LineIndex = 3;
    DoFetchParagraph(lines, fetch);
    EXPECT_EQ(fetch.ParagraphText, "##e \r\nf");
    EXPECT_EQ(fetch.LastConsumedLine, 4);
    EXPECT_EQ(fetch.LineIndex, 5);

    // LineIndex is now 5, equal to LineCount, so VectorLines::Line throws.
    EXPECT_THROW(DoFetchParagraph(lines, fetch), std::out_of_range);
}

TEST(ParagraphReaders, BatchReaderTrimsEveryLine)
{
    // Unlike the view reader, the batch reader trims each line on its own, so "  ka  " and "\tkha
    // " become "ka" and "kha".
    EXPECT_EQ(batchParagraphs({"  ka  ", "\tkha  ", " ##e ", " f "}, 4),
              (Lines{"", "ka\r\nkha", "##e\r\nf", ""}));
    // LF line ends and a last line without one read the same.
    EXPECT_EQ(batchParagraphs({"ka", "kha"}, 3, "\n"), (Lines{"", "ka\r\nkha", ""}));
    std::istringstream in("ka\r\nkha");
    StreamLineReader reader(in);
    CombinedBlockReader blocks(reader);
    // The first call only gives the empty leading paragraph.
    blocks.DoReadCombinedBlock();
    EXPECT_EQ(blocks.DoReadCombinedBlock(), "ka\r\nkha");
    EXPECT_TRUE(reader.AtEnd());
    // The reader has consumed every byte: "ka\r\nkha" is 2 + 2 + 3 = 7 bytes.
    EXPECT_EQ(reader.Position(), 7u);
}

TEST(ParagraphReaders, EmptyInputGivesOnlyEmptyParagraphs)
{
    EXPECT_EQ(batchParagraphs({}, 3), (Lines{"", "", ""}));
}

TEST(ParagraphReaders, BlockOpenersAndClosingLines)
{
    EXPECT_TRUE(IsBlockOpener("##"));
    EXPECT_TRUE(IsBlockOpener("  ##abc  "));
    // An opener may close itself with "##" at its end, but "##a##b" has its second "##" in the
    // middle and is not an opener.
    EXPECT_TRUE(IsBlockOpener("##abc##"));
    EXPECT_FALSE(IsBlockOpener("##a##b"));
    EXPECT_FALSE(IsBlockOpener("a##"));
    EXPECT_TRUE(IsClosingLine("end##"));
    EXPECT_TRUE(IsClosingLine(" ## "));
    EXPECT_FALSE(IsClosingLine("x##y"));
    // A line closes only if its one "##" is at the end, blanks aside: "a##b##" holds another "##"
    // before that.
    EXPECT_FALSE(IsClosingLine("a##b##"));
}

TEST(ParagraphReaders, ProgressRoundsHalvesToEven)
{
    EXPECT_EQ(ProgressPercent(1, 0), 50);
    // The values fit 100 * (second + 1) / (first + 1) with halves going to the even integer: 7, 0
    // gives 12.5, which becomes 12, and 7, 2 gives 37.5, which becomes 38.
    EXPECT_EQ(ProgressPercent(7, 0), 12);  // 12.5
    EXPECT_EQ(ProgressPercent(7, 2), 38);  // 37.5
    EXPECT_EQ(ProgressPercent(2, 0), 33);
    EXPECT_EQ(ProgressPercent(9, 9), 100);
}
