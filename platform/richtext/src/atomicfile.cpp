#include "kaveltor/richtext/atomicfile.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::richtext {

namespace {

void setError(std::string *error, const std::string &what, int err)
{
    if (error)
        *error = what + ": " + std::strerror(err);
}

// The permission bits a newly created file gets: those of the file being
// replaced, else 0666 less the process's umask (read without changing it).
mode_t newFileMode(const std::string &target)
{
    struct stat sb {};
    if (::stat(target.c_str(), &sb) == 0)
        return sb.st_mode & 07777;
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

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

bool saveFileAtomic(const std::string &path, std::string_view bytes, std::string *error)
{
    if (path.empty()) {
        setError(error, "empty file name", ENOENT);
        return false;
    }
    // A symbolic link keeps pointing at the saved file: replace its target.
    std::string target = path;
    if (char *real = ::realpath(path.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty()) {
        setError(error, "no file name in " + path, EISDIR);
        return false;
    }
    std::string tmpl = folder + (folder.back() == '/' ? "" : "/") + "." + name + ".XXXXXX";
    std::vector<char> tmp(tmpl.begin(), tmpl.end());
    tmp.push_back('\0');
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        setError(error, "cannot create a file in " + folder, errno);
        return false;
    }
    const mode_t mode = newFileMode(target);
    bool ok = writeAll(fd, bytes);
    int err = errno;
    if (ok && ::fchmod(fd, mode) != 0) {
        ok = false;
        err = errno;
    }
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmp.data(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.data());
        setError(error, "cannot write " + path, err);
        return false;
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
