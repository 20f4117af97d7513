// Whole input files through the batch converters and writers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "kaveltor/conversion/batchrun.hpp"
#include "kaveltor/conversion/batchwriter.hpp"
#include "kaveltor/conversion/segments.hpp"
#include "chain_oracle.hpp"
#include "kaveltor/kv.hpp"

using namespace kv::conversion;
namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes. A path that fails to open, such as the empty path that
// convertFile returns on failure, yields an empty string, which the callers' ASSERT_FALSE checks
// catch.
std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts matches that do not overlap, because each search resumes after the previous match. For
// example, "\r\n\r\n" holds 2 of "\r\n", and "aaa" holds 1 of "aa".
std::size_t count(std::string_view text, std::string_view what)
{
    std::size_t n = 0;
    for (std::size_t p = text.find(what); p != std::string_view::npos; p = text.find(what, p + what.size()))
        ++n;
    return n;
}

// Keeps every message and report caption in entries instead of showing it. The report's number and
// the overall steps are ignored.
struct QuietReport : BatchReport {
    std::vector<std::string> entries;
    void ShowMessage(std::string_view t) override { entries.emplace_back(t); }
    void AddReport(std::string_view caption, int) override { entries.emplace_back(caption); }
    void StepOverall() override {}
};

// Counts progress steps, can ask for a stop, and records every combined block the base class
// reads, empty blocks included, so a test can inspect the blocks afterwards.
struct RecordingSteps : BatchFileSteps {
    std::vector<std::string> blocks;
    int progress = 0;
    int stopAfter = -1;
    void StepFileProgress() override { ++progress; }
    // Matches only at the exact count. With the default of -1 it never fires, because progress
    // starts at 0 and only grows.
    bool StopRequested() override { return progress == stopAfter; }
    std::string ReadCombinedBlock(CombinedBlockReader &r) override
    {
        blocks.push_back(BatchFileSteps::ReadCombinedBlock(r));
        return blocks.back();
    }
};

// Converts input into folder with the batch writers; returns the output path.
std::string convertFile(const std::string &input, ConversionType type, SaveOption format, const std::string &folder)
{
    // The writer and the converter share one run state, so the flags the converter sets are the
    // ones the writer reads.
    BatchRunState state;
    QuietReport report;
    BatchWriter writer(state, OutputNaming{folder, DestinationOption::Rename, nullptr, {input}}, report);
    BatchConverter converter(writer, state);
    // The proposed name uses the format's extension, so the three formats of one input get
    // distinct names in the same folder.
    const std::string proposed = folder + "/" + BaseNameOf(input) + std::string(OutputExtension(format));
    // On failure the empty path is returned, and readFile turns it into an empty string.
    if (!writer.CreateOutput(format, proposed))
        return {};
    // With AtFileStart set, the first break request of the file carries the file-start flag.
    state.AtFileStart = true;
    std::ifstream in(input, std::ios::binary);
    StreamLineReader reader(in);
    BatchFileSteps steps;
    ConvertInputFile(reader, type, converter, steps);
    // The output is finished before its path is read back. That path comes from the writer rather
    // than from proposed, so the name the writer settled on is the one the test reads.
    writer.FinishOutputFile(false);
    return writer.OutputPath();
}

// RTF groups balance: every unescaped "{" has its "}", never below zero.
bool rtfGroupsBalance(std::string_view rtf)
{
    // Skips the character after each backslash, so the escaped braces "\{" and "\}" do not change
    // the depth. For example, "{\{}" ends at depth 0 and passes.
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i; // an escaped character or the first letter of a control word
            continue;
        }
        if (rtf[i] == '{')
            ++depth;
        else if (rtf[i] == '}' && --depth < 0)
            return false;
    }
    // A group left open also fails.
    return depth == 0;
}

// The markup of the batch HTML: every tag of the body is <p>, </p>, <br>,
// <span class=rvts1|2> or </span>; spans sit inside paragraphs and no
// paragraph or span is left open. A <p> inside a paragraph ends that
// paragraph (its end tag may be left out in HTML 4.01), as the leading
// empty lines of a file give.
::testing::AssertionResult htmlWellFormed(std::string_view html)
{
    const std::string_view bodyStart = "<body>\r\n";
    // The body is taken to start just after "<body>\r\n". Both the doctype prefix and this marker
    // must be present.
    const std::size_t b = html.find(bodyStart);
    if (!html.starts_with("<!DOCTYPE HTML PUBLIC") || b == std::string_view::npos)
        return ::testing::AssertionFailure() << "no head";
    if (!html.ends_with("</body></html>"))
        return ::testing::AssertionFailure() << "no tail";
    std::string_view body = html.substr(b + bodyStart.size());
    body.remove_suffix(std::string_view("</body></html>").size());
    bool inP = false, inSpan = false;
    for (std::size_t i = 0; i < body.size(); ++i) {
        // Tags are skipped whole, so any '>' reached here lies in text and should have been
        // escaped.
        if (body[i] == '>')
            return ::testing::AssertionFailure() << "bare > at " << i;
        if (body[i] != '<')
            continue;
        const std::size_t e = body.find('>', i);
        if (e == std::string_view::npos)
            return ::testing::AssertionFailure() << "open tag at " << i;
        const std::string_view tag = body.substr(i, e - i + 1);
        // A "<p>" while a paragraph is open just keeps inP set, which treats it as ending the
        // previous paragraph. For example, "<p><p>x</p>" passes.
        if (tag == "<p>") {
            if (inSpan)
                return ::testing::AssertionFailure() << "<p> inside a span at " << i;
            inP = true;
        } else if (tag == "</p>") {
            if (!inP || inSpan)
                return ::testing::AssertionFailure() << "stray </p> at " << i;
            inP = false;
        } else if (tag == "<span class=rvts1>" || tag == "<span class=rvts2>") {
            if (!inP || inSpan)
                return ::testing::AssertionFailure() << "misplaced span at " << i;
            inSpan = true;
        } else if (tag == "</span>") {
            if (!inSpan)
                return ::testing::AssertionFailure() << "stray </span> at " << i;
            inSpan = false;
        } else if (tag != "<br>") {
            return ::testing::AssertionFailure() << "unknown tag " << tag;
        }
        // Moves to the tag's '>'. The loop's increment then steps past it.
        i = e;
    }
    if (inP || inSpan)
        return ::testing::AssertionFailure() << "unclosed at the end";
    return ::testing::AssertionSuccess();
}

class TempFolder {
public:
    TempFolder()
    {
        // The process id together with a counter per process gives each folder its own name. The
        // remove_all call clears leftovers from an earlier process that had the same id.
        static int serial = 0;
        path_ = fs::temp_directory_path() /
                ("kv_e2e_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    // Removes the whole tree, so every output written into the folder is gone after the test.
    ~TempFolder() { fs::remove_all(path_); }
    std::string str() const { return path_.string(); }

private:
    fs::path path_;
};

// Input lines that give some output, line by line with the chains called
// directly: after the comment cut and with the passage state carried along,
// a segment whose chain result (English: removemacros) is not empty. Lines
// such as "#include=x.inc" or "\\medskip" are ITRANS that converts to nothing.
std::size_t linesWithOutput(const std::string &input, ConversionType type)
{
    std::ifstream in(input, std::ios::binary);
    StreamLineReader reader(in);
    std::size_t n = 0;
    // Carried across lines, so a passage opened by "##" on one line keeps the next line English.
    bool english = false;
    std::string line, prepared;
    while (!reader.AtEnd()) {
        reader.ReadLine(line);
        PrepareLine(line, prepared);
        // Lines that are blank after the comment cut count as no output.
        if (IsBlankText(prepared))
            continue;
        bool any = false;
        for (const Segment &s : CutSegments(prepared, english, &english)) {
            const std::string text(s.text);
            if (text.empty())
                continue;
            // English segments go through removemacros for every type. In Combined mode, ITRANS
            // segments are checked with the Devanagari chain only.
            if (s.kind == SegmentKind::English)
                any = any || !kv::removemacros(text).empty();
            else if (type == ConversionType::Transliteration)
                any = any || !oracle::transliteration(text).empty();
            else
                any = any || !oracle::devanagari(text).empty();
        }
        // Each input line counts at most once, however many segments it has.
        n += any ? 1 : 0;
    }
    return n;
}

// Splits on CRLF and always keeps the text after the last break. For example, "a\r\nb" gives
// {"a","b"}, "a\r\n" gives {"a",""}, and "" gives {""}.
std::vector<std::string> textLines(const std::string &text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t e = text.find("\r\n", start);
        out.push_back(text.substr(start, e == std::string::npos ? std::string::npos : e - start));
        if (e == std::string::npos)
            return out;
        start = e + 2;
    }
}

std::size_t nonEmpty(const std::vector<std::string> &lines)
{
    std::size_t n = 0;
    for (const std::string &l : lines)
        n += l.empty() ? 0 : 1;
    return n;
}

} // namespace

TEST(EndToEnd, CorpusFileInEveryTypeAndFormat)
{
    const std::string input = std::string(KV_CORPUS_DIR) + "/gitAanvayasandhivigraha.itx";
    if (!fs::exists(input))
        GTEST_SKIP() << input << " not found";
    TempFolder folder;
    for (ConversionType type : {ConversionType::Devanagari, ConversionType::Transliteration, ConversionType::Combined}) {
        // Reports the numeric value of the type on any failure inside the loop.
        SCOPED_TRACE(static_cast<int>(type));
        const std::string rtf = readFile(convertFile(input, type, SaveOption::Rtf, folder.str()));
        const std::string html = readFile(convertFile(input, type, SaveOption::Html, folder.str()));
        const std::string txt = readFile(convertFile(input, type, SaveOption::Text, folder.str()));
        ASSERT_FALSE(rtf.empty());
        ASSERT_FALSE(html.empty());
        ASSERT_FALSE(txt.empty());
        EXPECT_TRUE(rtf.starts_with("{\\rtf1\\ansi\\deff0\r\n"));
        EXPECT_TRUE(rtfGroupsBalance(rtf));
        EXPECT_TRUE(htmlWellFormed(html));
        // The three formats break their paragraphs at the same places.
        const std::size_t breaks = count(txt, "\r\n");
        EXPECT_EQ(count(rtf, "\r\n\\par"), breaks);
        EXPECT_EQ(count(html, "</p>\r\n<p>"), breaks);
        const std::size_t lines = nonEmpty(textLines(txt));
        const std::size_t withOutput = linesWithOutput(input, type);
        // Guards against a truncated or different corpus file, which could make the line counts
        // below agree trivially.
        ASSERT_GT(withOutput, 4000u);
        if (type == ConversionType::Combined) {
            // Each line is shown once (all English) or twice (mixed).
            EXPECT_GE(lines, withOutput);
        } else {
            // Every input line with something to show gives one output line.
            EXPECT_EQ(lines, withOutput);
        }
    }
}

TEST(EndToEnd, CombinedReadsTwoBlocksPastTheEnd)
{
    std::string file;
    // Builds 25 lines, "ka1" to "ka25", each ending in CRLF.
    for (int i = 1; i <= 25; ++i)
        file += "ka" + std::to_string(i) + "\r\n";
    std::istringstream in(file);
    StreamLineReader reader(in);
    struct NullSink : BatchSink {
        void WriteBreak(bool, bool, bool) override {}
        void WriteRun(std::string_view, int) override {}
    } sink;
    BatchRunState state;
    BatchConverter converter(sink, state);
    RecordingSteps steps;
    // Returns false when the conversion runs to the end without a stop.
    EXPECT_FALSE(ConvertInputFile(reader, ConversionType::Combined, converter, steps));
    // Six blocks are read: an empty one, then the first 20 lines (19 separators), another empty
    // one, the last 5 lines, and finally two empty blocks after the input ends.
    ASSERT_EQ(steps.blocks.size(), 6u);
    EXPECT_EQ(steps.blocks[0], "");
    EXPECT_EQ(count(steps.blocks[1], "\r\n"), 19u);
    EXPECT_EQ(steps.blocks[2], "");
    EXPECT_EQ(steps.blocks[3], "ka21\r\nka22\r\nka23\r\nka24\r\nka25");
    EXPECT_EQ(steps.blocks[4], "");
    EXPECT_EQ(steps.blocks[5], "");
}

TEST(EndToEnd, AStopEndsTheLoopAfterTheCurrentLine)
{
    std::istringstream in("ka\r\nkha\r\nga\r\n");
    StreamLineReader reader(in);
    struct CountingSink : BatchSink {
        int runs = 0;
        void WriteBreak(bool, bool, bool) override {}
        void WriteRun(std::string_view, int) override { ++runs; }
    } sink;
    BatchRunState state;
    BatchConverter converter(sink, state);
    RecordingSteps steps;
    // The stop fires when the second progress step is counted. By then "ka" and "kha" have given a
    // run each, and "ga" is still unread.
    steps.stopAfter = 2;
    EXPECT_TRUE(ConvertInputFile(reader, ConversionType::Devanagari, converter, steps));
    EXPECT_EQ(sink.runs, 2);
    EXPECT_FALSE(reader.AtEnd());
}

TEST(EndToEnd, EmptyLineBetweenTwoLinesInEveryFormat)
{
    TempFolder folder;
    const std::string input = folder.str() + "/in.itx";
    // The middle line is empty, and the input ends with a CRLF.
    std::ofstream(input, std::ios::binary) << "a\r\n\r\nb\r\n";
    const std::string X = oracle::devanagari("a");
    const std::string Y = oracle::devanagari("b");
    const std::string rtf = readFile(convertFile(input, ConversionType::Devanagari, SaveOption::Rtf, folder.str()));
    // In RTF the empty line becomes an extra "\r\n\par" with no run after it.
    EXPECT_TRUE(rtf.ends_with("\\f1\\fs32\\cf1 " + EscapeRtf(X) + "\r\n\\par\r\n\\par\\f1\\fs32\\cf1 " + EscapeRtf(Y) + "}"));
    const std::string html = readFile(convertFile(input, ConversionType::Devanagari, SaveOption::Html, folder.str()));
    // In HTML the empty line becomes a paragraph that holds only "<br>".
    EXPECT_TRUE(html.ends_with("<body>\r\n<p>" + EscapeHtml(X) + "</p>\r\n<p><br></p>\r\n<p>" + EscapeHtml(Y) +
                               "</p>\r\n</body></html>"));
    const std::string txt = readFile(convertFile(input, ConversionType::Devanagari, SaveOption::Text, folder.str()));
    // The text output has no break after the last line, even though the input ends with one.
    EXPECT_EQ(txt, X + "\r\n\r\n" + Y);
}

TEST(EndToEnd, RunsOnSeveralThreadsShareNothing)
{
    const std::string input = std::string(KV_CORPUS_DIR) + "/gitAanvayasandhivigraha.itx";
    if (!fs::exists(input))
        GTEST_SKIP() << input << " not found";
    const std::string text = readFile(input);
    // Each call owns its run state, formatter and output string. WriteHead and WriteTail bracket
    // the conversion, so the result is a complete document.
    auto convert = [&text](ConversionType type, SaveOption format) {
        std::string out;
        BatchRunState run;
        BatchFormatter formatter(format, run, out);
        BatchConverter converter(formatter, run);
        BatchFileSteps steps;
        formatter.WriteHead();
        std::istringstream in(text);
        StreamLineReader reader(in);
        ConvertInputFile(reader, type, converter, steps);
        formatter.WriteTail();
        return out;
    };
    const std::vector<std::pair<ConversionType, SaveOption>> jobs = {
        {ConversionType::Devanagari, SaveOption::Html},
        {ConversionType::Transliteration, SaveOption::Rtf},
        {ConversionType::Combined, SaveOption::Html},
        {ConversionType::Combined, SaveOption::Text},
    };
    // The results of running the jobs one after another are the reference for the threaded runs.
    std::vector<std::string> alone;
    for (const auto &[type, format] : jobs)
        alone.push_back(convert(type, format));
    std::vector<std::string> together(jobs.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < jobs.size(); ++i)
        threads.emplace_back([&, i] { together[i] = convert(jobs[i].first, jobs[i].second); });
    for (std::thread &t : threads)
        t.join();
    // Equal output shows that runs on concurrent threads do not affect each other's results.
    EXPECT_EQ(together, alone);
}
