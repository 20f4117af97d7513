// The conversion driver: the runs of a document window and the three view
// threads that fill its outputs.
//
// Each document window has its own driver, which owns the threads of its
// run, the options the run converts with, its stop request and the line
// maps of the outputs. The window shows the run (RunView): the driver
// touches none of its controls. When a thread has left its body the driver,
// on the main thread, does the end accounting and lets the thread object go.
//
// A run converts the ITRANS text as it stood when the run started: the
// start copies the pane's items on the main thread, and every thread of the
// run reads its lines from that copy, so all outputs of a run are those of
// one text and the ITRANS pane needs no lock while they convert. A change of
// the text during a run leaves the run's outputs out of date (with
// Auto-Convert on it also starts the run again).
//
// Each view thread walks the lines, converts them on its own thread and
// hands its output to the main thread through the synchronised call. The
// sink calls of many lines travel together: the thread collects them (with
// the starts of the lines, which record the line map) and one synchronised
// step applies them in their order, so the outputs and the line maps are
// those of one step per piece, at a fraction of the cost.
#pragma once

#include "Panes.hpp"
#include "RunView.hpp"
#include "ViewBatch.hpp"

#include "kaveltor/conversion/converters.hpp"

#include <QThread>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class TViewThread;

// View threads of every document that have not yet ended.
int runningViewThreads();
// At the end of the program: asks every run to stop and runs the threads'
// main-thread steps until each of them has ended.
void stopAllViewThreads();

// What a run converts and how it shows, fixed when it starts.
struct ViewRun {
    kv::conversion::ConversionOptions options;
    // The ITRANS items when the run started.
    std::shared_ptr<const std::vector<std::string>> lines;
    // Started with Auto-Convert on: the outputs stay in sight and the other
    // controls are left alone; ticking the box during the run changes
    // nothing of this run.
    bool autoConvert = false;
};

// The conversion driver of one document window: its runs, the view threads
// of the current run, the options the run converts with and its stop
// request. Everything but the stop request belongs to the main thread.
class ConversionDriver final : public QObject {
    Q_OBJECT
public:
    explicit ConversionDriver(RunView &view);
    // Stops a run still going and waits until its threads have ended.
    ~ConversionDriver() override;

    // View threads of the current run that have not yet finished; 0 when no
    // run is going.
    int ActiveViewThreads = 0;
    // A new run is due as soon as the current one has ended.
    bool RestartRequested = false;
    // The stop request: the threads read it after each line or paragraph.
    std::atomic<bool> chkStop{false};

    // ConvertStart for this document.
    void start();
    // start() after the drawing that is due now: a start copies the whole
    // text (and its threads clear the outputs), which takes a while on a
    // long text, and the key that asked for it is shown first. Requests
    // coalesce.
    void startAfterDrawing();
    // The options of the current (or the last) run, taken when it started.
    const kv::conversion::ConversionOptions &runOptions() const { return run_.options; }
    // An output's line map: row r holds the output item where ITRANS line
    // r's output begins; -1 is an empty cell.
    std::vector<int> &lineMap(ViewKind kind) { return lineMaps_[static_cast<std::size_t>(kind)]; }
    const std::vector<int> &lineMap(ViewKind kind) const { return lineMaps_[static_cast<std::size_t>(kind)]; }
    // The ITRANS text has changed: the outputs of a run going now no longer
    // show it.
    void itransChanged() { ++itransRevision_; }
    // Threads of this driver that have not yet ended.
    int liveThreads() const { return static_cast<int>(threads_.size()); }
    // Stops the run for good (no restart) and runs the main thread's steps
    // until every thread has ended.
    void stopAndWait();

    // For tests: runs on a view thread before each ITRANS line (combined:
    // each paragraph, by its first line) is converted; what it throws ends
    // that thread as a converter failure would. Copied into the threads
    // when a run starts.
    std::function<void(ViewKind kind, int line)> faultForTests;

protected:
    bool event(QEvent *event) override;

private:
    friend class TViewThread;
    // The thread has returned from its body (QThread::finished): the end
    // accounting, then the thread object goes.
    void threadEnded(TViewThread *thread);
    void report(ViewKind kind, const std::string &failure);
    // An output's thread is about to convert ITRANS line `line`, whose
    // output begins in item `item`.
    void recordLine(ViewKind kind, int line, int item);
    // The output of the finishing thread shows the ITRANS text as it
    // stands: no change since the run started and no new run due.
    bool runIsCurrent() const { return !RestartRequested && itransRevision_ == runRevision_; }

    RunView &view_;
    std::vector<std::unique_ptr<TViewThread>> threads_;
    ViewRun run_;
    std::array<std::vector<int>, 3> lineMaps_;
    std::uint64_t itransRevision_ = 0, runRevision_ = 0;
    bool startPosted_ = false;
};

// A thread's turn to prepare its output: the threads of a run take their
// prepare steps one after another, so that the main thread clears one output
// per pass of its event loop and answers the user in between.
class PrepareTurn {
public:
    void open();
    void wait();

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

class TViewThread : public QThread, private kv::conversion::ViewSink {
    Q_OBJECT
public:
    ~TViewThread() override;

    // The limits of the output carried by one synchronised step. Its
    // operations and bytes follow what the main thread took for the last
    // step, so that one step costs it about kStepBudget and the user's input
    // comes through between the steps.
    static constexpr std::size_t kMinOperations = 16;
    static constexpr std::size_t kMaxOperations = 4096;
    static constexpr std::size_t kMinBytes = 512;
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    static constexpr std::chrono::microseconds kMaxStepWork{4000};
    static constexpr std::chrono::microseconds kStepBudget{8000};

    // The fields of the thread.
    int LineIndex = 0;
    const int FirstLine;
    const int LastLine;
    bool EnglishMode;
    bool StopRequested = false;

protected:
    // Driver: the driver of the document window the thread fills. Run: the
    // run's options and lines, used for every line of the run.
    TViewThread(ViewKind kind, int FirstLine, int LastLine, ConversionDriver &Driver, bool EnglishMode,
                const ViewRun &Run);
    void run() override;

public:
    // Before start: the thread prepares its output once `turn` is open (none:
    // at once) and opens `next` when it has, or when its body ends.
    void takeTurns(std::shared_ptr<PrepareTurn> turn, std::shared_ptr<PrepareTurn> next);

private:
    friend class ConversionDriver;
    class Lines;
    class PaneTarget;

    // Steps; the Do... parts run on the main thread.
    void PrepareOutput();
    void DoPrepareOutput();
    // Line i of the run's text.
    const std::string &FetchLine(int i);
    bool ReadStopRequest();
    void Flush();
    void DoAddBatch();
    void FinishOutput();
    void DoFinishOutput();

    // On the main thread, after a step of ops operations and bytes bytes
    // that took it so long: the limits of the next step.
    void fitStepSize(std::size_t ops, std::size_t bytes, std::chrono::steady_clock::duration took);
    void lineLoop(kv::conversion::ViewConverter &converter);
    void combinedLoop(kv::conversion::ViewConverter &converter);
    void maybeFlush();
    // Runs fn on the main thread; throws when the step could not run.
    void sync(const std::function<void()> &fn);

    // ViewSink: collected, applied on the main thread.
    void AddLineBreak(bool FirstOutput, bool FirstSegmentOfLine, bool EmptyLine) override;
    void AddDevanagari(std::string_view text) override;
    void AddTransliteration(std::string_view text) override;
    void AddEnglish(std::string_view text) override;

    const ViewKind kind_;
    ConversionDriver &driver_;
    RunView &view_; // called on the main thread only
    const ViewRun run_;
    const std::function<void(ViewKind, int)> fault_;
    std::string failure_; // what ended the body early
    kv::document::ViewBatch batch_;
    std::chrono::steady_clock::time_point lastStep_;
    std::shared_ptr<PrepareTurn> turn_, nextTurn_;
    // Limits of the next step; set inside the steps.
    std::size_t stepOperations_ = 256, stepBytes_ = 16 * 1024;
};

// Devanagari output.
class TMyThread final : public TViewThread {
    Q_OBJECT
public:
    TMyThread(int FirstLine, int LastLine, ConversionDriver &Driver, bool EnglishMode, const ViewRun &Run);
};

// Transliteration output.
class TMyThread2 final : public TViewThread {
    Q_OBJECT
public:
    TMyThread2(int FirstLine, int LastLine, ConversionDriver &Driver, bool EnglishMode, const ViewRun &Run);
};

// Combined output, by paragraphs.
class TMyThread3 final : public TViewThread {
    Q_OBJECT
public:
    TMyThread3(int FirstLine, int LastLine, ConversionDriver &Driver, bool EnglishMode, const ViewRun &Run);
};
