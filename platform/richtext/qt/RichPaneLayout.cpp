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
    const int wanted = std::min(chars, kLayoutStepChars);
    // The text where the layout stands is marked changed: the layout lays
    // out some 1,000 characters from there, up to its next check point
    // (some 2,000 pixels down), and its own next steps start short again.
    // So many times as the step's characters take.
    int laid = before;
    while (laid - before < wanted && layoutPending()) {
        document()->markContentsDirty(laid, std::min(wanted, document()->characterCount() - laid));
        const int now = laidOutLength();
        if (now <= laid)
            break;
        laid = now;
    }
    largestLayoutStep_ = std::max(largestLayoutStep_, laid - before);
    return laid - before;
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
    queueLayout();
    scrollWhenReached();
}

void RichPane::queueLayout()
{
    if (layoutPending())
        BackgroundLayout::instance().add(this);
}

} // namespace kv::richtext
