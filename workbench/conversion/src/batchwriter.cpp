#include "kaveltor/conversion/batchwriter.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <unordered_set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kaveltor/richtext/atomicfile.hpp"

namespace kv::conversion {

namespace fs = std::filesystem;

namespace {

constexpr int kRenameNumbers = 999;
constexpr std::size_t kFlushSize = 1 << 16;

std::string join(const std::string &folder, std::string_view name)
{
    std::string path = folder;
    if (path.empty() || path.back() != '/')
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
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string BaseNameOf(std::string_view inputPath)
{
    const std::string_view name = FileNamePart(inputPath);
    return std::string(name.substr(0, name.rfind('.')));
}

struct FileIdentities::Set {
    struct Hash {
        std::size_t operator()(const std::pair<dev_t, ino_t> &id) const noexcept
        {
            return std::hash<std::uint64_t>()(std::uint64_t(id.second) * 0x9E3779B97F4A7C15ull ^ std::uint64_t(id.first));
        }
    };
    std::unordered_set<std::pair<dev_t, ino_t>, Hash> ids;
};

FileIdentities::FileIdentities(const std::vector<std::string> &paths)
{
    auto set = std::make_shared<Set>();
    set->ids.reserve(paths.size());
    for (const std::string &path : paths) {
        struct stat sb {};
        if (::stat(path.c_str(), &sb) == 0)
            set->ids.insert({sb.st_dev, sb.st_ino});
    }
    ids_ = std::move(set);
}

bool FileIdentities::Contains(const std::string &path) const
{
    if (Empty())
        return false;
    struct stat sb {};
    return ::stat(path.c_str(), &sb) == 0 && ids_->ids.count({sb.st_dev, sb.st_ino}) > 0;
}

bool FileIdentities::Empty() const { return !ids_ || ids_->ids.empty(); }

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
    // after) it is read: such a name is refused. Only a name that may stand
    // for an existing file can be one (a fresh one is taken only if free).
    if (!chosen.Path.empty() && !chosen.Fresh && naming.BatchInputs.Contains(chosen.Path))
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

bool OutputFile::aim(const std::string &path, bool fresh, bool *exists)
{
    if (exists)
        *exists = false;
    if (path.empty())
        return false;
    if (fresh) {
        if (nameTaken(path)) {
            if (exists)
                *exists = true;
            return false;
        }
        target_ = path;
    } else {
        // An existing file is written where it lies: through a link, its
        // target. It must be a file we may write (as creating it over the
        // old one would require).
        target_ = kv::richtext::writeTarget(path);
        struct stat sb {};
        if (::stat(target_.c_str(), &sb) == 0) {
            if (!S_ISREG(sb.st_mode))
                return false;
            const int probe = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (probe < 0)
                return false;
            ::close(probe);
        }
    }
    path_ = path;
    fresh_ = fresh;
    mode_ = kv::richtext::newFileMode(target_);
    return true;
}

bool OutputFile::Open(const std::string &path, bool fresh, bool *exists)
{
    Abandon();
    if (!aim(path, fresh, exists))
        return false;
    // The leftovers of stopped writers of this output go; the folder is
    // looked through for them once, not for every output.
    const std::size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target_.substr(0, slash + 1);
    if (!stale_ || stale_->folder() != folder)
        stale_ = std::make_unique<kv::richtext::StaleTemps>(folder);
    stale_->removeFor(slash == std::string::npos ? target_ : target_.substr(slash + 1));
    kv::richtext::TempFile temp;
    if (!kv::richtext::createTempBeside(target_, temp, false)) {
        const int err = errno;
        struct stat sb {};
        if (!fresh && (err == EACCES || err == EPERM) && ::stat(target_.c_str(), &sb) == 0 && S_ISREG(sb.st_mode)) {
            inPlace_ = true;
            inPlaceBytes_.clear();
            written_ = 0;
            return true;
        }
        return false;
    }
    fd_ = temp.fd;
    tempPath_ = std::move(temp.path);
    written_ = 0;
    return true;
}

bool OutputFile::Retarget(const std::string &path, bool fresh)
{
    if (fd_ < 0) // (an output written in place is never fresh: never retargeted)
        throw std::logic_error("no output file is open");
    return aim(path, fresh, nullptr);
}

void OutputFile::Write(std::string_view bytes)
{
    if (inPlace_) {
        inPlaceBytes_.append(bytes);
        written_ += static_cast<long long>(bytes.size());
        return;
    }
    if (fd_ < 0)
        throw std::logic_error("no output file is open");
    if (!kv::richtext::writeAllAt(fd_, bytes, written_))
        throw std::system_error(errno, std::generic_category(), "Could not write " + path_);
    written_ += static_cast<long long>(bytes.size());
}

bool OutputFile::Commit()
{
    if (inPlace_) {
        std::string error;
        const bool ok = kv::richtext::writeInPlace(target_, path_, inPlaceBytes_, &error);
        const int err = errno;
        Abandon();
        if (!ok)
            throw std::system_error(err, std::generic_category(), error);
        return true;
    }
    if (fd_ < 0)
        throw std::logic_error("no output file is open");
    const auto fail = [this](int err) {
        Abandon();
        throw std::system_error(err, std::generic_category(), "Could not write " + path_);
    };
    if (::fchmod(fd_, static_cast<mode_t>(mode_)) != 0)
        fail(errno);
    // A file that replaces another is on the disk before it takes the name,
    // so that a crash leaves the old file or the new one. (A new name holds
    // nothing that a second run would not write again: it is not waited for.)
    if (!fresh_ && ::fsync(fd_) != 0)
        fail(errno);
    if (fresh_) {
        // Taken only if nobody has taken the name meanwhile.
        if (::renameat2(AT_FDCWD, tempPath_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) != 0) {
            if (errno == EEXIST)
                return false;
            if (errno != EINVAL && errno != ENOSYS)
                fail(errno);
            // A file system without that rename: a second link, which
            // fails as well when the name is taken.
            if (::link(tempPath_.c_str(), target_.c_str()) != 0) {
                if (errno == EEXIST)
                    return false;
                fail(errno);
            }
            ::unlink(tempPath_.c_str());
        }
    } else if (::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        fail(errno);
    }
    tempPath_.clear();
    ::close(fd_);
    fd_ = -1;
    return true;
}

void OutputFile::Abandon()
{
    inPlace_ = false;
    inPlaceBytes_.clear();
    inPlaceBytes_.shrink_to_fit();
    if (!tempPath_.empty())
        ::unlink(tempPath_.c_str());
    tempPath_.clear();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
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
    proposedPath_ = proposedPath;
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
    commit();
    report_.OutputWritten(file_.Path());
    if (!Stopped) {
        report_.AddReport("Saved: " + std::string(FileNamePart(file_.Path())), ReportSaved);
        report_.StepOverall();
    }
}

void BatchWriter::commit()
{
    // A fresh name taken by another creator while the file was written:
    // the next name by the same rule.
    for (int attempt = 0; !file_.Commit(); ++attempt) {
        const ChosenName name = MakeOutputFileName(formatter_.Format(), proposedPath_, naming_);
        if (attempt >= kRenameNumbers || !file_.Retarget(name.Path, name.Fresh)) {
            file_.Abandon();
            throw std::system_error(EEXIST, std::generic_category(), "Could not write " + file_.Path());
        }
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
