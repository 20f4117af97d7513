// Our RTF export opened and written again by LibreOffice, then read back by
// our reader: same bytes, same fonts. Skipped when LibreOffice is absent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

#include "docmatch.hpp"
#include "kaveltor/richtext/atomicfile.hpp"
#include "kaveltor/richtext/export.hpp"
#include "kaveltor/richtext/rtfreader.hpp"

using namespace kv::richtext;
namespace fs = std::filesystem;

namespace {

std::string findOnPath(const char *name)
{
    const char *path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const fs::path p = fs::path(dir) / name;
        if (!dir.empty() && ::access(p.c_str(), X_OK) == 0)
            return p.string();
    }
    return {};
}

// Converts in to the given format into outDir with a private profile.
bool convert(const std::string &soffice, const fs::path &profile, const fs::path &in, const std::string &format,
             const fs::path &outDir)
{
    const std::string cmd = "timeout 300 '" + soffice + "' --headless --norestore -env:UserInstallation=file://" +
                            profile.string() + " --convert-to " + format + " --outdir '" + outDir.string() + "' '" +
                            in.string() + "' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0 && fs::exists(outDir / (in.stem().string() + "." + format));
}

} // namespace

TEST(LibreOffice, ReadsBackWhatItWritesOfOurRtf)
{
    std::string soffice = findOnPath("libreoffice");
    if (soffice.empty())
        soffice = findOnPath("soffice");
    if (soffice.empty())
        GTEST_SKIP() << "LibreOffice is not installed (package libreoffice-writer-nogui); RTF round trip not checked";

    const fs::path dir = fs::temp_directory_path() / ("kv_lo_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "odt");
    fs::create_directories(dir / "rtf");
    const StyledDocument doc = sampleDocument(false);
    ASSERT_TRUE(saveFileAtomic((dir / "sample.rtf").string(), exportRtf(doc)));

    // To its own format and back to RTF, so that LibreOffice writes every byte.
    ASSERT_TRUE(convert(soffice, dir / "profile", dir / "sample.rtf", "odt", dir / "odt"));
    ASSERT_TRUE(convert(soffice, dir / "profile", dir / "odt" / "sample.odt", "rtf", dir / "rtf"));
    std::string written;
    ASSERT_TRUE(readFileBytes((dir / "rtf" / "sample.rtf").string(), written));
    EXPECT_NE(written.find("LibreOffice"), std::string::npos);

    const StyledDocument back = readRtf(written);
    // LibreOffice does not keep the format of an empty paragraph.
    expectSameContent(doc, back, false);
    fs::remove_all(dir);
}
