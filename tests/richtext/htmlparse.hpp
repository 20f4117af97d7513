// A small reader of the HTML our exporter writes: the span.rvtsN classes of
// the style block, and paragraphs (with the format of their style
// attribute) of spans. Enough to check the export.
#pragma once

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "kaveltor/richtext/document.hpp"

// Returns the text after the first occurrence of key, up to the next ';' or the end of the block,
// with leading blanks dropped; an absent key gives an empty string. For example, "font-size:
// 12pt;" with the key "font-size:" gives "12pt".
inline std::string cssValue(std::string_view block, std::string_view key)
{
    const std::size_t k = block.find(key);
    if (k == std::string_view::npos)
        return {};
    std::size_t v = k + key.size();
    const std::size_t end = block.find(';', v);
    std::string s(block.substr(v, end - v));
    while (!s.empty() && s.front() == ' ')
        s.erase(s.begin());
    return s;
}

// The declarations of a paragraph's style attribute.
inline kv::richtext::ParagraphFormat paragraphCss(std::string_view css)
{
    using namespace kv::richtext;
    // Any declaration left out leaves its field at the ParagraphFormat default, except the cases
    // handled below; an alignment other than center, right or justify gives Left.
    ParagraphFormat f;
    const std::string align = cssValue(css, "text-align:");
    f.alignment = align == "center"  ? Alignment::Center
                  : align == "right" ? Alignment::Right
                  : align == "justify" ? Alignment::Justify
                                       : Alignment::Left;
    // margin: top right bottom left
    const std::string margin = cssValue(css, "margin:");
    // strtol moves at past each number; the loop then skips its unit up to the next blank. "4px
    // 12px 8px 24px" gives spaceBefore 4, rightIndent 12, spaceAfter 8 and leftIndent 24. A
    // missing margin parses as all zeros.
    char *at = const_cast<char *>(margin.c_str());
    int *const sides[4] = {&f.spaceBefore, &f.rightIndent, &f.spaceAfter, &f.leftIndent};
    for (int *side : sides) {
        *side = static_cast<int>(std::strtol(at, &at, 10));
        while (*at != '\0' && *at != ' ')
            ++at; // the unit
    }
    // atoi stops at the unit, so "-12px" gives -12.
    f.firstIndent = std::atoi(cssValue(css, "text-indent:").c_str());
    // "normal" for single spacing, else a factor.
    const std::string lineHeight = cssValue(css, "line-height:");
    // "1.5" gives 150 after rounding. A missing line-height goes through atof("") and gives 0.
    f.lineSpacing = lineHeight == "normal" ? 100 : static_cast<int>(std::lround(std::atof(lineHeight.c_str()) * 100));
    // The +1 skips the '#' before the hexadecimal colour.
    if (const std::string fill = cssValue(css, "background-color:"); !fill.empty())
        f.fill = static_cast<std::uint32_t>(std::strtoul(fill.c_str() + 1, nullptr, 16));
    return f;
}

// Reads in two passes: first every span.rvts class into a style, in order of appearance, then the
// body into paragraphs and runs using those styles.
inline kv::richtext::StyledDocument parseOurHtml(std::string_view html)
{
    using namespace kv::richtext;
    StyledDocument doc;
    std::map<int, int> classToStyle;
    for (std::size_t at = html.find("span.rvts"); at != std::string_view::npos; at = html.find("span.rvts", at + 1)) {
        // The class number is read from up to six characters after "span.rvts"; atoi stops at the
        // first non-digit.
        const int cls = std::atoi(std::string(html.substr(at + 9, 6)).c_str());
        const std::size_t open = html.find('{', at), close = html.find('}', at);
        const std::string_view block = html.substr(open, close - open);
        TextStyle st;
        st.size = std::atoi(cssValue(block, "font-size:").c_str());
        std::string family = cssValue(block, "font-family:");
        // "'Times New Roman', serif" gives Times New Roman; the generic family after the quote is
        // dropped.
        st.fontName = family.substr(1, family.find('\'', 1) - 1); // 'quoted', generic
        st.italic = cssValue(block, "font-style:") == "italic";
        st.bold = cssValue(block, "font-weight:") == "bold";
        st.color = static_cast<std::uint32_t>(std::strtoul(cssValue(block, "color:").c_str() + 1, nullptr, 16));
        const std::string decoration = cssValue(block, "text-decoration:");
        st.underline = decoration.find("underline") != std::string::npos;
        st.strikeout = decoration.find("line-through") != std::string::npos;
        if (const std::string back = cssValue(block, "background-color:"); !back.empty())
            st.backColor = static_cast<std::uint32_t>(std::strtoul(back.c_str() + 1, nullptr, 16));
        classToStyle[cls] = static_cast<int>(doc.styles.size());
        doc.styles.push_back(st);
    }
    // The body scan starts right after the six characters of "<body>".
    const std::size_t body = html.find("<body>");
    std::size_t i = body + 6;
    // The style of the last opened span stays in effect until the next span; closing tags do not
    // reset it.
    int style = 0;
    while (i < html.size()) {
        if (html.compare(i, 3, "<p>") == 0) {
            doc.addParagraph(0);
            i += 3;
        } else if (html.compare(i, 10, "<p style=\"") == 0) {
            const std::size_t end = html.find("\">", i);
            doc.addParagraph(0);
            doc.setParagraphFormat(doc.paragraphs().size() - 1, paragraphCss(html.substr(i + 10, end - i - 10)));
            i = end + 2;
        } else if (html.compare(i, 4, "<br>") == 0) {
            i += 4;
        } else if (html.compare(i, 16, "<span class=rvts") == 0) {
            const std::size_t gt = html.find('>', i);
            // An unknown class number maps to style 0, because operator[] inserts a default entry.
            style = classToStyle[std::atoi(std::string(html.substr(i + 16, gt - i - 16)).c_str())];
            i = gt + 1;
        } else if (html[i] == '<') {
            i = html.find('>', i) + 1; // closing tags
        } else if (html[i] == '\r' || html[i] == '\n') {
            ++i;
        } else if (html[i] == '&') {
            const std::size_t semi = html.find(';', i);
            const std::string_view ent = html.substr(i, semi - i + 1);
            // Only &amp;, &lt; and &gt; are decoded. Any other entity, such as &nbsp;, becomes one
            // blank.
            const char ch = ent == "&amp;" ? '&' : ent == "&lt;" ? '<' : ent == "&gt;" ? '>' : ' ';
            doc.appendInline(std::string_view(&ch, 1), style);
            i = semi + 1;
        } else {
            doc.appendInline(html.substr(i, 1), style);
            ++i;
        }
    }
    return doc;
}
