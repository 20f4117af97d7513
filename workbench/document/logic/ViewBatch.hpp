// What a view thread hands to the main thread: the sink calls of its
// converter (break requests and pieces) and the starts of ITRANS lines, in
// the order they happened, applied in one synchronised step. Qt-free, so
// the rules can be checked without a window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv::document {

// The line-break rule of an output view. A break request puts CR LF at the
// caret exactly when:
//   - the view has had output in this run (the output never starts with a
//     break, so leading empty lines leave no trace), and
//   - for a text line: it is the first piece of the line (or of a pass of a
//     combined paragraph);
//   - for an empty line: the view has fewer than 2 items, or its last item
//     holds text (a run of empty lines gives one empty paragraph).
bool LineBreakWanted(bool FirstOutput, bool FirstSegmentOfLine, bool EmptyLine, int itemCount, bool lastItemEmpty);

// The output side, on the main thread.
class ViewTarget {
public:
    virtual ~ViewTarget() = default;
    virtual int itemCount() const = 0;
    virtual bool lastItemEmpty() const = 0;
    // Bytes at the caret in a text style (0 Devanagari, 1 transliteration,
    // 2 English).
    virtual void insert(std::string_view bytes, int style) = 0;
    // CR LF at the caret.
    virtual void lineBreak() = 0;
    // The thread is about to convert ITRANS item `index` (line-position
    // message and progress).
    virtual void lineStarts(int index) = 0;
};

class ViewBatch {
public:
    void lineStart(int index);
    void breakRequest(bool FirstOutput, bool FirstSegmentOfLine, bool EmptyLine);
    void piece(int style, std::string_view text);

    bool empty() const { return ops_.empty(); }
    std::size_t operations() const { return ops_.size(); }
    std::size_t bytes() const { return text_.size(); }
    void clear();

    // Applies every call in order. When an insertion fails (throws) and
    // englishFailuresIgnored is set, a failed English piece is skipped and
    // the rest goes on; any other failure propagates.
    void applyTo(ViewTarget &target, bool englishFailuresIgnored = false) const;

private:
    enum Kind : std::uint8_t { LineStart, Break, Piece };
    struct Op {
        Kind kind;
        std::uint8_t flags; // Break: bit 0 first output, 1 first segment, 2 empty line; Piece: style
        std::uint32_t offset;
        std::uint32_t length; // LineStart: the item index in offset
    };
    std::vector<Op> ops_;
    std::string text_;
};

} // namespace kv::document
