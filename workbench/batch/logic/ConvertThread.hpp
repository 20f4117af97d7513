// The batch thread: converts the files of the batch list one after the
// other, each through the batch converters into an output file, and keeps
// its window up to date. Every step that reads or changes the window runs on
// the window's thread while the worker waits (the synchronised call); the
// reading, converting and writing of the files happen on the worker.
#pragma once

#include "kaveltor/conversion/batchrun.hpp"
#include "kaveltor/conversion/batchwriter.hpp"

#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kv::batch {

// What the batch thread asks of its window. Each call runs on the window's
// thread.
class BatchWindow {
public:
    // The values a run takes from the window as it starts.
    struct Start {
        std::vector<std::string> files; // the batch list: full paths, in list order
        std::string destination;        // the destination folder
        kv::conversion::SaveOption saveOption = kv::conversion::SaveOption::Rtf;
    };

    // Puts the window into its running state and gives the run's values.
    virtual Start BeginBatch() = 0;
    // The current file's progress to 0 and the status label to file index
    // of count.
    virtual void OpenSourceFile(int index, int count, const std::string &name) = 0;
    // The current file's progress bar.
    virtual void SetFileProgress(int percent) = 0;
    // How output names are chosen (destination edit, "If destination file
    // exists: " choice, save dialog), read when an output is created.
    virtual kv::conversion::OutputNaming Naming() = 0;
    // The window's style sheet, read when an output is created.
    virtual kv::conversion::StyleSheet Styles() = 0;
    virtual kv::conversion::SystemColorResolver ColorResolver() = 0;
    // The conversion options as they stand.
    virtual kv::conversion::ConversionOptions Options() = 0;
    // The message box, the report list and the overall progress bar.
    virtual void ShowMessage(const std::string &text) = 0;
    virtual void AddReport(const std::string &caption, int image) = 0;
    virtual void StepOverall() = 0;
    // The run has written an output file under path.
    virtual void OutputWritten(const std::string &path) = 0;
    // The files from index on are reported as stopped.
    virtual void ReportUserStop(int index) = 0;
    // The end steps: after the last file, and after a stop.
    virtual void FinishEnd() = 0;
    virtual void StopEnd() = 0;

protected:
    ~BatchWindow() = default;
};

// How a run ended.
enum class RunEnd { Running, Finished, Stopped, Failed };

class TConvertThread : public QThread {
    Q_OBJECT
public:
    // window lives on context's thread; stop is the window's stop request.
    TConvertThread(int conversionType, QObject *context, BatchWindow &window,
                   std::shared_ptr<const std::atomic<bool>> stop, QObject *parent = nullptr);

    // The run; after it, how it ended.
    void Execute();
    RunEnd End() const { return end_.load(); }

    // Fields of the run: the worker's while it runs.
    int ConversionType = 0;
    kv::conversion::SaveOption SaveOption = kv::conversion::SaveOption::Rtf;
    int CurrentFile = 0, FileCount = 0;
    std::string BatchDestinationDir, InputFile, OutputBase, ProposedPath;
    long long BatchInputSize = 0; // the input's size in whole 128-byte blocks
    int BatchLineCounter = 0;

protected:
    void run() override { Execute(); }

private:
    friend class WindowSide;
    friend class FileProgress;
    // Runs fn on the window's thread and waits, after the report calls made
    // since the last step; throws when the window is gone.
    void step(const std::function<void()> &fn);
    bool onWindowThread() const;
    void refreshOptions();
    kv::conversion::ConversionOptions options() const;

    QObject *context_;
    QThread *windowThread_;
    BatchWindow &window_;
    std::shared_ptr<const std::atomic<bool>> stop_;
    std::atomic<RunEnd> end_{RunEnd::Running};
    std::vector<std::function<void()>> pending_; // the worker's; run inside its next step
    std::atomic<bool> optLd_{false}, optKsh_{false}, optHalantaYa_{false};
};

} // namespace kv::batch
