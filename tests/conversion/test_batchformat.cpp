// The bytes of the batch output formats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kaveltor/conversion/batchformat.hpp"

using namespace kv::conversion;

namespace {

// Expected RTF head for the default styles: the header line, a font table numbering the three
// fonts f1 to f3, and a colour table whose first entry is empty, followed by three black entries.
const std::string kRtfHead = "{\\rtf1\\ansi\\deff0\r\n"
                             "{\\fonttbl{\\f1\\fs\\fnil Vedika One;}{\\f2\\fs\\fnil URW Palladio IT;}"
                             "{\\f3\\fs\\fnil Times New Roman;}}\r\n"
                             "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue0;\\red0\\green0\\blue0;}\r\n";

// One CSS block as WriteHtmlHeader emits it, each line ended by CR LF: size in points, the family
// with a serif fallback, style, weight and colour. The colour may be empty, as it is for clNone.
std::string styleBlock(int size, const std::string &font, const std::string &color = "#000000",
                       const std::string &style = "normal", const std::string &weight = "normal")
{
    return "{\r\nfont-size: " + std::to_string(size) + "pt;\r\nfont-family: '" + font + "', serif;\r\nfont-style: " + style +
           ";\r\nfont-weight: " + weight + ";\r\ncolor: " + color + ";\r\n}\r\n";
}

// The blocks go in style order: body takes style 0, span.rvts1 style 1 and span.rvts2 style 2. The
// rest is fixed text ending with the opening body tag.
std::string htmlHead(const std::string &block0, const std::string &block1, const std::string &block2)
{
    return "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
           "<html><head>\r\n"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
           "<meta http-equiv=\"Content-Style-Type\" content=\"text/css\">\r\n"
           "<style type=\"text/css\"><!--\r\n"
           "/* ========== Text Styles ========== */\r\n"
           "body /* Devanagari */\r\n" +
           block0 + "span.rvts1 /* Transliteration */\r\n" + block1 + "span.rvts2 /* English */\r\n" + block2 +
           "/* ========== Para Styles ========== */\r\n"
           "p /* Paragraph Style */\r\n"
           "{\r\n"
           "text-align: left;\r\n"
           "text-indent: 0px;\r\n"
           "margin: 0px 0px 0px 0px;\r\n"
           "}\r\n"
           "--></style>\r\n"
           "</head>\r\n"
           "<body>\r\n";
}

// The default sizes 16, 14 and 12 points appear in the RTF bodies as \fs32, \fs28 and \fs24,
// because RTF counts half points.
const std::string kHtmlHead = htmlHead(styleBlock(16, "Vedika One"), styleBlock(14, "URW Palladio IT"),
                                       styleBlock(12, "Times New Roman"));

// An input line as the batch converters hand it over: runs with a break
// request before each, or an empty line.
struct Line {
    // Each run pairs its text with a style index from 0 to 2; index 3 throws std::out_of_range.
    std::vector<std::pair<std::string, int>> runs; // none: an empty line
};

// Writes a whole output file for these lines, the way the converters request
// breaks and runs, and returns its bytes.
std::string render(SaveOption format, const std::vector<Line> &lines, bool head = true)
{
    std::string out;
    BatchRunState state;
    BatchFormatter f(format, state, out);
    if (head)
        f.WriteHead();
    // The flags are reset after the head, so the leading empty lines of the body still count as
    // being at the file start.
    state.AtFileStart = true;
    state.PrevLineEmpty = false;
    for (const Line &line : lines) {
        if (line.runs.empty()) {
            // The formatter only reads PrevLineEmpty for an empty line; the converter sets it, as
            // done here.
            f.WriteBreak(state.AtFileStart, true, true);
            state.PrevLineEmpty = true;
            continue;
        }
        bool first = true;
        for (const auto &[text, style] : line.runs) {
            // Only the first run of a line requests a new-line break; later runs pass first as
            // false, which writes nothing.
            f.WriteBreak(state.AtFileStart, first, false);
            f.WriteRun(text, style);
            state.AtFileStart = false;
            first = false;
        }
    }
    // The tail is always written: "}" for RTF, closing tags for HTML and nothing for text.
    f.WriteTail();
    return out;
}

// Renders without the head, so each case compares the body bytes alone.
std::string body(SaveOption format, const std::vector<Line> &lines) { return render(format, lines, false); }

const Line kEmpty{};
Line run0(const std::string &t) { return Line{{{t, 0}}}; }

} // namespace

TEST(BatchFormat, HeadsWithTheDefaultStyles)
{
    std::string out;
    WriteRtfHeader(out);
    WriteRtfFontTable(out, DefaultBatchStyles());
    WriteRtfColorTable(out, DefaultBatchStyles());
    EXPECT_EQ(out, kRtfHead);
    out.clear();
    WriteHtmlHeader(out, DefaultBatchStyles());
    EXPECT_EQ(out, kHtmlHead);
}

// With no lines, HTML still ends with "</p>" and text output is empty.
TEST(BatchFormat, EmptyInputIsHeadAndTail)
{
    EXPECT_EQ(render(SaveOption::Rtf, {}), kRtfHead + "}");
    EXPECT_EQ(render(SaveOption::Html, {}), kHtmlHead + "</p>\r\n</body></html>");
    EXPECT_EQ(render(SaveOption::Text, {}), "");
}

// Each case gives the expected body in all three formats. For example, a second empty line writes
// nothing because the flag is already set. Leading empty lines write "<p>" each in HTML but
// nothing in RTF or text. A CR LF inside a run becomes a paragraph break followed by the run's
// style codes again in RTF, and "</p>" and "<p>" in HTML.
TEST(BatchFormat, BodiesOfTheEdgeCases)
{
    struct Case {
        const char *name;
        std::vector<Line> lines;
        std::string rtf, html, txt;
    };
    const std::vector<Case> cases = {
        {"an empty line between two lines",
         {run0("X"), kEmpty, run0("Y")},
         "\\f1\\fs32\\cf1 X\r\n\\par\r\n\\par\\f1\\fs32\\cf1 Y}",
         "<p>X</p>\r\n<p><br></p>\r\n<p>Y</p>\r\n</body></html>",
         "X\r\n\r\nY"},
        {"two empty lines give the same as one",
         {run0("X"), kEmpty, kEmpty, run0("Y")},
         "\\f1\\fs32\\cf1 X\r\n\\par\r\n\\par\\f1\\fs32\\cf1 Y}",
         "<p>X</p>\r\n<p><br></p>\r\n<p>Y</p>\r\n</body></html>",
         "X\r\n\r\nY"},
        {"leading empty lines",
         {kEmpty, kEmpty, run0("X"), run0("Y")},
         "\\f1\\fs32\\cf1 X\r\n\\par\\f1\\fs32\\cf1 Y}",
         "<p><p><p>X<br></p>\r\n<p>Y</p>\r\n</body></html>",
         "X\r\nY"},
        {"runs of one line in three styles",
         {Line{{{"a", 0}, {"b", 2}, {"c", 1}}}},
         "\\f1\\fs32\\cf1 a\\f3\\fs24\\cf3 b\\f2\\fs28\\cf2 c}",
         "<p>a<span class=rvts2>b</span><span class=rvts1>c</span></p>\r\n</body></html>",
         "abc"},
        {"CR LF inside runs",
         {Line{{{"a\r\nb", 1}}}, Line{{{"c\r\nd", 0}}}},
         "\\f2\\fs28\\cf2 a\r\n\\par\\f2\\fs28\\cf2 b\r\n\\par\\f1\\fs32\\cf1 c\r\n\\par\\f1\\fs32\\cf1 d}",
         "<p><span class=rvts1>a</span></p>\r\n<p><span class=rvts1>b</span></p>\r\n<p>c</p>\r\n<p>d</p>\r\n"
         "</body></html>",
         "a\r\nb\r\nc\r\nd"},
        {"escapes",
         {Line{{{"{x}\\", 0}, {"a&b<c>  d", 2}}}},
         "\\f1\\fs32\\cf1 \\{x\\}\\\\\\f3\\fs24\\cf3 a&b<c>  d}",
         "<p>{x}\\<span class=rvts2>a&amp;b&lt;c&gt;&nbsp; d</span></p>\r\n</body></html>",
         "{x}\\a&b<c>  d"},
        {"raw 8-bit bytes",
         {run0("\x80\xff\x01\x7f")},
         "\\f1\\fs32\\cf1 \x80\xff\x01\x7f}",
         "<p>\x80\xff\x01\x7f</p>\r\n</body></html>",
         "\x80\xff\x01\x7f"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(body(SaveOption::Rtf, c.lines), c.rtf) << c.name;
        EXPECT_EQ(body(SaveOption::Html, c.lines), c.html) << c.name;
        EXPECT_EQ(body(SaveOption::Text, c.lines), c.txt) << c.name;
    }
}

// Each pair of blanks becomes "&nbsp; " and a leftover blank stays a blank: 3 blanks give "&nbsp;
// " and 4 give "&nbsp; &nbsp; ". An existing entity is escaped again, and a line end starts the
// counting anew.
TEST(BatchFormat, HtmlEscapes)
{
    EXPECT_EQ(EscapeHtml("a   b"), "a&nbsp;  b");
    EXPECT_EQ(EscapeHtml("a    b"), "a&nbsp; &nbsp; b");
    EXPECT_EQ(EscapeHtml(" "), " ");
    EXPECT_EQ(EscapeHtml("&amp;<<>>"), "&amp;amp;&lt;&lt;&gt;&gt;");
    EXPECT_EQ(EscapeHtml(""), "");
    EXPECT_EQ(EscapeHtml(" \r\n  \r"), " \r\n&nbsp; \r");
}

// Braces and backslashes each get a backslash, so "\par" in text cannot act as a control word;
// line ends pass unchanged.
TEST(BatchFormat, RtfEscapes)
{
    EXPECT_EQ(EscapeRtf("{x}\\"), "\\{x\\}\\\\");
    EXPECT_EQ(EscapeRtf("\\par"), "\\\\par");
    EXPECT_EQ(EscapeRtf("a\r\n{\r"), "a\r\n\\{\r");
}

// The low byte is read as red: 0x123456 gives "#563412" and 0x0000FF gives "#ff0000". clNone gives
// an empty string. clWindowText stays "#000000" whatever the resolver returns, while other system
// colours go through the resolver.
TEST(BatchFormat, Colors)
{
    EXPECT_EQ(ColorToHtml(clWindowText), "#000000");
    EXPECT_EQ(ColorToHtml(clNone), "");
    EXPECT_EQ(ColorToHtml(0x123456), "#563412");
    EXPECT_EQ(ColorToHtml(0x0000FF), "#ff0000");
    // A system colour other than the window text takes its current value.
    const SystemColorResolver resolve = [](Color c) { return c == 0xFF00000F ? Color(0xC0C0C0) : clBlack; };
    EXPECT_EQ(ColorToHtml(0xFF00000F, resolve), "#c0c0c0");
    EXPECT_EQ(ColorToHtml(clWindowText, [](Color) { return Color(0xFFFFFF); }), "#000000");
}

TEST(BatchFormat, HeadsFollowTheStyleSheet)
{
    StyleSheet styles = DefaultBatchStyles();
    // Fields in order: font, size, colour, then the flags that the expected heads show turn into
    // bold weight and italic style.
    styles[0] = {"Deva", 20, 0x0000FF, true, false};
    styles[1] = {"Rom", 9, clNone, false, true};
    styles[2] = {"Eng", 11, 0x00FF00, true, true};
    std::string rtf;
    WriteRtfFontTable(rtf, styles);
    WriteRtfColorTable(rtf, styles);
    // In RTF, 0x0000FF becomes red255, and clNone becomes all 255 where HTML writes an empty
    // colour.
    EXPECT_EQ(rtf, "{\\fonttbl{\\f1\\fs\\fnil Deva;}{\\f2\\fs\\fnil Rom;}{\\f3\\fs\\fnil Eng;}}\r\n"
                   "{\\colortbl;\\red255\\green0\\blue0;\\red255\\green255\\blue255;\\red0\\green255\\blue0;}\r\n");
    std::string html;
    WriteHtmlHeader(html, styles);
    EXPECT_EQ(html, htmlHead(styleBlock(20, "Deva", "#ff0000", "normal", "bold"),
                             styleBlock(9, "Rom", "", "italic", "normal"),
                             styleBlock(11, "Eng", "#00ff00", "italic", "bold")));

    std::string out;
    BatchRunState state;
    BatchFormatter f(SaveOption::Rtf, state, out);
    f.SetStyles(styles);
    f.WriteRun("x", 0);
    f.WriteRun("y", 2);
    // SetStyles changes later runs: size 20 gives \fs40 and size 11 gives \fs22.
    EXPECT_EQ(out, "\\f1\\fs40\\cf1 x\\f3\\fs22\\cf3 y");
}

TEST(BatchFormat, BreakRulesAndTheEmptyLineFlag)
{
    std::string out;
    BatchRunState state;
    BatchFormatter f(SaveOption::Html, state, out);
    // At the file start the flag is not touched.
    state.PrevLineEmpty = true;
    // At the file start a break only opens a paragraph and leaves PrevLineEmpty untouched.
    f.WriteBreak(true, true, false);
    EXPECT_EQ(out, "<p>");
    EXPECT_TRUE(state.PrevLineEmpty);
    // An empty line after an empty line writes nothing; the writer leaves
    // the flag to the converter.
    out.clear();
    f.WriteBreak(false, true, true);
    EXPECT_EQ(out, "");
    EXPECT_TRUE(state.PrevLineEmpty);
    // The new-line break clears it.
    f.WriteBreak(false, true, false);
    EXPECT_EQ(out, "<br></p>\r\n<p>");
    EXPECT_FALSE(state.PrevLineEmpty);
    // A break inside a line writes nothing.
    out.clear();
    f.WriteBreak(false, false, false);
    EXPECT_EQ(out, "");
    // Style index 3 is past the three styles and throws.
    EXPECT_THROW(f.WriteRun("x", 3), std::out_of_range);
}
