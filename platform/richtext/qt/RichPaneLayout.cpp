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

// --- background layout ---------------------------------------------------------
//
// What is not shown of a long text is laid out in the background, from its
// top, in steps. The panes whose text waits take turns: each turn lays out
// the next part of one pane's text, then of the next pane's, until the
// turn's time is used up; then the event loop runs. A hidden pane waits
// until it is shown.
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
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        connect(&timer_, &QTimer::timeout, this, &BackgroundLayout::turn);
    }

    // The panes that wait take steps in turn, one pane after the other,
    // until the turn's time is used up; the next turn goes on with the pane
    // after the last one that stepped. It waits as long as this one took,
    // so that what else the window has to do (a conversion filling other
    // panes) gets half the time at least.
    void turn()
    {
        QElapsedTimer clock;
        clock.start();
        while (!panes_.empty() && clock.elapsed() < RichPane::kLayoutTurnMs) {
            const QPointer<RichPane> pane = panes_.front();
            panes_.pop_front();
            if (!pane || !pane->layoutPending() || !pane->isVisible())
                continue;
            // (a step may add a pane to the queue, this one too)
            pane->layoutAhead(RichPane::kLayoutStepChars);
            if (std::find(panes_.begin(), panes_.end(), pane) == panes_.end())
                panes_.push_back(pane);
        }
        std::erase_if(panes_,
                      [](const QPointer<RichPane> &p) { return !p || !p->layoutPending() || !p->isVisible(); });
        if (panes_.empty())
            timer_.stop();
        else
            timer_.setInterval(std::max<int>(1, static_cast<int>(clock.elapsed())));
    }

    QTimer timer_;
    std::deque<QPointer<RichPane>> panes_;
};


// --- layout ------------------------------------------------------------------

// No layout at all while the pane's page has no size (a pane hidden for a
// run).
bool RichPane::layoutPending() const { return layout_->pending(); }

int RichPane::laidOutLength() const
{
    const QTextBlock first = document()->findBlockByNumber(layout_->firstPending());
    return first.isValid() ? first.position() : document()->characterCount();
}

int RichPane::layoutRestarts() const { return layout_->restarts(); }
qint64 RichPane::charactersLaidOut() const { return layout_->charactersLaidOut(); }

int RichPane::layoutAhead(int chars)
{
    // Not inside an open batch: its change is laid out when it closes.
    if (batchDepth_ > 0 || !layoutPending())
        return 0;
    const int laid = layout_->layOutAhead(std::min(chars, kLayoutStepChars));
    largestLayoutStep_ = std::max(largestLayoutStep_, laid);
    layout_->reportSize();
    return laid;
}

void RichPane::restoreAnchor()
{
    if (pendingItem_ >= 0 || !isVisible() || document()->pageSize().isNull())
        return;
    QScrollBar *bar = verticalScrollBar();
    const int y = static_cast<int>(std::lround(layout_->anchorY()));
    if (y == bar->value())
        return;
    anchoring_ = true;
    scrollViewTo(y);
    anchoring_ = false;
}

void RichPane::scrollViewTo(int y)
{
    QScrollBar *bar = verticalScrollBar();
    // (the range the layout is about to report, when it is larger)
    const int room = static_cast<int>(std::ceil(layout_->documentSize().height())) - viewport()->height();
    if (y > bar->maximum() && room > bar->maximum())
        bar->setMaximum(room);
    bar->setValue(y);
}

// While the view keeps its place, the text in it stays where it is drawn.
void RichPane::scrollContentsBy(int dx, int dy)
{
    if (anchoring_ && dx == 0)
        return;
    QTextEdit::scrollContentsBy(dx, dy);
}

void RichPane::scrollToItemWhenLaidOut(int item, int offset)
{
    if (item < 0 || item >= itemCount())
        return;
    pendingItem_ = item;
    pendingOffset_ = offset;
    scrollWhenReached();
}

// The item's paragraph is laid out when asked for its place: the scroll
// waits only for a page.
void RichPane::scrollWhenReached()
{
    if (pendingItem_ < 0 || !isVisible() || document()->pageSize().isNull())
        return;
    const int top = itemTop(pendingItem_); // -1: no such item any more
    pendingItem_ = -1;
    if (top < 0)
        return;
    scrollViewTo(top + pendingOffset_);
    // (also when the view stood there already: the anchor left while the
    // scroll waited)
    layout_->setAnchor(verticalScrollBar()->value());
}

// A new width lays the text out again; the view keeps its text.
void RichPane::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    restoreAnchor();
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
