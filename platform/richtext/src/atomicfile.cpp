#include "kaveltor/richtext/atomicfile.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::richtext {

namespace {

void setError(std::string *error, const std::string &what, int err)
{
    if (error)
        *error = what + ": " + std::strerror(err);
}

// Our temporary files are named "." + a stem of the target's name + TempTag
// + the six letters and digits mkstemp puts in. The stem is the name itself
// when the whole fits in a file name; a longer name is cut (on a character
// boundary) and followed by "~" and eight hexadecimal digits of a hash of
// the whole name, so that any name that may be saved has a temporary name.
constexpr std::string_view TempTag = ".kvsave-";
constexpr std::size_t TempRandom = 6;
constexpr std::size_t NameMax = NAME_MAX;

std::string tempStem(std::string_view name)
{
    const std::size_t room = NameMax - 1 - TempTag.size() - TempRandom;
    if (name.size() <= room)
        return std::string(name);
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    std::size_t keep = room - 9;
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    char tail[10];
    std::snprintf(tail, sizeof tail, "~%08x", static_cast<unsigned>(hash));
    return std::string(name.substr(0, keep)) + tail;
}

bool isRandomPart(std::string_view part)
{
    return part.size() == TempRandom && std::all_of(part.begin(), part.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

// A temporary file of ours, of any target.
bool isTempName(std::string_view entry)
{
    const std::size_t fixed = TempTag.size() + TempRandom;
    return entry.size() > 1 + fixed && entry[0] == '.' &&
           entry.substr(entry.size() - fixed, TempTag.size()) == TempTag &&
           isRandomPart(entry.substr(entry.size() - TempRandom));
}

// A temporary file of the target with the given stem.
bool isTempNameOf(std::string_view entry, std::string_view stem)
{
    return isTempName(entry) && entry.size() == 1 + stem.size() + TempTag.size() + TempRandom &&
           entry.substr(1, stem.size()) == stem;
}

// Our temporary files found in folder (stem: only those of one target).
std::vector<std::string> tempsIn(const std::string &folder, const std::string *stem)
{
    std::vector<std::string> found;
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return found;
    while (const dirent *e = ::readdir(dir)) {
        if (stem ? isTempNameOf(e->d_name, *stem) : isTempName(e->d_name))
            found.emplace_back(e->d_name);
    }
    ::closedir(dir);
    return found;
}

// Removes what an earlier save left behind when it was stopped half-way. A
// save in progress holds a lock on its temporary file until the rename, so
// only a file nobody holds goes; and only a regular file. Failures are no
// reason not to save: they are ignored.
void removeIfStale(const std::string &folder, const std::string &entry)
{
    const std::string path = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + entry;
    struct stat sb {};
    if (::lstat(path.c_str(), &sb) != 0 || !S_ISREG(sb.st_mode))
        return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat fb {};
    if (::fstat(fd, &fb) == 0 && fb.st_dev == sb.st_dev && fb.st_ino == sb.st_ino && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(path.c_str());
    ::close(fd);
}

} // namespace

// The folder refuses new files, but the file itself may take the bytes: it
// is written where it is (see the header for what that risks).
bool writeInPlace(const std::string &target, const std::string &path, std::string_view bytes, std::string *error)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        setError(error, "cannot write " + path, errno);
        return false;
    }
    struct stat sb {};
    if (::fstat(fd, &sb) != 0) {
        const int err = errno;
        ::close(fd);
        setError(error, "cannot write " + path, err);
        return false;
    }
    const auto oldSize = static_cast<std::size_t>(sb.st_size);
    // What goes past the old end is written (and flushed) first: when that
    // fails (no room, a quota, a file-size limit) the old length comes back
    // and no old byte has changed.
    if (bytes.size() > oldSize &&
        (!writeAllAt(fd, bytes.substr(oldSize), sb.st_size) || ::fsync(fd) != 0)) {
        const int err = errno;
        const bool restored = ::ftruncate(fd, sb.st_size) == 0;
        ::close(fd);
        setError(error, "cannot write " + path + (restored ? "" : " (the file may be damaged)"), err);
        return false;
    }
    // From here on a failure leaves new bytes mixed with old ones.
    bool ok = writeAllAt(fd, bytes.substr(0, std::min(bytes.size(), oldSize)), 0) &&
              (bytes.size() >= oldSize || ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0) &&
              ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok)
        setError(error, "cannot write " + path + " (the file may be damaged)", err);
    return ok;
}

bool saveFileAtomic(const std::string &path, std::string_view bytes, std::string *error)
{
    if (path.empty()) {
        setError(error, "empty file name", ENOENT);
        return false;
    }
    // A symbolic link keeps pointing at the saved file: replace its target.
    const std::string target = writeTarget(path);
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    if (target.substr(slash == std::string::npos ? 0 : slash + 1).empty()) {
        setError(error, "no file name in " + path, EISDIR);
        return false;
    }
    TempFile temp;
    if (!createTempBeside(target, temp)) {
        const int err = errno;
        struct stat sb {};
        if ((err == EACCES || err == EPERM) && ::stat(target.c_str(), &sb) == 0 && S_ISREG(sb.st_mode))
            return writeInPlace(target, path, bytes, error);
        setError(error, "cannot create a file in " + folder, err);
        return false;
    }
    const mode_t mode = newFileMode(target);
    bool ok = writeAllAt(temp.fd, bytes, 0);
    int err = errno;
    if (ok && ::fchmod(temp.fd, mode) != 0) {
        ok = false;
        err = errno;
    }
    if (ok && ::fsync(temp.fd) != 0) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.path.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok)
        ::unlink(temp.path.c_str());
    // The bytes are on the disk already (fsync): closing cannot lose them.
    ::close(temp.fd);
    if (!ok) {
        setError(error, "cannot write " + path, err);
        return false;
    }
    return true;
}

std::string writeTarget(const std::string &path)
{
    std::string target = path;
    if (char *real = ::realpath(path.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    return target;
}

unsigned newFileMode(const std::string &target)
{
    struct stat sb {};
    if (::stat(target.c_str(), &sb) == 0)
        return sb.st_mode & 07777;
    // 0666 less the umask, read without changing it.
    mode_t mask = 022;
    if (std::FILE *f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            unsigned m = 0;
            if (std::sscanf(line, "Umask: %o", &m) == 1) {
                mask = static_cast<mode_t>(m);
                break;
            }
        }
        std::fclose(f);
    }
    return 0666 & ~mask;
}

bool createTempBeside(const std::string &target, TempFile &temp, bool sweep)
{
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string stem = tempStem(name);
    if (sweep) {
        for (const std::string &entry : tempsIn(folder, &stem))
            removeIfStale(folder, entry);
    }
    std::string tmpl = folder + (folder.back() == '/' ? "" : "/") + "." + stem + std::string(TempTag) +
                       std::string(TempRandom, 'X');
    std::vector<char> tmp(tmpl.begin(), tmpl.end());
    tmp.push_back('\0');
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // Held until the file is closed: tells a writer of the same file running
    // beside us that this one is no leftover. (Where the file system has no
    // locks, writing goes on without.)
    ::flock(fd, LOCK_EX | LOCK_NB);
    temp.fd = fd;
    temp.path.assign(tmp.data());
    return true;
}

StaleTemps::StaleTemps(const std::string &folder) : folder_(folder), entries_(tempsIn(folder.empty() ? "." : folder, nullptr)) {}

void StaleTemps::removeFor(const std::string &name)
{
    if (entries_.empty())
        return;
    const std::string stem = tempStem(name);
    std::erase_if(entries_, [&](const std::string &entry) {
        if (!isTempNameOf(entry, stem))
            return false;
        removeIfStale(folder_.empty() ? "." : folder_, entry);
        return true;
    });
}

int openRegularFile(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat sb {};
    if (::fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {
        const int err = S_ISDIR(sb.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = err;
        return -1;
    }
    // Reads of a regular file never wait anyway; the flag goes so that the
    // descriptor behaves as an ordinary one.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool writeAllAt(int fd, std::string_view bytes, long long at)
{
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        at += n;
    }
    return true;
}

bool readFileBytes(const std::string &path, std::string &bytes, std::string *error)
{
    const int fd = openRegularFile(path);
    if (fd < 0) {
        setError(error, "cannot open " + path, errno);
        return false;
    }
    // Read straight into the result, sized for the whole file and one byte
    // more (so that its end is seen without growing); a file that grows
    // meanwhile is read to its new end.
    struct stat sb {};
    const std::size_t size = ::fstat(fd, &sb) == 0 && sb.st_size > 0 ? static_cast<std::size_t>(sb.st_size) : 0;
    std::string data(std::max<std::size_t>(size + 1, 4096), '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == data.size())
            data.resize(data.size() * 2);
        const ssize_t n = ::read(fd, data.data() + used, data.size() - used);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            setError(error, "cannot read " + path, err);
            return false;
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    data.resize(used);
    bytes = std::move(data);
    return true;
}

} // namespace kv::richtext
