/*
 * Records a converter's output calls as small Op entries. All piece text is concatenated in one
 * string that the Ops point into by offset and length, and applyTo replays everything on a
 * ViewTarget. Break requests keep only their three flags. Whether a break is written is decided at
 * apply time by LineBreakWanted, since it depends on the target's item count and last item.
 */
#include "ViewBatch.hpp"

namespace kv::document {

bool LineBreakWanted(bool FirstOutput, bool FirstSegmentOfLine, bool EmptyLine, int itemCount, bool lastItemEmpty)
{
    // Traced cases: the first output never breaks. A text line breaks only on its first segment.
    // For an empty line after a text item, the last item is not empty and a break is written; for
    // a second empty line the last item is now empty and nothing is written.
    if (FirstOutput)
        return false;
    if (!EmptyLine)
        return FirstSegmentOfLine;
    if (itemCount >= 2)
        return !lastItemEmpty;
    return true;
}

void ViewBatch::lineStart(int index)
{
    // The item index rides in offset; flags and length stay 0.
    ops_.push_back({LineStart, 0, static_cast<std::uint32_t>(index), 0});
}

void ViewBatch::breakRequest(bool FirstOutput, bool FirstSegmentOfLine, bool EmptyLine)
{
    // Bit 0 is FirstOutput, bit 1 FirstSegmentOfLine and bit 2 EmptyLine, matching the reads in
    // applyTo.
    const auto flags = static_cast<std::uint8_t>((FirstOutput ? 1 : 0) | (FirstSegmentOfLine ? 2 : 0) | (EmptyLine ? 4 : 0));
    ops_.push_back({Break, flags, 0, 0});
}

void ViewBatch::piece(int style, std::string_view text)
{
    // offset is the size of text_ before the append, that is, where this piece will start. The
    // stored offset and length are 32-bit.
    ops_.push_back({Piece, static_cast<std::uint8_t>(style), static_cast<std::uint32_t>(text_.size()),
                    static_cast<std::uint32_t>(text.size())});
    text_.append(text);
}

void ViewBatch::clear()
{
    // Both parts are cleared together so that no Op points into text that is gone.
    ops_.clear();
    text_.clear();
}

void ViewBatch::applyTo(ViewTarget &target, bool englishFailuresIgnored) const
{
    const std::string_view all(text_);
    for (const Op &op : ops_) {
        switch (op.kind) {
        case LineStart:
            target.lineStarts(static_cast<int>(op.offset));
            break;
        case Break: {
            // The pane's items count only for an empty line (one break
            // request comes with every piece).
            const bool emptyLine = op.flags & 4;
            // The target is asked for its item count only for an empty line, and for its last item
            // only when it has at least two.
            const int n = emptyLine ? target.itemCount() : 0;
            if (LineBreakWanted(op.flags & 1, op.flags & 2, emptyLine, n, n >= 2 && target.lastItemEmpty()))
                target.lineBreak();
            break;
        }
        case Piece:
            // Only a style-2 (English) piece is wrapped, and only when asked; any other failure
            // leaves applyTo, and the Ops after it are not applied.
            if (englishFailuresIgnored && op.flags == 2) {
                try {
                    target.insert(all.substr(op.offset, op.length), op.flags);
                } catch (...) {
                    // The combined view goes on without the English piece.
                }
            } else {
                target.insert(all.substr(op.offset, op.length), op.flags);
            }
            break;
        }
    }
}

} // namespace kv::document
