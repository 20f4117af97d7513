// The document window shows the runs of its conversion driver: what a run
// holds back, the outputs it hides and fills, the progress, the focus at the
// end; and the outputs follow the ITRANS pane by the driver's line maps.
#include "MDI.hpp"

#include "ConversionDriver.hpp"
#include "DocumentHost.hpp"
#include "TableSeam.hpp"

#include "kaveltor/richtext/RichPane.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QProgressBar>
#include <QTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <utility>

void ConvertStart(TChildForm *Child)
{
    if (Child)
        Child->driver->start();
}

void convertstartauto(TChildForm *Child)
{
    if (Child)
        Child->driver->startAfterDrawing();
}

namespace {

void restoreCursor()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// An output pane as a step of a run writes into it.
class PaneOutput final : public RunOutput {
public:
    explicit PaneOutput(RichPane &pane) : pane_(pane) {}
    int itemCount() const override { return pane_.itemCount(); }
    bool lastItemEmpty() const override
    {
        const int n = pane_.itemCount();
        return n == 0 || pane_.itemText(n - 1).empty();
    }
    int currentItem() const override { return pane_.currentItem(); }
    void insert(std::string_view bytes, int style) override { pane_.insertAtCaret(bytes, style); }
    void lineBreak() override { pane_.insertAtCaret("\r\n", std::max(0, pane_.currentStyle())); }

private:
    RichPane &pane_;
};

std::size_t slot(ViewKind kind) { return static_cast<std::size_t>(kind); }

} // namespace

// ---------------------------------------------------------------- what a run starts from

kv::conversion::ConversionOptions TChildForm::conversionOptions() const
{
    return host() ? host()->conversionOptions() : kv::conversion::ConversionOptions{};
}

bool TChildForm::autoConvertOn() const { return chkAutoConvert->isChecked(); }

std::vector<std::string> TChildForm::itransLines() const { return ItransMemo->itemTexts(); }

std::vector<ViewKind> TChildForm::outputsToRefresh() const
{
    if (isTiled())
        return {ViewKind::Devanagari, ViewKind::Transliteration, ViewKind::Combined};
    return {activeTabKind()};
}

// ---------------------------------------------------------------- the run

void TChildForm::beginRun(bool autoConvert)
{
    resetProgress();
    liveRun_ = autoConvert;
    controlsHeld_ = !autoConvert;
    if (autoConvert)
        return;
    ItransMemo->setEnabled(false);
    if (host())
        host()->conversionRunning(true);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    Page1->setEnabled(false);
    btnConvert->setEnabled(false);
    btnCancel->setEnabled(true);
}

void TChildForm::holdOutput(ViewKind kind)
{
    // With Auto-Convert the outputs stay in sight and are drawn as they
    // fill, and nothing else of the window is held back: the user types on
    // in the ITRANS pane.
    if (liveRun_)
        return;
    // All outputs of the run go out of sight at once (one at a time, the
    // others would be laid out again for each change of the split).
    RichPane *pane = outputPane(kind);
    pane->hide();
    // The hidden pane is not laid out while the run fills it (its page goes
    // once it is cleared, see clearOutput); it is laid out again (step by
    // step, in the background) when shown.
    HeldOutput &held = held_[slot(kind)];
    held.pageSize = pane->document()->pageSize();
    held.hidden = true;
    held.suspended = true;
    suspendRedraw(pane);
}

void TChildForm::clearOutput(ViewKind kind)
{
    RichPane *pane = outputPane(kind);
    pane->clear();
    // Without a page from here: a page taken away while the old text was
    // still being laid out would leave Qt's own layout steps going on it,
    // at no width.
    if (held_[slot(kind)].hidden)
        pane->document()->setPageSize(QSizeF(0, 0));
}

void TChildForm::writeOutput(ViewKind kind, const std::function<void(RunOutput &)> &write)
{
    RichPane *pane = outputPane(kind);
    PaneOutput output(*pane);
    pane->beginAppendBatch();
    try {
        write(output);
    } catch (...) {
        pane->endAppendBatch();
        throw;
    }
    pane->endAppendBatch();
}

// The runs of the outputs report their progress in turn, and the bar draws
// itself at once for each new value: the first value of a run is shown at
// once, each later one when kProgressMs have passed since the last.
void TChildForm::showProgress(int percent)
{
    progressDue_ = percent;
    if (!progressTimer_) {
        progressTimer_ = new QTimer(this);
        progressTimer_->setSingleShot(true);
        connect(progressTimer_, &QTimer::timeout, this, [this] { ProgressBar1->setValue(progressDue_); });
    }
    if (progressTimer_->isActive())
        return;
    ProgressBar1->setValue(percent);
    progressTimer_->start(kProgressMs);
}

void TChildForm::resetProgress()
{
    if (progressTimer_)
        progressTimer_->stop();
    ProgressBar1->setValue(0);
}

void TChildForm::givePaneBack(ViewKind kind)
{
    HeldOutput &held = held_[slot(kind)];
    if (!std::exchange(held.hidden, false))
        return;
    RichPane *pane = outputPane(kind);
    // The caret goes to the start before the layout is switched back on
    // (moving it away from the end would lay out the whole text). Shown
    // first: a new width on the way in lays the text out, and the page is
    // given back only when it did not (one layout, not two).
    pane->moveCursor(QTextCursor::Start);
    pane->show();
    if (pane->document()->pageSize().isNull())
        pane->document()->setPageSize(held.pageSize);
    pane->scrollToItem(0);
    OutputCaretMoved(kind);
}

void TChildForm::finishOutput(ViewKind kind, bool upToDate)
{
    // (A run with Auto-Convert took nothing away, not even the cursor of
    // another document's run.)
    givePaneBack(kind);
    if (!liveRun_)
        giveBackControls();
    else
        // The output of the line the user is typing in, as soon as the pane
        // is laid out that far.
        outputPane(kind)->scrollToItemWhenLaidOut(outputItemOfLine(kind, ItransMemo->currentItem()));
    if (upToDate)
        outOfDate(kind) = false;
    resetProgress();
    outputGivenBack();
}

void TChildForm::releaseOutput(ViewKind kind)
{
    givePaneBack(kind);
    if (std::exchange(held_[slot(kind)].suspended, false))
        resumeRedraw(outputPane(kind));
}

void TChildForm::giveBackControls()
{
    if (!std::exchange(controlsHeld_, false))
        return;
    ItransMemo->setEnabled(true);
    // Convert follows the Auto-Convert box as it is now.
    btnConvert->setEnabled(!chkAutoConvert->isChecked());
    Page1->setEnabled(true);
    btnCancel->setEnabled(false);
    if (host())
        host()->conversionRunning(false);
    restoreCursor();
}

void TChildForm::showRunFailure(const std::string &message) { setStatus(0, QString::fromStdString(message)); }

bool TChildForm::endRun(bool restart)
{
    giveBackControls();
    if (ReleasePending) {
        QPointer<TChildForm> doc(this);
        QMetaObject::invokeMethod(
            this,
            [doc] {
                if (doc && doc->parentWidget())
                    doc->parentWidget()->close();
                else if (doc)
                    doc->close();
            },
            Qt::QueuedConnection);
        return false;
    }
    if (restart)
        applyPendingLayout();
    return restart;
}

// ---------------------------------------------------------------- redraw

void TChildForm::suspendRedraw(QWidget *widget)
{
    if (suspended_[widget]++ == 0)
        widget->setUpdatesEnabled(false);
}

void TChildForm::resumeRedraw(QWidget *widget)
{
    auto it = suspended_.find(widget);
    if (it == suspended_.end())
        return;
    if (--it->second == 0) {
        suspended_.erase(it);
        widget->setUpdatesEnabled(true);
    }
}

// ---------------------------------------------------------------- line maps

std::vector<int> &TChildForm::lineMap(ViewKind kind) { return driver->lineMap(kind); }

namespace {

// The item where line f's output begins, 0 when the map has no entry.
int mapped(const std::vector<int> &map, int f)
{
    if (f < 0 || static_cast<std::size_t>(f) >= map.size())
        return 0;
    return std::max(0, map[static_cast<std::size_t>(f)]);
}

} // namespace

int TChildForm::outputItemOfLine(ViewKind kind, int line)
{
    const std::vector<int> &map = lineMap(kind);
    for (int l = std::min(line, static_cast<int>(map.size()) - 1); l >= 0; --l) {
        if (map[static_cast<std::size_t>(l)] >= 0)
            return map[static_cast<std::size_t>(l)];
    }
    return -1;
}

void TChildForm::ItransMemo1VScroll()
{
    // (the pane keeping its text in view while the text above it is laid
    // out: nothing to follow)
    if (ItransMemo->keepingPlace())
        return;
    const int f = ItransMemo->topItem();
    if (f <= 0) {
        for (RichPane *p : {SanskritMemo, RomanMemo, ComboMemo}) {
            // (in place of any scroll that waits for the layout)
            p->scrollToItemWhenLaidOut(0);
            p->verticalScrollBar()->setValue(0);
        }
        return;
    }
    const struct {
        const std::vector<int> &map;
        RichPane *pane;
        int offset;
    } follow[2] = {{sanskritgrid, SanskritMemo, 135}, {romangrid, RomanMemo, 70}};
    // (when the output is laid out that far: not all of it at once)
    for (const auto &fl : follow)
        fl.pane->scrollToItemWhenLaidOut(mapped(fl.map, f), fl.offset);
    const QScrollBar *src = ItransMemo->verticalScrollBar();
    if (src->maximum() != 0) {
        QScrollBar *dst = ComboMemo->verticalScrollBar();
        dst->setValue(static_cast<int>(
            std::nearbyint(static_cast<double>(dst->maximum()) * src->value() / static_cast<double>(src->maximum()))));
    }
}
