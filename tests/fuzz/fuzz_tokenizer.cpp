// The segment tokenizer on any bytes: the first byte chooses the passage
// state and line or paragraph preparation; the segments must keep the rules
// the libraries rely on, and the paragraph readers must take every line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "kaveltor/conversion/paragraphs.hpp"
#include "kaveltor/conversion/segments.hpp"

using namespace kv::conversion;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// A segment lies inside the prepared text, or is one escaped character.
bool inside(std::string_view seg, const std::string &text)
{
    return seg.empty() || (seg.data() >= text.data() && seg.data() + seg.size() <= text.data() + text.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const std::string_view input(reinterpret_cast<const char *>(data + 1), size - 1);
    std::string prepared;
    if (mode & 2)
        PrepareParagraph(input, prepared);
    else
        PrepareLine(input, prepared);
    check(prepared.find('%') == std::string::npos);
    check(prepared.size() <= input.size());

    bool stateOut = false;
    std::size_t total = 0;
    SegmentCutter cutter(prepared, mode & 1);
    Segment s;
    while (cutter.Next(s)) {
        check(inside(s.text, prepared));
        check(s.text.find("##") == std::string_view::npos);
        total += s.text.size();
        if (s.kind == SegmentKind::Itrans) {
            // At most one backslash, never directly before an escape character.
            const std::size_t b = s.text.find('\\');
            if (b != std::string_view::npos) {
                check(s.text.find('\\', b + 1) == std::string_view::npos);
                check(b + 1 == s.text.size() || !IsEnglishEscape(s.text[b + 1]));
            }
        }
    }
    stateOut = cutter.EnglishMode();
    check(total <= prepared.size());
    (void)stateOut;

    // The view reader takes every line exactly once, at most 20 per paragraph.
    struct Lines : IndexedLines {
        std::vector<std::string> v;
        int LineCount() const override { return static_cast<int>(v.size()); }
        std::string Line(int i) const override { return v[static_cast<std::size_t>(i)]; }
    } lines;
    std::istringstream in{std::string(input)};
    StreamLineReader reader(in);
    while (!reader.AtEnd()) {
        lines.v.emplace_back();
        reader.ReadLine(lines.v.back());
    }
    int next = 0;
    while (next < lines.LineCount()) {
        ParagraphFetch fetch;
        fetch.LineIndex = next;
        DoFetchParagraph(lines, fetch);
        check(fetch.LastConsumedLine >= next && fetch.LastConsumedLine - next < kMaxParagraphLines);
        next = fetch.LastConsumedLine + 1;
    }

    // The batch reader ends in empty paragraphs.
    std::istringstream in2{std::string(input)};
    StreamLineReader reader2(in2);
    CombinedBlockReader blocks(reader2);
    std::size_t guard = 0;
    while (!(reader2.AtEnd() && blocks.LookAheadLine().empty())) {
        blocks.DoReadCombinedBlock();
        check(++guard <= 2 * size + 4);
    }
    check(blocks.DoReadCombinedBlock().empty());
    return 0;
}
