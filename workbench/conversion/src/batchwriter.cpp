#include "kaveltor/conversion/batchwriter.hpp"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace kv::conversion {

namespace fs = std::filesystem;

namespace {

constexpr int kRenameNumbers = 999;
constexpr std::size_t kFlushSize = 1 << 16;

std::string join(const std::string &folder, std::string_view name)
{
    std::string path = folder;
    if (path.empty() || (path.back() != '/' && path.back() != '\\'))
        path.push_back('/');
    path.append(name);
    return path;
}

// A file of that name exists (a dangling link counts: the name is taken).
bool nameTaken(const std::string &path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

int filterIndexOf(SaveOption format) { return static_cast<int>(format) + 1; }

} // namespace

std::string_view FileNamePart(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string BaseNameOf(std::string_view inputPath)
{
    const std::string_view name = FileNamePart(inputPath);
    return std::string(name.substr(0, name.rfind('.')));
}

bool SameFile(const std::string &a, const std::string &b)
{
    std::error_code ec;
    if (nameTaken(a) && nameTaken(b)) {
        const bool same = fs::equivalent(a, b, ec);
        if (!ec)
            return same;
    }
    std::error_code ea, eb;
    const fs::path ca = fs::weakly_canonical(fs::absolute(a, ea), ea);
    const fs::path cb = fs::weakly_canonical(fs::absolute(b, eb), eb);
    if (ea || eb)
        return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
    return ca == cb;
}

ChosenName MakeOutputFileName(SaveOption format, std::string_view proposedPath, const OutputNaming &naming)
{
    const std::string_view ext = OutputExtension(format);
    std::string_view base = FileNamePart(proposedPath);
    if (base.ends_with(ext))
        base.remove_suffix(ext.size());
    const std::string folder = naming.DestinationFolder;
    const std::string first = join(folder, std::string(base).append(ext));

    ChosenName chosen;
    switch (naming.Option) {
    case DestinationOption::Rename:
        if (!nameTaken(first)) {
            chosen = {first, true};
            break;
        }
        for (int n = 1; n <= kRenameNumbers; ++n) {
            std::string candidate = join(folder, std::string(base) + "_" + std::to_string(n) + std::string(ext));
            if (!nameTaken(candidate)) {
                chosen = {std::move(candidate), true};
                break;
            }
        }
        break;
    case DestinationOption::Prompt:
        if (!nameTaken(first)) {
            chosen = {first, true};
            break;
        }
        if (naming.Picker) {
            SaveAsRequest request{std::string(kSaveAsTitle), std::string(kSaveAsFilter), filterIndexOf(format),
                                  std::string(base).append(ext), folder};
            chosen = {naming.Picker->PickSaveFile(request), false};
        }
        break;
    case DestinationOption::Overwrite: chosen = {first, false}; break;
    }
    // Writing over an input of the same batch would destroy it before (or
    // after) it is read: such a name is refused.
    if (!chosen.Path.empty())
        for (const std::string &input : naming.BatchInputs)
            if (SameFile(chosen.Path, input))
                return {};
    return chosen;
}

ChosenName MakeRtfFileName(std::string_view proposedPath, const OutputNaming &naming)
{
    return MakeOutputFileName(SaveOption::Rtf, proposedPath, naming);
}

ChosenName MakeHtmlFileName(std::string_view proposedPath, const OutputNaming &naming)
{
    return MakeOutputFileName(SaveOption::Html, proposedPath, naming);
}

ChosenName MakeTxtFileName(std::string_view proposedPath, const OutputNaming &naming)
{
    return MakeOutputFileName(SaveOption::Text, proposedPath, naming);
}

OutputFile::~OutputFile() { Abandon(); }

bool OutputFile::Open(const std::string &path, bool fresh, bool *exists)
{
    Abandon();
    if (exists)
        *exists = false;
    if (path.empty())
        return false;
    std::error_code ec;
    if (fresh) {
        std::FILE *reservation = std::fopen(path.c_str(), "wbx");
        if (!reservation) {
            if (exists)
                *exists = errno == EEXIST;
            return false;
        }
        std::fclose(reservation);
        reserved_ = true;
    } else {
        const fs::file_status st = fs::status(path, ec);
        if (fs::exists(st) && !fs::is_regular_file(st))
            return false;
    }
    path_ = path;
    const fs::path target(path);
    const std::string dir = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    for (int n = 0; n < 1000 && !temp_; ++n) {
        tempPath_ = join(dir, "." + target.filename().string() + "." + std::to_string(n) + ".tmp");
        temp_ = std::fopen(tempPath_.c_str(), "wbx");
        if (!temp_ && errno != EEXIST)
            break;
    }
    if (!temp_) {
        tempPath_.clear();
        Abandon();
        return false;
    }
    return true;
}

void OutputFile::Write(std::string_view bytes)
{
    if (!temp_)
        throw std::logic_error("no output file is open");
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), temp_) != bytes.size())
        throw std::system_error(errno, std::generic_category(), "Could not write " + path_);
}

void OutputFile::Commit()
{
    if (!temp_)
        throw std::logic_error("no output file is open");
    const bool failed = std::fflush(temp_) != 0 || std::ferror(temp_);
    const int err = errno;
    const bool closeFailed = std::fclose(temp_) != 0;
    temp_ = nullptr;
    if (failed || closeFailed) {
        Abandon();
        throw std::system_error(err, std::generic_category(), "Could not write " + path_);
    }
    std::error_code ec;
    fs::rename(tempPath_, path_, ec);
    if (ec) {
        Abandon();
        throw std::system_error(ec, "Could not write " + path_);
    }
    tempPath_.clear();
    reserved_ = false;
}

void OutputFile::Abandon()
{
    std::error_code ec;
    if (temp_) {
        std::fclose(temp_);
        temp_ = nullptr;
    }
    if (!tempPath_.empty())
        fs::remove(tempPath_, ec);
    tempPath_.clear();
    if (reserved_)
        fs::remove(path_, ec);
    reserved_ = false;
}

BatchWriter::BatchWriter(BatchRunState &state, OutputNaming naming, BatchReport &report, StyleSheet styles,
                         SystemColorResolver resolve)
    : state_(state), naming_(std::move(naming)), report_(report), formatter_(SaveOption::Rtf, state, buffer_)
{
    formatter_.SetStyles(styles, std::move(resolve));
}

void BatchWriter::SetStyles(const StyleSheet &styles, SystemColorResolver resolve)
{
    formatter_.SetStyles(styles, std::move(resolve));
}

bool BatchWriter::CreateRtfOutput(const std::string &proposedPath) { return CreateOutput(SaveOption::Rtf, proposedPath); }
bool BatchWriter::CreateHtmlOutput(const std::string &proposedPath) { return CreateOutput(SaveOption::Html, proposedPath); }
bool BatchWriter::CreateTxtOutput(const std::string &proposedPath) { return CreateOutput(SaveOption::Text, proposedPath); }

bool BatchWriter::CreateOutput(SaveOption format, const std::string &proposedPath)
{
    file_.Abandon();
    buffer_.clear();
    bool opened = false;
    // A fresh name taken by another creator between the choice and the
    // creation: choose again, which gives the next free name.
    for (int attempt = 0; attempt <= kRenameNumbers && !opened; ++attempt) {
        const ChosenName name = MakeOutputFileName(format, proposedPath, naming_);
        bool taken = false;
        opened = file_.Open(name.Path, name.Fresh, &taken);
        if (!opened && !(name.Fresh && taken))
            break;
    }
    if (!opened) {
        report_.ShowMessage(kCouldNotCreateFile);
        report_.AddReport("Error converting " + std::string(FileNamePart(proposedPath)), ReportError);
        return false;
    }
    state_.PrevLineEmpty = false;
    formatter_.SetFormat(format);
    formatter_.WriteHead();
    flushIfFull();
    return true;
}

void BatchWriter::WriteBreak(bool AtFileStart, bool FirstSegmentOfLine, bool EmptyLine)
{
    formatter_.WriteBreak(AtFileStart, FirstSegmentOfLine, EmptyLine);
    flushIfFull();
}

void BatchWriter::WriteRun(std::string_view text, int style)
{
    formatter_.WriteRun(text, style);
    flushIfFull();
}

void BatchWriter::FinishOutputFile(bool Stopped)
{
    formatter_.WriteTail();
    flush();
    file_.Commit();
    if (!Stopped) {
        report_.AddReport("Saved: " + std::string(FileNamePart(file_.Path())), ReportSaved);
        report_.StepOverall();
    }
}

void BatchWriter::flushIfFull()
{
    if (buffer_.size() >= kFlushSize)
        flush();
}

void BatchWriter::flush()
{
    if (file_.IsOpen())
        file_.Write(buffer_);
    buffer_.clear();
}

} // namespace kv::conversion
