// Saving through a temporary file and a rename.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "kaveltor/richtext/atomicfile.hpp"

using namespace kv::richtext;
namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path;
    TempDir()
    {
        path = fs::temp_directory_path() / ("kv_atomic_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir()
    {
        std::error_code ec; // a test may leave the folder read-only
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path, ec);
    }
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(path), {})); }
};

std::string allBytes()
{
    std::string s;
    for (int b = 0; b < 256; ++b)
        s += static_cast<char>(b);
    return s;
}

std::string contents(const fs::path &file)
{
    std::string bytes;
    readFileBytes(file.string(), bytes);
    return bytes;
}

void plantFile(const fs::path &file, const std::string &bytes)
{
    std::FILE *f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr) << file;
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    ASSERT_EQ(std::fclose(f), 0);
}

// What a child process reports back: its exit code and the error text of a
// failed save.
struct ChildResult {
    int code = -1;
    std::string error;
};

enum ChildCode { Saved = 0, SaveFailed = 1, CannotArrange = 2 };

// Runs a save in a child process that may not create files in `folder`: a
// user other than root never may in a folder of mode 0555, so a root
// process first becomes nobody (uid and gid 65534). `prepare` runs in the
// child just before the save (limits and the like).
ChildResult saveInUnwritableFolder(const fs::path &folder, const fs::path &file, const std::string &bytes,
                                   const std::function<void()> &prepare = {})
{
    fs::permissions(folder, fs::perms(0555));
    int out[2];
    if (::pipe(out) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
                                 ::setresuid(65534, 65534, 65534) != 0))
            ::_exit(CannotArrange);
        // The folder must be reachable and must refuse a new file.
        const std::string probe = (folder / "probe").string();
        if (::access(folder.c_str(), X_OK) != 0)
            ::_exit(CannotArrange);
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0 || errno != EACCES)
            ::_exit(CannotArrange);
        if (prepare)
            prepare();
        std::string error;
        const bool ok = saveFileAtomic(file.string(), bytes, &error);
        (void)!::write(out[1], error.data(), error.size());
        ::_exit(ok ? Saved : SaveFailed);
    }
    ::close(out[1]);
    ChildResult result;
    char buf[512];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        result.error.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.code = WEXITSTATUS(status);
    fs::permissions(folder, fs::perms(0755));
    return result;
}

constexpr const char *Unarranged = "cannot run a process here that is refused new files in a folder of mode 0555 "
                                   "(no way to leave root, or the temporary folder is not reachable by nobody)";

// Caps the size of files the process may write.
void limitFileSize(rlim_t bytes)
{
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace

TEST(AtomicFile, WritesEveryByteAndLeavesNoTemporaryFile)
{
    TempDir dir;
    const std::string file = (dir.path / "out.rtf").string();
    std::string error;
    ASSERT_TRUE(saveFileAtomic(file, allBytes(), &error)) << error;
    std::string back;
    ASSERT_TRUE(readFileBytes(file, back));
    EXPECT_EQ(back, allBytes());
    EXPECT_EQ(dir.entries(), 1u);
}

TEST(AtomicFile, ReplacesAnExistingFileKeepingItsMode)
{
    TempDir dir;
    const std::string file = (dir.path / "out.txt").string();
    ASSERT_TRUE(saveFileAtomic(file, "old old old"));
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    ASSERT_TRUE(saveFileAtomic(file, "new"));
    std::string back;
    ASSERT_TRUE(readFileBytes(file, back));
    EXPECT_EQ(back, "new");
    struct stat sb {};
    ASSERT_EQ(::stat(file.c_str(), &sb), 0);
    EXPECT_EQ(sb.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.entries(), 1u);
}

TEST(AtomicFile, FailedSavesLeaveTheOldFileAlone)
{
    // Root can write anywhere, so the failures are made by the path itself.
    TempDir dir;
    const std::string file = (dir.path / "keep.txt").string();
    ASSERT_TRUE(saveFileAtomic(file, "keep me"));
    fs::create_directory(dir.path / "adir");

    const std::string bad[] = {
        (dir.path / "missing" / "x.txt").string(), // folder does not exist
        file + "/x.txt",                           // a path component is a file
        (dir.path / "adir").string(),              // the target is a folder
        "",
    };
    for (const std::string &path : bad) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_FALSE(saveFileAtomic(path, "new", &error));
        EXPECT_FALSE(error.empty());
    }
    std::string back;
    ASSERT_TRUE(readFileBytes(file, back));
    EXPECT_EQ(back, "keep me");
    EXPECT_EQ(dir.entries(), 2u); // keep.txt and adir, no temporary files
    EXPECT_TRUE(fs::is_empty(dir.path / "adir"));
}

TEST(AtomicFile, ASaveRemovesOnlyTheStaleTemporaryFilesOfItsOwnTarget)
{
    TempDir dir;
    const fs::path target = dir.path / "out.txt";
    plantFile(target, "old");
    plantFile(dir.path / "notes.txt", "mine");
    enum Kind { File, Folder, Link, LockedFile };
    struct Planted {
        const char *name;
        Kind kind;
        bool removed;
    };
    const Planted planted[] = {
        {".out.txt.kvsave-a1B2c3", File, true},
        {".out.txt.kvsave-ZZZZZZ", File, true},
        {".other.txt.kvsave-a1B2c3", File, false}, // another file's
        {".out.kvsave-a1B2c3", File, false},
        {".out.txt.kvsave-a1B2c", File, false},
        {".out.txt.kvsave-a1B2c3.bak", File, false},
        {".out.txt.kvsave-a1B.c3", File, false},
        {"out.txt.kvsave-a1B2c3", File, false},
        {".out.txt.a1B2c3", File, false},
        {".out.txt.kvsave-folder", Folder, false},
        {".out.txt.kvsave-link00", Link, false},
        {".out.txt.kvsave-inuse0", LockedFile, false}, // a save of it in progress
    };
    int lockedFd = -1;
    for (const Planted &p : planted) {
        const fs::path where = dir.path / p.name;
        if (p.kind == Folder)
            fs::create_directory(where);
        else if (p.kind == Link)
            fs::create_symlink("notes.txt", where);
        else
            plantFile(where, "left over");
        if (p.kind == LockedFile) {
            lockedFd = ::open(where.c_str(), O_RDWR);
            ASSERT_GE(lockedFd, 0);
            ASSERT_EQ(::flock(lockedFd, LOCK_EX), 0);
        }
    }

    std::string error;
    ASSERT_TRUE(saveFileAtomic(target.string(), "new", &error)) << error;
    ::close(lockedFd);
    EXPECT_EQ(contents(target), "new");
    EXPECT_EQ(contents(dir.path / "notes.txt"), "mine");
    std::size_t kept = 2; // the file and notes.txt
    for (const Planted &p : planted) {
        EXPECT_EQ(fs::exists(fs::symlink_status(dir.path / p.name)), !p.removed) << p.name;
        kept += !p.removed;
    }
    EXPECT_EQ(dir.entries(), kept); // and no temporary file of this save
}

TEST(AtomicFile, NamesAsLongAsTheFileSystemAllowsCanBeSaved)
{
    // Up to 255 bytes, also in UTF-8 (a cut must not split a character);
    // two long names that differ only at their end keep apart.
    const std::string devanagari = "\xE0\xA4\x95"; // three bytes
    std::string utf8;
    while (utf8.size() + devanagari.size() <= 251)
        utf8 += devanagari;
    const std::vector<std::string> names = {std::string(240, 'a') + ".rtf", std::string(251, 'b') + ".rtf",
                                            std::string(251, 'b') + ".txt", utf8 + ".rtf"};
    TempDir dir;
    for (const std::string &name : names) {
        SCOPED_TRACE(name.size());
        ASSERT_LE(name.size(), 255u);
        const std::string file = (dir.path / name).string();
        plantFile(file, "old");
        std::string error;
        ASSERT_TRUE(saveFileAtomic(file, "new " + name, &error)) << error;
        EXPECT_EQ(contents(file), "new " + name);
        // A stopped save of the long name leaves its temporary file, which
        // the next save of that name (and of no other) removes.
        TempFile temp;
        ASSERT_TRUE(createTempBeside(file, temp));
        ::close(temp.fd);
        EXPECT_TRUE(fs::exists(temp.path));
        ASSERT_TRUE(saveFileAtomic(file, "again", &error)) << error;
        EXPECT_FALSE(fs::exists(temp.path));
    }
    EXPECT_EQ(dir.entries(), names.size());
}

TEST(AtomicFile, TheLeftoverOfAKilledSaveGoesWithTheNextSave)
{
    TempDir dir;
    const std::string file = (dir.path / "big.rtf").string();
    ASSERT_TRUE(saveFileAtomic(file, "old"));
    // The system stops the save half-way: more bytes than the file-size
    // limit allows end the process.
    EXPECT_EXIT(
        {
            limitFileSize(4096);
            saveFileAtomic(file, std::string(64 * 1024, 'x'));
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(contents(file), "old");
    ASSERT_EQ(dir.entries(), 2u); // the file and the half-written temporary file

    std::string error;
    ASSERT_TRUE(saveFileAtomic(file, "new", &error)) << error;
    EXPECT_EQ(contents(file), "new");
    EXPECT_EQ(dir.entries(), 1u);
}

TEST(AtomicFile, AWritableFileInAFolderThatRefusesNewFilesIsWrittenInPlace)
{
    struct Case {
        const char *what;
        std::string before, after;
    };
    const Case cases[] = {
        {"grows", "short", allBytes() + allBytes()},
        {"shrinks", std::string(5000, 'o'), "n"},
        {"same length", "abc", "xyz"},
        {"emptied", "something", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = dir.path / "doc.txt";
        plantFile(file, c.before);
        ASSERT_EQ(::chmod(file.c_str(), 0666), 0); // writable for whoever the child is
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);

        const ChildResult r = saveInUnwritableFolder(dir.path, file, c.after);
        if (r.code == CannotArrange)
            GTEST_SKIP() << Unarranged;
        ASSERT_EQ(r.code, Saved) << r.error;
        EXPECT_EQ(contents(file), c.after);
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino); // the same file, not a new one
        EXPECT_EQ(after.st_mode & 07777, 0666u);
        EXPECT_EQ(dir.entries(), 1u);
    }
}

TEST(AtomicFile, InPlaceFailuresThatLeaveTheOldFileAlone)
{
    const std::string old(100, 'o');
    struct Case {
        const char *what;
        bool exists;
        mode_t mode;
        rlim_t sizeLimit; // RLIM_INFINITY: none
    };
    const Case cases[] = {
        {"no such file", false, 0, RLIM_INFINITY},
        {"file not writable either", true, 0444, RLIM_INFINITY},
        {"no room to grow", true, 0666, 4096},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = dir.path / "doc.txt";
        if (c.exists) {
            plantFile(file, old);
            ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        }

        const ChildResult r = saveInUnwritableFolder(dir.path, file, std::string(64 * 1024, 'n'), [&c] {
            // Past the limit a write fails with EFBIG instead of ending the process.
            std::signal(SIGXFSZ, SIG_IGN);
            if (c.sizeLimit != RLIM_INFINITY)
                limitFileSize(c.sizeLimit);
        });
        if (r.code == CannotArrange)
            GTEST_SKIP() << Unarranged;
        EXPECT_EQ(r.code, SaveFailed);
        EXPECT_FALSE(r.error.empty());
        if (c.exists)
            EXPECT_EQ(contents(file), old);
        else
            EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(dir.entries(), c.exists ? 1u : 0u);
    }
}

TEST(AtomicFile, ReadingAMissingFileFails)
{
    std::string bytes = "unchanged";
    EXPECT_FALSE(readFileBytes("/nonexistent/kv/file", bytes));
    EXPECT_EQ(bytes, "unchanged");
}

// A file is read whole when it is a regular file (also through a link);
// anything else is refused at once: a FIFO with a writer but no end would
// keep an ordinary read waiting for ever.
TEST(AtomicFile, ReadingTakesRegularFilesWholeAndRefusesTheRestWithoutWaiting)
{
    TempDir dir;
    std::string large;
    for (int i = 0; i < 300000; ++i)
        large += static_cast<char>((i * 7 + i / 251) & 0xFF);
    plantFile(dir.path / "bytes", allBytes());
    plantFile(dir.path / "large", large);
    plantFile(dir.path / "empty", "");
    fs::create_symlink(dir.path / "bytes", dir.path / "link");
    fs::create_directory(dir.path / "folder");
    ASSERT_EQ(::mkfifo((dir.path / "fifo").c_str(), 0600), 0);
    // The FIFO has a writer that never closes, and bytes waiting in it.
    const int writer = ::open((dir.path / "fifo").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "rAma", 4), 4);

    const struct {
        const char *name;
        bool read;
        std::string expected;
    } cases[] = {
        {"bytes", true, allBytes()}, {"large", true, large},   {"empty", true, ""},
        {"link", true, allBytes()},  {"folder", false, "kept"}, {"fifo", false, "kept"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = "kept", error;
        EXPECT_EQ(readFileBytes((dir.path / c.name).string(), bytes, &error), c.read);
        EXPECT_EQ(bytes, c.expected);
        if (!c.read) {
            EXPECT_NE(error.find((dir.path / c.name).string()), std::string::npos) << error;
        }
    }
    ::close(writer);
}
