// The combined output of real texts shows every line as the line converters
// show it: for each paragraph that the two paragraph readers cut from the
// corpus, the Devanagari pass of the combined converter gives the results of
// the Devanagari line converter for the paragraph's lines, joined by CR LF,
// and its transliteration pass those of the transliteration line converter.
//
// Where the two differ by design, and only there, they may differ:
//   - A blank before a backslash command or a "#" comment. When a segment ends
//     with a command or comment, that takes the blank the converter appends,
//     so the one blank the converter takes off again is the segment's own,
//     the one before the command. Segments end at a second backslash, and in
//     a paragraph that may lie on another line than on the line alone (and a
//     line end ends a command or comment without being taken), so such a
//     blank may stay in the combined line where the line alone loses it.
//     The combined line then is the line's result with blanks added, at most
//     one per command or comment.
//   - A line that holds nothing but blanks once its comment is cut: on its own
//     it is an empty line and shows nothing; in the paragraph its blanks are
//     converted like any others.
//   - A paragraph of nothing but comments and blanks: the combined converter
//     makes one empty-line request for it, the line converters one per line;
//     neither shows a piece.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "kaveltor/conversion/converters.hpp"
#include "kaveltor/conversion/paragraphs.hpp"
#include "kaveltor/conversion/segments.hpp"
#include "kvtest/bytes.hpp"

using namespace kv::conversion;

namespace {

// Text with one style letter per byte: D Devanagari, T transliteration,
// E English, and N for the line ends, which each form writes as they are.
struct Styled {
    std::string text, style;

    void add(char s, std::string_view t)
    {
        text.append(t);
        for (char c : t)
            style.push_back(c == '\r' || c == '\n' ? 'N' : s);
    }
};

struct Piece {
    char style;
    std::string text;
    bool firstOfPass; // the break request before it had FirstSegmentOfLine
};

struct ViewRecorder : ViewSink {
    std::vector<Piece> pieces;
    bool first = false;
    void AddLineBreak(bool, bool firstSegment, bool) override { first = firstSegment; }
    void AddDevanagari(std::string_view t) override { pieces.push_back({'D', std::string(t), first}); }
    void AddTransliteration(std::string_view t) override { pieces.push_back({'T', std::string(t), first}); }
    void AddEnglish(std::string_view t) override { pieces.push_back({'E', std::string(t), first}); }
};

struct BatchRecorder : BatchSink {
    std::vector<Piece> pieces;
    bool first = false;
    void WriteBreak(bool, bool firstSegment, bool) override { first = firstSegment; }
    void WriteRun(std::string_view t, int style) override { pieces.push_back({"DTE"[style], std::string(t), first}); }
};

std::vector<std::string> splitLines(std::string_view paragraph)
{
    std::vector<std::string> lines;
    while (true) {
        const std::size_t e = paragraph.find("\r\n");
        lines.emplace_back(paragraph.substr(0, e));
        if (e == std::string_view::npos)
            return lines;
        paragraph.remove_prefix(e + 2);
    }
}

// The lines of a styled text, split at CR LF.
std::vector<Styled> styledLines(const Styled &s)
{
    std::vector<Styled> lines(1);
    for (std::size_t k = 0; k < s.text.size(); ++k) {
        if (s.text.compare(k, 2, "\r\n") == 0) {
            lines.emplace_back();
            ++k;
            continue;
        }
        lines.back().text.push_back(s.text[k]);
        lines.back().style.push_back(s.style[k]);
    }
    return lines;
}

struct Tally {
    std::size_t paragraphs = 0, lines = 0, blankKept = 0, blankLineKept = 0;
    int reported = 0;
};

// True when combined is byLine with at most `most` blanks of the ITRANS
// styles added.
bool blanksAdded(const Styled &combined, const Styled &byLine, std::size_t most)
{
    std::size_t k = 0, added = 0;
    for (std::size_t c = 0; c < combined.text.size(); ++c) {
        if (k < byLine.text.size() && combined.text[c] == byLine.text[k] && combined.style[c] == byLine.style[k]) {
            ++k;
            continue;
        }
        if (combined.text[c] != ' ' || combined.style[c] == 'E' || ++added > most)
            return false;
    }
    return k == byLine.text.size() && added > 0;
}

// Compares one pass of the combined converter with the line converter's
// results for the paragraph's lines.
void comparePass(const Styled &combined, const Styled &byLine, const std::vector<std::string> &sourceLines,
                 const char *pass, const std::string &where, Tally &tally)
{
    const auto c = styledLines(combined);
    const auto l = styledLines(byLine);
    if (c.size() != l.size()) {
        if (tally.reported++ < 10)
            ADD_FAILURE() << where << ", " << pass << ": " << c.size() << " lines combined, " << l.size()
                          << " by line";
        return;
    }
    for (std::size_t k = 0; k < c.size(); ++k) {
        ++tally.lines;
        if (c[k].text == l[k].text && c[k].style == l[k].style)
            continue;
        std::string prepared;
        PrepareLine(sourceLines[k], prepared);
        std::size_t commands = 0;
        for (char ch : prepared)
            commands += ch == '#' || ch == '\\' ? 1 : 0;
        if (blanksAdded(c[k], l[k], commands)) {
            ++tally.blankKept;
            continue;
        }
        if (IsBlankText(prepared) && l[k].text.empty() && IsBlankText(c[k].text)) {
            ++tally.blankLineKept;
            continue;
        }
        if (tally.reported++ < 10)
            ADD_FAILURE() << where << ", " << pass << ", line " << k + 1 << " «" << sourceLines[k]
                          << "»\n combined " << kvtest::toHex(c[k].text) << " (" << c[k].style << ")\n by line  "
                          << kvtest::toHex(l[k].text) << " (" << l[k].style << ")";
    }
}

// A converter of the view or of the batch with the sink it records into.
struct ViewRig {
    ViewRecorder sink;
    ViewConverter conv{sink};
    using Call = bool (ViewConverter::*)(std::string_view, bool);
    static constexpr Call combined = &ViewConverter::ConvertCombinedParagraph;
    static constexpr Call lines[2] = {&ViewConverter::ConvertDevanagariLine, &ViewConverter::ConvertTransliterationLine};
};

struct BatchRig {
    BatchRecorder sink;
    BatchRunState state;
    BatchConverter conv{sink, state};
    using Call = bool (BatchConverter::*)(std::string_view, bool);
    static constexpr Call combined = &BatchConverter::BatchConvertCombined;
    static constexpr Call lines[2] = {&BatchConverter::BatchConvertDevanagari,
                                      &BatchConverter::BatchConvertTransliteration};
};

// The paragraph through the combined converter and its lines through the two
// line converters; returns the passage state after the paragraph.
template <class Rig>
bool checkParagraph(const std::string &paragraph, bool englishMode, const std::string &where, Tally &tally)
{
    Rig combined;
    const bool after = (combined.conv.*Rig::combined)(paragraph, englishMode);
    if (IsBlankText(paragraph))
        return after;
    std::string prepared;
    PrepareParagraph(paragraph, prepared);
    if (IsBlankText(prepared)) {
        // comments only: no piece, here or line by line
        EXPECT_TRUE(combined.sink.pieces.empty()) << where;
        return after;
    }
    ++tally.paragraphs;
    // The pieces of the two passes; an all-English paragraph has one pass,
    // shown once, which stands for both.
    Styled passes[2];
    int pass = -1;
    for (const Piece &p : combined.sink.pieces) {
        if (p.firstOfPass && pass < 1)
            ++pass;
        passes[pass < 0 ? 0 : pass].add(p.style, p.text);
    }
    if (pass < 1)
        passes[1] = passes[0];

    const std::vector<std::string> lines = splitLines(paragraph);
    Styled byLine[2];
    for (int k = 0; k < 2; ++k) {
        bool state = englishMode;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            Rig line;
            state = (line.conv.*Rig::lines[k])(lines[n], state);
            if (n > 0)
                byLine[k].add('N', "\r\n");
            for (const Piece &p : line.sink.pieces)
                byLine[k].add(p.style, p.text);
        }
        EXPECT_EQ(state, after) << where << ": passage state after the lines";
    }
    comparePass(passes[0], byLine[0], lines, "Devanagari", where, tally);
    comparePass(passes[1], byLine[1], lines, "transliteration", where, tally);
    return after;
}

struct FileLines : IndexedLines {
    std::vector<std::string> lines;
    int LineCount() const override { return static_cast<int>(lines.size()); }
    std::string Line(int index) const override { return lines.at(static_cast<std::size_t>(index)); }
};

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const char *const kCorpus[] = {"bhagpur.itx", "gitAanvayasandhivigraha.itx", "itranspkg_dvng.itx",
                               "itranspkg_ex_utf8.itx", "itranspkg_idoc.itx", "skandapur.itx"};

void report(const Tally &t, const char *reader)
{
    std::printf("%s: %zu paragraphs, %zu lines per pass; blanks kept before commands in %zu lines, a blank line "
                "converted %zu times\n",
                reader, t.paragraphs, t.lines, t.blankKept, t.blankLineKept);
}

} // namespace

TEST(CombinedCorpus, ViewParagraphsShowEachLineAsTheLineConverters)
{
    Tally tally;
    for (const char *name : kCorpus) {
        const std::string text = readFile(std::string(KV_CORPUS_DIR) + "/" + name);
        FileLines file;
        std::istringstream in(text);
        StreamLineReader reader(in);
        while (!reader.AtEnd()) {
            file.lines.emplace_back();
            reader.ReadLine(file.lines.back());
        }
        ParagraphFetch fetch;
        bool english = false;
        while (fetch.LineIndex < file.LineCount()) {
            const int start = fetch.LineIndex;
            DoFetchParagraph(file, fetch);
            english = checkParagraph<ViewRig>(fetch.ParagraphText, english,
                                              std::string(name) + " line " + std::to_string(start + 1), tally);
            fetch.LineIndex = fetch.LastConsumedLine + 1;
        }
    }
    if (tally.paragraphs == 0)
        GTEST_SKIP() << "no corpus in " << KV_CORPUS_DIR;
    report(tally, "view");
}

TEST(CombinedCorpus, BatchBlocksShowEachLineAsTheLineConverters)
{
    Tally tally;
    for (const char *name : kCorpus) {
        std::istringstream in(readFile(std::string(KV_CORPUS_DIR) + "/" + name));
        StreamLineReader reader(in);
        CombinedBlockReader blocks(reader);
        bool english = false;
        std::size_t block = 0;
        while (!reader.AtEnd() || !blocks.LookAheadLine().empty()) {
            const std::string paragraph = blocks.DoReadCombinedBlock();
            english = checkParagraph<BatchRig>(paragraph, english,
                                               std::string(name) + " block " + std::to_string(++block), tally);
        }
    }
    if (tally.paragraphs == 0)
        GTEST_SKIP() << "no corpus in " << KV_CORPUS_DIR;
    report(tally, "batch");
}
