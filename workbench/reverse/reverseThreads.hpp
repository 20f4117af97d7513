// The worker threads of the reverse-conversion window, one class per tab.
//
// A worker only sequences a run: the prepare step, each item's conversion
// (the library call included) and the finish step run on the main thread
// through the synchronised call, one call per item of the source editor,
// while the worker waits; between two items the main thread handles input,
// so the window stays usable and Stop is seen.
#pragma once

#include <QPointer>
#include <QThread>

#include <atomic>
#include <functional>
#include <string>

class TReverseForm;

namespace kv::reverse {

// Set by every Stop button (and by closing the window), cleared when a run
// starts, read by the workers after each item: Stop on any tab stops every
// run in progress.
extern std::atomic<bool> ReverseStopFlag;

class TReverseThread : public QThread {
    Q_OBJECT
public:
    const int Tab;
    qint32 SourceCount = 0;  // items of the source editor
    qint32 SourceIndex = 0;  // the item being converted
    std::string SourceText;  // its bytes
    std::string ResultText;  // the library's result

    ~TReverseThread() override;

protected:
    TReverseThread(int tab, TReverseForm *form);
    void run() override;

private:
    // Runs fn with the window on the main thread; throws when the window is
    // gone or the step could not run.
    void sync(const std::function<void(TReverseForm &)> &fn);
    void Prepare(TReverseForm &form);
    void ConvertItem(TReverseForm &form);
    void Finish(TReverseForm &form);

    QPointer<TReverseForm> form_; // read on the main thread only
};

// Devanagari to ITRANS.
class TMyThread final : public TReverseThread {
    Q_OBJECT
public:
    explicit TMyThread(TReverseForm *form) : TReverseThread(0, form) {}
};

// Transliteration to ITRANS.
class TMyThread2 final : public TReverseThread {
    Q_OBJECT
public:
    explicit TMyThread2(TReverseForm *form) : TReverseThread(1, form) {}
};

// Devanagari to transliteration.
class TMyThread3 final : public TReverseThread {
    Q_OBJECT
public:
    explicit TMyThread3(TReverseForm *form) : TReverseThread(2, form) {}
};

// A new run of the tab's thread: a pending stop is cleared, the thread is
// started at a low priority and deletes itself when it has ended; the
// window hears of its end (TReverseForm::runEnded).
void startRun(int tab, TReverseForm *form);

// Workers whose run has not yet returned.
int runningWorkers();
// At the end of the program: every run is asked to stop, and the main
// thread's steps are run until each worker has ended.
void stopAllWorkers();

} // namespace kv::reverse
