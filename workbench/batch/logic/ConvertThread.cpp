#include "ConvertThread.hpp"

#include "kaveltor/conversion/batchformat.hpp"
#include "kaveltor/conversion/paragraphs.hpp"
#include "kaveltor/platform/SynchronisedCall.hpp"

#include "kaveltor/richtext/atomicfile.hpp"

#include <ext/stdio_filebuf.h>

#include <cerrno>
#include <chrono>
#include <istream>
#include <stdexcept>

#include <sys/stat.h>

namespace kv::batch {

using namespace kv::conversion;

// The window's report, message box and save dialog as the writer sees them:
// called directly on the window's thread (inside a step). From the worker, a
// report entry and a step of the overall bar (a finished file) go with the
// run's next step, in their order; the save dialog is a step of its own.
class WindowSide final : public BatchReport, public kv::conversion::FilePicker {
public:
    explicit WindowSide(TConvertThread &thread) : t_(thread) {}

    void ShowMessage(std::string_view text) override
    {
        onWindow([&] { t_.window_.ShowMessage(std::string(text)); });
    }
    void AddReport(std::string_view caption, int image) override
    {
        if (t_.onWindowThread())
            t_.window_.AddReport(std::string(caption), image);
        else
            t_.pending_.push_back([this, caption = std::string(caption), image] { t_.window_.AddReport(caption, image); });
    }
    void OutputWritten(const std::string &path) override
    {
        if (t_.onWindowThread())
            t_.window_.OutputWritten(path);
        else
            t_.pending_.push_back([this, path] { t_.window_.OutputWritten(path); });
    }
    void StepOverall() override
    {
        if (t_.onWindowThread())
            t_.window_.StepOverall();
        else
            t_.pending_.push_back([this] { t_.window_.StepOverall(); });
    }
    std::string PickSaveFile(const SaveAsRequest &request) override
    {
        std::string chosen;
        onWindow([&] {
            const OutputNaming naming = t_.window_.Naming();
            if (naming.Picker)
                chosen = naming.Picker->PickSaveFile(request);
        });
        return chosen;
    }

private:
    void onWindow(const std::function<void()> &fn)
    {
        if (t_.onWindowThread())
            fn();
        else
            t_.step(fn);
    }

    TConvertThread &t_;
};

// The per-line (per-block) steps of the conversion loop: the progress bar
// is looked at every 100 lines, the stop request read after each. The bar
// is moved only when its value changes, and at most 25 times a second: each
// move is a step the worker waits for.
class FileProgress final : public BatchFileSteps {
public:
    FileProgress(TConvertThread &thread, const StreamLineReader &reader) : t_(thread), reader_(reader) {}

    void StepFileProgress() override
    {
        if (++t_.BatchLineCounter < 100)
            return;
        t_.BatchLineCounter = 0;
        if (t_.BatchInputSize <= 0)
            return; // a file under 128 bytes leaves the bar as it is
        const long long blocks = static_cast<long long>(reader_.Position() / 128);
        const int percent = static_cast<int>(blocks * 100 / t_.BatchInputSize);
        const auto now = std::chrono::steady_clock::now();
        if (percent == shown_ || now - last_ < std::chrono::milliseconds(40))
            return;
        t_.step([&] {
            t_.window_.SetFileProgress(percent);
            t_.refreshOptions();
        });
        shown_ = percent;
        last_ = now;
    }
    bool StopRequested() override { return t_.stop_->load(); }

private:
    TConvertThread &t_;
    const StreamLineReader &reader_;
    int shown_ = 0; // the file's bar starts at 0
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

TConvertThread::TConvertThread(int conversionType, QObject *context, BatchWindow &window,
                               std::shared_ptr<const std::atomic<bool>> stop, QObject *parent)
    : QThread(parent), ConversionType(conversionType), context_(context), windowThread_(context->thread()),
      window_(window), stop_(std::move(stop))
{
}

bool TConvertThread::onWindowThread() const { return QThread::currentThread() == windowThread_; }

void TConvertThread::step(const std::function<void()> &fn)
{
    std::vector<std::function<void()>> pending = std::move(pending_);
    pending_.clear();
    runStepOnMain(context_, [&] {
        for (const std::function<void()> &call : pending)
            call();
        fn();
    });
}

void TConvertThread::refreshOptions()
{
    const ConversionOptions o = window_.Options();
    optLd_ = o.UseLdCode;
    optKsh_ = o.UseKshCode;
    optHalantaYa_ = o.UseHalantaYa;
}

ConversionOptions TConvertThread::options() const
{
    ConversionOptions o;
    o.UseLdCode = optLd_.load();
    o.UseKshCode = optKsh_.load();
    o.UseHalantaYa = optHalantaYa_.load();
    return o;
}

void TConvertThread::Execute()
{
    const auto type = static_cast<kv::conversion::ConversionType>(ConversionType);
    std::string failedName; // the input the run failed on
    try {
        BatchWindow::Start start;
        step([&] {
            start = window_.BeginBatch();
            refreshOptions();
        });
        FileCount = static_cast<int>(start.files.size());
        BatchDestinationDir = start.destination;
        SaveOption = start.saveOption;

        // The inputs as the file system knows them, taken once: an output
        // name is checked against them in one look, however long the list.
        const FileIdentities inputs(start.files);

        WindowSide side(*this);
        BatchRunState state;
        BatchWriter writer(state, OutputNaming{}, side);
        BatchConverter converter(writer, state, [this] { return options(); });

        for (int i = 0; i < FileCount; ++i) {
            CurrentFile = i;
            InputFile = start.files[static_cast<std::size_t>(i)];
            const std::string name(FileNamePart(InputFile));
            failedName = name;
            BatchLineCounter = 0;
            // Only a regular file is read; nothing else (a FIFO, a device, a
            // folder) is waited on.
            const int fd = kv::richtext::openRegularFile(InputFile);
            std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> buffer;
            if (fd >= 0) {
                buffer = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd, std::ios::in | std::ios::binary,
                                                                            std::size_t(1) << 16);
                struct stat sb {};
                BatchInputSize = ::fstat(fd, &sb) == 0 && sb.st_size > 0 ? static_cast<long long>(sb.st_size) / 128 : 0;
            }
            std::istream in(buffer.get());
            OutputBase = BaseNameOf(InputFile);
            // One step: the file's line in the window and the window's values
            // its output is created with.
            OutputNaming naming;
            StyleSheet styles;
            SystemColorResolver resolver;
            step([&] {
                window_.OpenSourceFile(i, FileCount, name);
                if (!buffer) {
                    window_.AddReport("Error opening " + name, ReportError);
                    return;
                }
                naming = window_.Naming();
                styles = window_.Styles();
                resolver = window_.ColorResolver();
            });
            if (!buffer) {
                end_ = RunEnd::Failed;
                return;
            }
            // The output file is created here, off the window's thread; the
            // save dialog, the message and the report still go to the window.
            naming.Picker = &side;
            naming.BatchInputs = inputs;
            writer.Naming() = std::move(naming);
            writer.SetStyles(styles, std::move(resolver));
            std::string folder = BatchDestinationDir;
            if (folder.empty() || folder.back() != '/')
                folder.push_back('/');
            ProposedPath = folder + OutputBase + std::string(OutputExtension(SaveOption));
            if (!writer.CreateOutput(SaveOption, ProposedPath)) { // the reason is reported
                step([] {});
                end_ = RunEnd::Failed;
                return;
            }
            state.AtFileStart = true;
            StreamLineReader reader(in);
            FileProgress progress(*this, reader);
            const bool stopped = ConvertInputFile(reader, type, converter, progress);
            if (in.bad())
                throw std::runtime_error("Could not read " + InputFile);
            buffer.reset();
            writer.FinishOutputFile(stopped);
            if (stopped) {
                step([&] { window_.ReportUserStop(i); });
                step([&] { window_.StopEnd(); });
                end_ = RunEnd::Stopped;
                return;
            }
        }
        step([&] { window_.FinishEnd(); });
        end_ = RunEnd::Finished;
    } catch (...) {
        // The output being written is given up (the writer is gone by now:
        // its temporary file is removed and a file it was to replace stays
        // as it was). The window stays as the run left it.
        end_ = RunEnd::Failed;
        try {
            if (!failedName.empty())
                step([&] { window_.AddReport("Error converting " + failedName, ReportError); });
        } catch (...) {
        }
    }
}

} // namespace kv::batch
