// Saving through a temporary file and a rename.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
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
    ~TempDir() { fs::remove_all(path); }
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

TEST(AtomicFile, ReadingAMissingFileFails)
{
    std::string bytes = "unchanged";
    EXPECT_FALSE(readFileBytes("/nonexistent/kv/file", bytes));
    EXPECT_EQ(bytes, "unchanged");
}
