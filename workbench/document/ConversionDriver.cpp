#include "ConversionDriver.hpp"

#include "kaveltor/platform/SynchronisedCall.hpp"
#include "kaveltor/platform/WorkerPriority.hpp"
#include "kaveltor/platform/Workers.hpp"

#include "kaveltor/conversion/paragraphs.hpp"

#include <QCoreApplication>
#include <QEvent>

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
    // The threads' steps and their ends (queued calls) are served until the
    // last end has been accounted for.
    serveEventsUntil([] { return runningViewThreads() == 0; });
}

// ---------------------------------------------------------------- the driver

ConversionDriver::ConversionDriver(RunView &view) : view_(view) { drivers.insert(this); }

ConversionDriver::~ConversionDriver()
{
    // The window stops its run before it goes; this is for any other
    // owner.
    stopAndWait();
    drivers.erase(this);
}

void ConversionDriver::stopAndWait()
{
    chkStop = true;
    RestartRequested = false;
    serveEventsUntil([this] { return threads_.empty(); });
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
    if (ActiveViewThreads > 0) {
        // One run at a time: the running one stops after its current line,
        // and the new one starts when its last thread has ended.
        RestartRequested = true;
        chkStop = true;
        return;
    }
    run_.options = view_.conversionOptions();
    run_.autoConvert = view_.autoConvertOn();
    // The threads read the copy, not the pane: with Auto-Convert the user
    // goes on typing, and each change starts the run again.
    run_.lines = std::make_shared<const std::vector<std::string>>(view_.itransLines());
    runRevision_ = itransRevision_;
    const std::vector<ViewKind> kinds = view_.outputsToRefresh();
    const int Last = static_cast<int>(run_.lines->size()) - 1;
    // Every run starts without a stop request, also with Auto-Convert: a
    // stop left over (a close that was cancelled) would end each following
    // run after its first line.
    chkStop = false;
    view_.beginRun(run_.autoConvert);
    ActiveViewThreads = static_cast<int>(kinds.size());
    std::shared_ptr<PrepareTurn> turn;
    for (ViewKind k : kinds) {
        std::unique_ptr<TViewThread> t;
        switch (k) {
        case ViewKind::Devanagari: t = std::make_unique<TMyThread>(0, Last, *this, false, run_); break;
        case ViewKind::Transliteration: t = std::make_unique<TMyThread2>(0, Last, *this, false, run_); break;
        case ViewKind::Combined: t = std::make_unique<TMyThread3>(0, Last, *this, false, run_); break;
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
        view_.holdOutput(k);
        threads_.push_back(std::move(t));
        startWorker(*raw);
    }
}

void ConversionDriver::threadEnded(TViewThread *thread)
{
    auto it = std::find_if(threads_.begin(), threads_.end(), [thread](const auto &t) { return t.get() == thread; });
    if (it == threads_.end())
        return;
    thread->wait();
    const std::string failure = thread->failure_;
    const ViewKind kind = thread->kind_;
    threads_.erase(it);
    // End accounting. A thread that ended early gives its output back all
    // the same.
    view_.releaseOutput(kind);
    if (!failure.empty())
        report(kind, failure);
    if (--ActiveViewThreads > 0)
        return;
    const bool restart = std::exchange(RestartRequested, false);
    // Between runs the window applies a layout change asked for during the
    // run (it asked for the restart too); the new run starts in the new
    // layout.
    if (view_.endRun(restart)) {
        chkStop = false;
        start();
    }
}

void ConversionDriver::report(ViewKind kind, const std::string &failure)
{
    std::fprintf(stderr, "kaveltor: the %s conversion failed: %s\n", outputName(kind), failure.c_str());
    std::fflush(stderr);
    view_.showRunFailure(std::string(outputName(kind)) + " conversion failed: " + failure);
}

void ConversionDriver::recordLine(ViewKind kind, int line, int item)
{
    if (line < 0)
        return;
    std::vector<int> &map = lineMap(kind);
    if (static_cast<std::size_t>(line) >= map.size())
        map.resize(static_cast<std::size_t>(line) + 1, -1);
    map[static_cast<std::size_t>(line)] = std::max(0, item);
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

// An output pane as the batch sees it: the line starts record the line map
// and, without Auto-Convert, move the progress.
class TViewThread::PaneTarget final : public kv::document::ViewTarget {
public:
    PaneTarget(RunOutput &output, ConversionDriver &driver, ViewKind kind, const ViewRun &run)
        : output_(output), driver_(driver), view_(driver.view_), kind_(kind), run_(run)
    {
    }
    int itemCount() const override { return output_.itemCount(); }
    bool lastItemEmpty() const override { return output_.lastItemEmpty(); }
    void insert(std::string_view bytes, int style) override { output_.insert(bytes, style); }
    void lineBreak() override { output_.lineBreak(); }
    void lineStarts(int index) override
    {
        // Combined: the first line of a paragraph.
        driver_.recordLine(kind_, index, output_.currentItem());
        if (!run_.autoConvert)
            view_.showProgress(kv::conversion::ProgressPercent(static_cast<int>(run_.lines->size()), index));
    }

private:
    RunOutput &output_;
    ConversionDriver &driver_;
    RunView &view_;
    ViewKind kind_;
    const ViewRun &run_;
};

TViewThread::TViewThread(ViewKind kind, int FirstLine, int LastLine, ConversionDriver &Driver, bool EnglishMode,
                         const ViewRun &Run)
    : FirstLine(FirstLine), LastLine(LastLine), EnglishMode(EnglishMode), kind_(kind), driver_(Driver),
      view_(Driver.view_), run_(Run), fault_(Driver.faultForTests)
{
}

TViewThread::~TViewThread() = default;

TMyThread::TMyThread(int FirstLine, int LastLine, ConversionDriver &Driver, bool EnglishMode, const ViewRun &Run)
    : TViewThread(ViewKind::Devanagari, FirstLine, LastLine, Driver, EnglishMode, Run)
{
}
TMyThread2::TMyThread2(int FirstLine, int LastLine, ConversionDriver &Driver, bool EnglishMode, const ViewRun &Run)
    : TViewThread(ViewKind::Transliteration, FirstLine, LastLine, Driver, EnglishMode, Run)
{
}
TMyThread3::TMyThread3(int FirstLine, int LastLine, ConversionDriver &Driver, bool EnglishMode, const ViewRun &Run)
    : TViewThread(ViewKind::Combined, FirstLine, LastLine, Driver, EnglishMode, Run)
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

void TViewThread::sync(const std::function<void()> &fn)
{
    runStepOnMain(this, fn);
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
    sync([this] { DoPrepareOutput(); });
}

void TViewThread::DoPrepareOutput()
{
    // Each output is cleared in its own thread's first step, one thread
    // after another: a long text takes tens of milliseconds per pane to
    // remove, and the main thread answers the user in between.
    view_.clearOutput(kind_);
    std::vector<int> &map = driver_.lineMap(kind_);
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
    sync([this] { DoAddBatch(); });
}

void TViewThread::DoAddBatch()
{
    const auto began = std::chrono::steady_clock::now();
    const std::size_t operations = batch_.operations(), bytes = batch_.bytes();
    if (!batch_.empty()) {
        try {
            view_.writeOutput(kind_, [this](RunOutput &output) {
                PaneTarget target(output, driver_, kind_, run_);
                batch_.applyTo(target, kind_ == ViewKind::Combined);
            });
        } catch (...) {
            batch_.clear();
            throw;
        }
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
    sync([this] {
        DoAddBatch();
        DoFinishOutput();
    });
}

void TViewThread::DoFinishOutput()
{
    // The mode is the run's: ticking Auto-Convert meanwhile changes nothing
    // of what this run has to give back.
    view_.finishOutput(kind_, driver_.runIsCurrent());
}

// ---------------------------------------------------------------- the sink

void TViewThread::AddLineBreak(bool FirstOutput, bool FirstSegmentOfLine, bool EmptyLine)
{
    batch_.breakRequest(FirstOutput, FirstSegmentOfLine, EmptyLine);
}

void TViewThread::AddDevanagari(std::string_view text) { batch_.piece(0, text); }
void TViewThread::AddTransliteration(std::string_view text) { batch_.piece(1, text); }
void TViewThread::AddEnglish(std::string_view text) { batch_.piece(2, text); }
