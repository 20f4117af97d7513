// Our RTF (and HTML) export opened and written again by LibreOffice, then
// read back by our reader: same bytes, same fonts, same paragraph formats.
// Skipped when LibreOffice is absent.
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

// A folder of its own for one round trip, removed at the end.
class LibreOfficeTrip {
public:
    LibreOfficeTrip(const std::string &soffice, const std::string &name) : soffice_(soffice)
    {
        dir_ = fs::temp_directory_path() / ("kv_lo_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "odt");
        fs::create_directories(dir_ / "rtf");
    }
    ~LibreOfficeTrip() { fs::remove_all(dir_); }

    // The file of our bytes opened by LibreOffice, saved in its own format
    // and that saved as RTF (so that LibreOffice writes every byte); the RTF
    // it wrote, or nothing.
    bool rtfOf(const std::string &fileName, const std::string &bytes, std::string &written) const
    {
        const fs::path in = dir_ / fileName;
        return saveFileAtomic(in.string(), bytes) && convert(soffice_, dir_ / "profile", in, "odt", dir_ / "odt") &&
               convert(soffice_, dir_ / "profile", dir_ / "odt" / (in.stem().string() + ".odt"), "rtf",
                       dir_ / "rtf") &&
               readFileBytes((dir_ / "rtf" / (in.stem().string() + ".rtf")).string(), written);
    }

private:
    std::string soffice_;
    fs::path dir_;
};

std::string libreOffice()
{
    std::string soffice = findOnPath("libreoffice");
    return soffice.empty() ? findOnPath("soffice") : soffice;
}

} // namespace

TEST(LibreOffice, ReadsBackWhatItWritesOfOurRtf)
{
    const std::string soffice = libreOffice();
    if (soffice.empty())
        GTEST_SKIP() << "LibreOffice is not installed (package libreoffice-writer-nogui); RTF round trip not checked";

    const StyledDocument doc = sampleDocument(false);
    std::string written;
    ASSERT_TRUE(LibreOfficeTrip(soffice, "bytes").rtfOf("sample.rtf", exportRtf(doc), written));
    EXPECT_NE(written.find("LibreOffice"), std::string::npos);

    const StyledDocument back = readRtf(written);
    // LibreOffice does not keep the format of an empty paragraph.
    expectSameContent(doc, back, false);
}

// What LibreOffice makes of the paragraph formats, strikeout and text
// background of our RTF, and of the paragraph formats of our HTML, is what
// we wrote. (Its HTML import does not apply rules of the form span.class,
// so the text styles of our HTML are not compared.)
TEST(LibreOffice, KeepsTheParagraphFormatsOfOurRtfAndHtml)
{
    const std::string soffice = libreOffice();
    if (soffice.empty())
        GTEST_SKIP() << "LibreOffice is not installed (package libreoffice-writer-nogui); paragraph formats not checked";

    const StyledDocument doc = paragraphSample();
    const LibreOfficeTrip trip(soffice, "paragraphs");
    std::string written;
    ASSERT_TRUE(trip.rtfOf("formats.rtf", exportRtf(doc), written));
    EXPECT_NE(written.find("LibreOffice"), std::string::npos);
    {
        SCOPED_TRACE("from our RTF");
        expectSameFormats(doc, readRtf(written));
    }
    ASSERT_TRUE(trip.rtfOf("page.html", exportHtml(doc), written));
    {
        SCOPED_TRACE("from our HTML");
        expectSameFormats(doc, readRtf(written), false);
    }
}
