// The HTML pages the program writes, from the panes' exporter and from the
// batch writer: each declares the character set of its font-code bytes
// before any text, keeps the bytes as they are, names a generic family after
// each font, and a browser (Chromium, where installed) reads from it the
// characters the fonts draw.
#include "kaveltor/conversion/batchformat.hpp"
#include "kaveltor/conversion/chains.hpp"
#include "kaveltor/richtext/charmap.hpp"
#include "kaveltor/richtext/export.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace kv::conversion;
namespace rt = kv::richtext;
namespace fs = std::filesystem;

namespace {

const char kWords[] = "namaH saMsAra";
const char kLetters[] = "nama\u1e25 sa\u1e43s\u0101ra"; // namaḥ saṃsāra

std::string transliterationOf(std::string_view itrans)
{
    ConversionOptions options;
    Chains chains{[&options] { return options; }};
    return std::string(chains.Transliteration(itrans));
}

struct Page {
    std::string writer;
    std::string html;
};

// The transliteration bytes as each writer puts them on a page.
std::vector<Page> pagesOf(const std::string &bytes)
{
    rt::StyledDocument doc;
    doc.styles = {{"Transliteration", "URW Palladio IT", 16, 0, false, false, false},
                  {"English", "Arial", 12, 0, false, false, false}};
    doc.append(bytes, 0);
    doc.append(" and", 1);

    std::string batch;
    BatchRunState state;
    BatchFormatter f(SaveOption::Html, state, batch);
    f.WriteHead();
    state.AtFileStart = true;
    f.WriteBreak(true, true, false);
    f.WriteRun(bytes, 1);
    f.WriteTail();
    return {{"pane", rt::exportHtml(doc)}, {"batch", batch}};
}

// The characters the fonts draw for the bytes, as UTF-8: each byte read as
// windows-1252.
std::string fontCharacters(std::string_view bytes)
{
    std::string out;
    for (unsigned char b : bytes) {
        const char16_t c = rt::charFromByte(b);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string chromium()
{
    for (const char *name : {"chromium", "chromium-browser", "google-chrome"}) {
        const std::string probe = std::string("command -v ") + name + " >/dev/null 2>&1";
        if (std::system(probe.c_str()) == 0)
            return name;
    }
    return {};
}

// The page's DOM as the browser serialises it (UTF-8).
std::string dumpDom(const std::string &browser, const fs::path &page)
{
    const std::string command = browser + " --headless --no-sandbox --disable-gpu --dump-dom 'file://" +
                                page.string() + "' 2>/dev/null";
    std::string out;
    if (FILE *p = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer;
        for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), p)) > 0;)
            out.append(buffer.data(), n);
        pclose(p);
    }
    return out;
}

} // namespace

TEST(HtmlPages, DeclareTheirCharacterSetAndKeepTheBytes)
{
    const std::string bytes = transliterationOf(kWords);
    // The words hold letters outside ASCII: the bytes need a character set.
    ASSERT_EQ(rt::translitToUtf8(bytes), kLetters);
    ASSERT_NE(bytes, kWords);
    for (const Page &page : pagesOf(bytes)) {
        SCOPED_TRACE(page.writer);
        const std::size_t meta = page.html.find(rt::HtmlCharsetMeta);
        ASSERT_NE(meta, std::string::npos);
        EXPECT_LT(meta, page.html.find("<body"));
        EXPECT_LT(meta + rt::HtmlCharsetMeta.size(), 1024u); // where browsers look for it
        EXPECT_NE(page.html.find(bytes), std::string::npos);
    }
}

TEST(HtmlPages, EachFontHasItsGenericFamily)
{
    const struct {
        const char *font, *generic;
    } cases[] = {{"Times New Roman", "serif"},   {"URW Palladio IT", "serif"},
                 {"Vedika One", "serif"},        {"Arial", "sans-serif"},
                 {"DejaVu Sans", "sans-serif"},  {"Courier New", "monospace"},
                 {"DejaVu Sans Mono", "monospace"}};
    for (const auto &c : cases)
        EXPECT_EQ(rt::genericFontFamily(c.font), c.generic) << c.font;
    for (const Page &page : pagesOf(transliterationOf(kWords))) {
        SCOPED_TRACE(page.writer);
        EXPECT_NE(page.html.find("font-family: 'URW Palladio IT', serif;"), std::string::npos);
        EXPECT_EQ(page.html.find("';"), std::string::npos) << "a font without its generic family";
    }
}

// Without the character set Chromium guesses another one for these bytes
// (ḥ turned into ų): the text it reads must be the fonts' characters.
TEST(HtmlPages, ABrowserReadsTheCharactersTheFontsDraw)
{
    const std::string browser = chromium();
    if (browser.empty())
        GTEST_SKIP() << "Chromium is not installed (Debian's chromium): the pages were not opened in a browser";
    const std::string bytes = transliterationOf(kWords);
    const fs::path folder = fs::temp_directory_path() / ("kv-html-pages-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const Page &page : pagesOf(bytes)) {
        SCOPED_TRACE(page.writer);
        const fs::path file = folder / (page.writer + ".html");
        std::ofstream(file, std::ios::binary) << page.html;
        const std::string dom = dumpDom(browser, file);
        ASSERT_NE(dom.find("</html>"), std::string::npos) << "Chromium gave no page: " << dom;
        EXPECT_NE(dom.find(fontCharacters(bytes)), std::string::npos) << dom;
    }
    fs::remove_all(folder);
}
