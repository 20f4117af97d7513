// The cut of the segment tokenizer: which segments, of which kind, and the
// passage state after a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kaveltor/conversion/segments.hpp"

using namespace kv::conversion;

namespace {

constexpr SegmentKind I = SegmentKind::Itrans;
constexpr SegmentKind E = SegmentKind::English;

// Cut owns its text as a std::string, so what cutLine returns does not depend on its local buffer
// prepared.
struct Cut {
    SegmentKind kind;
    std::string text;
    friend bool operator==(const Cut &, const Cut &) = default;
};

// Google Test calls this to print a failing Cut, as I"text" or E"text".
void PrintTo(const Cut &c, std::ostream *os) { *os << (c.kind == I ? "I\"" : "E\"") << c.text << '"'; }

struct CutCase {
    std::string line;
    // stateIn tells whether a "##" passage is open before the line, and stateOut whether one is
    // open after it.
    bool stateIn;
    std::vector<Cut> cuts;
    bool stateOut;
};

std::vector<Cut> cutLine(const std::string &line, bool stateIn, bool *stateOut)
{
    std::string prepared;
    // PrepareLine comes first: the cases show it drops a % comment and turns {\M+} into {|m+}
    // before any cut.
    PrepareLine(line, prepared);
    std::vector<Cut> out;
    for (const Segment &s : CutSegments(prepared, stateIn, stateOut))
        out.push_back({s.kind, std::string(s.text)});
    return out;
}

} // namespace

TEST(SegmentTokenizer, CutsLinesIntoSegments)
{
    // A lone "##" toggles the passage, giving an empty English segment when it opens and an empty
    // ITRANS segment when it closes.
    const std::vector<CutCase> cases = {
        {"ka ##hello## kha", false, {{I, "ka "}, {E, "hello"}, {I, " kha"}}, false},
        // An escaped period is English text, not a danda.
        {"ka\\. kha", false, {{I, "ka"}, {E, "."}, {I, " kha"}}, false},
        {"\\.\\,", false, {{I, ""}, {E, "."}, {I, ""}, {E, ","}}, false},
        // Accents go to the libraries; the text is cut before a second backslash.
        {"ka\\_ ga\\' ma", false, {{I, "ka\\_ ga"}, {I, "\\' ma"}}, false},
        {"ka\\m\\n##eng##", false, {{I, "ka\\m"}, {I, "\\n"}, {E, "eng"}}, false},
        {"ka\\\\ga", false, {{I, "ka\\"}, {I, "\\ga"}}, false},
        {"\\", false, {{I, "\\"}}, false},
        {"ka\\", false, {{I, "ka\\"}}, false},
        {"ka\\.", false, {{I, "ka"}, {E, "."}}, false},
        // A passage left open runs on to the next lines.
        {"##open", false, {{E, "open"}}, true},
        {"still english", true, {{E, "still english"}}, true},
        {"end## ka", true, {{E, "end"}, {I, " ka"}}, false},
        {"##", false, {{E, ""}}, true},
        {"##", true, {{I, ""}}, false},
        {"##abc##def##", false, {{E, "abc"}, {I, "def"}, {E, ""}}, true},
        {"##abc##", false, {{E, "abc"}}, false},
        {"rAma % comment", false, {{I, "rAma "}}, false},
        {"##eng % comment## ka", false, {{E, "eng "}}, true},
        {"{\\M+} ##{\\m+}##", false, {{I, "{|m+} "}, {E, "{|m+}"}}, false},
        {"{\\m} {\\n+}", false, {{I, "{\\m} {"}, {I, "\\n+}"}}, false},
        // Inside a passage a backslash is plain English text.
        {"##a\\.b##", false, {{E, "a\\.b"}}, false},
        {"x\\.y## z", true, {{E, "x\\.y"}, {I, " z"}}, false},
        // The escaped character is closed by its own marks, also before "##".
        {"a\\.##b##", false, {{I, "a"}, {E, "."}, {E, "b"}}, false},
        {"\\.##x", false, {{I, ""}, {E, "."}, {E, "x"}}, true},
        {"ka\\.#", false, {{I, "ka"}, {E, "."}, {I, "#"}}, false},
        {"###", false, {{E, "#"}}, true},
        {"ka #ga", false, {{I, "ka #ga"}}, false},
        // The backslash rule only looks before the next "##".
        {"ka##x\\.y##\\.", false, {{I, "ka"}, {E, "x\\.y"}, {I, ""}, {E, "."}}, false},
        {"ka\\_##x##", false, {{I, "ka\\_"}, {E, "x"}}, false},
    };
    for (const CutCase &c : cases) {
        // It starts as the opposite of the expected value, so the check fails if CutSegments never
        // writes stateOut.
        bool stateOut = !c.stateOut;
        EXPECT_EQ(cutLine(c.line, c.stateIn, &stateOut), c.cuts) << "line: " << c.line;
        EXPECT_EQ(stateOut, c.stateOut) << "line: " << c.line;
    }
}

TEST(SegmentTokenizer, EscapeSetIsExactlyTheTwentyFivePunctuationCharacters)
{
    const std::string set = ".,:;()<>[]@$^&~+|=/?!`\"-*";
    ASSERT_EQ(set.size(), 25u);
    // All 256 byte values are checked against the set, so characters outside it are proved not to
    // be escapes.
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        const bool escaped = set.find(ch) != std::string::npos;
        EXPECT_EQ(IsEnglishEscape(ch), escaped) << c;
        if (ch == '%' || ch == '#' || ch == '\\')
            continue; // a comment or a passage mark, not a backslash command
        const std::string line = std::string("a\\") + ch + "b";
        // An escaped character becomes its own English segment between two ITRANS ones; any other
        // character leaves the line as one ITRANS segment.
        const std::vector<Cut> expected =
            escaped ? std::vector<Cut>{{I, "a"}, {E, std::string(1, ch)}, {I, "b"}} : std::vector<Cut>{{I, line}};
        // state starts true, so EXPECT_FALSE shows that CutSegments wrote it.
        bool state = true;
        EXPECT_EQ(cutLine(line, false, &state), expected) << c;
        EXPECT_FALSE(state);
    }
}

TEST(SegmentTokenizer, ParagraphCommentsCutOnlyTheirOwnLine)
{
    std::string prepared;
    PrepareParagraph("ka\r\nga % note\r\nma % x {\\M+}\r\n{\\M+}", prepared);
    // The comment on the third line swallows its {\M+}; only the {\M+} on the fourth line is
    // rewritten.
    EXPECT_EQ(prepared, "ka\r\nga \r\nma \r\n{|m+}");
    PrepareParagraph("% all\r\n%\r\n", prepared);
    EXPECT_EQ(prepared, "\r\n\r\n");
    // A lone LF is not a line end of a paragraph.
    PrepareParagraph("a % b\nc\r\nd", prepared);
    // The comment runs through the lone LF up to the CR LF, so "c" goes with it.
    EXPECT_EQ(prepared, "a \r\nd");
}

TEST(SegmentTokenizer, ASegmentMayHoldCrLfInAParagraph)
{
    const std::string text = "ka\r\n##eng\r\nlish## ga\r\nma";
    bool state = true;
    // CutSegments is called without PrepareParagraph, so the CR LF pairs stay inside the segments.
    const auto segs = CutSegments(text, false, &state);
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_EQ(segs[0], (Segment{I, "ka\r\n"}));
    EXPECT_EQ(segs[1], (Segment{E, "eng\r\nlish"}));
    EXPECT_EQ(segs[2], (Segment{I, " ga\r\nma"}));
    EXPECT_FALSE(state);
}

TEST(SegmentTokenizer, BlankTextAndTrimming)
{
    EXPECT_TRUE(IsBlankText(""));
    // Tabs, CR, LF and control bytes such as 0x01 count as blank, but 0x7F does not.
    EXPECT_TRUE(IsBlankText(" \t\r\n\x01 "));
    EXPECT_FALSE(IsBlankText("  .  "));
    EXPECT_FALSE(IsBlankText(std::string(" \x7f ")));
    EXPECT_EQ(TrimText(" \t ka  kha \r\n"), "ka  kha");
    // TrimText strips NUL bytes as well as blanks.
    EXPECT_EQ(TrimText(std::string("\0ka\0", 4)), "ka");
    EXPECT_EQ(TrimText("   "), "");
}

TEST(SegmentTokenizer, WholeEnglishParagraphs)
{
    struct Row {
        std::string trimmed;
        bool open;
        bool whole;
    };
    // A paragraph is whole English when it sits in one passage to its end. "##a##b" closes early
    // and leaves ITRANS, "####" closes only at its end, and "#####" leaves a "#" after its close.
    const std::vector<Row> rows = {
        {"##hello", false, true},       {"##Chapter##", false, true}, {"##a\r\nb\r\nc##", false, true},
        {"##", false, true},            {"##a##b", false, false},     {"ka ##x##", false, false},
        {"world##", true, true},        {"world", true, true},        {"##", true, true},
        {"##def", true, false},         {"a##b##", true, false},      {"###", false, true},
        {"####", false, true},          {"#####", false, false},      {"hello", false, false},
    };
    for (const Row &r : rows)
        EXPECT_EQ(IsWholeEnglish(r.trimmed, r.open), r.whole) << r.trimmed << " open=" << r.open;
}
