// Paragraph formats in the core: the RTF and HTML bytes of each kind of
// format, and the RTF reader reading them back and from what other writers
// put in their files.
#include <gtest/gtest.h>

#include <string>

#include "docmatch.hpp"
#include "htmlparse.hpp"
#include "kaveltor/richtext/export.hpp"
#include "kaveltor/richtext/rtfreader.hpp"

using namespace kv::richtext;

TEST(ParagraphFormats, RtfBytes)
{
    // The expected bytes fix the writer's layout: a font table, a colour table whose first entry
    // is empty, then one \pard line per paragraph carrying only the paragraph words that differ
    // from the default, with \plain and the whole character run restated at each style change. The
    // empty fourth paragraph has its \par straight after the run words. Lengths are twips: \li360,
    // \ri180 and \fi-180 appear in the HTML test as 24px, 12px and -12px, 15 twips to a pixel.
    EXPECT_EQ(exportRtf(paragraphSample()),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n"
              "{\\fonttbl{\\f0\\fnil\\fcharset0 Vedika One;}{\\f1\\fnil\\fcharset0 Times New Roman;}}\r\n"
              "{\\colortbl;\\red0\\green0\\blue0;\\red128\\green0\\blue0;\\red255\\green255\\blue0;"
              "\\red0\\green255\\blue0;}\r\n"
              "\\pard\\qc \\plain\\f0\\fs32\\cf1 ka\\par\r\n"
              "\\pard\\qj\\li360\\ri180\\fi-180 \\plain\\f0\\fs32\\cf1 ga\\plain\\f1\\fs24\\cf2\\strike\\highlight3 x"
              "\\par\r\n"
              "\\pard\\qr\\sb60\\sa120\\sl360\\slmult1 \\plain\\f1\\fs24\\cf2\\strike\\highlight3 ma\\par\r\n"
              "\\pard\\sl480\\slmult1\\cbpat4 \\plain\\f0\\fs32\\cf1 \\par\r\n"
              "\\pard \\plain\\f0\\fs32\\cf1 na\\par\r\n"
              "}");
}

TEST(ParagraphFormats, HtmlBytes)
{
    const std::string html = exportHtml(paragraphSample());
    // Only the rule of style rvts1 is compared; find('}', style) ends the slice at its closing
    // brace, and the +1 keeps that brace in the compared text.
    const std::size_t style = html.find("span.rvts1");
    ASSERT_NE(style, std::string::npos);
    // The values match the RTF run of the same style: \fs24 is 24 half points, so 12pt; \cf2 is
    // colour-table entry 2, #800000; \strike gives line-through; \highlight3 gives the yellow
    // background.
    EXPECT_EQ(html.substr(style, html.find('}', style) + 1 - style),
              "span.rvts1\r\n{\r\n font-size: 12pt;\r\n font-family: 'Times New Roman', serif;\r\n font-style: normal;\r\n"
              " font-weight: normal;\r\n color: #800000;\r\n text-decoration: line-through;\r\n"
              " background-color: #ffff00;\r\n}");
    const std::size_t body = html.find("<body>\r\n");
    ASSERT_NE(body, std::string::npos);
    // The slice runs to the end of the output, so nothing may follow </html>. Margins go top,
    // right, bottom, left: \sb60 and \sa120 give 4px and 8px. \sl360\slmult1 gives line-height
    // 1.50, as 360 is 1.5 times 240. The empty paragraph is written as <br>, with \cbpat4 as its
    // background-color.
    EXPECT_EQ(html.substr(body),
              "<body>\r\n"
              "<p style=\"text-align: center; margin: 0px 0px 0px 0px; text-indent: 0px; line-height: normal\">"
              "<span class=rvts0>ka</span></p>\r\n"
              "<p style=\"text-align: justify; margin: 0px 12px 0px 24px; text-indent: -12px; line-height: normal\">"
              "<span class=rvts0>ga</span><span class=rvts1>x</span></p>\r\n"
              "<p style=\"text-align: right; margin: 4px 0px 8px 0px; text-indent: 0px; line-height: 1.50\">"
              "<span class=rvts1>ma</span></p>\r\n"
              "<p style=\"text-align: left; margin: 0px 0px 0px 0px; text-indent: 0px; line-height: 2.00;"
              " background-color: #00ff00\"><br></p>\r\n"
              "<p style=\"text-align: left; margin: 0px 0px 0px 0px; text-indent: 0px; line-height: normal\">"
              "<span class=rvts0>na</span></p>\r\n"
              "</body></html>\r\n");
}

TEST(ParagraphFormats, RtfAndHtmlReadBack)
{
    const StyledDocument doc = paragraphSample();
    {
        SCOPED_TRACE("RTF");
        // Each export is read back by its own reader, and expectSameFormats compares the result
        // with the source document.
        expectSameFormats(doc, readRtf(exportRtf(doc)));
    }
    {
        SCOPED_TRACE("HTML");
        expectSameFormats(doc, parseOurHtml(exportHtml(doc)));
    }
}

TEST(ParagraphFormats, EveryLengthAndLineSpacingWithinBoundsReadsBack)
{
    // Pixels are 15 twips and the line spacing 2.4 240ths a percent: each
    // value must come back as it went, the odd ones and the bounds too.
    for (int v : {1, 7, 23, 199, 200, 201, kMaxParagraphLength}) {
        for (int spacing : {kMinLineSpacing, 51, 99, 101, 115, 333, kMaxLineSpacing}) {
            StyledDocument doc;
            doc.styles = {TextStyle{"", "Arial", 10}};
            doc.append("a", 0);
            ParagraphFormat f;
            // All four lengths take one value and the first indent its negative, so one paragraph
            // tries every length word at once.
            f.leftIndent = f.rightIndent = f.spaceBefore = f.spaceAfter = v;
            f.firstIndent = -v;
            f.lineSpacing = spacing;
            doc.setParagraphFormat(0, f);
            const StyledDocument back = readRtf(exportRtf(doc));
            // An ASSERT here, so that paragraphs()[0] is never read from an empty list.
            ASSERT_EQ(back.paragraphs().size(), 1u);
            // describe turns a format into text, so a failure names the differing field; the
            // streamed values name the failing pair.
            EXPECT_EQ(describe(back.paragraphs()[0].format), describe(f)) << v << " px, " << spacing << " %";
        }
    }
}

TEST(ParagraphFormats, RtfReaderCases)
{
    const auto centred = alignedFormat(Alignment::Center);
    ParagraphFormat indented;
    indented.leftIndent = 24;
    // The bounded format is the expected result of the over-long input below: lengths cut to
    // kMaxParagraphLength, spacing to kMaxLineSpacing, and the right indent and spaces left at 0.
    ParagraphFormat bounded;
    bounded.leftIndent = kMaxParagraphLength;
    bounded.firstIndent = -kMaxParagraphLength;
    bounded.lineSpacing = kMaxLineSpacing;
    ParagraphFormat red;
    red.fill = 0xFF0000;
    // Each case gives a trace name, the RTF input and one expected format per paragraph; {} is the
    // default format. The cases hold that the format in force when \par comes is the paragraph's,
    // that only \pard or a group's end resets it, and that any \sl other than a positive one with
    // \slmult1 is read as single spacing.
    const struct {
        const char *what, *rtf;
        std::vector<ParagraphFormat> formats;
    } cases[] = {
        {"the format in force at \\par", "{\\rtf1 \\pard a\\qc\\par \\pard b\\par}", {centred, {}}},
        {"without \\pard the format goes on", "{\\rtf1 \\qc a\\par b\\par}", {centred, centred}},
        {"\\pard ends it", "{\\rtf1 \\qc a\\par\\pard b\\par}", {centred, {}}},
        {"\\ql after \\qc", "{\\rtf1 \\qc\\ql a\\par}", {{}}},
        {"\\plain keeps it", "{\\rtf1 \\li360 \\plain a\\par}", {indented}},
        {"a last paragraph without \\par", "{\\rtf1 \\par\\li360 a}", {{}, indented}},
        {"a group's format ends with the group", "{\\rtf1 {\\qc a\\par}b\\par}", {centred, {}}},
        {"\\sl without \\slmult is a height, read as single", "{\\rtf1 \\sl360 a\\par}", {{}}},
        {"\\slmult0", "{\\rtf1 \\sl360\\slmult0 a\\par}", {{}}},
        {"an exact height (negative) with \\slmult1", "{\\rtf1 \\sl-360\\slmult1 a\\par}", {{}}},
        {"lengths and spacing beyond the bounds are clamped",
         "{\\rtf1 \\li999999999999\\fi-99999999\\sl99999\\slmult1 a\\par}", {bounded}},
        {"negative indents and spacing read as 0", "{\\rtf1 \\li-300\\ri-30\\sb-15\\sa-15 a\\par}", {{}}},
        {"\\cbpat of the colour table",
         "{\\rtf1 {\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\\cbpat2 a\\par}", {red}},
        {"\\cbpat of no colour", "{\\rtf1 {\\colortbl;\\red255\\green0\\blue0;}\\cbpat7 a\\par\\cbpat0 b\\par}", {{}, {}}},
        {"paragraph words in the font table are not paragraph formats",
         "{\\rtf1 {\\fonttbl{\\f0\\qc Arial;}}a\\par}", {{}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const StyledDocument doc = readRtf(c.rtf);
        // The count is asserted first so the loop below never indexes past the read paragraphs.
        ASSERT_EQ(doc.paragraphs().size(), c.formats.size());
        for (std::size_t p = 0; p < c.formats.size(); ++p)
            EXPECT_EQ(describe(doc.paragraphs()[p].format), describe(c.formats[p])) << "paragraph " << p;
    }
}

TEST(ParagraphFormats, RtfReaderTextBackgroundAndStrikeout)
{
    // Colour-table entry 0 is empty, so index 1 is blue, 0x0000FF, which is 255. The words switch
    // states in turn: \strike0 ends strikeout, \highlight0 ends the background, \cb1 sets it
    // again, \plain clears it, \chcbpat1 sets it, and \striked1 turns strikeout on while the
    // background stays.
    const StyledDocument doc = readRtf("{\\rtf1 {\\colortbl;\\red0\\green0\\blue255;}"
                                       "a\\strike b\\strike0 c\\highlight1 d\\highlight0 e\\cb1 f\\plain g"
                                       "\\chcbpat1 h\\striked1 i}");
    ASSERT_EQ(doc.paragraphs().size(), 1u);
    std::string seen;
    for (const kv::richtext::Run &r : doc.paragraphs()[0].runs) {
        // at() throws if a run's style index lies outside the styles, failing the test instead of
        // reading past them.
        const TextStyle &s = doc.styles.at(static_cast<std::size_t>(r.style));
        // Each run becomes its text, then S when struck out and B with the background value when
        // one is set; for example "iSB255 " is struck out on blue.
        seen += r.text + (s.strikeout ? "S" : "") + (s.backColor ? "B" + std::to_string(*s.backColor) : "") + " ";
    }
    EXPECT_EQ(seen, "a bS c dB255 e fB255 g hB255 iSB255 ");
}
