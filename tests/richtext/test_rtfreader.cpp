// The RTF reader: escapes, Unicode, skipped destinations, broken input.
#include <gtest/gtest.h>

#include <string>

#include "kaveltor/richtext/rtfreader.hpp"
#include "kvtest/growth.hpp"

using namespace kv::richtext;

namespace {

// Paragraph texts joined by '|'.
std::string texts(const StyledDocument &doc)
{
    std::string out;
    // Paragraphs are joined with '|' and nothing follows the last one, so a lone empty paragraph
    // gives "" and paragraphs "a", "", "b" give "a||b", which lets the cases tell an empty
    // paragraph from none.
    for (std::size_t p = 0; p < doc.paragraphs().size(); ++p) {
        if (p)
            out += '|';
        // Runs are concatenated with no separator, so texts() shows which bytes reach which
        // paragraph but not where the style changes inside one.
        for (const Run &r : doc.paragraphs()[p].runs)
            out += r.text;
    }
    return out;
}

// Maps an item to its style through the item's style index; at() checks that index, so a style
// number outside the table makes the test fail instead of reading past the end.
const TextStyle &styleOf(const StyledDocument &doc, std::size_t item)
{
    return doc.styles.at(static_cast<std::size_t>(doc.item(item).style));
}

// One case of TextCases: a label for the failure trace, the RTF input, and the texts() output it
// must give.
struct TextCase {
    const char *name;
    std::string rtf;
    std::string want;
};

} // namespace

TEST(RtfReader, TextCases)
{
    const TextCase cases[] = {
        {"escapes", "{\\rtf1 a\\\\b\\{c\\}d}", "a\\b{c}d"},
        {"hex bytes", "{\\rtf1 \\'e0\\'80\\'9Fx}", "\xe0\x80\x9fx"},
        {"raw high bytes", "{\\rtf1 \xe0\x80\x81}", "\xe0\x80\x81"},
        {"raw line ends are not text", "{\\rtf1 a\r\nb\nc}", "abc"},
        {"u with default uc1 skips one fallback", "{\\rtf1 \\u8364?x}", "\x80x"},
        {"u fallback as hex", "{\\rtf1 \\u8364\\'80x}", "\x80x"},
        {"uc0 skips nothing", "{\\rtf1\\uc0 \\u8364 x}", "\x80x"},
        {"uc2 skips two", "{\\rtf1\\uc2 \\u8364\\'80\\'81y}", "\x80y"},
        {"fallback skip ends with the group", "{\\rtf1 {\\uc3\\u8364}xy}", "\x80xy"},
        {"negative u is 16-bit", "{\\rtf1 \\u-3872?}", "\xe0"},
        {"private-use F0xx gives its low byte", "{\\rtf1 \\u61569?\\u61440?}", std::string("\x81\x00", 2)},
        {"cp1252 letters map back", "{\\rtf1 \\u8211?\\u353?\\u129?\\u233?}", "\x96\x9a\x81\xe9"},
        {"unmappable u reads its fallback", "{\\rtf1 \\u2325\\'3fZ\\u61825\\'81\\uc2\\u1234ab}", "?Z\x81" "ab"},
        {"unmappable u without fallback is a question mark", "{\\rtf1\\uc0 \\u2325 Z}", "?Z"},
        {"typographic words",
         "{\\rtf1 \\lquote\\rquote\\ldblquote\\rdblquote\\bullet\\endash\\emdash}",
         "\x91\x92\x93\x94\x95\x96\x97"},
        {"other symbols", "{\\rtf1 a\\~b\\tab c\\_d\\-e}", "a\xa0" "b\tc-d\xad" "e"},
        {"skipped destinations",
         "{\\rtf1{\\*\\generator Foo;}{\\info{\\title T}{\\author A}}{\\stylesheet{\\s0 Normal;}}a"
         "{\\pict\\pngblip 0a0b}b{\\object{\\*\\objdata 00}{\\result r}}c{\\*\\unknown z}d{\\header h}e"
         "{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt f}}}",
         "abcdef"},
        {"bin data in a picture", "{\\rtf1 a{\\pict\\bin5 }}}{{}b}", "ab"},
        {"bin data in text", "{\\rtf1 x\\bin3 abcy}", "xy"},
        {"bin longer than the input", "{\\rtf1 a\\bin99999999999999 xyz}", "a"},
        {"text after the document ends", "{\\rtf1 a}}}b", "a"},
        {"missing closing braces", "{\\rtf1 {{a", "a"},
        {"stray closing braces first", "}}{\\rtf1 a}", "a"},
        {"paragraph ends", "{\\rtf1 a\\par b\\line c\\sect d\\par}", "a|b|c|d"},
        {"table cells", "{\\rtf1\\trowd\\cellx100\\cellx200\\intbl a\\cell b\\cell\\row c}", "a|b|c"},
        {"hidden text", "{\\rtf1 a{\\v hidden}b\\v c\\v0 d\\v e\\plain f}", "abdf"},
        {"empty paragraph between", "{\\rtf1 a\\par\\par b}", "a||b"},
        {"backslash line end is a paragraph end", "{\\rtf1 a\\\r\nb}", "a|b"},
        {"one empty paragraph", "{\\rtf1 \\par}", ""},
        {"control word without delimiter", "{\\rtf1\\b1x\\b0y}", "xy"},
        {"truncated hex", "{\\rtf1 a\\'4", "a\x04"},
        {"trailing backslash", "{\\rtf1 a\\", "a"},
        {"upr keeps the ANSI part", "{\\rtf1 {\\upr{a}{\\*\\ud{\\u8364?}}}}", "a"},
    };
    for (const TextCase &c : cases) {
        // The trace names the failing case, and EXPECT_EQ lets the loop go on to report every
        // other case as well.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(texts(readRtf(c.rtf)), c.want);
    }
}

TEST(RtfReader, EmptyInputHasNoItems)
{
    EXPECT_EQ(readRtf("").itemCount(), 0u);
    EXPECT_EQ(readRtf("{\\rtf1 }").itemCount(), 0u);
    // A null view of length zero is a valid empty input and must give no items, the same as "".
    EXPECT_EQ(readRtf(std::string_view(nullptr, 0)).itemCount(), 0u);
}

TEST(RtfReader, FontsSizesColoursAndFontStyles)
{
    // The font table mixes a nested \*\panose destination into an entry; \f1\fs32\cf1 then sets
    // the first run's font, size and colour, and each later control word starts a new item.
    const StyledDocument doc = readRtf(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fnil\\fcharset2{\\*\\panose 00}Vedika "
        "One;}}{\\colortbl;\\red255\\green0\\blue0;}\\f1\\fs32\\cf1\\b x\\b0\\i y{\\f0 z}\\ul u\\ulnone\\plain w}");
    // Five items: x, y, z, u and w, one for each run between style changes.
    ASSERT_EQ(doc.itemCount(), 5u);
    const TextStyle x = styleOf(doc, 0), y = styleOf(doc, 1), z = styleOf(doc, 2), u = styleOf(doc, 3),
                    w = styleOf(doc, 4);
    EXPECT_EQ(x.fontName, "Vedika One");
    // \fs counts half points, so \fs32 is size 16 (and \fs28 gives 14, \fs24 gives 12 below).
    EXPECT_EQ(x.size, 16);
    // \cf1 is the first colour after the empty default entry of \colortbl, red 255, green 0, blue
    // 0, stored as 0xff0000.
    EXPECT_EQ(x.color, 0xff0000u);
    EXPECT_TRUE(x.bold);
    EXPECT_FALSE(x.italic);
    EXPECT_FALSE(y.bold);
    EXPECT_TRUE(y.italic);
    EXPECT_EQ(z.fontName, "Times New Roman");
    EXPECT_TRUE(z.italic); // the group inherits
    EXPECT_EQ(u.fontName, "Vedika One"); // the group's font ended with it
    EXPECT_TRUE(u.underline);
    EXPECT_EQ(w.fontName, "Times New Roman"); // \plain: the default font
    EXPECT_EQ(w.size, 12);
    EXPECT_EQ(w.color, 0u);
    EXPECT_FALSE(w.italic);
}

TEST(RtfReader, FontTableWithoutGroups)
{
    // Font entries here are ended by ';' with no braces around them, and \f7 names no entry in the
    // table.
    const StyledDocument doc = readRtf("{\\rtf1{\\fonttbl\\f0\\fswiss Arial;\\f1 Courier New;}\\f1 a\\f0 b\\f7 c}");
    ASSERT_EQ(doc.itemCount(), 3u);
    EXPECT_EQ(styleOf(doc, 0).fontName, "Courier New");
    EXPECT_EQ(styleOf(doc, 1).fontName, "Arial");
    EXPECT_EQ(styleOf(doc, 2).fontName, ""); // an unknown font number
}

TEST(RtfReader, BatchWriterFiles)
{
    // The batch conversion's RTF: bare \fs in the font table, raw bytes from
    // 80 in the text, CR LF before every \par, a run prefix after it.
    const std::string head = "{\\rtf1\\ansi\\deff0\r\n"
                             "{\\fonttbl{\\f1\\fs\\fnil Vedika One;}{\\f2\\fs\\fnil URW Palladio IT;}"
                             "{\\f3\\fs\\fnil Times New Roman;}}\r\n"
                             "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue0;\\red0\\green0\\blue0;}\r\n";
    // Raw CR LF pairs are not text, \{ is a literal brace, and the two \par in a row leave an
    // empty paragraph between "k..." and "y...".
    const StyledDocument doc = readRtf(head + "\\f1\\fs32\\cf1 k\xe0\x80\\{\r\n\\par\r\n\\par\\f2\\fs28\\cf2 "
                                              "y\xe4\r\n\\par\\f2\\fs28\\cf2 z\\f3\\fs24\\cf3 Eng}");
    EXPECT_EQ(texts(doc), "k\xe0\x80{||y\xe4|zEng");
    ASSERT_EQ(doc.itemCount(), 5u);
    EXPECT_EQ(styleOf(doc, 0).fontName, "Vedika One");
    EXPECT_EQ(styleOf(doc, 0).size, 16);
    EXPECT_EQ(styleOf(doc, 2).fontName, "URW Palladio IT");
    EXPECT_EQ(styleOf(doc, 2).size, 14);
    EXPECT_EQ(styleOf(doc, 4).fontName, "Times New Roman");
    EXPECT_EQ(styleOf(doc, 4).size, 12);

    // An empty batch file: the head and "}".
    EXPECT_EQ(readRtf(head + "}").itemCount(), 0u);
}

TEST(RtfReader, WordProcessorHeadAndBody)
{
    // The head of a typical word processor's file: every table and
    // destination before the text must be passed over, whatever it holds.
    const std::string rtf =
        "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff0\\deff0\\stshfdbch0\\deflang1033"
        "{\\fonttbl{\\f0\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New "
        "Roman;}{\\f1\\fnil\\fcharset2\\fprq2{\\*\\falt Vedika}Vedika One;}"
        "{\\f2\\fnil\\fcharset0 Caf\\'e9 Sans;}}"
        "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}"
        "{\\*\\defchp \\fs24 }{\\*\\defpap \\ql }"
        "{\\stylesheet{\\ql \\f0\\fs24 \\snext0 Normal;}{\\*\\cs10 \\additive Default Paragraph Font;}}"
        "{\\*\\rsidtbl \\rsid123}{\\mmathPr\\mbrkBin0}"
        "{\\info{\\title A title}{\\author Someone}{\\creatim\\yr2020}}"
        "{\\*\\xmlnstbl {\\xmlns1 http://example}}\\paperw11906\\paperh16838\\sectd"
        "{\\listtable{\\list{\\listlevel{\\leveltext \\'02\\'00.;}}}}"
        "\\pard\\plain \\ltrpar\\ql \\rtlch\\fcs1 \\af0\\afs24 \\ltrch\\fcs0 \\fs24\\insrsid123 "
        "{\\listtext\\pard\\plain 1.\\tab}Plain {\\f1\\fs32\\cf2 \\u61664\\'e0\\'a4}"
        "{\\f2 caf\\'e9}\\par "
        "{\\*\\themedata 0123abcd}{\\*\\datastore 0105}}";
    const StyledDocument doc = readRtf(rtf);
    // The \listtext group ("1." and a tab) and every destination of the head give no text; only
    // the runs of the body remain.
    EXPECT_EQ(texts(doc), "Plain \xe0\xa4" "caf\xe9");
    // Three items: "Plain " in the default font, the \f1 run, and the \f2 run.
    ASSERT_EQ(doc.itemCount(), 3u);
    // The first run sets no \f after \plain, so it takes the font of \deff0.
    EXPECT_EQ(styleOf(doc, 0).fontName, "Times New Roman");
    EXPECT_EQ(styleOf(doc, 1).fontName, "Vedika One");
    EXPECT_EQ(styleOf(doc, 1).size, 16);
    // \cf2 selects the third entry of the colour table, blue 255, stored as 0x0000ff.
    EXPECT_EQ(styleOf(doc, 1).color, 0x0000ffu);
    // The \'e9 in the font table's entry is read as the single byte e9 of the font's name.
    EXPECT_EQ(styleOf(doc, 2).fontName, "Caf\xe9 Sans");
}

TEST(RtfReader, DeepNestingAndHugeNumbers)
{
    const std::size_t depth = 200000;
    // 200,000 opening braces, a bold x, as many closing braces, then y back at the outer level;
    // both letters must come out.
    std::string deep = "{\\rtf1 " + std::string(depth, '{') + "\\b x" + std::string(depth, '}') + "y}";
    const StyledDocument d = readRtf(deep);
    EXPECT_EQ(texts(d), "xy");

    const StyledDocument h = readRtf("{\\rtf1\\fs99999999999999999999 a\\f-99999999999 b\\cf1234567890123 "
                                     "c\\uc99999999999\\u99999999999 d\\'zz}");
    EXPECT_EQ(texts(h), "abcdzz"); // no byte for the \u: its fallback is read
    EXPECT_EQ(styleOf(h, 0).size, 1638); // clamped
}

TEST(RtfReader, LinearTimeOnHostileInput)
{
    // Groups, control words, \u characters and style changes at every byte:
    // sixteen times the input must take about sixteen times as long (a
    // quadratic reader takes 256).
    struct Hostile {
        std::string rtf;
        std::size_t runs; // the bold euro sign and the plain x of each unit
    };
    const auto hostile = [](int n) {
        // Each unit adds two runs, so the expected run count is 2 * n from the start.
        Hostile h{"{\\rtf1 ", 2 * static_cast<std::size_t>(n)};
        for (int i = 0; i < n; ++i)
            h.rtf += "{\\b\\u8364?}\\b0 x{\\*\\x}";
        h.rtf += "}";
        return h;
    };
    const auto read = [](const Hostile &h) {
        const StyledDocument doc = readRtf(h.rtf);
        // Counting the runs of paragraph 0 checks the result as well, so a fast reader that drops
        // text fails.
        EXPECT_EQ(doc.paragraphs().at(0).runs.size(), h.runs);
    };
    const int n = 5000;
    const Hostile small = hostile(n);
    // The small input is always read and checked, so correctness is tested even in builds where
    // growth is not compared.
    read(small);
    if (!kvtest::growthComparable())
        GTEST_SKIP() << "growth is compared in the ordinary build only";
    // Times reading on the small input against an input kGrowthFactor times as many units long,
    // and requires the time to grow in proportion.
    kvtest::expectLinearGrowth(small, hostile(kvtest::kGrowthFactor * n), read, "hostile RTF");
}
