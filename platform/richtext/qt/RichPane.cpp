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
#include "PaneLayout.hpp"
#include "RichPaneShared.hpp"

namespace kv::richtext {

using namespace panedetail;

const char *const RichPane::kMimeType = "application/x-kaveltor-richtext";

RichPane::RichPane(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    // Lines wrap at the pane's width between words; a word wider than the
    // pane is broken between its syllables (RichPaneWrap.cpp).
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setWordWrap(true);
    // Paragraphs are laid out where they are shown, the rest in the
    // background (PaneLayout); before the layout reports a new size the
    // view takes back the text it showed.
    layout_ = new PaneLayout(document());
    document()->setDocumentLayout(layout_);
    layout_->beforeReport = [this] { restoreAnchor(); };
    connect(document(), &QTextDocument::contentsChange, this, &RichPane::onContentsChange);
    // Every change of the layout may have started a background layout.
    connect(layout_, &QAbstractTextDocumentLayout::update, this, [this] { queueLayout(); });
    connect(layout_, &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] { scrollWhenReached(); });
    // The view's anchor: the text at its top, wherever the view was moved.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this](int value) {
        if (!anchoring_)
            layout_->setAnchor(value);
    });
    // The user's own scroll replaces one that waits for the layout.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { pendingItem_ = -1; });
    connect(this, &QTextEdit::currentCharFormatChanged, this,
            [this](const QTextCharFormat &f) { emit currentStyleChanged(styleOf(f)); });
}

// --- styles ----------------------------------------------------------------

void RichPane::setTextStyles(StyleSheet *sheet)
{
    if (sheet_)
        disconnect(sheet_, nullptr, this, nullptr);
    sheet_ = sheet;
    if (sheet_) {
        connect(sheet_, &StyleSheet::styleChanged, this, [this](int style) { reapplyStyles(style); });
        // A new style is not in the text yet: it only needs its format.
        connect(sheet_, &StyleSheet::styleAdded, this, [this](int) { updateDrawFormats(); });
    }
    reapplyStyles();
}

int RichPane::styleOf(const QTextFormat &format) const
{
    const int s = format.intProperty(kStyleProperty); // 0 when absent
    return s >= 0 && (!sheet_ || s < sheet_->count()) ? s : 0;
}

QTextCharFormat RichPane::styleFormat(int style) const
{
    QTextCharFormat f;
    f.setProperty(kStyleProperty, std::max(style, 0));
    return f;
}

// The fonts and colours of the styles are laid over each paragraph's text
// (the layout's additional formats) instead of being stored in the text.
// Setting them drops the paragraph's lines: true when they changed, and the
// paragraph then wants a new layout.
QList<QTextLayout::FormatRange> RichPane::styleRanges(const QTextBlock &block) const
{
    QList<QTextLayout::FormatRange> ranges;
    const int base = block.position();
    for (const RunPos &r : blockRuns(block)) {
        if (r.length == 0)
            continue;
        const std::size_t s = static_cast<std::size_t>(r.style);
        ranges.append({r.start - base, r.length, s < drawFormats_.size() ? drawFormats_[s] : QTextCharFormat()});
    }
    return ranges;
}

bool RichPane::setStyleFormats(const QTextBlock &block)
{
    const QList<QTextLayout::FormatRange> ranges = styleRanges(block);
    QTextLayout *layout = block.layout();
    if (!layout || layout->formats() == ranges)
        return false;
    layout->setFormats(ranges);
    return true;
}

void RichPane::updateDrawFormats()
{
    drawFormats_.clear();
    shownChars_.clear();
    if (sheet_)
        for (int i = 0; i < sheet_->count(); ++i) {
            drawFormats_.push_back(sheet_->charFormat(i));
            // (so that a paragraph's formats tell their styles)
            drawFormats_.back().setProperty(kStyleProperty, i);
            shownChars_.push_back(Codec8::tableForFont(sheet_->font(i)));
        }
}

// Every paragraph takes its new formats first; then the text is laid out
// again once, the way a new text is (what is shown at once, the rest in the
// background). Until then the pane has no page, so neither the default font
// nor a format lays anything out; the view keeps its text by its anchor. A
// hidden pane is laid out when it is shown.
void RichPane::reapplyStyles(int changed)
{
    const std::vector<QTextCharFormat> was = std::exchange(drawFormats_, {});
    updateDrawFormats();
    // One changed style: only the runs of that style take its new format,
    // found in the paragraphs' formats (a walk through every paragraph's
    // runs held the window for a tenth of a second for a long text).
    const auto one = static_cast<std::size_t>(changed);
    const bool oneStyle = changed >= 0 && was.size() == drawFormats_.size() && one < drawFormats_.size();
    if (oneStyle && was[one] == drawFormats_[one] && (!sheet_ || font() == sheet_->font(0)))
        return;
    const QSizeF page = document()->pageSize();
    bool held = false;
    const auto hold = [&] {
        if (std::exchange(held, true) || page.isNull())
            return;
        document()->setPageSize(QSizeF(0, 0));
    };
    // Empty lines and the caret take style 0's font (the widget's font is
    // the document's default font, also after a clear).
    if (sheet_ && font() != sheet_->font(0)) {
        hold();
        setFont(sheet_->font(0));
    }
    // The paragraphs whose formats change are marked for a new layout in
    // one go at the end (a layout's formats do not tell the document).
    int dirtyFrom = -1, dirtyTo = -1;
    const auto touched = [&](const QTextBlock &b) {
        hold();
        if (dirtyFrom < 0)
            dirtyFrom = b.position();
        dirtyTo = b.position() + b.length();
    };
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        QTextLayout *layout = b.layout();
        if (oneStyle) {
            QList<QTextLayout::FormatRange> ranges = layout->formats();
            bool changes = false;
            for (QTextLayout::FormatRange &r : ranges)
                if (r.format.intProperty(kStyleProperty) == changed) {
                    r.format = drawFormats_[one];
                    changes = true;
                }
            if (changes) {
                touched(b);
                layout->setFormats(ranges);
            }
            continue;
        }
        if (layout->formats() != styleRanges(b)) {
            touched(b);
            setStyleFormats(b);
        }
    }
    if (dirtyFrom >= 0)
        document()->markContentsDirty(dirtyFrom, std::min(dirtyTo, document()->characterCount()) - dirtyFrom);
    if (held && !page.isNull()) {
        if (isVisible())
            document()->setPageSize(page);
        else
            hiddenPage_ = page;
    }
    viewport()->update();
}

void RichPane::onContentsChange(int from, int removed, int added)
{
    Q_UNUSED(removed);
    if (added > 0 && !document()->isEmpty())
        cleared_ = false;
    const QTextBlock first = document()->findBlock(from);
    const QTextBlock last = document()->findBlock(from + added);
    const int b = first.isValid() ? first.blockNumber() : 0;
    // The index was complete and the change added or removed no paragraph.
    const int blocks = document()->blockCount();
    const bool sameBlocks = blocks == std::exchange(blocksSeen_, blocks);
    if (first.isValid() && first == last && sameBlocks && validBlocks_ == blocks) {
        // A change inside one paragraph of a complete index (typing): only
        // that paragraph's items may differ, and the index after it moves
        // by the difference instead of being built again.
        const auto k = static_cast<std::size_t>(b);
        const int moved = static_cast<int>(blockRuns(first).size()) - (blockFirst_[k + 1] - blockFirst_[k]);
        if (moved != 0)
            for (std::size_t i = k + 1; i < blockFirst_.size(); ++i)
                blockFirst_[i] += moved;
    } else {
        invalidateFrom(b);
    }
    // The changed paragraphs take their formats; what changed is marked for
    // a new layout at once (a mark per paragraph would lay out the text
    // before it again each time).
    int dirtyFrom = -1, dirtyTo = -1;
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        if (setStyleFormats(b)) {
            if (dirtyFrom < 0)
                dirtyFrom = b.position();
            dirtyTo = b.position() + b.length();
        }
        if (b == last)
            break;
    }
    if (dirtyFrom >= 0)
        document()->markContentsDirty(dirtyFrom, dirtyTo - dirtyFrom);
}

// --- paragraph formats --------------------------------------------------------


QTextBlockFormat RichPane::paragraphBlockFormat(const ParagraphFormat &format) const
{
    const ParagraphFormat f = format.clamped();
    QTextBlockFormat b;
    static constexpr Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    b.setAlignment(kAlign[static_cast<int>(f.alignment)]);
    b.setLeftMargin(f.leftIndent);
    b.setRightMargin(f.rightIndent);
    b.setTextIndent(f.firstIndent);
    b.setTopMargin(f.spaceBefore);
    b.setBottomMargin(f.spaceAfter);
    if (f.lineSpacing != 100)
        b.setLineHeight(f.lineSpacing, QTextBlockFormat::ProportionalHeight);
    if (f.fill)
        b.setBackground(QColor::fromRgb(static_cast<QRgb>(0xFF000000u | *f.fill)));
    b.setProperty(kParagraphStyleProperty, sheet_ ? sheet_->findOrAddParagraphStyle(f) : 0);
    return b;
}

QTextBlockFormat RichPane::paragraphStyleFormat(int paragraphStyle) const
{
    return paragraphBlockFormat(sheet_ ? sheet_->paragraphStyle(paragraphStyle).format : ParagraphFormat{});
}

int RichPane::paragraphCount() const { return itemCount() == 0 ? 0 : document()->blockCount(); }

ParagraphFormat RichPane::paragraphFormat(int paragraph) const
{
    const QTextBlock b = document()->findBlockByNumber(paragraph);
    return b.isValid() && paragraph < paragraphCount() ? formatOfBlock(b.blockFormat()) : ParagraphFormat{};
}

int RichPane::paragraphStyle(int paragraph) const
{
    const QTextBlock b = document()->findBlockByNumber(paragraph);
    return b.isValid() && paragraph < paragraphCount() ? b.blockFormat().intProperty(kParagraphStyleProperty) : 0;
}

int RichPane::currentParagraph() const { return textCursor().blockNumber(); }

bool RichPane::changeParagraphFormats(const std::function<void(ParagraphFormat &)> &change)
{
    const QTextCursor caret = textCursor();
    const QTextBlock last = document()->findBlock(caret.selectionEnd());
    QTextCursor c(document());
    bool changed = false;
    c.beginEditBlock();
    for (QTextBlock b = document()->findBlock(caret.selectionStart()); b.isValid(); b = b.next()) {
        const QTextBlockFormat now = b.blockFormat();
        const ParagraphFormat was = formatOfBlock(now);
        ParagraphFormat f = was;
        change(f);
        const QTextBlockFormat wanted = paragraphBlockFormat(f);
        if (f.clamped() != was ||
            wanted.intProperty(kParagraphStyleProperty) != now.intProperty(kParagraphStyleProperty)) {
            c.setPosition(b.position());
            c.setBlockFormat(wanted);
            changed = true;
        }
        if (b == last)
            break;
    }
    c.endEditBlock();
    return changed;
}


void RichPane::setShowSpecialCharacters(bool on)
{
    showMarks_ = on;
    viewport()->update();
}

bool RichPane::showSpecialCharacters() const { return showMarks_; }

QFont RichPane::markFont() const
{
    // The application's font: the display fonts draw the code points of the
    // marks as the letters of their bytes.
    QFont font = QGuiApplication::font();
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void RichPane::paintEvent(QPaintEvent *event)
{
    // (the heights above the view may have changed since the last scroll)
    restoreAnchor();
    layout_->beginDrawing();
    fitLongWordsIn(event->rect());
    QTextEdit::paintEvent(event);
    if (showMarks_)
        paintMarks(event->rect());
    layout_->endDrawing(verticalScrollBar()->value() + event->rect().bottom() + 1);
}

// The marks of the blanks, tabs and paragraph ends on screen, in the mark
// font on each line's baseline.
void RichPane::paintMarks(const QRect &area)
{
    QPainter painter(viewport());
    const QFont font = markFont();
    painter.setFont(font);
    QColor colour = palette().color(QPalette::Text);
    colour.setAlpha(140);
    painter.setPen(colour);
    const QFontMetricsF metrics(font);
    const QPointF offset(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    QTextBlock block = cursorForPosition(QPoint(0, area.top())).block();
    for (; block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block).translated(offset);
        if (box.top() > area.bottom())
            break;
        const QTextLayout *lines = block.layout();
        if (!lines || !block.isVisible())
            continue;
        const QString text = block.text();
        for (int l = 0; l < lines->lineCount(); ++l) {
            const QTextLine line = lines->lineAt(l);
            // Whole pixels: a mark looks the same wherever it stands.
            const qreal baseline = std::round(box.top() + line.y() + line.ascent());
            const int end = line.textStart() + line.textLength();
            for (int i = line.textStart(); i < end && i < text.size(); ++i) {
                const QChar c = text.at(i);
                if (c != u' ' && c != u'\t' && c != QChar::Nbsp)
                    continue;
                const QString mark = c == u'\t' ? QStringLiteral("\u2192") : QStringLiteral("\u00B7");
                const qreal left = box.left() + line.cursorToX(i);
                const qreal right = box.left() + line.cursorToX(i + 1);
                painter.drawText(QPointF(std::round((left + right - metrics.horizontalAdvance(mark)) / 2), baseline), mark);
            }
            if (l == lines->lineCount() - 1) {
                const qreal x = std::round(box.left() + line.cursorToX(int(text.size())) + 1);
                painter.drawText(QPointF(x, baseline), QStringLiteral("\u00B6"));
            }
        }
    }
}

} // namespace kv::richtext
