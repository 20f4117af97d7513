// The conversion driver: ConvertStart and the three view threads that fill
// a document window's outputs.
//
// Each view thread walks the ITRANS items, converts them on its own thread
// and hands its output to the main thread through the synchronised call.
// The sink calls of many lines travel together: the thread collects them
// (with the starts of the lines, which record the line map) and one
// synchronised step applies them in their order, so the outputs and the line
// maps are those of one step per piece, at a fraction of the cost.
#pragma once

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
enum class ViewKind;

// An insertion from the character table happened since the last run ended.
extern bool TableFocusFlag;
// The character-table window, when there is one.
extern QPointer<QWidget> TableForm;

void ConvertStart(TChildForm *Child);
void convertstartauto(TChildForm *Child);

// View threads of every document that have not yet returned.
int runningViewThreads();
// At the end of the program: asks every run to stop and runs the threads'
// main-thread steps until each of them has ended.
void stopAllViewThreads();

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
    TViewThread(ViewKind kind, int FirstLine, int LastLine, TChildForm *Child, bool EnglishMode);
    void run() override;

private:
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
    void EndAccounting();

    void lineLoop(kv::conversion::ViewConverter &converter);
    void combinedLoop(kv::conversion::ViewConverter &converter);
    void maybeFlush();
    // Runs fn with the document on the main thread; throws when the window
    // is gone or the step could not run.
    void sync(const std::function<void(TChildForm &)> &fn);

    // ViewSink: collected, applied on the main thread.
    void AddLineBreak(bool FirstOutput, bool FirstSegmentOfLine, bool EmptyLine) override;
    void AddDevanagari(std::string_view text) override;
    void AddTransliteration(std::string_view text) override;
    void AddEnglish(std::string_view text) override;

    const ViewKind kind_;
    QPointer<TChildForm> child_; // read on the main thread only
    std::shared_ptr<std::atomic<bool>> stop_;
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
    TMyThread(int FirstLine, int LastLine, TChildForm *Child, bool EnglishMode);
};

// Transliteration output.
class TMyThread2 final : public TViewThread {
    Q_OBJECT
public:
    TMyThread2(int FirstLine, int LastLine, TChildForm *Child, bool EnglishMode);
};

// Combined output, by paragraphs.
class TMyThread3 final : public TViewThread {
    Q_OBJECT
public:
    TMyThread3(int FirstLine, int LastLine, TChildForm *Child, bool EnglishMode);
};
