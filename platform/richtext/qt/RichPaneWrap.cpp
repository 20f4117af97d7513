#include "kaveltor/richtext/RichPane.hpp"

#include <QAbstractTextDocumentLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <optional>
#include <utility>

#include "kaveltor/richtext/Codec8.hpp"
#include "kaveltor/richtext/charmap.hpp"
#include "kaveltor/richtext/syllables.hpp"

namespace kv::richtext {

// --- words wider than the pane ---------------------------------------------------
//
// Lines wrap between words; a word too wide for a line of its own is broken
// by Qt anywhere inside it. Such a break is moved back to the syllable
// before it: the last letter that stays on the line is drawn with the rest
// of the line as extra spacing after it (one of the layout's formats, laid
// over the text like the styles' fonts), so the next letter no longer fits
// and Qt starts the next line with the syllable. The text stays as it is.
// The breaks are made for the paragraphs in view, when they are drawn (a
// break made for another width is dropped there first), and dropped with
// the paragraph's formats when it changes.

namespace {

// The format properties that mark such extra spacing, and a letter where
// it did not work (Qt broke elsewhere), not to be tried again.
constexpr int kBreakProperty = QTextFormat::UserProperty + 3;
constexpr int kNoBreakProperty = QTextFormat::UserProperty + 4;

// What such a line leaves free at its end.
constexpr qreal kBreakSlack = 3;

bool isBreakRange(const QTextLayout::FormatRange &r) { return r.format.hasProperty(kBreakProperty); }

} // namespace

void RichPane::setLayoutFormats(const QTextBlock &block, const QList<QTextLayout::FormatRange> &formats)
{
    block.layout()->setFormats(formats);
    document()->markContentsDirty(block.position(), block.length());
    document()->documentLayout()->blockBoundingRect(block); // laid out again at once
}

SyllableText RichPane::syllablesOf(int style) const
{
    if (style == translitStyle_)
        return SyllableText::Translit;
    const auto s = static_cast<std::size_t>(style);
    // Text shown through a display font's own range is Devanagari font text.
    if (s < shownChars_.size() && shownChars_[s][static_cast<unsigned char>('k')] != Codec8::table()['k'])
        return SyllableText::Devanagari;
    return SyllableText::Latin;
}

bool RichPane::lineMayStartAt(const QTextBlock &block, int at) const
{
    // After a blank, as almost every line of a drawn text starts: no need to
    // read the run's syllables.
    const QString text = block.text();
    if (at > 0 && at <= text.size() && (text.at(at - 1) == u' ' || text.at(at - 1) == u'\t'))
        return true;
    const int position = block.position() + at;
    for (const RunPos &r : blockRuns(block)) {
        if (position < r.start || position >= r.start + r.length)
            continue;
        if (position == r.start)
            return true; // where the style changes
        const std::string bytes = Codec8::fromShown(QStringView(text).mid(r.start - block.position(), r.length));
        return syllableBreakBefore(bytes, static_cast<std::size_t>(position - r.start), syllablesOf(r.style));
    }
    return true;
}

bool RichPane::fitLongWords(const QTextBlock &block)
{
    QTextLayout *layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return false;
    // A break made for another width: its letter no longer ends a line.
    QList<QTextLayout::FormatRange> kept = layout->formats();
    const auto stale = [layout](const QTextLayout::FormatRange &r) {
        if (!isBreakRange(r))
            return false;
        const QTextLine line = layout->lineForTextPosition(r.start);
        return !line.isValid() || line.textStart() + line.textLength() != r.start + 1 ||
               line.lineNumber() + 1 >= layout->lineCount();
    };
    if (kept.removeIf(stale) > 0)
        setLayoutFormats(block, kept);
    bool moved = false;
    // Each move settles one line; a line with no syllable that fits keeps
    // Qt's break.
    int moves = 2 * layout->lineCount() + 2;
    int tried = -1; // the line end a move was made for
    for (int l = 1; l < layout->lineCount() && moves > 0;) {
        const QTextLine line = layout->lineAt(l - 1);
        const int end = layout->lineAt(l).textStart();
        if (end == std::exchange(tried, end) || lineMayStartAt(block, end)) {
            ++l;
            continue;
        }
        int start = end - 1;
        while (start > line.textStart() && !lineMayStartAt(block, start))
            --start;
        const QList<QTextLayout::FormatRange> before = layout->formats();
        const bool failed = std::any_of(before.cbegin(), before.cend(), [start](const QTextLayout::FormatRange &r) {
            return r.start == start - 1 && r.format.hasProperty(kNoBreakProperty);
        });
        if (start <= line.textStart() || failed) {
            ++l;
            continue;
        }
        // The letter before the syllable takes the rest of the line, but for
        // a few pixels (its neighbours' kerning no longer reaches it).
        QList<QTextLayout::FormatRange> formats = before;
        qreal spacing = 0;
        for (qsizetype i = formats.size(); i-- > 0;)
            if (isBreakRange(formats[i]) && formats[i].start == start - 1) {
                spacing = formats[i].format.fontLetterSpacing();
                formats.removeAt(i);
            }
        const qreal used = line.cursorToX(start) - line.cursorToX(line.textStart());
        spacing += std::max<qreal>(0, line.width() - used - kBreakSlack);
        QTextCharFormat wide;
        wide.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        wide.setFontLetterSpacing(spacing);
        wide.setProperty(kBreakProperty, true);
        formats.append({start - 1, 1, wide});
        setLayoutFormats(block, formats);
        --moves;
        // Qt broke elsewhere after all: its own break stays.
        const QTextLine now = layout->lineForTextPosition(start - 1);
        if (!now.isValid() || now.textStart() + now.textLength() != start) {
            QTextCharFormat mark;
            mark.setProperty(kNoBreakProperty, true);
            setLayoutFormats(block, QList<QTextLayout::FormatRange>(before) << QTextLayout::FormatRange{start - 1, 1, mark});
            ++l;
            continue;
        }
        longWordBreaks_ = true;
        moved = true;
    }
    return moved;
}

void RichPane::fitLongWordsIn(const QRect &area)
{
    if (!wordWrap() || document()->pageSize().isNull())
        return;
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    const int top = verticalScrollBar()->value();
    for (QTextBlock block = cursorForPosition(QPoint(0, area.top())).block(); block.isValid(); block = block.next()) {
        // (laid out here, as it is about to be drawn)
        if (layout->blockBoundingRect(block).top() - top > area.bottom())
            break;
        fitLongWords(block);
    }
}

std::optional<QSizeF> RichPane::dropLongWordBreaks()
{
    if (!std::exchange(longWordBreaks_, false))
        return std::nullopt;
    // Without a page, so that the paragraphs are laid out again with the
    // rest, not one by one here: the caller gives the page back.
    const QSizeF page = document()->pageSize();
    if (!page.isNull())
        document()->setPageSize(QSizeF(0, 0));
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        const QTextLayout *layout = b.layout();
        if (layout && std::any_of(layout->formats().cbegin(), layout->formats().cend(), isBreakRange))
            setStyleFormats(b);
    }
    return page.isNull() ? std::nullopt : std::optional<QSizeF>(page);
}

void RichPane::setWordWrap(bool on)
{
    const std::optional<QSizeF> page = dropLongWordBreaks();
    setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    // Wrapped text never needs to scroll sideways.
    setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (page && document()->pageSize().isNull())
        document()->setPageSize(*page);
}

bool RichPane::wordWrap() const { return lineWrapMode() != QTextEdit::NoWrap; }

} // namespace kv::richtext
