// Naming, creating and finishing batch output files.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "kaveltor/conversion/batchwriter.hpp"

using namespace kv::conversion;
namespace fs = std::filesystem;

namespace {

// A scratch folder for one test. It is created empty under the system temporary folder, and it is
// removed with everything in it when the object goes out of scope, also when an ASSERT ends the
// test early.
class TempDir {
public:
    TempDir()
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name plus this object's address keeps two TempDirs alive in one test apart, as
        // in NamingStripsTheFormatExtensionAndReadsTheDestinationAgain, which uses dir and other.
        path_ = fs::temp_directory_path() / ("kv_batchwriter_" + std::string(info->name()) + "_" +
                                             std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        // This clears anything an earlier run left under the same name, so names() sees only what
        // this test writes.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    // The result is a string, so tests can compare it directly with OutputPath() and with the Path
    // of a naming result.
    std::string operator/(const std::string &name) const { return (path_ / name).string(); }
    std::string str() const { return path_.string(); }
    // This lists only the direct entries, and dot files are among them, which is how tests see
    // leftover work files. A set makes the comparison independent of directory order.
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

// Binary mode writes "\r\n" unchanged. The temporary stream closes at the end of the statement, so
// the file is complete before the next line reads it.
void writeFile(const std::string &path, const std::string &bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, not an error.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// This stores every BatchReport callback in order, so tests can check the messages, the report
// entries (caption and image) and how many steps were taken.
struct RecordingReport : BatchReport {
    std::vector<std::string> messages;
    std::vector<std::pair<std::string, int>> entries;
    int steps = 0;
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    void AddReport(std::string_view caption, int image) override { entries.emplace_back(caption, image); }
    // A saved output counts one step. A stopped one counts none, as
    // StoppedOutputIsFinishedButNotReportedAsSaved expects.
    void StepOverall() override { ++steps; }
};

// It returns the same answer for every request and keeps each request for inspection. An empty
// answer stands for a cancelled dialog.
struct ScriptedPicker : FilePicker {
    std::string answer;
    std::vector<SaveAsRequest> asked;
    std::string PickSaveFile(const SaveAsRequest &request) override
    {
        asked.push_back(request);
        return answer;
    }
};

// The destination folder is always dir. Picker and inputs default to none, so only the Prompt and
// input tests pass them.
OutputNaming naming(const TempDir &dir, DestinationOption option, FilePicker *picker = nullptr,
                    std::vector<std::string> inputs = {})
{
    return OutputNaming{dir.str(), option, picker, std::move(inputs)};
}

mode_t modeOf(const std::string &path)
{
    struct stat sb {};
    // The mask 07777 drops the file-type bits, so the result compares directly with 0640u or
    // 0444u. A failed stat gives 0, which matches no expected mode.
    return ::stat(path.c_str(), &sb) == 0 ? sb.st_mode & 07777 : 0;
}

// What a child process ends with.
enum ChildCode { ChildPassed = 0, ChildFailed = 1, CannotArrange = 2 };

// Runs body in a child process and returns its exit code (a child that dies
// counts as failed). asNobody: a root process first becomes nobody (uid and
// gid 65534), so that file modes hold for it; where that cannot be done the
// child ends with CannotArrange.
int inChild(const std::function<int()> &body, bool asNobody = false)
{
    // Buffered stdio output is flushed before fork so that parent and child do not both print it.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Supplementary groups and the gid are dropped before the uid, because once the uid is no
        // longer root the process may not change its groups. Any failed step ends the child with
        // CannotArrange.
        if (asNobody && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
             ::setresuid(65534, 65534, 65534) != 0))
            ::_exit(CannotArrange);
        ::_exit(body());
    }
    int status = 0;
    // A failed fork, a failed wait and a child killed by a signal all count as ChildFailed, so a
    // crash can never read as a pass.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return ChildFailed;
    return WEXITSTATUS(status);
}

// Creates an output for base "x", writes one run and finishes it.
bool writeOne(BatchWriter &w, const TempDir &dir, SaveOption format, const std::string &text = "hello")
{
    // For Html this proposes dir/x.html, with the extension taken from the format.
    const std::string proposed = dir / ("x" + std::string(OutputExtension(format)));
    // When creation is refused, nothing is written and false is returned; the Prompt test's cancel
    // case relies on this.
    if (!w.CreateOutput(format, proposed))
        return false;
    // As LargeOutputsAreWrittenWhole shows, a break whose first argument is true writes no CR LF
    // before the run, so the file starts with the text.
    w.WriteBreak(true, true, false);
    w.WriteRun(text, 0);
    // false means not stopped, so the output is reported as saved and counts a step.
    w.FinishOutputFile(false);
    return true;
}

} // namespace

// x.rtf and x_1.rtf are taken, so Rename tries x_1 and then settles on x_2, the first free number,
// leaving both old files as they were.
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
    // Only the first 17 bytes are compared, the RTF header the writer puts in front of the text.
    EXPECT_EQ(readFile(dir / "x_2.rtf").substr(0, 17), "{\\rtf1\\ansi\\deff0");
    ASSERT_EQ(report.entries.size(), 1u);
    // The caption carries the file name only, not its folder.
    EXPECT_EQ(report.entries[0], (std::pair<std::string, int>{"Saved: x_2.rtf", ReportSaved}));
    EXPECT_EQ(report.steps, 1);
    EXPECT_TRUE(report.messages.empty());
    // Nothing else is left in the folder: no temporary file.
    EXPECT_EQ(dir.names(), (std::set<std::string>{"x.rtf", "x_1.rtf", "x_2.rtf"}));
}

// x.txt and x_1.txt through x_999.txt all exist, so no numbered name is left.
TEST(BatchWriter, RenameGivesUpAfterNineHundredNinetyNine)
{
    TempDir dir;
    writeFile(dir / "x.txt", "");
    for (int n = 1; n <= 999; ++n)
        writeFile(dir / ("x_" + std::to_string(n) + ".txt"), "");
    // Running out of names gives an empty Path rather than a number above 999.
    EXPECT_EQ(MakeTxtFileName(dir / "x.txt", naming(dir, DestinationOption::Rename)).Path, "");
    BatchRunState state;
    RecordingReport report;
    BatchWriter w(state, naming(dir, DestinationOption::Rename), report);
    // A failed creation gives one message and one error entry, and the entry names the proposed
    // file.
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
    // Before FinishOutputFile the old content is still in place; the new text is not visible under
    // the name yet.
    EXPECT_EQ(readFile(dir / "x.txt"), "old");
    w.FinishOutputFile(false);
    EXPECT_EQ(readFile(dir / "x.txt"), "new");
    // After the replacement only x.txt is left, so no work file remains.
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
    // x.html does not exist yet, so Prompt behaves like a plain create and the dialog is not
    // asked.
    ASSERT_TRUE(writeOne(w, dir, SaveOption::Html));
    EXPECT_TRUE(picker.asked.empty());
    EXPECT_EQ(w.OutputPath(), dir / "x.html");

    // Now x.html exists from the first write, so the dialog is asked exactly once.
    ASSERT_TRUE(writeOne(w, dir, SaveOption::Html));
    ASSERT_EQ(picker.asked.size(), 1u);
    const SaveAsRequest &r = picker.asked[0];
    EXPECT_EQ(r.Title, "File already exists! Save As ...");
    EXPECT_EQ(r.Filter, "Rich Text Format|.rtf|Web Page|.html|Plain Text|.txt");
    // The filter lists three formats, Rtf, Html and Txt. Html is the second of them, so the index
    // counts from 1.
    EXPECT_EQ(r.FilterIndex, 2);
    EXPECT_EQ(r.FileName, "x.html");
    EXPECT_EQ(r.InitialDir, dir.str());
    // The chosen path is taken as typed, without an added extension.
    EXPECT_EQ(w.OutputPath(), dir / "chosen.any");
    EXPECT_NE(readFile(dir / "chosen.any").find("<p>hello</p>"), std::string::npos);
    EXPECT_EQ(report.entries.back(), (std::pair<std::string, int>{"Saved: chosen.any", ReportSaved}));

    // Cancel: no file.
    picker.answer.clear();
    // An empty answer counts as a cancel: creation fails with the usual message, and the error
    // entry names x.html.
    EXPECT_FALSE(writeOne(w, dir, SaveOption::Html));
    EXPECT_EQ(report.messages, std::vector<std::string>{"Could not create file!"});
    EXPECT_EQ(report.entries.back(), (std::pair<std::string, int>{"Error converting x.html", ReportError}));
    // The cancel created nothing, so the folder still holds only the two earlier outputs.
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
        // The output would land on x.txt, which is one of the inputs, so Overwrite refuses it.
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
    // The dialog answer x.itx is an input, so the result is an empty Path.
    EXPECT_EQ(MakeTxtFileName(dir / "x.txt", naming(dir, DestinationOption::Prompt, &picker, inputs)).Path, "");
    // Rename never picks an existing file.
    EXPECT_EQ(MakeTxtFileName(dir / "x.txt", naming(dir, DestinationOption::Rename, nullptr, inputs)).Path,
              dir / "x_1.txt");
    // None of the attempts above touched either input file.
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
    // An extension that is not the format's own stays: a.rtf becomes a.rtf.txt.
    EXPECT_EQ(MakeTxtFileName("a.rtf", n).Path, dir / "a.rtf.txt");
    // Fresh follows the option and not the folder: a.txt does not exist in dir, yet it is false
    // under Overwrite and true under Rename.
    EXPECT_FALSE(MakeTxtFileName("a.txt", n).Fresh);
    EXPECT_TRUE(MakeTxtFileName("a.txt", naming(dir, DestinationOption::Rename)).Fresh);
    // BaseNameOf drops the folder and only the last extension, so "notes.txt.bak" keeps ".txt".
    EXPECT_EQ(BaseNameOf("/d/notes.txt.bak"), "notes.txt");
    EXPECT_EQ(BaseNameOf("/d/my.txt.copy.txt"), "my.txt.copy");
    EXPECT_EQ(BaseNameOf("/d/readme"), "readme");
}

// Opening with the fresh flag on an existing name fails, sets *exists and leaves the other file's
// content alone.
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
    // AtFileStart is set and passed as the first break argument, the same way the line test passes
    // true.
    state.AtFileStart = true;
    w.WriteBreak(state.AtFileStart, true, false);
    w.WriteRun("a", 0);
    // true means stopped: the HTML is still closed, but no report entry or step follows.
    w.FinishOutputFile(true);
    const std::string html = readFile(dir / "x.html");
    // The closing markup comes right after the last paragraph, so a stopped file is still complete
    // HTML.
    EXPECT_TRUE(html.ends_with("<p>a</p>\r\n</body></html>"));
    EXPECT_TRUE(report.entries.empty());
    EXPECT_EQ(report.steps, 0);
}

TEST(BatchWriter, CreationClearsTheEmptyLineFlag)
{
    TempDir dir;
    RecordingReport report;
    BatchRunState state;
    // The flag is set before construction, which shows that creation, not the constructor's copy,
    // clears it.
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
    // The folder does not exist, and the writer does not create it under either option.
    OutputNaming n{dir / "missing", DestinationOption::Rename, nullptr, {}};
    BatchWriter w(state, n, report);
    EXPECT_FALSE(w.CreateRtfOutput(dir / "missing/x.rtf"));
    EXPECT_EQ(report.messages, std::vector<std::string>{"Could not create file!"});
    // The same report is reused, so only the return value of the second writer is checked.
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
    // There are 20000 runs; expected puts CR LF before each run but the first, matching
    // WriteBreak(i == 0, ...).
    for (int i = 0; i < 20000; ++i) {
        const std::string run = "line " + std::to_string(i);
        w.WriteBreak(i == 0, true, false);
        w.WriteRun(run, 0);
        expected += (i ? "\r\n" : "") + run;
    }
    w.FinishOutputFile(false);
    EXPECT_EQ(readFile(dir / "x.txt"), expected);
}

TEST(BatchWriter, ReplacingThroughALinkWritesItsTarget)
{
    // Overwrite by name, and a file chosen in the save dialog.
    for (const DestinationOption option : {DestinationOption::Overwrite, DestinationOption::Prompt}) {
        SCOPED_TRACE(static_cast<int>(option));
        TempDir dir;
        fs::create_directory(dir / "real");
        writeFile(dir / "real/t.txt", "old");
        fs::permissions(dir / "real/t.txt", fs::perms(0640));
        // The link target is relative to dir, and the link x.txt sits beside the real folder.
        fs::create_symlink("real/t.txt", dir / "x.txt");
        if (option == DestinationOption::Prompt)
            writeFile(dir / "y.txt", "taken"); // the dialog is asked for y, and chooses the link
        ScriptedPicker picker;
        picker.answer = dir / "x.txt";
        RecordingReport report;
        BatchRunState state;
        BatchWriter w(state, naming(dir, option, &picker), report);
        // Under Prompt the proposal is y.txt, which is taken, so the dialog answers with the link
        // x.txt.
        ASSERT_TRUE(w.CreateTxtOutput(dir / (option == DestinationOption::Prompt ? "y.txt" : "x.txt")));
        w.WriteBreak(true, true, false);
        w.WriteRun("new", 0);
        w.FinishOutputFile(false);
        EXPECT_TRUE(fs::is_symlink(dir / "x.txt"));
        // The link itself stays a link with the same target, so the output went into the target
        // and did not replace the link.
        EXPECT_EQ(fs::read_symlink(dir / "x.txt"), fs::path("real/t.txt"));
        EXPECT_EQ(readFile(dir / "real/t.txt"), "new");
        // The target keeps its mode 0640 after being replaced.
        EXPECT_EQ(modeOf(dir / "real/t.txt"), 0640u);
        EXPECT_EQ(report.entries.back(), (std::pair<std::string, int>{"Saved: x.txt", ReportSaved}));
        std::set<std::string> left;
        for (const auto &e : fs::directory_iterator(dir.str() + "/real"))
            left.insert(e.path().filename().string());
        // Nothing besides t.txt is left in the target's folder.
        EXPECT_EQ(left, (std::set<std::string>{"t.txt"}));
    }
}

TEST(BatchWriter, AReadOnlyOutputIsNotReplaced)
{
    // Overwrite by name, and a file chosen in the save dialog. Root may
    // write any file, so the writer runs as nobody in a child process.
    for (const DestinationOption option : {DestinationOption::Overwrite, DestinationOption::Prompt}) {
        SCOPED_TRACE(static_cast<int>(option));
        TempDir dir;
        writeFile(dir / "x.txt", "old");
        writeFile(dir / "y.txt", "taken");
        // The file is made read-only, and the folder is opened to everyone, so nobody can add
        // files there but cannot write x.txt.
        fs::permissions(dir / "x.txt", fs::perms(0444));
        fs::permissions(dir.str(), fs::perms(0777));
        const int code = inChild(
            [&] {
                // The folder takes new files, the file itself refuses to be written.
                if (::access(dir.str().c_str(), W_OK | X_OK) != 0 || ::access((dir / "x.txt").c_str(), W_OK) == 0)
                    return int(CannotArrange);
                ScriptedPicker picker;
                picker.answer = dir / "x.txt";
                RecordingReport report;
                BatchRunState state;
                BatchWriter w(state, naming(dir, option, &picker), report);
                const bool created =
                    w.CreateTxtOutput(dir / (option == DestinationOption::Prompt ? "y.txt" : "x.txt"));
                // Refused means creation failed, exactly one message appeared, and exactly one
                // error entry was reported.
                const bool refused = !created && report.messages == std::vector<std::string>{"Could not create file!"} &&
                                     report.entries.size() == 1 && report.entries[0].second == ReportError;
                return refused ? int(ChildPassed) : int(ChildFailed);
            },
            true);
        // GTEST_SKIP ends the whole test, so a skip under Overwrite also skips the Prompt round.
        if (code == CannotArrange)
            GTEST_SKIP() << "cannot run a process here for which a file of mode 0444 is read-only";
        EXPECT_EQ(code, ChildPassed);
        EXPECT_EQ(readFile(dir / "x.txt"), "old");
        // A refused output leaves the file's content and mode as they were and adds no file.
        EXPECT_EQ(modeOf(dir / "x.txt"), 0444u);
        EXPECT_EQ(dir.names(), (std::set<std::string>{"x.txt", "y.txt"}));
    }
}

TEST(BatchWriter, AnOutputRemovesOnlyItsOwnLeftovers)
{
    // What stopped writers left: of the outputs written now, and of a file
    // this run does not write, which stays.
    TempDir dir;
    // Leftover names follow the ".<name>.kvsave-<suffix>" shape. The writer is expected to clear
    // the leftovers for x.txt and y.txt and to keep the one for notes.txt.
    writeFile(dir / ".x.txt.kvsave-a1B2c3", "left by a stopped run");
    writeFile(dir / ".y.txt.kvsave-Zz9Zz9", "left by a stopped run");
    writeFile(dir / ".notes.txt.kvsave-a1B2c3", "another file's");
    RecordingReport report;
    BatchRunState state;
    BatchWriter w(state, naming(dir, DestinationOption::Rename), report);
    for (const char *base : {"x", "y"}) {
        ASSERT_TRUE(w.CreateTxtOutput(dir / (std::string(base) + ".txt")));
        w.WriteBreak(true, true, false);
        w.WriteRun(base, 0);
        w.FinishOutputFile(false);
    }
    EXPECT_EQ(dir.names(), (std::set<std::string>{"x.txt", "y.txt", ".notes.txt.kvsave-a1B2c3"}));
}

TEST(BatchWriter, AnOutputInAFolderThatRefusesNewFilesIsWrittenInPlace)
{
    // As the document save does: an existing file we may write is written
    // where it is; a new name cannot be had there.
    TempDir dir;
    // The old text is longer than "new", so an in-place write must also cut the file shorter; the
    // final read checks this.
    writeFile(dir / "x.txt", "old and longer than the new text");
    fs::permissions(dir / "x.txt", fs::perms(0666));
    struct stat before {};
    ASSERT_EQ(::stat((dir / "x.txt").c_str(), &before), 0);
    // In a folder of mode 0555 nobody can create entries, while x.txt (0666) stays writable.
    fs::permissions(dir.str(), fs::perms(0555));
    const int code = inChild(
        [&] {
            // The child skips unless the folder refuses it and the file accepts it, the exact case
            // under test.
            if (::access(dir.str().c_str(), W_OK) == 0 || ::access((dir / "x.txt").c_str(), W_OK) != 0)
                return int(CannotArrange);
            RecordingReport report;
            BatchRunState state;
            BatchWriter over(state, naming(dir, DestinationOption::Overwrite), report);
            if (!writeOne(over, dir, SaveOption::Text, "new") || over.OutputPath() != dir / "x.txt")
                return int(ChildFailed);
            // Rename needs a new name: refused with the message.
            BatchWriter rename(state, naming(dir, DestinationOption::Rename), report);
            const bool refused = !rename.CreateTxtOutput(dir / "x.txt") &&
                                 report.messages == std::vector<std::string>{"Could not create file!"};
            return refused ? int(ChildPassed) : int(ChildFailed);
        },
        true);
    // Write access is restored before any skip or assertion, so the TempDir destructor can remove
    // the folder.
    fs::permissions(dir.str(), fs::perms(0755));
    if (code == CannotArrange)
        GTEST_SKIP() << "cannot run a process here for which a folder of mode 0555 refuses new files";
    EXPECT_EQ(code, ChildPassed);
    EXPECT_EQ(readFile(dir / "x.txt"), "new");
    struct stat after {};
    ASSERT_EQ(::stat((dir / "x.txt").c_str(), &after), 0);
    // The same inode shows the file was written where it is and not replaced by a new file.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(dir.names(), std::set<std::string>{"x.txt"});
}

TEST(BatchWriter, ARunThatDiesMidFileLeavesNoNameTaken)
{
    TempDir dir;
    // The process ends half-way through its output, with no clean-up.
    const int code = inChild([&] {
        RecordingReport report;
        BatchRunState state;
        // The writer is never deleted and the child then exits with _exit, so no destructor or
        // clean-up runs.
        auto *w = new BatchWriter(state, naming(dir, DestinationOption::Rename), report);
        if (!w->CreateTxtOutput(dir / "x.txt"))
            return int(ChildFailed);
        // There are 200000 bytes, far more than fit in a small buffer, so output reaches the disk
        // before the child dies.
        w->WriteRun(std::string(200000, 'a'), 0);
        return int(ChildPassed);
    });
    ASSERT_EQ(code, ChildPassed);
    // The dead writer's output never became visible under x.txt.
    EXPECT_FALSE(fs::exists(dir / "x.txt"));
    // The next run takes the name and clears what the dead one left.
    RecordingReport report;
    BatchRunState state;
    BatchWriter w(state, naming(dir, DestinationOption::Rename), report);
    ASSERT_TRUE(writeOne(w, dir, SaveOption::Text));
    // Rename takes x.txt and not x_1.txt, so nothing the dead run left counts as taking the name.
    EXPECT_EQ(w.OutputPath(), dir / "x.txt");
    EXPECT_EQ(readFile(dir / "x.txt"), "hello");
    // Only x.txt is left, so the dead run's leftover has been removed.
    EXPECT_EQ(dir.names(), (std::set<std::string>{"x.txt"}));
}

TEST(BatchWriter, TwoCreatorsOfOneNameKeepBothOutputs)
{
    TempDir dir;
    RecordingReport report;
    BatchRunState s1, s2;
    BatchWriter w1(s1, naming(dir, DestinationOption::Rename), report);
    BatchWriter w2(s2, naming(dir, DestinationOption::Rename), report);
    ASSERT_TRUE(w1.CreateTxtOutput(dir / "x.txt"));
    // Both creations succeed for the same proposal while neither has finished.
    ASSERT_TRUE(w2.CreateTxtOutput(dir / "x.txt"));
    w1.WriteRun("one", 0);
    w2.WriteRun("two", 0);
    w1.FinishOutputFile(false);
    w2.FinishOutputFile(false);
    // w1, created and finished first, keeps x.txt; w2 ends up with x_1.txt, and neither overwrites
    // the other.
    EXPECT_EQ(readFile(dir / "x.txt"), "one");
    EXPECT_EQ(readFile(dir / "x_1.txt"), "two");
    EXPECT_EQ(dir.names(), (std::set<std::string>{"x.txt", "x_1.txt"}));
    ASSERT_EQ(report.entries.size(), 2u);
    EXPECT_EQ(report.entries[1], (std::pair<std::string, int>{"Saved: x_1.txt", ReportSaved}));
}

TEST(BatchWriter, AFailedWriteNeverReplacesTheOldFile)
{
    // The file may not grow past 4 KiB: the output cannot be written, also
    // not as the partial file of a stopped run.
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped);
        TempDir dir;
        writeFile(dir / "x.txt", "old");
        const int code = inChild([&] {
            // With SIGXFSZ ignored, passing the size limit makes writes fail with an error instead
            // of killing the child.
            std::signal(SIGXFSZ, SIG_IGN);
            // The soft and hard limits are both 4096 bytes, so the 100000-byte run cannot fit.
            const rlimit limit{4096, 4096};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return int(CannotArrange);
            RecordingReport report;
            BatchRunState state;
            BatchWriter w(state, naming(dir, DestinationOption::Overwrite), report);
            if (!w.CreateTxtOutput(dir / "x.txt"))
                return int(ChildFailed);
            // The failure is expected as std::system_error from WriteRun or FinishOutputFile, for
            // both stopped and unstopped finishing.
            try {
                w.WriteRun(std::string(100000, 'n'), 0);
                w.FinishOutputFile(stopped);
            } catch (const std::system_error &) {
                return int(ChildPassed);
            }
            // Finishing without an exception means the short write went unnoticed, so the child
            // fails.
            return int(ChildFailed);
        });
        if (code == CannotArrange)
            GTEST_SKIP() << "cannot limit the file size here";
        EXPECT_EQ(code, ChildPassed);
        // Whatever the child did, x.txt must still hold "old" and no other file may be left.
        EXPECT_EQ(readFile(dir / "x.txt"), "old");
        EXPECT_EQ(dir.names(), (std::set<std::string>{"x.txt"}));
    }
}
