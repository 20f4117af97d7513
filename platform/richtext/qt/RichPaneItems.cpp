/*
 * Numbers the pane's items: runs of one style within a paragraph, with an empty paragraph counting
 * as one item. blockFirst_ holds the first item number of each block plus the running total, valid
 * for the first validBlocks_ blocks. Every edit that changes runs calls invalidateFrom to shorten
 * it, and ensureItemIndex lazily extends it again. locate and itemAt translate item numbers to
 * block runs and positions to item numbers; insertion goes through insertBytes, optionally on the
 * shared batch_ cursor so that a series of appends forms one edit block. cleared_ lets a freshly
 * cleared document count zero items.
 */
#include "kaveltor/richtext/RichPane.hpp"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <deque>

#include "kaveltor/richtext/Codec8.hpp"
#include "kaveltor/richtext/atomicfile.hpp"
#include "kaveltor/richtext/charmap.hpp"
#include "kaveltor/richtext/export.hpp"
#include "kaveltor/richtext/rtfreader.hpp"
#include "RichPaneShared.hpp"

namespace kv::richtext {

using namespace panedetail;

// --- item index --------------------------------------------------------------

std::vector<RichPane::RunPos> RichPane::blockRuns(const QTextBlock &block) const
{
    std::vector<RunPos> runs;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (!f.isValid() || f.length() == 0)
            continue;
        const int s = styleOf(f.charFormat());
        // Adjacent fragments with the same style join into one run, because fragments also split
        // on format differences that carry no style.
        if (!runs.empty() && runs.back().style == s && runs.back().start + runs.back().length == f.position())
            runs.back().length += f.length();
        else
            runs.push_back({f.position(), f.length(), s});
    }
    if (runs.empty())
        runs.push_back({block.position(), 0, styleOf(block.charFormat())});
    return runs;
}

void RichPane::invalidateFrom(int blockNumber) const
{
    // The index only ever shrinks here. With runs of 2, 1 and 3, blockFirst_ is {0,2,3,6}; calling
    // invalidateFrom(1) leaves {0,2} and validBlocks_ = 1.
    if (blockNumber < validBlocks_) {
        validBlocks_ = std::max(blockNumber, 0);
        blockFirst_.resize(static_cast<std::size_t>(validBlocks_) + 1);
    }
}

void RichPane::ensureItemIndex() const
{
    const int blocks = document()->blockCount();
    if (validBlocks_ >= blocks)
        return;
    // Only the blocks after the valid prefix are scanned, each appending its running total.
    for (QTextBlock b = document()->findBlockByNumber(validBlocks_); b.isValid(); b = b.next())
        blockFirst_.push_back(blockFirst_.back() + static_cast<int>(blockRuns(b).size()));
    validBlocks_ = blocks;
}

int RichPane::itemCount() const
{
    // Without this check, an emptied document would count its one empty paragraph as an item.
    if (cleared_ && document()->isEmpty())
        return 0;
    ensureItemIndex();
    return blockFirst_.back();
}

bool RichPane::locate(int item, QTextBlock &block, RunPos &run) const
{
    if (item < 0 || item >= itemCount())
        return false;
    // the last block whose first item is <= item
    const auto it = std::upper_bound(blockFirst_.begin(), blockFirst_.end() - 1, item);
    const int b = static_cast<int>(it - blockFirst_.begin()) - 1;
    block = document()->findBlockByNumber(b);
    const std::vector<RunPos> runs = blockRuns(block);
    const std::size_t k = static_cast<std::size_t>(item - blockFirst_[static_cast<std::size_t>(b)]);
    // If the block has fewer runs than the index expects, the item is reported as not found.
    if (k >= runs.size())
        return false;
    run = runs[k];
    return true;
}

int RichPane::itemAt(int position) const
{
    if (itemCount() == 0)
        return -1;
    const QTextBlock block = document()->findBlock(position);
    // A position past the document maps to the last item.
    if (!block.isValid())
        return itemCount() - 1;
    const std::vector<RunPos> runs = blockRuns(block);
    std::size_t k = 0;
    // A position at a run's end belongs to the next run: with runs [0,3) and [3,5), position 3
    // gives k = 1. The last run takes any position beyond it.
    while (k + 1 < runs.size() && position >= runs[k].start + runs[k].length)
        ++k;
    return blockFirst_[static_cast<std::size_t>(block.blockNumber())] + static_cast<int>(k);
}

std::string RichPane::itemText(int item) const
{
    QTextBlock block;
    RunPos run{};
    if (!locate(item, block, run))
        return {};
    return Codec8::fromShown(QStringView(block.text()).mid(run.start - block.position(), run.length));
}

std::vector<std::string> RichPane::itemTexts() const
{
    std::vector<std::string> texts;
    const int n = itemCount();
    if (n == 0)
        return texts;
    texts.reserve(static_cast<std::size_t>(n));
    // When there are as many items as paragraphs, each paragraph is one run. The raw text, which
    // separates paragraphs with U+2029, is split in one pass.
    if (n == document()->blockCount()) {
        // One item per paragraph (the ITRANS pane): the paragraphs of the
        // raw text, taken in one pass.
        const QString raw = document()->toRawText();
        for (QStringView rest(raw);;) {
            const qsizetype end = rest.indexOf(QChar::ParagraphSeparator);
            texts.push_back(Codec8::fromShown(end < 0 ? rest : rest.left(end)));
            if (end < 0)
                break;
            rest = rest.mid(end + 1);
        }
        // If the split does not give n pieces, the run-by-run walk below is used instead.
        if (texts.size() == static_cast<std::size_t>(n))
            return texts;
        texts.clear();
    }
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        for (const RunPos &r : blockRuns(b))
            texts.push_back(Codec8::fromShown(QStringView(text).mid(r.start - b.position(), r.length)));
    }
    return texts;
}

int RichPane::itemStyle(int item) const
{
    QTextBlock block;
    RunPos run{};
    return locate(item, block, run) ? run.style : -1;
}

bool RichPane::hasText() const
{
    const int n = itemCount();
    // A single item counts as text only when the document is not empty.
    return n > 1 || (n == 1 && !document()->isEmpty());
}

// The item of the viewport's first pixel row (a line ending exactly at the
// top edge is no longer visible).
int RichPane::topItem() const
{
    if (itemCount() == 0)
        return -1;
    return itemAt(cursorForPosition(QPoint(0, 1)).position());
}

int RichPane::currentItem() const { return itemAt(textCursor().position()); }

int RichPane::currentStyle() const { return styleOf(textCursor().charFormat()); }

int RichPane::itemTop(int item) const
{
    QTextBlock block;
    RunPos run{};
    if (!locate(item, block, run))
        return -1;
    // The top is the block's bounding rectangle plus the offset of the line holding the run's
    // start, truncated to whole pixels.
    const QRectF rect = document()->documentLayout()->blockBoundingRect(block);
    qreal y = rect.top();
    if (QTextLayout *layout = block.layout()) {
        const QTextLine line = layout->lineForTextPosition(run.start - block.position());
        if (line.isValid())
            y += line.y();
    }
    return static_cast<int>(y);
}

void RichPane::scrollToItem(int item)
{
    // An unknown item gives -1 and leaves the scroll position unchanged.
    const int y = itemTop(item);
    if (y >= 0)
        verticalScrollBar()->setValue(y);
}

// --- changes -----------------------------------------------------------------

void RichPane::clear()
{
    // A batch stays open across the clear, on the emptied document.
    if (batchDepth_ > 0)
        batch_.endEditBlock();
    QTextEdit::clear();
    // Any scroll still waiting for an item is dropped, since the item numbers no longer hold.
    pendingItem_ = -1;
    if (batchDepth_ > 0) {
        batch_ = QTextCursor(document());
        batch_.beginEditBlock();
    }
    // cleared_ makes itemCount report 0 until something is inserted.
    cleared_ = true;
    invalidateFrom(0);
    // Text typed next takes style 0.
    setCurrentCharFormat(styleFormat(0));
}

QString RichPane::shownText(std::string_view bytes, int style) const
{
    // A negative style counts as 0, and a style without its own table uses Codec8::table().
    const std::size_t s = static_cast<std::size_t>(std::max(style, 0));
    return Codec8::toUnicode(bytes, s < shownChars_.size() ? shownChars_[s] : Codec8::table());
}

void RichPane::insertBytes(QTextCursor &cursor, std::string_view bytes, int style,
                           const std::optional<QTextBlockFormat> &newParagraphs)
{
    if (bytes.empty())
        return;
    // Runs change from the cursor's block onward, so the index is cut back there before inserting.
    invalidateFrom(cursor.block().blockNumber());
    cleared_ = false;
    const QTextCharFormat format = styleFormat(style);
    // Each line forEachLine yields is inserted in the style's format. Every line but the last is
    // followed by a new paragraph, using the given block format or, without one, the cursor's
    // current format.
    forEachLine(bytes, [&](std::string_view line, bool last) {
        if (!line.empty())
            cursor.insertText(shownText(line, style), format);
        if (!last)
            cursor.insertBlock(newParagraphs ? *newParagraphs : cursor.blockFormat(), format);
    });
}

void RichPane::appendItem(std::string_view bytes, int style)
{
    QTextCursor own(document());
    // Inside a batch, the shared batch_ cursor is used so that the insert joins the open edit
    // block; otherwise a fresh cursor is used.
    QTextCursor &c = batchDepth_ > 0 ? batch_ : own;
    c.movePosition(QTextCursor::End);
    insertBytes(c, bytes, style, paragraphStyleFormat(0));
}

void RichPane::insertAtCaret(std::string_view bytes, int style)
{
    QTextCursor own(document());
    QTextCursor &c = batchDepth_ > 0 ? batch_ : own;
    c.setPosition(textCursor().position());
    insertBytes(c, bytes, style, paragraphStyleFormat(0));
}

void RichPane::addLineBreak(int style) { appendItem("\r\n", style); }

void RichPane::beginAppendBatch()
{
    // Batches nest. Only the outermost begin opens the edit block and only the matching end closes
    // it; an end with no open batch does nothing.
    if (batchDepth_++ == 0) {
        batch_ = QTextCursor(document());
        batch_.beginEditBlock();
    }
}

void RichPane::endAppendBatch()
{
    if (batchDepth_ > 0 && --batchDepth_ == 0) {
        batch_.endEditBlock();
        // Resetting batch_ to a null cursor drops its hold on the document.
        batch_ = QTextCursor();
    }
}


} // namespace kv::richtext
