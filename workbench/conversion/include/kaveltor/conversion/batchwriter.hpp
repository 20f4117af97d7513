// Naming, creating and finishing the output files of a batch run.
//
// An output file is never written in place: its bytes go to a temporary
// file beside it (".<name>.kvsave-" and six letters or digits, as every
// save of the program names them), which takes the output name when the
// file is finished. Nothing holds the name meanwhile: a name chosen because
// no file had it is taken only if it is still free then, and otherwise the
// next name is chosen, so two creators never replace each other's file. An
// existing file is replaced where it lies (through a symbolic link, its
// target) and keeps its permissions; one we may not write is refused. When
// an output is given up unfinished, or a process dies writing it, the file
// that was to be replaced stays as it was; the temporary file a dead
// process left is removed by the next writer of that output.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kaveltor/conversion/batchformat.hpp"
#include "kaveltor/richtext/atomicfile.hpp"

namespace kv::conversion {

inline constexpr std::string_view kCouldNotCreateFile = "Could not create file!";
inline constexpr std::string_view kSaveAsTitle = "File already exists! Save As ...";
inline constexpr std::string_view kSaveAsFilter = "Rich Text Format|.rtf|Web Page|.html|Plain Text|.txt";

// Report list images.
enum ReportImage : int { ReportError = 0, ReportSaved = 1, ReportStopped = 2 };

// The "If destination file exists: " choice.
enum class DestinationOption : int { Rename = 0, Prompt = 1, Overwrite = 2 };

// What the save dialog is asked with; it asks itself before overwriting a
// file chosen in it.
struct SaveAsRequest {
    std::string Title;
    std::string Filter;
    int FilterIndex = 1; // 1 RTF, 2 HTML, 3 plain text
    std::string FileName;
    std::string InitialDir;
};

// The save dialog of the batch window. Returns the chosen path as typed, or
// the empty string when the user cancels.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    virtual std::string PickSaveFile(const SaveAsRequest &request) = 0;
};

// The batch window's message box, report list and overall progress.
class BatchReport {
public:
    virtual ~BatchReport() = default;
    virtual void ShowMessage(std::string_view text) = 0;
    virtual void AddReport(std::string_view caption, int image) = 0;
    virtual void StepOverall() = 0;
    // An output file has been written under path (finished or stopped).
    virtual void OutputWritten(const std::string &path) { (void)path; }
};

// The files of a list as the file system knows them (device and inode,
// through links), taken once: whether a path names one of them then costs
// one stat, however long the list. Copies share the set.
class FileIdentities {
public:
    FileIdentities() = default;
    // Files that cannot be looked at are left out.
    FileIdentities(const std::vector<std::string> &paths); // NOLINT(google-explicit-constructor)
    FileIdentities(std::initializer_list<std::string> paths) : FileIdentities(std::vector<std::string>(paths)) {}
    bool Contains(const std::string &path) const;
    bool Empty() const;

private:
    struct Set;
    std::shared_ptr<const Set> ids_;
};

// How output names are chosen.
struct OutputNaming {
    std::string DestinationFolder; // the destination folder edit
    DestinationOption Option = DestinationOption::Rename;
    FilePicker *Picker = nullptr;
    // The input files of the batch: an output never takes the place of one.
    FileIdentities BatchInputs;
};

// A chosen output name. Fresh: chosen because no file had it, so it is to be
// created new; otherwise an existing file is to be replaced.
struct ChosenName {
    std::string Path; // empty: no name
    bool Fresh = false;
};

// The file name part of a path (after the last "/"; a backslash is a
// character of the name like any other).
std::string_view FileNamePart(std::string_view path);

// The base name of an input file: its name part without the extension (the
// text from the last "."); a name without "." stays whole.
std::string BaseNameOf(std::string_view inputPath);

// The output name for a proposed path (folder / base + extension) by the
// naming choice; the empty path when none can be had (999 numbers taken,
// the dialog cancelled, or the name of one of the batch's inputs).
ChosenName MakeOutputFileName(SaveOption format, std::string_view proposedPath, const OutputNaming &naming);
ChosenName MakeRtfFileName(std::string_view proposedPath, const OutputNaming &naming);
ChosenName MakeHtmlFileName(std::string_view proposedPath, const OutputNaming &naming);
ChosenName MakeTxtFileName(std::string_view proposedPath, const OutputNaming &naming);

// One output file, written through a temporary file.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // Opens the output at path. fresh: the name is to be taken new (fails
    // with exists = true when a file has it); otherwise an existing file is
    // replaced, and one that is not a regular file or that we may not write
    // is refused.
    bool Open(const std::string &path, bool fresh, bool *exists = nullptr);
    bool IsOpen() const { return fd_ >= 0 || inPlace_; }
    // Throws std::system_error when the bytes cannot be written.
    void Write(std::string_view bytes);
    // Gives the temporary file the output name. False when the name was
    // fresh and another file has taken it meanwhile: the file stays open for
    // Retarget. Throws std::system_error (and gives the output up) when the
    // file cannot be written or renamed.
    bool Commit();
    // Another name for the open output (after Commit returned false); false
    // when it cannot be had, as for Open.
    bool Retarget(const std::string &path, bool fresh);
    // Removes the temporary file.
    void Abandon();
    const std::string &Path() const { return path_; }

private:
    bool aim(const std::string &path, bool fresh, bool *exists);

    std::string path_;   // the output's name
    std::string target_; // the file the name stands for (a link's target)
    std::string tempPath_;
    std::unique_ptr<kv::richtext::StaleTemps> stale_; // of the folder written last
    // The folder refuses new files but the file may be written: its bytes
    // are kept here and written over it as it is finished.
    bool inPlace_ = false;
    std::string inPlaceBytes_;
    int fd_ = -1;
    long long written_ = 0;
    unsigned mode_ = 0;
    bool fresh_ = false;
};

// The writers of one batch run: creation, breaks and runs, finishing.
class BatchWriter : public BatchSink {
public:
    BatchWriter(BatchRunState &state, OutputNaming naming, BatchReport &report,
                StyleSheet styles = DefaultBatchStyles(), SystemColorResolver resolve = {});

    // Creates the output file for a proposed path and writes its head;
    // false (with the message and the report entry) when it cannot be.
    bool CreateRtfOutput(const std::string &proposedPath);
    bool CreateHtmlOutput(const std::string &proposedPath);
    bool CreateTxtOutput(const std::string &proposedPath);
    bool CreateOutput(SaveOption format, const std::string &proposedPath);

    void WriteBreak(bool AtFileStart, bool FirstSegmentOfLine, bool EmptyLine) override;
    void WriteRun(std::string_view text, int style) override;

    // Writes the tail and finishes the file; unless Stopped, reports it as
    // saved and steps the overall progress.
    void FinishOutputFile(bool Stopped);

    // The path the current (or last) output file has.
    const std::string &OutputPath() const { return file_.Path(); }
    OutputNaming &Naming() { return naming_; }
    void SetStyles(const StyleSheet &styles, SystemColorResolver resolve = {});

private:
    void flushIfFull();
    void flush();
    void commit();

    BatchRunState &state_;
    OutputNaming naming_;
    BatchReport &report_;
    std::string buffer_;
    std::string proposedPath_;
    BatchFormatter formatter_;
    OutputFile file_;
};

} // namespace kv::conversion
