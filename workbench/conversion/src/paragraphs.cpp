/*
 * Groups text lines into paragraphs, either from an indexed set of lines or from a stream through
 * a reader with one line of look-ahead. A line starting with "##" opens a block that runs until a
 * closing line, a blank line or the line limit; any other paragraph runs until a blank line or an
 * opener. Lines are joined with CRLF and the result is trimmed. Stream lines are also read here
 * with a byte position, and a count is turned into a percentage.
 */
#include "kaveltor/conversion/paragraphs.hpp"

#include <cmath>
#include <stdexcept>

#include "kaveltor/conversion/segments.hpp"

namespace kv::conversion {

namespace {

constexpr std::string_view kHashPair = "##";

bool holdsHashPair(std::string_view text) { return text.find(kHashPair) != std::string_view::npos; }

void trimInPlace(std::string &text)
{
    const std::string_view trimmed = TrimText(text);
    // TrimText must return a view into text; the tail is cut first so that start still indexes the
    // same character.
    const std::size_t start = static_cast<std::size_t>(trimmed.data() - text.data());
    text.erase(start + trimmed.size());
    text.erase(0, start);
}

} // namespace

bool IsBlockOpener(std::string_view line)
{
    const std::string_view t = TrimText(line);
    if (!t.starts_with(kHashPair))
        return false;
    const std::string_view rest = t.substr(2);
    return !holdsHashPair(rest) || FirstHashPairEndsText(rest);
}

bool OpenerClosesItself(std::string_view line) { return holdsHashPair(TrimText(line).substr(2)); }

bool IsClosingLine(std::string_view line) { return FirstHashPairEndsText(TrimText(line)); }

void DoFetchParagraph(const IndexedLines &lines, ParagraphFetch &fetch)
{
    const int last = lines.LineCount() - 1;
    if (fetch.LineIndex < 0 || fetch.LineIndex > last)
        throw std::out_of_range("paragraph fetch past the last line");
    const std::string first = lines.Line(fetch.LineIndex);
    fetch.ParagraphText.clear();
    // A blank first line gives an empty paragraph and leaves LineIndex where it was, unlike the
    // other paths, which leave it one past LastConsumedLine.
    if (IsBlankText(first)) {
        fetch.LastConsumedLine = fetch.LineIndex;
        return;
    }
    std::string &text = fetch.ParagraphText;
    text.assign(first);
    ++fetch.LineIndex;
    int count = 1;
    auto append = [&](std::string_view item) {
        text.append("\r\n");
        text.append(item);
        ++fetch.LineIndex;
        ++count;
    };
    if (IsBlockOpener(first)) {
        if (!OpenerClosesItself(first)) {
            while (fetch.LineIndex <= last && count < kMaxParagraphLines) {
                const std::string item = lines.Line(fetch.LineIndex);
                const std::string_view t = TrimText(item);
                if (t.empty())
                    break;
                // A line with "##" ends the block: it is taken only if FirstHashPairEndsText holds
                // for it, else it stays for the next paragraph; a blank line is never taken.
                if (!holdsHashPair(t)) {
                    append(item);
                    continue;
                }
                if (FirstHashPairEndsText(t))
                    append(item);
                break;
            }
        }
    } else {
        while (fetch.LineIndex <= last && count < kMaxParagraphLines) {
            const std::string item = lines.Line(fetch.LineIndex);
            if (IsBlankText(item) || IsBlockOpener(item))
                break;
            append(item);
        }
    }
    fetch.LastConsumedLine = fetch.LineIndex - 1;
    trimInPlace(text);
}

int ProgressPercent(int n, int k)
{
    // Equals 100·(k+1)/(n+1) rounded to the nearest integer: n=9, k=4 gives 50; n=2, k=0 gives 33.
    return static_cast<int>(std::nearbyint(100.0 / ((static_cast<double>(n) + 1.0) / (static_cast<double>(k) + 1.0))));
}

bool StreamLineReader::AtEnd()
{
    std::streambuf *buf = in_.rdbuf();
    // sgetc peeks without consuming; a stream without a buffer counts as ended.
    return !buf || buf->sgetc() == std::char_traits<char>::eof();
}

void StreamLineReader::ReadLine(std::string &line)
{
    line.clear();
    if (!std::getline(in_, line))
        return;
    // position_ counts the bytes consumed, the CR included: "ab\r\n" adds 4 and yields "ab".
    position_ += line.size();
    if (!in_.eof())
        ++position_; // the LF
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
}

void CombinedBlockReader::readAhead()
{
    reader_.ReadLine(LookAheadLine_);
    trimInPlace(LookAheadLine_);
}

const std::string &CombinedBlockReader::DoReadCombinedBlock()
{
    std::string &block = CombinedBlock_;
    block.clear();
    // With no look-ahead line held, an empty block is returned while the next line is read ahead;
    // a blank line thus gives one empty block, and so does the call after a block ended at the
    // line limit.
    if (LookAheadLine_.empty()) {
        readAhead();
        return block;
    }
    block.swap(LookAheadLine_);
    LookAheadLine_.clear();
    int count = 1;
    auto append = [&] {
        block.append("\r\n");
        block.append(LookAheadLine_);
        ++count;
    };
    // After an appended line: at the end of the input or at the line limit
    // the look-ahead is emptied and the block ends; else the next line is
    // read. Returns true when the block goes on.
    auto advance = [&] {
        if (reader_.AtEnd() || count >= kMaxParagraphLines) {
            LookAheadLine_.clear();
            return false;
        }
        readAhead();
        return true;
    };

    if (IsBlockOpener(block)) {
        if (OpenerClosesItself(block)) {
            if (!reader_.AtEnd())
                readAhead();
            return block;
        }
        if (reader_.AtEnd())
            return block;
        readAhead();
        while (!LookAheadLine_.empty()) {
            if (!holdsHashPair(LookAheadLine_)) {
                append();
                if (!advance())
                    break;
                continue;
            }
            // The closing line joins the block and the line after it is read ahead.
            if (FirstHashPairEndsText(LookAheadLine_)) {
                append();
                LookAheadLine_.clear();
                if (!reader_.AtEnd())
                    readAhead();
            }
            break; // a line with "##" elsewhere stays for the next block
        }
        return block;
    }

    if (reader_.AtEnd())
        return block;
    readAhead();
    while (!LookAheadLine_.empty()) {
        if (IsBlockOpener(LookAheadLine_))
            break;
        append();
        if (!advance())
            break;
    }
    return block;
}

} // namespace kv::conversion
