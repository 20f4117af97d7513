// The converter family against the real libraries: the sequence of sink
// calls for a text, and the passage state after it.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "kaveltor/conversion/converters.hpp"
#include "chain_oracle.hpp"
#include "kaveltor/kv.hpp"

using namespace kv::conversion;

namespace {

// An expected sink call: "B" + the three flags as digits for a break
// request; "D", "T", "E" for a view piece, "R0", "R1", "R2" for a batch run,
// with the segments whose chain results make up its text.
struct Call {
    std::string op;
    std::vector<std::string> segments = {};
};

std::string expand(const Call &c, const ConversionOptions &o)
{
    if (c.op[0] == 'B')
        return c.op;
    std::string text;
    for (const std::string &s : c.segments) {
        const char chain = c.op == "D" || c.op == "R0" ? 'D' : c.op == "T" || c.op == "R1" ? 'T' : 'E';
        const std::string piece = chain == 'D' ? oracle::devanagari(s, o)
                                : chain == 'T' ? oracle::transliteration(s, o)
                                               : kv::removemacros(s);
        EXPECT_FALSE(piece.empty()) << "fixture: segment «" << s << "» converts to nothing";
        text += piece;
    }
    return c.op + ":" + text;
}

std::string flags(bool a, bool b, bool c) { return std::string("B") + (a ? '1' : '0') + (b ? '1' : '0') + (c ? '1' : '0'); }

struct RecordingViewSink : ViewSink {
    std::vector<std::string> calls;
    void AddLineBreak(bool f, bool s, bool e) override { calls.push_back(flags(f, s, e)); }
    void AddDevanagari(std::string_view t) override { calls.push_back("D:" + std::string(t)); }
    void AddTransliteration(std::string_view t) override { calls.push_back("T:" + std::string(t)); }
    void AddEnglish(std::string_view t) override { calls.push_back("E:" + std::string(t)); }
};

struct RecordingBatchSink : BatchSink {
    std::vector<std::string> calls;
    void WriteBreak(bool a, bool f, bool e) override { calls.push_back(flags(a, f, e)); }
    void WriteRun(std::string_view t, int style) override
    {
        calls.push_back("R" + std::to_string(style) + ":" + std::string(t));
    }
};

enum class Member { ViewDevanagari, ViewTransliteration, ViewCombined, BatchDevanagari, BatchTransliteration, BatchCombined };

struct Result {
    std::vector<std::string> calls;
    bool englishMode;
    bool first; // FirstOutput or AtFileStart after the call
    bool prevLineEmpty;
};

Result run(Member m, const std::string &text, bool englishMode, bool first, const ConversionOptions &o = {})
{
    const OptionsSource options = [o] { return o; };
    Result r{};
    switch (m) {
    case Member::ViewDevanagari:
    case Member::ViewTransliteration:
    case Member::ViewCombined: {
        RecordingViewSink sink;
        ViewConverter conv(sink, options);
        conv.FirstOutput = first;
        r.englishMode = m == Member::ViewDevanagari        ? conv.ConvertDevanagariLine(text, englishMode)
                        : m == Member::ViewTransliteration ? conv.ConvertTransliterationLine(text, englishMode)
                                                           : conv.ConvertCombinedParagraph(text, englishMode);
        r.calls = sink.calls;
        r.first = conv.FirstOutput;
        break;
    }
    default: {
        RecordingBatchSink sink;
        BatchRunState state;
        state.AtFileStart = first;
        BatchConverter conv(sink, state, options);
        r.englishMode = m == Member::BatchDevanagari        ? conv.BatchConvertDevanagari(text, englishMode)
                        : m == Member::BatchTransliteration ? conv.BatchConvertTransliteration(text, englishMode)
                                                            : conv.BatchConvertCombined(text, englishMode);
        r.calls = sink.calls;
        r.first = state.AtFileStart;
        r.prevLineEmpty = state.PrevLineEmpty;
        break;
    }
    }
    return r;
}

struct ConverterCase {
    Member member;
    std::string text;
    bool englishIn;
    bool firstIn;
    std::vector<Call> calls;
    bool englishOut;
};

const char *memberName(Member m)
{
    switch (m) {
    case Member::ViewDevanagari: return "ConvertDevanagariLine";
    case Member::ViewTransliteration: return "ConvertTransliterationLine";
    case Member::ViewCombined: return "ConvertCombinedParagraph";
    case Member::BatchDevanagari: return "BatchConvertDevanagari";
    case Member::BatchTransliteration: return "BatchConvertTransliteration";
    case Member::BatchCombined: return "BatchConvertCombined";
    }
    return "";
}

void check(const std::vector<ConverterCase> &cases, const ConversionOptions &o = {})
{
    for (const ConverterCase &c : cases) {
        std::vector<std::string> expected;
        for (const Call &call : c.calls)
            expected.push_back(expand(call, o));
        const Result r = run(c.member, c.text, c.englishIn, c.firstIn, o);
        bool anyPiece = false;
        for (const Call &call : c.calls)
            anyPiece = anyPiece || call.op[0] != 'B';
        EXPECT_EQ(r.calls, expected) << memberName(c.member) << " «" << c.text << "»";
        EXPECT_EQ(r.englishMode, c.englishOut) << memberName(c.member) << " «" << c.text << "»";
        EXPECT_EQ(r.first, c.firstIn && !anyPiece) << memberName(c.member) << " «" << c.text << "»";
    }
}

using M = Member;

} // namespace

TEST(Converters, LineConvertersSendEachPieceWithItsBreakRequest)
{
    check({
        {M::ViewDevanagari, "ka ##hello## kha", false, true,
         {{"B110"}, {"D", {"ka "}}, {"B000"}, {"E", {"hello"}}, {"B000"}, {"D", {" kha"}}}, false},
        {M::ViewTransliteration, "ka ##hello## kha", false, false,
         {{"B010"}, {"T", {"ka "}}, {"B000"}, {"E", {"hello"}}, {"B000"}, {"T", {" kha"}}}, false},
        // The escaped period is an English piece, not a danda.
        {M::ViewDevanagari, "ka\\. kha", false, true,
         {{"B110"}, {"D", {"ka"}}, {"B000"}, {"E", {"."}}, {"B000"}, {"D", {" kha"}}}, false},
        // Empty ITRANS segments emit nothing; the first piece is the English one.
        {M::ViewDevanagari, "\\.\\,", false, true, {{"B110"}, {"E", {"."}}, {"B000"}, {"E", {","}}}, false},
        {M::ViewDevanagari, "ka\\_ ga\\' ma", false, true,
         {{"B110"}, {"D", {"ka\\_ ga"}}, {"B000"}, {"D", {"\\' ma"}}}, false},
        {M::ViewDevanagari, "ka\\m\\n##eng##", false, true,
         {{"B110"}, {"D", {"ka\\m"}}, {"B000"}, {"E", {"eng"}}}, false},
        {M::ViewDevanagari, "##open", false, true, {{"B110"}, {"E", {"open"}}}, true},
        {M::ViewDevanagari, "still english", true, false, {{"B010"}, {"E", {"still english"}}}, true},
        {M::ViewDevanagari, "end## ka", true, false, {{"B010"}, {"E", {"end"}}, {"B000"}, {"D", {" ka"}}}, false},
        // "##" alone opens or closes a passage and requests no break.
        {M::ViewDevanagari, "##", false, true, {}, true},
        {M::ViewTransliteration, "##", true, false, {}, false},
        {M::ViewDevanagari, "##abc##def##", false, true,
         {{"B110"}, {"E", {"abc"}}, {"B000"}, {"D", {"def"}}}, true},
        {M::ViewDevanagari, "rAma % comment", false, true, {{"B110"}, {"D", {"rAma "}}}, false},
        {M::ViewDevanagari, "{\\M+} ##{\\m+}##", false, true,
         {{"B110"}, {"D", {"{|m+} "}}, {"B000"}, {"E", {"{|m+}"}}}, false},
        // Empty lines: one request with EmptyLine, the state unchanged.
        {M::ViewDevanagari, "   ", true, true, {{"B111"}}, true},
        {M::ViewTransliteration, "% only a comment", false, false, {{"B011"}}, false},
        {M::ViewDevanagari, "", false, false, {{"B011"}}, false},
    });
}

TEST(Converters, ASegmentThatConvertsToNothingLeavesNoTrace)
{
    // A backslash command of no meaning («\n») gives nothing in both
    // chains: no piece, no break request, and the next piece is the first.
    ASSERT_EQ(oracle::devanagari("\\n"), "");
    ASSERT_EQ(oracle::transliteration("\\n"), "");
    check({
        {M::ViewDevanagari, "\\n##eng##", false, true, {{"B110"}, {"E", {"eng"}}}, false},
        {M::ViewTransliteration, "\\n", false, true, {}, false},
        {M::BatchTransliteration, "\\n\\m ka", false, false, {{"B010"}, {"R1", {"\\m ka"}}}, false},
        {M::ViewCombined, "\\n\\m", false, true, {}, false},
    });
}

TEST(Converters, BatchLineConvertersCollectPendingRuns)
{
    check({
        {M::BatchDevanagari, "ka ##x## kha ga", false, true,
         {{"B110"}, {"R0", {"ka "}}, {"B000"}, {"R2", {"x"}}, {"B000"}, {"R0", {" kha ga"}}}, false},
        {M::BatchTransliteration, "ka ##x## kha ga", false, false,
         {{"B010"}, {"R1", {"ka "}}, {"B000"}, {"R2", {"x"}}, {"B000"}, {"R1", {" kha ga"}}}, false},
        // Segments cut by a second backslash end up in one run.
        {M::BatchDevanagari, "ka\\_ ga\\' ma", false, true, {{"B110"}, {"R0", {"ka\\_ ga", "\\' ma"}}}, false},
        // An English segment that shows as nothing leaves the run waiting.
        {M::BatchDevanagari, "ka ##\\em ## kha", false, true, {{"B110"}, {"R0", {"ka ", " kha"}}}, false},
        {M::BatchTransliteration, "ka\\.kha", false, true,
         {{"B110"}, {"R1", {"ka"}}, {"B000"}, {"R2", {"."}}, {"B000"}, {"R1", {"kha"}}}, false},
        {M::BatchDevanagari, "##open", false, false, {{"B010"}, {"R2", {"open"}}}, true},
        {M::BatchDevanagari, "  \t", false, true, {{"B111"}}, false},
    });
}

TEST(Converters, BatchEmptyLineMarksTheRunState)
{
    BatchRunState state;
    state.AtFileStart = false;
    // The flag is set after the request: the writer sees the value before.
    struct Probe : BatchSink {
        BatchRunState &s;
        std::vector<bool> seen;
        explicit Probe(BatchRunState &st) : s(st) {}
        void WriteBreak(bool, bool, bool) override { seen.push_back(s.PrevLineEmpty); }
        void WriteRun(std::string_view, int) override {}
    } probe(state);
    BatchConverter probed(probe, state);
    EXPECT_FALSE(probed.BatchConvertDevanagari("", false));
    EXPECT_TRUE(state.PrevLineEmpty);
    EXPECT_EQ(probe.seen, std::vector<bool>{false});
    // The view converters have no such flag; a line with pieces leaves it.
    probed.BatchConvertDevanagari("ka", false);
    EXPECT_TRUE(state.PrevLineEmpty);
    EXPECT_FALSE(state.AtFileStart);
}

TEST(Converters, CombinedParagraphs)
{
    const std::vector<Call> mixed = {{"B110"}, {"D", {"ka "}}, {"B000"}, {"E", {"hello"}}, {"B000"}, {"D", {" kha"}},
                                     {"B010"}, {"T", {"ka "}}, {"B000"}, {"E", {"hello"}}, {"B000"}, {"T", {" kha"}}};
    check({
        {M::ViewCombined, "ka ##hello## kha", false, true, mixed, false},
        {M::BatchCombined, "ka ##hello## kha", false, true,
         {{"B110"}, {"R0", {"ka "}}, {"B000"}, {"R2", {"hello"}}, {"B000"}, {"R0", {" kha"}},
          {"B010"}, {"R1", {"ka "}}, {"B000"}, {"R2", {"hello"}}, {"B000"}, {"R1", {" kha"}}}, false},
        // All-English paragraphs are shown once.
        {M::ViewCombined, "##hello", false, true, {{"B110"}, {"E", {"hello"}}}, true},
        {M::ViewCombined, "world##", true, false, {{"B010"}, {"E", {"world"}}}, false},
        {M::ViewCombined, "  ##Chapter## % title", false, true, {{"B110"}, {"E", {"Chapter"}}}, false},
        {M::BatchCombined, "##eng\r\nlish\r\nend##", false, true, {{"B110"}, {"R2", {"eng\r\nlish\r\nend"}}}, false},
        {M::BatchCombined, "c##", true, false, {{"B010"}, {"R2", {"c"}}}, false},
        // A "##" that closes the open passage: the rest is ITRANS in both passes.
        {M::ViewCombined, "##def", true, true, {{"B110"}, {"D", {"def"}}, {"B010"}, {"T", {"def"}}}, false},
        // A comment removes only the rest of its own line.
        {M::ViewCombined, "ka\r\nga % note\r\nma", false, true,
         {{"B110"}, {"D", {"ka\r\nga \r\nma"}}, {"B010"}, {"T", {"ka\r\nga \r\nma"}}}, false},
        // A passage opened inside a mixed paragraph stays open after it.
        {M::BatchCombined, "ka ##eng", false, false,
         {{"B010"}, {"R0", {"ka "}}, {"B000"}, {"R2", {"eng"}}, {"B010"}, {"R1", {"ka "}}, {"B000"}, {"R2", {"eng"}}},
         true},
        {M::BatchCombined, "", true, true, {{"B111"}}, true},
        {M::ViewCombined, " \r\n % x\r\n", false, false, {{"B011"}}, false},
    });
}

TEST(Converters, OptionsReachTheLibrariesAtEveryCall)
{
    // «ksha» depends on "Use ksh Code", «lda» on "Use ld Code", «Dhya» on
    // "Use Halanta-Ya"; each flag must reach its own argument.
    const std::string text = "ksha lda Dhya ##x## ksha lda";
    const std::vector<ConversionOptions> settings = {{false, false, false}, {true, false, false},
                                                     {false, true, false}, {false, false, true}, {true, true, true}};
    std::vector<std::vector<std::string>> dev, tr;
    for (const ConversionOptions &o : settings) {
        check({{M::ViewDevanagari, text, false, true,
                {{"B110"}, {"D", {"ksha lda Dhya "}}, {"B000"}, {"E", {"x"}}, {"B000"}, {"D", {" ksha lda"}}},
                false},
               {M::ViewTransliteration, text, false, true,
                {{"B110"}, {"T", {"ksha lda Dhya "}}, {"B000"}, {"E", {"x"}}, {"B000"}, {"T", {" ksha lda"}}},
                false}},
              o);
        dev.push_back(run(M::ViewDevanagari, text, false, true, o).calls);
        tr.push_back(run(M::ViewTransliteration, text, false, true, o).calls);
    }
    // Every flag changes the Devanagari output; ld and ksh the transliteration.
    for (std::size_t i = 1; i < settings.size(); ++i)
        EXPECT_NE(dev[i], dev[0]) << i;
    EXPECT_NE(tr[1], tr[0]);
    EXPECT_NE(tr[2], tr[0]);
    EXPECT_EQ(tr[3], tr[0]);

    // A change of the caller's values applies from the next library call on.
    std::atomic<bool> ld{false};
    std::atomic<int> reads{0};
    RecordingViewSink sink;
    ViewConverter conv(sink, [&] {
        ++reads;
        return ConversionOptions{ld.load(), false, false};
    });
    conv.ConvertDevanagariLine("Lda", false);
    const int perLine = reads.load();
    EXPECT_GE(perLine, 2); // charidentification and ligatures
    ld = true;
    conv.ConvertDevanagariLine("Lda", false);
    EXPECT_EQ(sink.calls.back(), "D:" + oracle::devanagari("Lda", {true, false, false}));
}

TEST(Converters, OnlyTheAppendedBlankIsTakenOff)
{
    Chains chains;
    const std::string withoutBlank(chains.Transliteration("ka"));
    const std::string withBlank(chains.Transliteration("ka "));
    EXPECT_EQ(withBlank, withoutBlank + ' ');
    const std::string dev(chains.Devanagari("ka"));
    ASSERT_FALSE(dev.empty());
    EXPECT_NE(dev.back(), ' ');
    EXPECT_EQ(std::string(chains.Devanagari("ka ")), dev + ' ');
}
