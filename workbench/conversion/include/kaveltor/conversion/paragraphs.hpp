// Cutting ITRANS lines into paragraphs for the combined converters.
//
// A paragraph is the empty paragraph, an English block (it starts with a
// block opener and runs to its closing line) or an ITRANS paragraph (it runs
// to the next empty line or block opener); it holds at most 20 lines, joined
// by CR LF. Two readers apply these rules: one over an indexed list of lines
// (the view's ITRANS pane), one over a line reader with one line of
// look-ahead (the batch input file).
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace kv::conversion {

inline constexpr int kMaxParagraphLines = 20;

// A line whose trimmed text starts with "##" and whose rest holds no "##" or
// ends with its first "##".
bool IsBlockOpener(std::string_view line);

// A line whose trimmed text holds "##" and ends with its first "##".
bool IsClosingLine(std::string_view line);

// True when an English block opener also closes its own passage.
bool OpenerClosesItself(std::string_view line);

// Lines by index (the view's ITRANS pane, read on the main thread). Line
// returns the text as stored, not trimmed.
class IndexedLines {
public:
    virtual ~IndexedLines() = default;
    virtual int LineCount() const = 0;
    virtual std::string Line(int index) const = 0;
};

// The view reader's fields.
struct ParagraphFetch {
    int LineIndex = 0;        // in: the line to start at; out: the first line not taken
    int LastConsumedLine = 0; // out: the last line taken
    std::string ParagraphText;
};

// Takes the paragraph that starts at fetch.LineIndex and fills the three
// fields; an index outside the lines throws std::out_of_range.
void DoFetchParagraph(const IndexedLines &lines, ParagraphFetch &fetch);

// Progress of a run in percent, after line k of n lines:
// Round(100 / ((n + 1) / (k + 1))), halves to even.
int ProgressPercent(int n, int k);

// Lines of a text file, read one at a time.
class LineReader {
public:
    virtual ~LineReader() = default;
    // True when nothing is left to read.
    virtual bool AtEnd() = 0;
    // Replaces line with the next line without its line end; empty at the
    // end.
    virtual void ReadLine(std::string &line) = 0;
};

// A LineReader over a byte stream; a line ends at LF, and a CR before the LF
// is part of the line end.
class StreamLineReader : public LineReader {
public:
    explicit StreamLineReader(std::istream &in) : in_(in) {}
    bool AtEnd() override;
    void ReadLine(std::string &line) override;
    // Bytes taken from the stream so far.
    std::size_t Position() const { return position_; }

private:
    std::istream &in_;
    std::size_t position_ = 0;
};

// The batch reader: one per input file, it keeps the look-ahead line.
class CombinedBlockReader {
public:
    explicit CombinedBlockReader(LineReader &reader) : reader_(reader) {}

    // Returns the next paragraph (CombinedBlock); see the rules above. Every
    // input begins with one empty paragraph, and an empty paragraph follows
    // each block that ended at the 20-line limit or at the end of the input.
    const std::string &DoReadCombinedBlock();

    const std::string &LookAheadLine() const { return LookAheadLine_; }
    const std::string &CombinedBlock() const { return CombinedBlock_; }

private:
    void readAhead();

    LineReader &reader_;
    std::string LookAheadLine_;
    std::string CombinedBlock_;
};

} // namespace kv::conversion
