/*
 * Turns a StyledDocument into RTF or HTML text; plain text comes from the document itself. Both
 * writers emit the style list first, so that each run can refer to its style by index. For RTF
 * that means one font-table entry and one text colour per style, plus the background and fill
 * colours gathered by RtfColours. For HTML it means one rvtsN class per style. Paragraphs then
 * follow in document order, each with its own format and its runs, and every line ends in CR LF.
 */
#include "kaveltor/richtext/export.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace kv::richtext {

namespace {

const char kHex[] = "0123456789abcdef";

// Text bytes inside RTF: the three special characters escaped, control
// bytes and bytes from 80 as \'hh, so the file itself stays 7-bit.
void appendRtfText(std::string &out, std::string_view text)
{
    // Example: a byte 0xE9 becomes \'e9, since its high nibble picks 'e' from kHex and its low
    // nibble picks '9'.
    for (char ch : text) {
        const auto b = static_cast<std::uint8_t>(ch);
        if (b == '\\' || b == '{' || b == '}') {
            out += '\\';
            out += ch;
        } else if (b == '\t') {
            // The trailing blank ends the control word, so a letter that follows is not read as
            // part of it.
            out += "\\tab ";
        } else if (b < 0x20 || b >= 0x80) {
            out += "\\'";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += ch;
        }
    }
}

void appendNumber(std::string &out, long long n) { out += std::to_string(n); }

// The colour table: colour i + 1 is the text colour of style i; the
// background colours of the styles and the fills of the paragraphs follow,
// each once, in the order of their first use.
class RtfColours {
public:
    // Text colours are pushed without de-duplication so that each style keeps its fixed position;
    // only the extras go through extras_. Masking keeps 24-bit RGB only.
    explicit RtfColours(const StyledDocument &doc)
    {
        for (const TextStyle &st : doc.styles)
            table_.push_back(st.color & 0xFFFFFF);
        for (const TextStyle &st : doc.styles)
            if (st.backColor)
                extra(*st.backColor);
        for (const Paragraph &p : doc.paragraphs())
            if (p.format.fill)
                extra(*p.format.fill);
    }
    // Entries in writing order; exportRtf writes them after the leading empty entry.
    const std::vector<std::uint32_t> &table() const { return table_; }
    // The number of an extra colour (1 for the first entry of the table).
    int extraIndex(std::uint32_t rgb) const { return extras_.at(rgb & 0xFFFFFF); }

private:
    void extra(std::uint32_t rgb)
    {
        rgb &= 0xFFFFFF;
        // A repeated colour keeps its first number. The number is the table size plus one because
        // RTF counts the leading empty entry: with two styles, the first background gets 3. Extras
        // are not matched against text colours, so a background equal to a text colour still gets
        // its own entry.
        if (extras_.try_emplace(rgb, static_cast<int>(table_.size()) + 1).second)
            table_.push_back(rgb);
    }
    std::vector<std::uint32_t> table_;
    // Masked RGB of each extra colour to its RTF colour number.
    std::map<std::uint32_t, int> extras_;
};

// The character formatting of a run of style s, after \plain.
void appendRtfRunFormat(std::string &out, const StyledDocument &doc, const RtfColours &colours, int s)
{
    // \plain drops the previous run's character format, so each run states its format in full. The
    // font number is s because font i in exportRtf's table is style i's font.
    out += "\\plain\\f";
    appendNumber(out, s);
    // A style index out of range writes only \plain and the font number.
    if (s >= 0 && static_cast<std::size_t>(s) < doc.styles.size()) {
        const TextStyle &st = doc.styles[static_cast<std::size_t>(s)];
        out += "\\fs";
        // \fs counts half-points: a 12 pt style writes \fs24.
        appendNumber(out, 2LL * st.size);
        out += "\\cf";
        appendNumber(out, s + 1);
        if (st.bold)
            out += "\\b";
        if (st.italic)
            out += "\\i";
        if (st.underline)
            out += "\\ul";
        if (st.strikeout)
            out += "\\strike";
        if (st.backColor) {
            out += "\\highlight";
            appendNumber(out, colours.extraIndex(*st.backColor));
        }
    }
    // The blank ends the last control word and is not text.
    out += ' ';
}

// Pixels of 1/96 inch in twips.
long long twips(int pixels) { return 15LL * pixels; }

// A paragraph's properties after \pard: only what differs from the default.
void appendRtfParagraphFormat(std::string &out, const ParagraphFormat &f, const RtfColours &colours)
{
    switch (f.alignment) {
    // Left is RTF's default after \pard, so nothing is written for it.
    case Alignment::Left: break;
    case Alignment::Center: out += "\\qc"; break;
    case Alignment::Right: out += "\\qr"; break;
    case Alignment::Justify: out += "\\qj"; break;
    }
    const std::pair<const char *, int> lengths[] = {{"\\li", f.leftIndent},  {"\\ri", f.rightIndent},
                                                    {"\\fi", f.firstIndent}, {"\\sb", f.spaceBefore},
                                                    {"\\sa", f.spaceAfter}};
    for (const auto &[word, value] : lengths) {
        // Zero is the default after \pard, so only nonzero lengths are written.
        if (value != 0) {
            out += word;
            appendNumber(out, twips(value));
        }
    }
    // lineSpacing is a percentage of single spacing, and 100, the default, writes nothing.
    if (f.lineSpacing != 100) {
        // A multiple of single spacing, in 240ths.
        out += "\\sl";
        // Example: 150 gives 150 × 2.4 = 360, written as \sl360\slmult1.
        appendNumber(out, static_cast<long long>(std::nearbyint(f.lineSpacing * 2.4)));
        out += "\\slmult1";
    }
    if (f.fill) {
        out += "\\cbpat";
        appendNumber(out, colours.extraIndex(*f.fill));
    }
    out += ' ';
}

void appendHtmlColor(std::string &out, std::uint32_t rgb)
{
    char buf[8];
    // The buffer holds '#', six hex digits and the terminator; the mask keeps the value to six
    // digits.
    std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
    out += buf;
}

// & < > escaped; two blanks in a row become "&nbsp; " so that HTML does not
// fold them, and so does a blank at the start of a paragraph.
void appendHtmlText(std::string &out, std::string_view text, bool paragraphStart)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case ' ':
            // Each pair of blanks is consumed at once: "a  b" gives "a&nbsp; b". A run " x" that
            // starts a paragraph gives "&nbsp;x".
            if ((i == 0 && paragraphStart) || (i + 1 < text.size() && text[i + 1] == ' ')) {
                out += "&nbsp;";
                if (i + 1 < text.size() && text[i + 1] == ' ') {
                    out += ' ';
                    ++i;
                }
            } else {
                out += ' ';
            }
            break;
        default: out += ch;
        }
    }
}

// Every paragraph carries its whole format (readers do not all apply the
// style block's p rule).
void appendHtmlParagraphStart(std::string &out, const ParagraphFormat &f)
{
    // Indexed by Alignment's integer value, so this relies on the order Left, Center, Right,
    // Justify.
    static const char *const kAlign[] = {"left", "center", "right", "justify"};
    out += "<p style=\"text-align: ";
    out += kAlign[static_cast<int>(f.alignment)];
    // margin: top right bottom left
    out += "; margin: ";
    // In the order of the CSS shorthand. Lengths stay in px, so no conversion is needed.
    const int margins[4] = {f.spaceBefore, f.rightIndent, f.spaceAfter, f.leftIndent};
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            out += ' ';
        appendNumber(out, margins[i]);
        out += "px";
    }
    out += "; text-indent: ";
    appendNumber(out, f.firstIndent);
    // A percentage would be of the paragraph's default size, not of the
    // runs' own: a factor is taken by each run for its size (and word
    // processors read it as the same proportional spacing).
    out += "px; line-height: ";
    if (f.lineSpacing <= 100) {
        out += "normal";
    } else {
        // lineSpacing holds hundredths: 150 writes "1.50" and 115 writes "1.15"; values of 100 or
        // below write normal.
        const int hundredths = f.lineSpacing;
        appendNumber(out, hundredths / 100);
        out += '.';
        out += char('0' + hundredths / 10 % 10);
        out += char('0' + hundredths % 10);
    }
    if (f.fill) {
        out += "; background-color: ";
        appendHtmlColor(out, *f.fill);
    }
    out += "\">";
}

} // namespace

std::string exportRtf(const StyledDocument &doc)
{
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
    // One font per style, so the \fN of a run equals its style index; \fnil\fcharset0 gives no
    // family and the ANSI charset.
    for (std::size_t i = 0; i < doc.styles.size(); ++i) {
        out += "{\\f";
        appendNumber(out, static_cast<long long>(i));
        out += "\\fnil\\fcharset0 ";
        appendRtfText(out, doc.styles[i].fontName);
        out += ";}";
    }
    const RtfColours colours(doc);
    // The ';' right after \colortbl is the empty entry 0, which puts table()[0] at number 1.
    out += "}\r\n{\\colortbl;";
    for (std::uint32_t rgb : colours.table()) {
        out += "\\red";
        appendNumber(out, (rgb >> 16) & 0xFF);
        out += "\\green";
        appendNumber(out, (rgb >> 8) & 0xFF);
        out += "\\blue";
        appendNumber(out, rgb & 0xFF);
        out += ';';
    }
    out += "}\r\n";
    for (const Paragraph &p : doc.paragraphs()) {
        // Each paragraph opens with \pard, so it inherits no properties from the one before.
        out += "\\pard";
        appendRtfParagraphFormat(out, p.format, colours);
        for (const Run &r : p.runs) {
            appendRtfRunFormat(out, doc, colours, r.style);
            appendRtfText(out, r.text);
        }
        out += "\\par\r\n";
    }
    out += "}";
    return out;
}

std::string_view genericFontFamily(std::string_view fontName)
{
    // Case-insensitive substring test. Bytes are cast to unsigned char because tolower is
    // undefined for negative values other than EOF.
    const auto has = [fontName](std::string_view word) {
        return std::search(fontName.begin(), fontName.end(), word.begin(), word.end(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               }) != fontName.end();
    };
    // Monospace words are tried first, so a name holding both "mono" and "sans" maps to monospace.
    // A name that matches nothing, including an empty one, maps to serif.
    for (std::string_view word : {"mono", "courier", "consol", "fixed"}) {
        if (has(word))
            return "monospace";
    }
    for (std::string_view word : {"sans", "arial", "helvetica", "verdana", "tahoma", "segoe", "gothic"}) {
        if (has(word))
            return "sans-serif";
    }
    return "serif";
}

void appendCssFontFamily(std::string &out, std::string_view fontName)
{
    // The quoted name comes first, with the generic family as fallback: Arial gives 'Arial',
    // sans-serif.
    out += '\'';
    out += fontName;
    out += "', ";
    out += genericFontFamily(fontName);
}

std::string exportHtml(const StyledDocument &doc)
{
    std::string out = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
                      "<html>\r\n<head>\r\n";
    out += HtmlCharsetMeta;
    out += "<meta http-equiv=\"Content-Style-Type\" content=\"text/css\">\r\n"
           "<title></title>\r\n"
           "<style type=\"text/css\">\r\n<!--\r\n";
    // Class rvtsN belongs to style N, and runs name their class by r.style, so both share one
    // numbering.
    for (std::size_t i = 0; i < doc.styles.size(); ++i) {
        const TextStyle &st = doc.styles[i];
        out += "span.rvts";
        appendNumber(out, static_cast<long long>(i));
        out += "\r\n{\r\n font-size: ";
        appendNumber(out, st.size);
        out += "pt;\r\n font-family: ";
        appendCssFontFamily(out, st.fontName);
        out += ";\r\n font-style: ";
        out += st.italic ? "italic" : "normal";
        out += ";\r\n font-weight: ";
        out += st.bold ? "bold" : "normal";
        out += ";\r\n color: ";
        appendHtmlColor(out, st.color);
        out += ";\r\n";
        // text-decoration appears only when needed; both flags together give "underline
        // line-through".
        if (st.underline || st.strikeout) {
            out += " text-decoration:";
            if (st.underline)
                out += " underline";
            if (st.strikeout)
                out += " line-through";
            out += ";\r\n";
        }
        if (st.backColor) {
            out += " background-color: ";
            appendHtmlColor(out, *st.backColor);
            out += ";\r\n";
        }
        out += "}\r\n";
    }
    // The p rule holds the defaults, but every paragraph still writes its full format inline.
    out += "p\r\n{\r\n text-align: left;\r\n text-indent: 0px;\r\n margin: 0px 0px 0px 0px;\r\n}\r\n"
           "-->\r\n</style>\r\n</head>\r\n<body>\r\n";
    for (const Paragraph &p : doc.paragraphs()) {
        appendHtmlParagraphStart(out, p.format);
        if (p.empty()) {
            // Without content, the paragraph would take no height; <br> gives it one line.
            out += "<br>";
        } else {
            // Only the first run counts as the paragraph start for the leading-blank rule.
            bool start = true;
            for (const Run &r : p.runs) {
                out += "<span class=rvts";
                appendNumber(out, r.style);
                out += '>';
                appendHtmlText(out, r.text, start);
                out += "</span>";
                start = false;
            }
        }
        out += "</p>\r\n";
    }
    out += "</body></html>\r\n";
    return out;
}

// Plain text is whatever StyledDocument::plainText returns; no formatting is kept.
std::string exportText(const StyledDocument &doc) { return doc.plainText(); }

} // namespace kv::richtext
