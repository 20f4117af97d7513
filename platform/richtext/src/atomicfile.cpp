#include "kaveltor/richtext/atomicfile.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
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

// Our temporary files are named "." + the target's name + TempTag + the six
// letters and digits mkstemp puts in.
constexpr std::string_view TempTag = ".kvsave-";
constexpr std::size_t TempRandom = 6;

bool isTempNameOf(std::string_view entry, std::string_view name)
{
    const std::size_t fixed = 1 + name.size() + TempTag.size();
    if (entry.size() != fixed + TempRandom || entry[0] != '.' || entry.substr(1, name.size()) != name ||
        entry.substr(1 + name.size(), TempTag.size()) != TempTag)
        return false;
    return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(fixed), entry.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Removes what earlier saves of this same file left behind when they were
// stopped half-way. A save in progress holds a lock on its temporary file
// until the rename, so only files nobody holds go; and only regular files.
// Failures are no reason not to save: they are ignored.
void removeStaleTemps(const std::string &folder, const std::string &name)
{
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const int dfd = ::dirfd(dir);
    std::vector<std::string> candidates;
    while (const dirent *e = ::readdir(dir)) {
        if (isTempNameOf(e->d_name, name))
            candidates.emplace_back(e->d_name);
    }
    for (const std::string &entry : candidates) {
        struct stat sb {};
        if (::fstatat(dfd, entry.c_str(), &sb, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(sb.st_mode))
            continue;
        const int fd = ::openat(dfd, entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat fb {};
        if (::fstat(fd, &fb) == 0 && fb.st_dev == sb.st_dev && fb.st_ino == sb.st_ino &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dfd, entry.c_str(), 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// The folder refuses new files, but the file itself may take the bytes: it
// is written where it is (see the header for what that risks).
bool saveInPlace(const std::string &target, const std::string &path, std::string_view bytes, std::string *error)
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

} // namespace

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
            return saveInPlace(target, path, bytes, error);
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

bool createTempBeside(const std::string &target, TempFile &temp)
{
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    removeStaleTemps(folder, name);
    std::string tmpl = folder + (folder.back() == '/' ? "" : "/") + "." + name + std::string(TempTag) +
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        setError(error, "cannot open " + path, errno);
        return false;
    }
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        setError(error, "cannot read " + path, errno);
        return false;
    }
    bytes = std::move(data);
    return true;
}

} // namespace kv::richtext
