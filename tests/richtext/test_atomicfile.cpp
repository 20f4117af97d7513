// Saving through a temporary file and a rename.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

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

TEST(AtomicFile, ReadingAMissingFileFails)
{
    std::string bytes = "unchanged";
    EXPECT_FALSE(readFileBytes("/nonexistent/kv/file", bytes));
    EXPECT_EQ(bytes, "unchanged");
}
