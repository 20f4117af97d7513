#include "ConversionDriver.hpp"

#include "DocumentHost.hpp"
#include "MDI.hpp"
#include "kaveltor/platform/SynchronisedCall.hpp"
#include "kaveltor/platform/WorkerPriority.hpp"

#include "kaveltor/conversion/paragraphs.hpp"
#include "kaveltor/richtext/RichPane.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

// The drivers of the document windows that exist; main thread only.
std::set<ConversionDriver *> drivers;

// Held by a view thread while it hands its end to the main thread (after
// its body has returned), and taken by the main thread before it looks at
// that thread again: all that the thread did comes before, also for race
// checkers, which do not see Qt's own locks.
std::mutex threadEnds;

void restoreCursor()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// Runs the main thread's events (the threads' steps and ends among them)
// until done() holds; sleeps while there are none.
template <class Done>
void runEventsUntil(Done done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

const char *outputName(ViewKind kind)
{
    switch (kind) {
    case ViewKind::Devanagari: return "Devanagari";
    case ViewKind::Transliteration: return "Transliteration";
    case ViewKind::Combined: return "Combined";
    }
    return "";
}

} // namespace

int runningViewThreads()
{
    int n = 0;
    for (const ConversionDriver *d : drivers)
        n += d->liveThreads();
    return n;
}

void stopAllViewThreads()
{
    for (ConversionDriver *d : drivers) {
        d->chkStop = true;
        d->RestartRequested = false;
    }
    runEventsUntil([] { return runningViewThreads() == 0; });
}

// ---------------------------------------------------------------- the driver

ConversionDriver::ConversionDriver(TChildForm &child) : child_(child) { drivers.insert(this); }

ConversionDriver::~ConversionDriver()
{
    // The window stops its run before it goes (see ~TChildForm); this is
    // for any other owner.
    stopAndWait();
    drivers.erase(this);
}

void ConversionDriver::stopAndWait()
{
    chkStop = true;
    RestartRequested = false;
    runEventsUntil([this] { return threads_.empty(); });
}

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

const QEvent::Type StartEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

void ConversionDriver::startAfterDrawing()
{
    // The windows' drawing requests are posted with low priority, also
    // those that the change posts after this request (the pane asks for
    // its drawing once the text has been laid out again); a lower priority
    // still puts the start after them.
    if (!std::exchange(startPosted_, true))
        QCoreApplication::postEvent(this, new QEvent(StartEvent), Qt::LowEventPriority - 1);
}

bool ConversionDriver::event(QEvent *event)
{
    if (event->type() != StartEvent)
        return QObject::event(event);
    startPosted_ = false;
    start();
    return true;
}

void ConversionDriver::start()
{
    TChildForm *Child = &child_;
    if (ActiveViewThreads > 0) {
        // One run at a time: the running one stops after its current line,
        // and the new one starts when its last thread has ended.
        RestartRequested = true;
        chkStop = true;
        return;
    }
    run_.options = Child->host() ? Child->host()->conversionOptions() : kv::conversion::ConversionOptions{};
    run_.autoConvert = Child->chkAutoConvert->isChecked();
    run_.lines = std::make_shared<const std::vector<std::string>>(Child->ItransMemo->itemTexts());
    runRevision_ = itransRevision_;
    const bool tiled = Child->isTiled();
    std::vector<ViewKind> kinds;
    if (tiled)
        kinds = {ViewKind::Devanagari, ViewKind::Transliteration, ViewKind::Combined};
    else
        kinds = {Child->activeTabKind()};
    const int Last = static_cast<int>(run_.lines->size()) - 1;
    Child->ProgressBar1->setValue(0);
    // Every run starts without a stop request, also with Auto-Convert: a
    // stop left over (a close that was cancelled) would end each following
    // run after its first line.
    chkStop = false;
    // The threads read the copy, not the pane: with Auto-Convert the user
    // goes on typing, and each change starts the run again.
    controlsGivenBack_ = run_.autoConvert;
    if (!run_.autoConvert) {
        Child->ItransMemo->setEnabled(false);
        if (DocumentHost *host = Child->host())
            host->conversionRunning(true);
        QApplication::setOverrideCursor(Qt::BusyCursor);
        Child->Page1->setEnabled(false);
        Child->btnConvert->setEnabled(false);
        Child->btnCancel->setEnabled(true);
    }
    ActiveViewThreads = static_cast<int>(kinds.size());
    std::shared_ptr<PrepareTurn> turn;
    for (ViewKind k : kinds) {
        std::unique_ptr<TViewThread> t;
        switch (k) {
        case ViewKind::Devanagari: t = std::make_unique<TMyThread>(0, Last, Child, false, run_); break;
        case ViewKind::Transliteration: t = std::make_unique<TMyThread2>(0, Last, Child, false, run_); break;
        case ViewKind::Combined: t = std::make_unique<TMyThread3>(0, Last, Child, false, run_); break;
        }
        TViewThread *raw = t.get();
        auto next = std::make_shared<PrepareTurn>();
        raw->takeTurns(std::exchange(turn, next), next);
        // On the thread, once its body has returned: its end goes to the
        // main thread.
        connect(
            raw, &QThread::finished, raw,
            [this, raw] {
                std::lock_guard<std::mutex> handing(threadEnds);
                QMetaObject::invokeMethod(
                    this,
                    [this, raw] {
                        { std::lock_guard<std::mutex> taking(threadEnds); }
                        threadEnded(raw);
                    },
                    Qt::QueuedConnection);
            },
            Qt::DirectConnection);
        raw->takePane(*Child);
        threads_.push_back(std::move(t));
        startWorker(*raw);
    }
}

void ConversionDriver::giveBackControls()
{
    if (std::exchange(controlsGivenBack_, true))
        return;
    TChildForm &child = child_;
    child.ItransMemo->setEnabled(true);
    // Convert follows the Auto-Convert box as it is now.
    child.btnConvert->setEnabled(!child.chkAutoConvert->isChecked());
    child.Page1->setEnabled(true);
    child.btnCancel->setEnabled(false);
    if (DocumentHost *host = child.host())
        host->conversionRunning(false);
    restoreCursor();
}

void ConversionDriver::threadEnded(TViewThread *thread)
{
    auto it = std::find_if(threads_.begin(), threads_.end(), [thread](const auto &t) { return t.get() == thread; });
    if (it == threads_.end())
        return;
    thread->wait();
    const std::string failure = thread->failure_;
    const ViewKind kind = thread->kind_;
    const QPointer<QWidget> suspended = thread->suspended_;
    // A thread that ended early gives its pane back all the same.
    thread->givePaneBack(child_);
    threads_.erase(it);
    if (!failure.empty())
        report(kind, failure);

    // End accounting.
    if (suspended)
        child_.resumeRedraw(suspended);
    if (--ActiveViewThreads > 0)
        return;
    giveBackControls();
    const bool restart = std::exchange(RestartRequested, false);
    if (child_.ReleasePending) {
        QPointer<TChildForm> doc(&child_);
        QMetaObject::invokeMethod(
            &child_,
            [doc] {
                if (doc && doc->parentWidget())
                    doc->parentWidget()->close();
                else if (doc)
                    doc->close();
            },
            Qt::QueuedConnection);
        return;
    }
    if (restart) {
        // Between runs: a layout change asked for during the run (it asked
        // for the restart too), then the new run, in the new layout.
        child_.applyPendingLayout();
        chkStop = false;
        start();
    }
}

void ConversionDriver::report(ViewKind kind, const std::string &failure)
{
    std::fprintf(stderr, "kaveltor: the %s conversion failed: %s\n", outputName(kind), failure.c_str());
    std::fflush(stderr);
    child_.setStatus(0, QStringLiteral("%1 conversion failed: %2")
                            .arg(QLatin1String(outputName(kind)), QString::fromStdString(failure)));
}

// ---------------------------------------------------------------- the thread

// The run's lines as the paragraph reader sees them.
class TViewThread::Lines final : public kv::conversion::IndexedLines {
public:
    explicit Lines(const TViewThread &thread) : thread_(thread) {}
    int LineCount() const override
    {
        return std::min(static_cast<int>(thread_.run_.lines->size()), thread_.LastLine + 1);
    }
    std::string Line(int index) const override
    {
        if (index < 0 || index >= LineCount())
            throw std::out_of_range("ITRANS line");
        return (*thread_.run_.lines)[static_cast<std::size_t>(index)];
    }

private:
    const TViewThread &thread_;
};

// An output pane as the batch sees it.
class TViewThread::PaneTarget final : public kv::document::ViewTarget {
public:
    PaneTarget(TChildForm &child, ViewKind kind, const ViewRun &run)
        : child_(child), kind_(kind), pane_(*child.outputPane(kind)), run_(run)
    {
    }
    int itemCount() const override { return pane_.itemCount(); }
    bool lastItemEmpty() const override
    {
        const int n = pane_.itemCount();
        return n == 0 || pane_.itemText(n - 1).empty();
    }
    void insert(std::string_view bytes, int style) override { pane_.insertAtCaret(bytes, style); }
    void lineBreak() override { pane_.insertAtCaret("\r\n", std::max(0, pane_.currentStyle())); }
    void lineStarts(int index) override
    {
        switch (kind_) {
        case ViewKind::Devanagari: child_.RecordDevanagariLine(index); break;
        case ViewKind::Transliteration: child_.RecordTransliterationLine(index); break;
        case ViewKind::Combined: child_.RecordCombinedLine(index); break; // the first line of a paragraph
        }
        if (!run_.autoConvert)
            child_.ProgressBar1->setValue(
                kv::conversion::ProgressPercent(static_cast<int>(run_.lines->size()), index));
    }

private:
    TChildForm &child_;
    ViewKind kind_;
    RichPane &pane_;
    const ViewRun &run_;
};

TViewThread::TViewThread(ViewKind kind, int FirstLine, int LastLine, TChildForm *Child, bool EnglishMode,
                         const ViewRun &Run)
    : FirstLine(FirstLine), LastLine(LastLine), EnglishMode(EnglishMode), kind_(kind), child_(*Child),
      driver_(*Child->driver), run_(Run), fault_(Child->driver->faultForTests)
{
}

TViewThread::~TViewThread() = default;

TMyThread::TMyThread(int FirstLine, int LastLine, TChildForm *Child, bool EnglishMode, const ViewRun &Run)
    : TViewThread(ViewKind::Devanagari, FirstLine, LastLine, Child, EnglishMode, Run)
{
}
TMyThread2::TMyThread2(int FirstLine, int LastLine, TChildForm *Child, bool EnglishMode, const ViewRun &Run)
    : TViewThread(ViewKind::Transliteration, FirstLine, LastLine, Child, EnglishMode, Run)
{
}
TMyThread3::TMyThread3(int FirstLine, int LastLine, TChildForm *Child, bool EnglishMode, const ViewRun &Run)
    : TViewThread(ViewKind::Combined, FirstLine, LastLine, Child, EnglishMode, Run)
{
}

void PrepareTurn::open()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
    }
    opened_.notify_all();
}

void PrepareTurn::wait()
{
    std::unique_lock<std::mutex> lock(mutex_);
    opened_.wait(lock, [this] { return open_; });
}

void TViewThread::takeTurns(std::shared_ptr<PrepareTurn> turn, std::shared_ptr<PrepareTurn> next)
{
    turn_ = std::move(turn);
    nextTurn_ = std::move(next);
}

void TViewThread::sync(const std::function<void(TChildForm &)> &fn)
{
    const bool ran = runOnMain(this, [this, &fn] { fn(child_); });
    if (!ran)
        throw std::runtime_error("synchronised step not run");
}

void TViewThread::run()
{
    // The next thread's turn comes at the latest when this body ends, also
    // when it ends early.
    struct NextTurn {
        PrepareTurn *next;
        ~NextTurn()
        {
            if (next)
                next->open();
        }
    } nextTurn{nextTurn_.get()};
    if (turn_)
        turn_->wait();
    try {
        kv::conversion::ViewConverter converter(*this, [o = run_.options] { return o; });
        converter.FirstOutput = true;
        lastStep_ = std::chrono::steady_clock::now();
        PrepareOutput();
        if (kind_ == ViewKind::Combined)
            combinedLoop(converter);
        else
            lineLoop(converter);
        FinishOutput();
    } catch (const std::exception &e) {
        // The run of this output ends here; its output stays as far as it
        // got and its out-of-date mark stays set. The driver reports the
        // failure and does the end accounting.
        failure_ = e.what();
        if (failure_.empty())
            failure_ = "exception without a message";
    } catch (...) {
        failure_ = "unknown exception";
    }
}

const std::string &TViewThread::FetchLine(int i)
{
    LineIndex = i;
    return run_.lines->at(static_cast<std::size_t>(i));
}

void TViewThread::lineLoop(kv::conversion::ViewConverter &converter)
{
    for (int i = FirstLine; i <= LastLine; ++i) {
        const std::string &text = FetchLine(i);
        if (fault_)
            fault_(kind_, i);
        batch_.lineStart(i);
        EnglishMode = kind_ == ViewKind::Devanagari ? converter.ConvertDevanagariLine(text, EnglishMode)
                                                    : converter.ConvertTransliterationLine(text, EnglishMode);
        if (ReadStopRequest())
            break;
        maybeFlush();
    }
}

void TViewThread::combinedLoop(kv::conversion::ViewConverter &converter)
{
    Lines lines(*this);
    kv::conversion::ParagraphFetch fetch;
    int i = FirstLine;
    while (i <= LastLine) {
        if (fault_)
            fault_(kind_, i);
        fetch.LineIndex = i;
        LineIndex = i;
        kv::conversion::DoFetchParagraph(lines, fetch);
        i = fetch.LastConsumedLine + 1;
        LineIndex = fetch.LineIndex;
        batch_.lineStart(fetch.LineIndex);
        EnglishMode = converter.ConvertCombinedParagraph(fetch.ParagraphText, EnglishMode);
        if (ReadStopRequest())
            break;
        maybeFlush();
    }
}

bool TViewThread::ReadStopRequest()
{
    StopRequested = driver_.chkStop.load();
    return StopRequested;
}

void TViewThread::maybeFlush()
{
    if (batch_.operations() >= stepOperations_ || batch_.bytes() >= stepBytes_ ||
        std::chrono::steady_clock::now() - lastStep_ >= kMaxStepWork)
        Flush();
}

void TViewThread::PrepareOutput()
{
    sync([this](TChildForm &child) { DoPrepareOutput(child); });
}

void TViewThread::takePane(TChildForm &child)
{
    // With Auto-Convert the outputs stay in sight and are drawn as they
    // fill, and nothing else of the window is held back: the user types on
    // in the ITRANS pane.
    if (run_.autoConvert)
        return;
    // All outputs of the run go out of sight at once (one at a time, the
    // others would be laid out again for each change of the split).
    RichPane *pane = child.outputPane(kind_);
    pane->hide();
    // The hidden pane is not laid out while the run fills it (its page goes
    // once it is cleared, see DoPrepareOutput); it is laid out again (step
    // by step, in the background) when shown.
    pageSize_ = pane->document()->pageSize();
    paneHidden_ = true;
    suspended_ = pane;
    child.suspendRedraw(pane);
}

void TViewThread::DoPrepareOutput(TChildForm &child)
{
    // Each output is cleared in its own thread's first step, one thread
    // after another: a long text takes tens of milliseconds per pane to
    // remove, and the main thread answers the user in between.
    child.outputPane(kind_)->clear();
    // Without a page from here: a page taken away while the old text was
    // still being laid out would leave Qt's own layout steps going on it,
    // at no width.
    if (paneHidden_)
        child.outputPane(kind_)->document()->setPageSize(QSizeF(0, 0));
    std::vector<int> &map = child.lineMap(kind_);
    map.assign(run_.lines->size() + 2, -1);
    // The next output's prepare step comes in a later pass of the event loop.
    if (nextTurn_)
        nextTurn_->open();
}

void TViewThread::Flush()
{
    if (batch_.empty()) {
        lastStep_ = std::chrono::steady_clock::now();
        return;
    }
    sync([this](TChildForm &child) { DoAddBatch(child); });
}

void TViewThread::DoAddBatch(TChildForm &child)
{
    const auto began = std::chrono::steady_clock::now();
    const std::size_t operations = batch_.operations(), bytes = batch_.bytes();
    if (!batch_.empty()) {
        RichPane *pane = child.outputPane(kind_);
        PaneTarget target(child, kind_, run_);
        pane->beginAppendBatch();
        try {
            batch_.applyTo(target, kind_ == ViewKind::Combined);
        } catch (...) {
            pane->endAppendBatch();
            batch_.clear();
            throw;
        }
        pane->endAppendBatch();
        batch_.clear();
    }
    lastStep_ = std::chrono::steady_clock::now();
    fitStepSize(operations, bytes, lastStep_ - began);
}

void TViewThread::fitStepSize(std::size_t ops, std::size_t bytes, std::chrono::steady_clock::duration took)
{
    if (ops == 0)
        return;
    // The cost of a step grows with its operations and its bytes alike.
    const double scale = static_cast<double>(kStepBudget.count()) /
                         std::max(std::chrono::duration<double, std::micro>(took).count(), 1.0);
    auto scaled = [scale](std::size_t n, std::size_t low, std::size_t high) {
        return std::clamp(static_cast<std::size_t>(static_cast<double>(n) * scale), low, high);
    };
    stepOperations_ = scaled(ops, kMinOperations, kMaxOperations);
    stepBytes_ = scaled(bytes, kMinBytes, kMaxBytes);
}

void TViewThread::FinishOutput()
{
    sync([this](TChildForm &child) {
        DoAddBatch(child);
        DoFinishOutput(child);
    });
}

void TViewThread::givePaneBack(TChildForm &child)
{
    if (!std::exchange(paneHidden_, false))
        return;
    RichPane *pane = child.outputPane(kind_);
    // The caret goes to the start before the layout is switched back on
    // (moving it away from the end would lay out the whole text). Shown
    // first: a new width on the way in lays the text out, and the page is
    // given back only when it did not (one layout, not two).
    pane->moveCursor(QTextCursor::Start);
    pane->show();
    if (pane->document()->pageSize().isNull())
        pane->document()->setPageSize(pageSize_);
    pane->scrollToItem(0);
}

void TViewThread::DoFinishOutput(TChildForm &child)
{
    // The mode is the run's: ticking Auto-Convert meanwhile changes nothing
    // of what this run has to give back.
    // (An Auto-Convert run took nothing away, not even the cursor of
    // another document's run.)
    givePaneBack(child);
    if (!run_.autoConvert)
        driver_.giveBackControls();
    else
        // The output of the line the user is typing in, as soon as the pane
        // is laid out that far.
        child.outputPane(kind_)->scrollToItemWhenLaidOut(
            child.outputItemOfLine(kind_, child.ItransMemo->currentItem()));
    if (driver_.runIsCurrent())
        child.outOfDate(kind_) = false;
    child.ProgressBar1->setValue(0);
    if (TableFocusFlag) {
        if (TableForm && TableForm->isVisible())
            TableForm->activateWindow();
        TableFocusFlag = false;
    } else {
        child.ItransMemo->setFocus();
    }
}

// ---------------------------------------------------------------- the sink

void TViewThread::AddLineBreak(bool FirstOutput, bool FirstSegmentOfLine, bool EmptyLine)
{
    batch_.breakRequest(FirstOutput, FirstSegmentOfLine, EmptyLine);
}

void TViewThread::AddDevanagari(std::string_view text) { batch_.piece(0, text); }
void TViewThread::AddTransliteration(std::string_view text) { batch_.piece(1, text); }
void TViewThread::AddEnglish(std::string_view text) { batch_.piece(2, text); }
