// The three writers, each read back.
#include <gtest/gtest.h>

#include "docmatch.hpp"
#include "htmlparse.hpp"
#include "kaveltor/richtext/export.hpp"
#include "kaveltor/richtext/rtfreader.hpp"

using namespace kv::richtext;

TEST(Export, RtfReadsBackWithSameBytesAndStyles)
{
    const StyledDocument doc = sampleDocument();
    const std::string rtf = exportRtf(doc);
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fnil\\fcharset0 Vedika One;}{\\f1\\fnil\\fcharset0 URW Palladio IT;}"),
              std::string::npos);
    EXPECT_NE(rtf.find("{\\colortbl;\\red0\\green0\\blue0;\\red16\\green32\\blue255;\\red128\\green0\\blue0;}"),
              std::string::npos);
    // Braces and the backslash are escaped with a backslash. Bytes 80 and above are written as
    // \'hh escapes, which keeps the output 7-bit as the loop below checks.
    EXPECT_NE(rtf.find("ka\\{\\}\\\\ \\'e0\\'80\\'81"), std::string::npos);
    for (char c : rtf)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80u) << "RTF must stay 7-bit";
    expectSameContent(doc, readRtf(rtf));
}

// A document with styles but no paragraphs reads back with no items from both RTF and HTML, and
// its plain text is empty.
TEST(Export, EmptyDocumentsReadBackEmpty)
{
    StyledDocument none;
    none.styles = sampleDocument().styles;
    EXPECT_EQ(readRtf(exportRtf(none)).itemCount(), 0u);
    EXPECT_EQ(parseOurHtml(exportHtml(none)).itemCount(), 0u);
    EXPECT_EQ(exportText(none), "");

    // A single empty paragraph in style 1 must survive the RTF round trip with its font, checked
    // through the style it reads back with.
    StyledDocument oneEmpty = none;
    oneEmpty.addParagraph(1);
    const StyledDocument back = readRtf(exportRtf(oneEmpty));
    ASSERT_EQ(back.itemCount(), 1u);
    EXPECT_EQ(back.item(0).text, "");
    EXPECT_EQ(back.styles[static_cast<std::size_t>(back.item(0).style)].fontName, "URW Palladio IT");
}

TEST(Export, HtmlReadsBackWithSameBytesAndStyles)
{
    const StyledDocument doc = sampleDocument();
    const std::string html = exportHtml(doc);
    EXPECT_NE(html.find("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"),
              std::string::npos);
    EXPECT_NE(html.find("span.rvts1\r\n{\r\n font-size: 14pt;\r\n font-family: 'URW Palladio IT', serif;\r\n"
                        " font-style: italic;"),
              std::string::npos);
    // raw bytes, not entities
    EXPECT_NE(html.find("\xe0\x80\x81\x8d\x8f\x90\x9d\x9f"), std::string::npos);
    // Blanks that HTML would collapse become &nbsp;, and <, & and > become entities.
    EXPECT_NE(html.find("two&nbsp; blanks&nbsp;  three &lt;&amp;&gt; "), std::string::npos);
    // A blank at the start of a paragraph is written as &nbsp;.
    EXPECT_NE(html.find("<p style=\"text-align: left; margin: 0px 0px 0px 0px; text-indent: 0px; line-height: normal\">"
                        "<span class=rvts2>&nbsp;lead</span></p>"),
              std::string::npos);
    expectSameContent(doc, parseOurHtml(html), false);
}

// "a" and "b" share the first paragraph, and the two line breaks leave an empty paragraph between.
// Joining "ab", "" and "\x80\x9f" with CR LF gives "ab\r\n\r\n\x80\x9f", with the high bytes
// unchanged.
TEST(Export, PlainTextJoinsParagraphsWithCrLf)
{
    StyledDocument doc;
    doc.append("a", 0);
    doc.append("b", 1);
    doc.addLineBreak(0);
    doc.addLineBreak(0);
    doc.append("\x80\x9f", 2);
    EXPECT_EQ(exportText(doc), "ab\r\n\r\n\x80\x9f");
}
