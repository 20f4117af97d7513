/*
 * Writes the bytes of RTF, HTML and plain text batch outputs: the head, the line and paragraph
 * breaks, styled runs and the tail. A table of escapes (RunEscapes) lets appendEscaped escape a
 * run's text and replace each CR LF inside it in one scan. BatchFormatter::SetStyles builds, for
 * each style, the RTF prefix and the bytes that replace a CR LF inside a run; the constructor
 * calls it, so WriteRun always finds them built. One output is WriteHead, then WriteBreak and
 * WriteRun calls in any mix, then WriteTail, all appending to the caller's buffer, while
 * WriteBreak reads and clears the PrevLineEmpty flag it shares with the converter.
 */
#include "kaveltor/conversion/batchformat.hpp"
#include "kaveltor/richtext/export.hpp"

#include <array>
#include <charconv>
#include <stdexcept>

namespace kv::conversion {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// Formats into a 24-byte stack buffer, enough for any 64-bit long with its sign, so no allocation
// and no error path is needed.
void appendInt(std::string &out, long value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// How the text of a run is written: the replacement of each escaped byte,
// whether two blanks become "&nbsp; ", and what every CR LF becomes. One scan
// gives the same bytes as escaping first and replacing CR LF afterwards,
// since no replacement holds a CR, an LF or a blank.
struct RunEscapes {
    // A byte with a non-empty replacement is always swapped; a special byte without one (CR,
    // blank) is only changed when its pair test in appendEscaped matches, and is otherwise copied.
    std::array<std::string_view, 256> replace{};
    std::array<bool, 256> special{}; // a byte that may need more than a copy
    bool pairBlanks = false;

    constexpr void set(unsigned char c, std::string_view with)
    {
        replace[c] = with;
        special[c] = true;
    }
};

constexpr RunEscapes makeRtfEscapes()
{
    RunEscapes e;
    e.set('\\', "\\\\");
    e.set('{', "\\{");
    e.set('}', "\\}");
    // CR is special only so that a CR LF pair can be swapped for the joint; a lone CR or a lone LF
    // is copied as it is.
    e.special['\r'] = true;
    return e;
}

constexpr RunEscapes makeHtmlEscapes()
{
    RunEscapes e;
    e.set('&', "&amp;");
    e.set('>', "&gt;");
    e.set('<', "&lt;");
    e.special['\r'] = true;
    // The blank is special only in HTML, and pairBlanks enables the two-blank test there.
    e.special[' '] = true;
    e.pairBlanks = true;
    return e;
}

constexpr RunEscapes kRtfEscapes = makeRtfEscapes();
constexpr RunEscapes kHtmlEscapes = makeHtmlEscapes();

// Copies each stretch of non-special bytes with one append and then handles one special byte.
// Example, HTML: "a   b<" (three blanks) gives "a&nbsp;  b&lt;": the first two blanks become
// "&nbsp; ", and the third has no partner, so it is copied.
void appendEscaped(std::string &out, std::string_view text, const RunEscapes &escapes, std::string_view crlf)
{
    const bool *special = escapes.special.data();
    const char *p = text.data();
    const char *const end = p + text.size();
    while (p < end) {
        const char *plain = p;
        while (p < end && !special[static_cast<unsigned char>(*p)])
            ++p;
        out.append(plain, p);
        if (p == end)
            break;
        const unsigned char c = static_cast<unsigned char>(*p);
        if (!escapes.replace[c].empty()) {
            out.append(escapes.replace[c]);
            ++p;
        } else if (c == '\r' && p + 1 < end && p[1] == '\n') {
            out.append(crlf);
            p += 2;
        } else if (c == ' ' && escapes.pairBlanks && p + 1 < end && p[1] == ' ') {
            out.append("&nbsp; ");
            p += 2;
        } else {
            out.push_back(static_cast<char>(c));
            ++p;
        }
    }
}

// Style 0 (Devanagari) gets no span: its look comes from the body rule of the style sheet.
std::string_view htmlOpenTag(int style)
{
    switch (style) {
    case 1: return "<span class=rvts1>";
    case 2: return "<span class=rvts2>";
    default: return {};
    }
}

std::string_view htmlCloseTag(int style) { return style == 0 ? std::string_view() : std::string_view("</span>"); }

void writeStyleBlock(std::string &out, const TextStyle &s, const SystemColorResolver &resolve)
{
    out.append("{\r\nfont-size: ");
    appendInt(out, s.FontSize);
    out.append("pt;\r\nfont-family: ");
    kv::richtext::appendCssFontFamily(out, s.FontName);
    out.append(";\r\n");
    out.append(s.Italic ? "font-style: italic;\r\n" : "font-style: normal;\r\n");
    out.append(s.Bold ? "font-weight: bold;\r\n" : "font-weight: normal;\r\n");
    out.append("color: ");
    out.append(ColorToHtml(s.FontColor, resolve));
    out.append(";\r\n}\r\n");
}

} // namespace

// A non-system colour is returned unchanged; a system colour goes to the resolver, or becomes
// black when there is none.
Color ColorToRGB(Color c, const SystemColorResolver &resolve)
{
    if (!IsSystemColor(c))
        return c;
    return resolve ? resolve(c) : clBlack;
}

StyleSheet DefaultBatchStyles()
{
    return {TextStyle{"Vedika One", 16, clWindowText, false, false},
            TextStyle{"URW Palladio IT", 14, clWindowText, false, false},
            TextStyle{"Times New Roman", 12, clWindowText, false, false}};
}

std::string_view OutputExtension(SaveOption format)
{
    switch (format) {
    case SaveOption::Rtf: return ".rtf";
    case SaveOption::Html: return ".html";
    case SaveOption::Text: return ".txt";
    }
    // Reached only for a value outside the three enumerators, such as a cast int.
    throw std::out_of_range("save option");
}

std::string EscapeRtf(std::string_view text)
{
    std::string out;
    appendEscaped(out, text, kRtfEscapes, kCrLf);
    return out;
}

void EscapeHtml(std::string_view text, std::string &out)
{
    // The four replacements one after the other come to the same as one
    // scan: none of them inserts a character that a later one replaces.
    appendEscaped(out, text, kHtmlEscapes, kCrLf);
}

std::string EscapeHtml(std::string_view text)
{
    std::string out;
    EscapeHtml(text, out);
    return out;
}

std::string ColorToHtml(Color c, const SystemColorResolver &resolve)
{
    if (c == clNone)
        return {};
    // clWindowText is black even when a resolver is given. Red comes first from the low byte:
    // 0x0000FF gives "#ff0000".
    const Color rgb = c == clWindowText ? clBlack : ColorToRGB(c, resolve);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "#";
    for (int shift : {0, 8, 16}) {
        const unsigned byte = (rgb >> shift) & 0xFF;
        out.push_back(kHex[byte >> 4]);
        out.push_back(kHex[byte & 0xF]);
    }
    return out;
}

void WriteRtfHeader(std::string &out) { out.append("{\\rtf1\\ansi\\deff0\r\n"); }

void WriteRtfFontTable(std::string &out, const StyleSheet &styles)
{
    out.append("{\\fonttbl");
    // Fonts are numbered 1 to 3, matching the \f number that SetStyles puts in each style's
    // prefix.
    for (int i = 0; i < 3; ++i) {
        out.append("{\\f");
        appendInt(out, i + 1);
        out.append("\\fs\\fnil ");
        out.append(styles[i].FontName);
        out.append(";}");
    }
    out.append("}\r\n");
}

void WriteRtfColorTable(std::string &out, const StyleSheet &styles, const SystemColorResolver &resolve)
{
    // The leading ";" leaves colour 0 empty, so entries 1 to 3 match the \cf numbers of the
    // prefixes.
    out.append("{\\colortbl;");
    for (const TextStyle &s : styles) {
        const Color rgb = ColorToRGB(s.FontColor, resolve);
        out.append("\\red");
        appendInt(out, rgb & 0xFF);
        out.append("\\green");
        appendInt(out, (rgb >> 8) & 0xFF);
        out.append("\\blue");
        appendInt(out, (rgb >> 16) & 0xFF);
        out.push_back(';');
    }
    out.append("}\r\n");
}

void WriteHtmlHeader(std::string &out, const StyleSheet &styles, const SystemColorResolver &resolve)
{
    out.append("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
               "<html><head>\r\n");
    out.append(kv::richtext::HtmlCharsetMeta);
    out.append("<meta http-equiv=\"Content-Style-Type\" content=\"text/css\">\r\n"
               "<style type=\"text/css\"><!--\r\n"
               "/* ========== Text Styles ========== */\r\n"
               "body /* Devanagari */\r\n");
    writeStyleBlock(out, styles[0], resolve);
    out.append("span.rvts1 /* Transliteration */\r\n");
    writeStyleBlock(out, styles[1], resolve);
    out.append("span.rvts2 /* English */\r\n");
    writeStyleBlock(out, styles[2], resolve);
    out.append("/* ========== Para Styles ========== */\r\n"
               "p /* Paragraph Style */\r\n"
               "{\r\n"
               "text-align: left;\r\n"
               "text-indent: 0px;\r\n"
               "margin: 0px 0px 0px 0px;\r\n"
               "}\r\n"
               "--></style>\r\n"
               "</head>\r\n"
               "<body>\r\n");
}

void BatchFormatter::SetStyles(const StyleSheet &styles, SystemColorResolver resolve)
{
    styles_ = styles;
    resolve_ = std::move(resolve);
    // What goes before the text of a run of each style, and what a CR LF
    // inside it becomes.
    for (int s = 0; s < 3; ++s) {
        std::string &prefix = rtfPrefix_[s];
        prefix = "\\f";
        appendInt(prefix, s + 1);
        prefix += "\\fs";
        // RTF \fs counts half-points: a 16 pt style gives \fs32.
        appendInt(prefix, 2L * styles_[s].FontSize);
        prefix += "\\cf";
        appendInt(prefix, s + 1);
        prefix += ' ';
        // Inside a run, a CR LF ends the paragraph and restarts the same style, since the next
        // paragraph's text needs the font, size and colour again; in HTML the span and the
        // paragraph are closed and both reopened.
        rtfJoint_[s] = "\r\n\\par" + prefix;
        htmlJoint_[s] = std::string(htmlCloseTag(s)) + "</p>\r\n<p>" + std::string(htmlOpenTag(s));
    }
}

void BatchFormatter::WriteHead()
{
    switch (format_) {
    case SaveOption::Rtf:
        WriteRtfHeader(out_);
        WriteRtfFontTable(out_, styles_);
        WriteRtfColorTable(out_, styles_, resolve_);
        break;
    case SaveOption::Html: WriteHtmlHeader(out_, styles_, resolve_); break;
    case SaveOption::Text: break;
    }
}

void BatchFormatter::WriteBreak(bool AtFileStart, bool FirstSegmentOfLine, bool EmptyLine)
{
    // At the start of a file no break is written; HTML only opens the first paragraph, which
    // WriteTail or the next break closes. PrevLineEmpty is left as it is.
    if (AtFileStart) {
        if (format_ == SaveOption::Html)
            out_.append("<p>");
        return;
    }
    // The first empty line writes a break; while PrevLineEmpty stays true, which the converter
    // sets after each empty line's request, further empty lines write nothing. So three empty
    // lines give one break.
    if (EmptyLine) {
        // A run of empty lines makes one paragraph break.
        if (!state_.PrevLineEmpty) {
            switch (format_) {
            case SaveOption::Rtf: out_.append("\r\n\\par"); break;
            case SaveOption::Html: out_.append("</p>\r\n<p>"); break;
            case SaveOption::Text: out_.append("\r\n"); break;
            }
        }
        return;
    }
    // A later segment of the same line writes nothing and keeps PrevLineEmpty; only a line's first
    // segment clears it.
    if (FirstSegmentOfLine) {
        switch (format_) {
        case SaveOption::Rtf: out_.append("\r\n\\par"); break;
        case SaveOption::Text: out_.append("\r\n"); break;
        case SaveOption::Html:
            // The <br> keeps the paragraph of an empty line visible.
            out_.append(state_.PrevLineEmpty ? "<br></p>\r\n<p>" : "</p>\r\n<p>");
            break;
        }
        state_.PrevLineEmpty = false;
    }
}

void BatchFormatter::WriteRun(std::string_view text, int style)
{
    // Checked before the style indexes the three-entry prefix and joint arrays.
    if (style < 0 || style > 2)
        throw std::out_of_range("text style of a run");
    switch (format_) {
    case SaveOption::Rtf:
        out_.append(rtfPrefix_[style]);
        appendEscaped(out_, text, kRtfEscapes, rtfJoint_[style]);
        break;
    case SaveOption::Html:
        out_.append(htmlOpenTag(style));
        appendEscaped(out_, text, kHtmlEscapes, htmlJoint_[style]);
        out_.append(htmlCloseTag(style));
        break;
    // Plain text is written as it comes: no escaping, and CR LF stays CR LF.
    case SaveOption::Text: out_.append(text); break;
    }
}

void BatchFormatter::WriteTail()
{
    switch (format_) {
    case SaveOption::Rtf: out_.append("}"); break;
    // Closes the paragraph opened at the file start or by the last break.
    case SaveOption::Html: out_.append("</p>\r\n</body></html>"); break;
    case SaveOption::Text: break;
    }
}

} // namespace kv::conversion
