// Naming, creating and finishing batch output files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "kaveltor/conversion/batchwriter.hpp"

using namespace kv::conversion;
namespace fs = std::filesystem;

namespace {

class TempDir {
public:
    TempDir()
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() / ("kv_batchwriter_" + std::string(info->name()) + "_" +
                                             std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string operator/(const std::string &name) const { return (path_ / name).string(); }
    std::string str() const { return path_.string(); }
    std::set<std::string> names() const
    {
        std::set<std::string> out;
        for (const auto &e : fs::directory_iterator(path_))
            out.insert(e.path().filename().string());
        return out;
    }

private:
    fs::path path_;
};

void writeFile(const std::string &path, const std::string &bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct RecordingReport : BatchReport {
    std::vector<std::string> messages;
    std::vector<std::pair<std::string, int>> entries;
    int steps = 0;
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    void AddReport(std::string_view caption, int image) override { entries.emplace_back(caption, image); }
    void StepOverall() override { ++steps; }
};

struct ScriptedPicker : FilePicker {
    std::string answer;
    std::vector<SaveAsRequest> asked;
    std::string PickSaveFile(const SaveAsRequest &request) override
    {
        asked.push_back(request);
        return answer;
    }
};

OutputNaming naming(const TempDir &dir, DestinationOption option, FilePicker *picker = nullptr,
                    std::vector<std::string> inputs = {})
{
    return OutputNaming{dir.str(), option, picker, std::move(inputs)};
}

// Creates an output for base "x", writes one run and finishes it.
bool writeOne(BatchWriter &w, const TempDir &dir, SaveOption format, const std::string &text = "hello")
{
    const std::string proposed = dir / ("x" + std::string(OutputExtension(format)));
    if (!w.CreateOutput(format, proposed))
        return false;
    w.WriteBreak(true, true, false);
    w.WriteRun(text, 0);
    w.FinishOutputFile(false);
    return true;
}

} // namespace

TEST(BatchWriter, RenameTakesTheFirstFreeNumber)
{
    TempDir dir;
    writeFile(dir / "x.rtf", "old");
    writeFile(dir / "x_1.rtf", "old1");
    BatchRunState state;
    RecordingReport report;
    BatchWriter w(state, naming(dir, DestinationOption::Rename), report);
    ASSERT_TRUE(writeOne(w, dir, SaveOption::Rtf));
    EXPECT_EQ(w.OutputPath(), dir / "x_2.rtf");
    EXPECT_EQ(readFile(dir / "x.rtf"), "old");
    EXPECT_EQ(readFile(dir / "x_1.rtf"), "old1");
    EXPECT_EQ(readFile(dir / "x_2.rtf").substr(0, 17), "{\\rtf1\\ansi\\deff0");
    ASSERT_EQ(report.entries.size(), 1u);
    EXPECT_EQ(report.entries[0], (std::pair<std::string, int>{"Saved: x_2.rtf", ReportSaved}));
    EXPECT_EQ(report.steps, 1);
    EXPECT_TRUE(report.messages.empty());
    // Nothing else is left in the folder: no temporary file.
    EXPECT_EQ(dir.names(), (std::set<std::string>{"x.rtf", "x_1.rtf", "x_2.rtf"}));
}

TEST(BatchWriter, RenameGivesUpAfterNineHundredNinetyNine)
{
    TempDir dir;
    writeFile(dir / "x.txt", "");
    for (int n = 1; n <= 999; ++n)
        writeFile(dir / ("x_" + std::to_string(n) + ".txt"), "");
    EXPECT_EQ(MakeTxtFileName(dir / "x.txt", naming(dir, DestinationOption::Rename)).Path, "");
    BatchRunState state;
    RecordingReport report;
    BatchWriter w(state, naming(dir, DestinationOption::Rename), report);
    EXPECT_FALSE(w.CreateTxtOutput(dir / "x.txt"));
    EXPECT_EQ(report.messages, std::vector<std::string>{"Could not create file!"});
    ASSERT_EQ(report.entries.size(), 1u);
    EXPECT_EQ(report.entries[0], (std::pair<std::string, int>{"Error converting x.txt", ReportError}));
}

TEST(BatchWriter, OverwriteReplacesOnlyWhenTheFileIsFinished)
{
    TempDir dir;
    writeFile(dir / "x.txt", "old");
    BatchRunState state;
    RecordingReport report;
    BatchWriter w(state, naming(dir, DestinationOption::Overwrite), report);
    ASSERT_TRUE(w.CreateTxtOutput(dir / "x.txt"));
    w.WriteBreak(true, true, false);
    w.WriteRun("new", 0);
    EXPECT_EQ(readFile(dir / "x.txt"), "old");
    w.FinishOutputFile(false);
    EXPECT_EQ(readFile(dir / "x.txt"), "new");
    EXPECT_EQ(dir.names(), (std::set<std::string>{"x.txt"}));
}

TEST(BatchWriter, PromptAsksOnlyWhenTheNameIsTaken)
{
    TempDir dir;
    ScriptedPicker picker;
    picker.answer = dir / "chosen.any";
    BatchRunState state;
    RecordingReport report;
    BatchWriter w(state, naming(dir, DestinationOption::Prompt, &picker), report);
    ASSERT_TRUE(writeOne(w, dir, SaveOption::Html));
    EXPECT_TRUE(picker.asked.empty());
    EXPECT_EQ(w.OutputPath(), dir / "x.html");

    ASSERT_TRUE(writeOne(w, dir, SaveOption::Html));
    ASSERT_EQ(picker.asked.size(), 1u);
    const SaveAsRequest &r = picker.asked[0];
    EXPECT_EQ(r.Title, "File already exists! Save As ...");
    EXPECT_EQ(r.Filter, "Rich Text Format|.rtf|Web Page|.html|Plain Text|.txt");
    EXPECT_EQ(r.FilterIndex, 2);
    EXPECT_EQ(r.FileName, "x.html");
    EXPECT_EQ(r.InitialDir, dir.str());
    // The chosen path is taken as typed, without an added extension.
    EXPECT_EQ(w.OutputPath(), dir / "chosen.any");
    EXPECT_NE(readFile(dir / "chosen.any").find("<p>hello</p>"), std::string::npos);
    EXPECT_EQ(report.entries.back(), (std::pair<std::string, int>{"Saved: chosen.any", ReportSaved}));

    // Cancel: no file.
    picker.answer.clear();
    EXPECT_FALSE(writeOne(w, dir, SaveOption::Html));
    EXPECT_EQ(report.messages, std::vector<std::string>{"Could not create file!"});
    EXPECT_EQ(report.entries.back(), (std::pair<std::string, int>{"Error converting x.html", ReportError}));
    EXPECT_EQ(dir.names(), (std::set<std::string>{"x.html", "chosen.any"}));
}

TEST(BatchWriter, AnOutputNeverReplacesAnInputOfTheBatch)
{
    TempDir dir;
    writeFile(dir / "x.txt", "ka\r\n");
    writeFile(dir / "x.itx", "kha\r\n");
    const std::vector<std::string> inputs = {dir / "x.itx", dir / "x.txt"};
    RecordingReport report;
    BatchRunState state;
    {
        // x.itx converted to plain text would be written over the input x.txt.
        BatchWriter w(state, naming(dir, DestinationOption::Overwrite, nullptr, inputs), report);
        EXPECT_FALSE(w.CreateTxtOutput(dir / "x.txt"));
    }
    EXPECT_EQ(report.messages, std::vector<std::string>{"Could not create file!"});
    EXPECT_EQ(report.entries.back(), (std::pair<std::string, int>{"Error converting x.txt", ReportError}));
    // The same file through another spelling of its path.
    const std::string other = dir.str() + "/./sub/../x.txt";
    fs::create_directory(dir / "sub");
    EXPECT_EQ(MakeTxtFileName(other, OutputNaming{dir.str() + "/sub/..", DestinationOption::Overwrite, nullptr, inputs})
                  .Path,
              "");
    // Prompt: a dialog answer that names an input is refused too.
    ScriptedPicker picker;
    picker.answer = dir / "x.itx";
    EXPECT_EQ(MakeTxtFileName(dir / "x.txt", naming(dir, DestinationOption::Prompt, &picker, inputs)).Path, "");
    // Rename never picks an existing file.
    EXPECT_EQ(MakeTxtFileName(dir / "x.txt", naming(dir, DestinationOption::Rename, nullptr, inputs)).Path,
              dir / "x_1.txt");
    EXPECT_EQ(readFile(dir / "x.txt"), "ka\r\n");
    EXPECT_EQ(readFile(dir / "x.itx"), "kha\r\n");
}

TEST(BatchWriter, NamingStripsTheFormatExtensionAndReadsTheDestinationAgain)
{
    TempDir dir;
    TempDir other;
    const OutputNaming n = naming(dir, DestinationOption::Overwrite);
    // The base is the proposed name without its extension; the folder is
    // the destination folder of the moment.
    EXPECT_EQ(MakeRtfFileName(other / "notes.txt.rtf", n).Path, dir / "notes.txt.rtf");
    EXPECT_EQ(MakeHtmlFileName(other / "a.html", n).Path, dir / "a.html");
    EXPECT_EQ(MakeTxtFileName("a.rtf", n).Path, dir / "a.rtf.txt");
    EXPECT_FALSE(MakeTxtFileName("a.txt", n).Fresh);
    EXPECT_TRUE(MakeTxtFileName("a.txt", naming(dir, DestinationOption::Rename)).Fresh);
    EXPECT_EQ(BaseNameOf("/d/notes.txt.bak"), "notes.txt");
    EXPECT_EQ(BaseNameOf("/d/my.txt.copy.txt"), "my.txt.copy");
    EXPECT_EQ(BaseNameOf("/d/readme"), "readme");
}

TEST(BatchWriter, AFreshNameTakenMeanwhileIsNotOpened)
{
    TempDir dir;
    writeFile(dir / "x.rtf", "theirs");
    OutputFile f;
    bool exists = false;
    EXPECT_FALSE(f.Open(dir / "x.rtf", true, &exists));
    EXPECT_TRUE(exists);
    EXPECT_EQ(readFile(dir / "x.rtf"), "theirs");
}

TEST(BatchWriter, AnUnfinishedOutputLeavesNothingBehind)
{
    TempDir dir;
    writeFile(dir / "y.txt", "old");
    RecordingReport report;
    BatchRunState state;
    {
        BatchWriter w(state, naming(dir, DestinationOption::Rename), report);
        ASSERT_TRUE(w.CreateTxtOutput(dir / "x.txt"));
        w.WriteRun("partial", 0);
    }
    {
        BatchWriter w(state, naming(dir, DestinationOption::Overwrite), report);
        ASSERT_TRUE(w.CreateTxtOutput(dir / "y.txt"));
        w.WriteRun("partial", 0);
    }
    EXPECT_EQ(dir.names(), (std::set<std::string>{"y.txt"}));
    EXPECT_EQ(readFile(dir / "y.txt"), "old");
}

TEST(BatchWriter, StoppedOutputIsFinishedButNotReportedAsSaved)
{
    TempDir dir;
    RecordingReport report;
    BatchRunState state;
    BatchWriter w(state, naming(dir, DestinationOption::Rename), report);
    ASSERT_TRUE(w.CreateHtmlOutput(dir / "x.html"));
    state.AtFileStart = true;
    w.WriteBreak(state.AtFileStart, true, false);
    w.WriteRun("a", 0);
    w.FinishOutputFile(true);
    const std::string html = readFile(dir / "x.html");
    EXPECT_TRUE(html.ends_with("<p>a</p>\r\n</body></html>"));
    EXPECT_TRUE(report.entries.empty());
    EXPECT_EQ(report.steps, 0);
}

TEST(BatchWriter, CreationClearsTheEmptyLineFlag)
{
    TempDir dir;
    RecordingReport report;
    BatchRunState state;
    state.PrevLineEmpty = true;
    BatchWriter w(state, naming(dir, DestinationOption::Rename), report);
    ASSERT_TRUE(w.CreateTxtOutput(dir / "x.txt"));
    EXPECT_FALSE(state.PrevLineEmpty);
}

TEST(BatchWriter, MissingFolderCannotBeCreated)
{
    TempDir dir;
    RecordingReport report;
    BatchRunState state;
    OutputNaming n{dir / "missing", DestinationOption::Rename, nullptr, {}};
    BatchWriter w(state, n, report);
    EXPECT_FALSE(w.CreateRtfOutput(dir / "missing/x.rtf"));
    EXPECT_EQ(report.messages, std::vector<std::string>{"Could not create file!"});
    n.Option = DestinationOption::Overwrite;
    BatchWriter w2(state, n, report);
    EXPECT_FALSE(w2.CreateRtfOutput(dir / "missing/x.rtf"));
}

TEST(BatchWriter, LargeOutputsAreWrittenWhole)
{
    TempDir dir;
    RecordingReport report;
    BatchRunState state;
    BatchWriter w(state, naming(dir, DestinationOption::Rename), report);
    ASSERT_TRUE(w.CreateTxtOutput(dir / "x.txt"));
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        const std::string run = "line " + std::to_string(i);
        w.WriteBreak(i == 0, true, false);
        w.WriteRun(run, 0);
        expected += (i ? "\r\n" : "") + run;
    }
    w.FinishOutputFile(false);
    EXPECT_EQ(readFile(dir / "x.txt"), expected);
}
