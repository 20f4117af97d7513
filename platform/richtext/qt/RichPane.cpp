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

namespace kv::richtext {

const char *const RichPane::kMimeType = "application/x-kaveltor-richtext";

// --- background layout ---------------------------------------------------------
//
// A long text is laid out from its top in the background, a step per timer
// tick, and Qt's steps double up to some 200,000 characters: at a large font
// one such step holds the main thread for a quarter of a second. The panes
// whose text is being laid out take turns here instead: each turn lays out
// the next part of one pane's text (which also starts Qt's own steps small
// again), until the turn's characters are used up; then the event loop runs.
class BackgroundLayout final : public QObject {
public:
    // One for the application, going with it.
    static BackgroundLayout &instance()
    {
        static QPointer<BackgroundLayout> layout;
        if (!layout)
            layout = new BackgroundLayout(QCoreApplication::instance());
        return *layout;
    }

    void add(RichPane *pane)
    {
        for (const QPointer<RichPane> &p : panes_)
            if (p == pane)
                return;
        panes_.emplace_back(pane);
        if (!timer_.isActive())
            timer_.start();
    }

private:
    explicit BackgroundLayout(QObject *parent) : QObject(parent)
    {
        // A real interval: a zero timer runs only when nothing else waits,
        // which leaves the layout to Qt's own steps.
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        connect(&timer_, &QTimer::timeout, this, &BackgroundLayout::turn);
    }

    // The panes that wait take steps in turn, one pane after the other,
    // until the turn's time is used up; the next turn goes on with the pane
    // after the last one that stepped. Every step of the layout starts with
    // a walk through the laid-out text, so a step lays out as much as a
    // short stall allows (kLayoutStepChars) instead of small shares: many
    // small steps spend most of the time walking.
    void turn()
    {
        QElapsedTimer clock;
        clock.start();
        while (!panes_.empty() && clock.elapsed() < RichPane::kLayoutTurnMs) {
            const QPointer<RichPane> pane = panes_.front();
            panes_.pop_front();
            if (!pane || !pane->layoutPending())
                continue;
            // (a step may add a pane to the queue, this one too)
            pane->layoutAhead(RichPane::kLayoutStepChars);
            if (std::find(panes_.begin(), panes_.end(), pane) == panes_.end())
                panes_.push_back(pane);
        }
        std::erase_if(panes_, [](const QPointer<RichPane> &p) { return !p || !p->layoutPending(); });
        if (panes_.empty())
            timer_.stop();
    }

    QTimer timer_;
    std::deque<QPointer<RichPane>> panes_;
};

RichPane::RichPane(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    // Lines wrap at the pane's width and break between words only: a word
    // wider than the pane runs past its edge (the pane then scrolls
    // sideways) instead of being cut.
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WordWrap);
    connect(document(), &QTextDocument::contentsChange, this, &RichPane::onContentsChange);
    // Every change of the layout may have started a background layout, or
    // reached the item a scroll waits for.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::update, this, [this] {
        countLayout();
        if (layoutPending())
            BackgroundLayout::instance().add(this);
        scrollWhenReached();
    });
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] {
        countLayout();
        scrollWhenReached();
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
        connect(sheet_, &StyleSheet::styleChanged, this, [this](int) { reapplyStyles(); });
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
            shownChars_.push_back(Codec8::tableForFont(sheet_->font(i)));
        }
}

// Every paragraph takes its new formats first; then the whole text is laid
// out once, from the top, the way a new text is (what is shown at once, the
// rest in the background). A re-layout per paragraph would lay out the text
// before it again each time. Until then the pane has no page, so neither the
// default font nor a format lays anything out; the item at the top of the
// view is kept (keepTopItem). A hidden pane is laid out when it is shown.
void RichPane::reapplyStyles()
{
    updateDrawFormats();
    const QSizeF page = document()->pageSize();
    const bool pendingBefore = layoutPending();
    bool held = false;
    const auto hold = [&] {
        if (std::exchange(held, true) || page.isNull())
            return;
        keepTopItem();
        document()->setPageSize(QSizeF(0, 0));
    };
    // Empty lines and the caret take style 0's font (the widget's font is
    // the document's default font, also after a clear).
    if (sheet_ && font() != sheet_->font(0)) {
        hold();
        setFont(sheet_->font(0));
    }
    // (the top item is taken before the first paragraph drops its lines)
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        if (!held && b.layout() && b.layout()->lineCount() > 0 && b.layout()->formats() != styleRanges(b))
            hold();
        // (a paragraph without lines takes its formats when it is laid out)
        setStyleFormats(b);
    }
    // (Qt goes on with a layout under way without a page, so a pane whose
    // layout had not ended is laid out at once, hidden or not)
    if (held && !page.isNull()) {
        if (isVisible() || pendingBefore)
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

namespace {

int rounded(qreal v) { return static_cast<int>(std::nearbyint(v)); }

ParagraphFormat formatOfBlock(const QTextBlockFormat &b)
{
    ParagraphFormat f;
    const Qt::Alignment a = b.alignment() & Qt::AlignHorizontal_Mask;
    if (a.testFlag(Qt::AlignHCenter))
        f.alignment = Alignment::Center;
    else if (a.testFlag(Qt::AlignJustify))
        f.alignment = Alignment::Justify;
    else if (a.testFlag(Qt::AlignRight))
        f.alignment = Alignment::Right;
    f.leftIndent = rounded(b.leftMargin());
    f.rightIndent = rounded(b.rightMargin());
    f.firstIndent = rounded(b.textIndent());
    f.spaceBefore = rounded(b.topMargin());
    f.spaceAfter = rounded(b.bottomMargin());
    if (b.lineHeightType() == QTextBlockFormat::ProportionalHeight)
        f.lineSpacing = rounded(b.lineHeight());
    if (b.hasProperty(QTextFormat::BackgroundBrush) && b.background().style() != Qt::NoBrush)
        f.fill = b.background().color().rgb() & 0xFFFFFFu;
    return f.clamped();
}

} // namespace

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

void RichPane::setWordWrap(bool on) { setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap); }

bool RichPane::wordWrap() const { return lineWrapMode() != QTextEdit::NoWrap; }

namespace {
// Qt's own marks of blanks, tabs and paragraph ends; never set on a pane's
// document (the pane draws its marks itself), always cleared on a copy.
constexpr QTextOption::Flags kSpecialMarks =
    QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators;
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
    // A view left below the laid-out start of a text laid out again (a
    // hidden pane shown with its old place) would lay out all the text
    // above it at once to draw it: it starts at the top until the layout
    // reaches it (the item a scroll waits for stays).
    if (layoutPending() && verticalScrollBar()->value() > laidOutHeight()) {
        const QSignalBlocker quiet(verticalScrollBar());
        verticalScrollBar()->setValue(0);
    }
    QTextEdit::paintEvent(event);
    if (showMarks_)
        paintMarks(event->rect());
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

// --- layout ------------------------------------------------------------------

// The text is laid out from its top: the paragraphs that are have their
// lines, those after them have none yet. No layout at all while the pane's
// page has no size (a pane hidden for a run).
bool RichPane::layoutPending() const
{
    const QTextDocument *doc = document();
    if (doc->pageSize().isNull())
        return false;
    const QTextLayout *last = doc->lastBlock().layout();
    return last && last->lineCount() == 0;
}

int RichPane::laidOutLength() const
{
    const QTextDocument *doc = document();
    // the first paragraph without lines
    int lo = 0, hi = doc->blockCount();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const QTextLayout *layout = doc->findBlockByNumber(mid).layout();
        if (layout && layout->lineCount() > 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo < doc->blockCount() ? doc->findBlockByNumber(lo).position() : doc->characterCount();
}

int RichPane::layoutAhead(int chars)
{
    // Not inside an open batch: its change is laid out when it closes.
    if (batchDepth_ > 0 || !layoutPending())
        return 0;
    const int before = laidOutLength();
    // The text where the layout stands is marked changed: the layout lays
    // it out up to its next check point (some 2,000 pixels down), and its
    // own next steps start short again.
    document()->markContentsDirty(before, std::min(std::min(chars, kLayoutStepChars), document()->characterCount() - before));
    return laidOutLength() - before;
}

qreal RichPane::laidOutHeight() const
{
    const QTextBlock last = document()->findBlock(std::max(laidOutLength() - 1, 0));
    return last.isValid() ? document()->documentLayout()->blockBoundingRect(last).bottom() : 0;
}

// Seen at the layout's reports: a laid-out start that got shorter was laid
// out again from the top.
void RichPane::countLayout()
{
    const int laid = laidOutLength();
    if (laid < lastLaidOut_) {
        ++layoutRestarts_;
        lastLaidOut_ = 0;
    }
    charactersLaidOut_ += laid - lastLaidOut_;
    lastLaidOut_ = laid;
}

void RichPane::keepTopItem()
{
    if (document()->pageSize().isNull())
        return;
    QScrollBar *bar = verticalScrollBar();
    if (pendingItem_ < 0 && bar->value() > 0 && itemCount() > 0) {
        pendingItem_ = topItem();
        pendingOffset_ = 0;
    }
    // Not a scroll the window follows (the outputs follow the ITRANS pane):
    // the new layout draws the whole view anyway.
    const QSignalBlocker quiet(bar);
    bar->setValue(0);
}

void RichPane::scrollToItemWhenLaidOut(int item, int offset)
{
    if (item < 0 || item >= itemCount())
        return;
    pendingItem_ = item;
    pendingOffset_ = offset;
    scrollWhenReached();
}

void RichPane::scrollWhenReached()
{
    if (pendingItem_ < 0 || !isVisible() || document()->pageSize().isNull())
        return;
    QTextBlock block;
    RunPos run{};
    if (!locate(pendingItem_, block, run)) {
        pendingItem_ = -1;
        return;
    }
    const bool pending = layoutPending();
    if (pending && laidOutLength() <= block.position())
        return;
    const int y = itemTop(pendingItem_) + pendingOffset_;
    // (the scroll range grows with the layout)
    if (pending && y > verticalScrollBar()->maximum())
        return;
    pendingItem_ = -1;
    verticalScrollBar()->setValue(y);
}

// A new width lays the text out again from its top.
void RichPane::resizeEvent(QResizeEvent *event)
{
    if (wordWrap() && event->oldSize().width() != event->size().width())
        keepTopItem();
    QTextEdit::resizeEvent(event);
}

// A hidden pane is laid out again for a change when it is shown.
void RichPane::showEvent(QShowEvent *event)
{
    QTextEdit::showEvent(event);
    // (a new width on the way in has set a page of its own)
    if (const std::optional<QSizeF> page = std::exchange(hiddenPage_, std::nullopt);
        page && document()->pageSize().isNull())
        document()->setPageSize(*page);
    if (layoutPending())
        BackgroundLayout::instance().add(this);
    scrollWhenReached();
}

// --- item index --------------------------------------------------------------

std::vector<RichPane::RunPos> RichPane::blockRuns(const QTextBlock &block) const
{
    std::vector<RunPos> runs;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (!f.isValid() || f.length() == 0)
            continue;
        const int s = styleOf(f.charFormat());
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
    for (QTextBlock b = document()->findBlockByNumber(validBlocks_); b.isValid(); b = b.next())
        blockFirst_.push_back(blockFirst_.back() + static_cast<int>(blockRuns(b).size()));
    validBlocks_ = blocks;
}

int RichPane::itemCount() const
{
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
    if (!block.isValid())
        return itemCount() - 1;
    const std::vector<RunPos> runs = blockRuns(block);
    std::size_t k = 0;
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
    return n > 1 || (n == 1 && !document()->isEmpty());
}

// The item of the viewport's first pixel row (a line ending exactly at the
// top edge is no longer visible).
int RichPane::topItem() const
{
    if (!layoutPending())
        return itemAt(cursorForPosition(QPoint(0, 1)).position());
    // While the text is still being laid out, the layout's hit test answers
    // its end; the paragraphs laid out so far hold the top of the view.
    if (itemCount() == 0)
        return -1;
    const QTextDocument *doc = document();
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    const qreal y = verticalScrollBar()->value() + 1;
    const int laid = laidOutLength();
    const int laidBlocks = laid < doc->characterCount() ? doc->findBlock(laid).blockNumber() : doc->blockCount();
    // the last laid-out paragraph that starts at or above y
    int lo = 0, hi = laidBlocks;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (layout->blockBoundingRect(doc->findBlockByNumber(mid)).top() <= y)
            lo = mid;
        else
            hi = mid;
    }
    const QTextBlock block = doc->findBlockByNumber(lo);
    int position = block.position();
    if (const QTextLayout *lines = block.layout()) {
        const qreal inBlock = y - layout->blockBoundingRect(block).top();
        for (int k = 0; k < lines->lineCount(); ++k) {
            const QTextLine line = lines->lineAt(k);
            if (line.y() <= inBlock)
                position = block.position() + line.textStart();
        }
    }
    return itemAt(position);
}

int RichPane::currentItem() const { return itemAt(textCursor().position()); }

int RichPane::currentStyle() const { return styleOf(textCursor().charFormat()); }

int RichPane::itemTop(int item) const
{
    QTextBlock block;
    RunPos run{};
    if (!locate(item, block, run))
        return -1;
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
    pendingItem_ = -1;
    if (batchDepth_ > 0) {
        batch_ = QTextCursor(document());
        batch_.beginEditBlock();
    }
    cleared_ = true;
    invalidateFrom(0);
    setCurrentCharFormat(styleFormat(0));
}

QString RichPane::shownText(std::string_view bytes, int style) const
{
    const std::size_t s = static_cast<std::size_t>(std::max(style, 0));
    return Codec8::toUnicode(bytes, s < shownChars_.size() ? shownChars_[s] : Codec8::table());
}

void RichPane::insertBytes(QTextCursor &cursor, std::string_view bytes, int style,
                           const std::optional<QTextBlockFormat> &newParagraphs)
{
    if (bytes.empty())
        return;
    invalidateFrom(cursor.block().blockNumber());
    cleared_ = false;
    const QTextCharFormat format = styleFormat(style);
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
    if (batchDepth_++ == 0) {
        batch_ = QTextCursor(document());
        batch_.beginEditBlock();
    }
}

void RichPane::endAppendBatch()
{
    if (batchDepth_ > 0 && --batchDepth_ == 0) {
        batch_.endEditBlock();
        batch_ = QTextCursor();
    }
}

void RichPane::applyStyleToSelection(int style)
{
    QTextCursor c = textCursor();
    if (!c.hasSelection()) {
        setCurrentCharFormat(styleFormat(style));
        return;
    }
    const int anchor = c.anchor(), position = c.position();
    const int from = c.selectionStart(), to = c.selectionEnd();
    const QTextCharFormat format = styleFormat(style);
    c.beginEditBlock();
    c.setCharFormat(format);
    // Each paragraph's part of the selection in the new style's characters
    // (the same length, so the positions stay).
    const QTextBlock last = document()->findBlock(to);
    for (QTextBlock b = document()->findBlock(from); b.isValid(); b = b.next()) {
        const int s = std::max(from, b.position()), e = std::min(to, b.position() + b.length() - 1);
        if (e > s) {
            const QString text = b.text();
            const QStringView now = QStringView(text).mid(s - b.position(), e - s);
            const QString shown = shownText(Codec8::fromShown(now), style);
            if (shown != now) {
                c.setPosition(s);
                c.setPosition(e, QTextCursor::KeepAnchor);
                c.insertText(shown, format);
            }
        }
        if (b == last)
            break;
    }
    c.endEditBlock();
    c.setPosition(anchor);
    c.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

bool RichPane::find(const QString &text, QTextDocument::FindFlags options)
{
    // QTextDocument::find's search, on the Codec8 characters of the bytes.
    if (text.isEmpty())
        return false;
    const QString what = Codec8::plainChars(text);
    const bool backward = options.testFlag(QTextDocument::FindBackward);
    const Qt::CaseSensitivity cs =
        options.testFlag(QTextDocument::FindCaseSensitively) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QTextCursor from = textCursor();
    const int pos = backward ? from.selectionStart() - 1 : from.selectionEnd();
    if (pos < 0)
        return false;
    QTextBlock block = document()->findBlock(pos);
    int offset = pos - block.position();
    while (block.isValid()) {
        QString line = Codec8::plainChars(block.text());
        line.replace(QChar::Nbsp, u' ');
        while (offset >= 0 && offset <= line.size()) {
            const int at = static_cast<int>(backward ? line.lastIndexOf(what, offset, cs) : line.indexOf(what, offset, cs));
            if (at < 0)
                break;
            const int end = at + static_cast<int>(what.size());
            if (options.testFlag(QTextDocument::FindWholeWords) &&
                ((at > 0 && line.at(at - 1).isLetterOrNumber()) || (end < line.size() && line.at(end).isLetterOrNumber()))) {
                offset = backward ? at - 1 : end + 1;
                continue;
            }
            QTextCursor hit(document());
            hit.setPosition(block.position() + at);
            hit.setPosition(block.position() + end, QTextCursor::KeepAnchor);
            setTextCursor(hit);
            return true;
        }
        block = backward ? block.previous() : block.next();
        offset = backward ? block.length() - 2 : 0;
    }
    return false;
}

// --- whole contents -------------------------------------------------------------

StyledDocument RichPane::documentRange(int from, int to) const
{
    StyledDocument doc;
    if (sheet_)
        doc.styles = sheet_->styles();
    if (itemCount() == 0)
        return doc;
    const QTextBlock last = document()->findBlock(to);
    for (QTextBlock b = document()->findBlock(from); b.isValid(); b = b.next()) {
        const QString text = b.text();
        bool opened = false;
        for (const RunPos &r : blockRuns(b)) {
            const int s = std::max(r.start, from), e = std::min(r.start + r.length, to);
            if (!opened) {
                doc.addParagraph(r.style);
                doc.setParagraphFormat(doc.paragraphs().size() - 1, formatOfBlock(b.blockFormat()));
                opened = true;
            }
            if (e > s)
                doc.appendInline(Codec8::fromShown(QStringView(text).mid(s - b.position(), e - s)), r.style);
        }
        if (b == last)
            break;
    }
    return doc;
}

StyledDocument RichPane::toDocument() const { return documentRange(0, document()->characterCount()); }

void RichPane::insertDocument(QTextCursor &c, const StyledDocument &doc, const std::vector<int> &styleMap)
{
    const auto mapped = [&](int s) {
        return s >= 0 && static_cast<std::size_t>(s) < styleMap.size() ? styleMap[static_cast<std::size_t>(s)] : 0;
    };
    bool first = true;
    for (const Paragraph &p : doc.paragraphs()) {
        // A paragraph keeps its format, but the first one's text goes into
        // the paragraph at the cursor unless that is empty.
        if (!first) {
            c.insertBlock(paragraphBlockFormat(p.format), styleFormat(mapped(p.runs[0].style)));
        } else if (c.block().length() == 1) { // an empty paragraph takes the style of its empty item
            c.setBlockFormat(paragraphBlockFormat(p.format));
            c.setBlockCharFormat(styleFormat(mapped(p.runs[0].style)));
        }
        first = false;
        for (const Run &r : p.runs)
            if (!r.text.empty())
                c.insertText(shownText(r.text, mapped(r.style)), styleFormat(mapped(r.style)));
    }
}

void RichPane::setContent(const StyledDocument &doc)
{
    std::vector<int> styleMap;
    for (const TextStyle &s : doc.styles)
        styleMap.push_back(sheet_ ? sheet_->findOrAdd(s) : 0);
    clear();
    if (doc.itemCount() > 0) {
        // Inserted without a page, the text is not laid out at once; giving
        // the page back lays it out from the top like a new text: what is
        // shown at once, the rest in short turns.
        const QSizeF page = document()->pageSize();
        document()->setPageSize(QSizeF(0, 0));
        QTextCursor c(document());
        c.beginEditBlock();
        insertDocument(c, doc, styleMap);
        cleared_ = false;
        c.endEditBlock();
        // The caret at the top: where it stood (the end) would want the
        // whole text laid out.
        setTextCursor(QTextCursor(document()));
        document()->setPageSize(page);
        layoutAhead(); // the top, to be shown at once

    }
    document()->clearUndoRedoStacks();
    setModified(false);
}

void RichPane::loadPlainText(std::string_view bytes) { setContent(documentFromPlainText(bytes, 0)); }

std::string RichPane::exportRtf() const { return kv::richtext::exportRtf(toDocument()); }
std::string RichPane::exportHtml() const { return kv::richtext::exportHtml(toDocument()); }
std::string RichPane::exportText() const { return kv::richtext::exportText(toDocument()); }

bool RichPane::saveToFile(const QString &path, FileFormat format, QString *error) const
{
    const std::string bytes = format == FileFormat::Rtf    ? exportRtf()
                              : format == FileFormat::Html ? exportHtml()
                                                           : exportText();
    std::string why;
    const bool ok = saveFileAtomic(QFile::encodeName(path).toStdString(), bytes, &why);
    if (!ok && error)
        *error = QString::fromLocal8Bit(why.data(), static_cast<qsizetype>(why.size()));
    return ok;
}

bool RichPane::isModified() const { return document()->isModified(); }
void RichPane::setModified(bool modified) { document()->setModified(modified); }

QTextDocument *RichPane::createPrintDocument(QObject *parent) const
{
    QTextDocument *copy = document()->clone(parent);
    QTextOption option = copy->defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    option.setFlags(option.flags() & ~kSpecialMarks);
    copy->setDefaultTextOption(option);
    // Every run carries its font below; the default font is left to what
    // the page adds, the page numbers: the application's Latin font, never
    // the pane's (a display font draws the digit bytes as other letters).
    copy->setDefaultFont(QGuiApplication::font());
    QTextCursor c(copy);
    for (QTextBlock b = copy->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int s = styleOf(f.charFormat());
            if (static_cast<std::size_t>(s) >= drawFormats_.size())
                continue;
            c.setPosition(f.position());
            c.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
            c.mergeCharFormat(drawFormats_[static_cast<std::size_t>(s)]);
        }
    }
    return copy;
}

// --- mouse -----------------------------------------------------------------------

void RichPane::mousePressEvent(QMouseEvent *event)
{
    // Without dragging, a press on the selection is a press beside it: the
    // selection goes and the caret is placed, so no drag can start.
    if (!dragEnabled_ && event->button() == Qt::LeftButton) {
        QTextCursor c = textCursor();
        const int at = cursorForPosition(event->position().toPoint()).position();
        if (c.hasSelection() && at >= c.selectionStart() && at <= c.selectionEnd()) {
            c.clearSelection();
            setTextCursor(c);
        }
    }
    QTextEdit::mousePressEvent(event);
}

// --- dropping ----------------------------------------------------------------------

namespace {

bool carriesFiles(const QMimeData *data)
{
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            return true;
    }
    return false;
}

} // namespace

// Dropped files are no text for the pane: the window they are dropped on
// takes them (it opens them).
void RichPane::dragEnterEvent(QDragEnterEvent *event)
{
    if (carriesFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    QTextEdit::dragEnterEvent(event);
}

void RichPane::dragMoveEvent(QDragMoveEvent *event)
{
    if (carriesFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    QTextEdit::dragMoveEvent(event);
}

void RichPane::dropEvent(QDropEvent *event)
{
    if (carriesFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    QTextEdit::dropEvent(event);
}

// --- clipboard -------------------------------------------------------------------

QString RichPane::clipboardText(const StyledDocument &doc) const
{
    std::string utf8;
    bool first = true;
    for (const Paragraph &p : doc.paragraphs()) {
        if (!first)
            utf8 += '\n';
        first = false;
        for (const Run &r : p.runs)
            utf8 += r.style == translitStyle_ && !plainOnly_ ? translitToUtf8(r.text) : codec8ToUtf8(r.text);
    }
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QMimeData *RichPane::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return data;
    const StyledDocument part = documentRange(c.selectionStart(), c.selectionEnd());
    data->setText(clipboardText(part));
    if (!plainOnly_) {
        const std::string rtf = kv::richtext::exportRtf(part);
        data->setData(kMimeType, QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size())));
    }
    return data;
}

bool RichPane::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasText() || (!plainOnly_ && source->hasFormat(kMimeType));
}

void RichPane::insertFromMimeData(const QMimeData *source)
{
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    if (!plainOnly_ && source->hasFormat(kMimeType)) {
        const QByteArray bytes = source->data(kMimeType);
        const StyledDocument doc = readRtf(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        std::vector<int> styleMap;
        for (const TextStyle &s : doc.styles)
            styleMap.push_back(sheet_ ? sheet_->findOrAdd(s) : 0);
        invalidateFrom(c.block().blockNumber());
        cleared_ = false;
        insertDocument(c, doc, styleMap);
    } else if (source->hasText()) {
        QString text = source->text();
        text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
        insertBytes(c, Codec8::fromUnicode(text), styleOf(c.charFormat()), std::nullopt);
    }
    c.endEditBlock();
    setTextCursor(c);
}

} // namespace kv::richtext
