// The conversion driver: ConvertStart and the three view threads that fill
// a document window's outputs.
//
// Each document window has its own driver, which owns the threads of its
// run, the options the run converts with and its stop request. When a
// thread has left its body the driver, on the main thread, does the end
// accounting and lets the thread object go.
//
// Each view thread walks the ITRANS items, converts them on its own thread
// and hands its output to the main thread through the synchronised call.
// The sink calls of many lines travel together: the thread collects them
// (with the starts of the lines, which record the line map) and one
// synchronised step applies them in their order, so the outputs and the line
// maps are those of one step per piece, at a fraction of the cost.
#pragma once

#include "Panes.hpp"
#include "TableSeam.hpp"
#include "ViewBatch.hpp"

#include "kaveltor/conversion/converters.hpp"

#include <QPointer>
#include <QSizeF>
#include <QThread>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TChildForm;
class TViewThread;

void ConvertStart(TChildForm *Child);
void convertstartauto(TChildForm *Child);

// View threads of every document that have not yet ended.
int runningViewThreads();
// At the end of the program: asks every run to stop and runs the threads'
// main-thread steps until each of them has ended.
void stopAllViewThreads();

// The conversion driver of one document window: its runs, the view threads
// of the current run, the options the run converts with and its stop
// request. Everything but the stop request belongs to the main thread.
class ConversionDriver final : public QObject {
    Q_OBJECT
public:
    explicit ConversionDriver(TChildForm &child);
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
    // The options of the current (or the last) run, taken when it started.
    const kv::conversion::ConversionOptions &runOptions() const { return options_; }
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

private:
    friend class TViewThread;
    // The thread has returned from its body (QThread::finished): the end
    // accounting, then the thread object goes.
    void threadEnded(TViewThread *thread);
    void report(ViewKind kind, const std::string &failure);

    TChildForm &child_;
    std::vector<std::unique_ptr<TViewThread>> threads_;
    kv::conversion::ConversionOptions options_;
};

class TViewThread : public QThread, private kv::conversion::ViewSink {
    Q_OBJECT
public:
    ~TViewThread() override;

    // Items fetched per synchronised step, and the limits of the output
    // carried by one step.
    static constexpr int kFetchLines = 256;
    static constexpr std::size_t kMaxOperations = 4096;
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    static constexpr std::chrono::microseconds kMaxStepWork{4000};

    // The fields of the thread.
    int LineIndex = 0;
    const int FirstLine;
    const int LastLine;
    bool EnglishMode;
    bool StopRequested = false;

protected:
    // Options: the run's snapshot, used for every line of the run.
    TViewThread(ViewKind kind, int FirstLine, int LastLine, TChildForm *Child, bool EnglishMode,
                const kv::conversion::ConversionOptions &Options);
    void run() override;

private:
    friend class ConversionDriver;
    class Lines;
    class PaneTarget;

    // Steps; the Do... parts run on the main thread.
    void PrepareOutput();
    void DoPrepareOutput(TChildForm &child);
    // Item i of the ITRANS pane, fetched in blocks; null past the end of the
    // text (also when the text was edited meanwhile and is now shorter).
    const std::string *FetchLine(int i);
    void DoFetchLine(TChildForm &child, int from);
    bool ReadStopRequest();
    void Flush();
    void DoAddBatch(TChildForm &child);
    void FinishOutput();
    void DoFinishOutput(TChildForm &child);

    void lineLoop(kv::conversion::ViewConverter &converter);
    void combinedLoop(kv::conversion::ViewConverter &converter);
    void maybeFlush();
    // Runs fn with the document on the main thread; throws when the step
    // could not run.
    void sync(const std::function<void(TChildForm &)> &fn);

    // ViewSink: collected, applied on the main thread.
    void AddLineBreak(bool FirstOutput, bool FirstSegmentOfLine, bool EmptyLine) override;
    void AddDevanagari(std::string_view text) override;
    void AddTransliteration(std::string_view text) override;
    void AddEnglish(std::string_view text) override;

    const ViewKind kind_;
    TChildForm &child_; // touched on the main thread only
    ConversionDriver &driver_;
    const kv::conversion::ConversionOptions options_;
    const std::function<void(ViewKind, int)> fault_;
    std::string failure_; // what ended the body early
    kv::view::ViewBatch batch_;
    std::vector<std::string> lines_; // item FirstLine + j at j
    int knownCount_ = 0;             // items of the ITRANS pane at the last fetch
    QPointer<QWidget> suspended_; // what the prepare step suspended; main thread only
    std::chrono::steady_clock::time_point lastStep_;
    QSizeF pageSize_; // of the hidden pane, main thread only
};

// Devanagari output.
class TMyThread final : public TViewThread {
    Q_OBJECT
public:
    TMyThread(int FirstLine, int LastLine, TChildForm *Child, bool EnglishMode,
              const kv::conversion::ConversionOptions &Options);
};

// Transliteration output.
class TMyThread2 final : public TViewThread {
    Q_OBJECT
public:
    TMyThread2(int FirstLine, int LastLine, TChildForm *Child, bool EnglishMode,
               const kv::conversion::ConversionOptions &Options);
};

// Combined output, by paragraphs.
class TMyThread3 final : public TViewThread {
    Q_OBJECT
public:
    TMyThread3(int FirstLine, int LastLine, TChildForm *Child, bool EnglishMode,
               const kv::conversion::ConversionOptions &Options);
};
