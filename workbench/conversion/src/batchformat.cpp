#include "kaveltor/conversion/batchformat.hpp"

#include <array>
#include <charconv>
#include <stdexcept>

namespace kv::conversion {

namespace {

constexpr std::string_view kCrLf = "\r\n";

void appendInt(std::string &out, long value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// Appends text with every CR LF replaced by `joint`.
void appendReplacingCrLf(std::string &out, std::string_view text, std::string_view joint)
{
    std::size_t pos;
    while ((pos = text.find(kCrLf)) != std::string_view::npos) {
        out.append(text.substr(0, pos));
        out.append(joint);
        text.remove_prefix(pos + 2);
    }
    out.append(text);
}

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
    out.append("pt;\r\nfont-family: '");
    out.append(s.FontName);
    out.append("';\r\n");
    out.append(s.Italic ? "font-style: italic;\r\n" : "font-style: normal;\r\n");
    out.append(s.Bold ? "font-weight: bold;\r\n" : "font-weight: normal;\r\n");
    out.append("color: ");
    out.append(ColorToHtml(s.FontColor, resolve));
    out.append(";\r\n}\r\n");
}

} // namespace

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
    case SaveOption::Txt: return ".txt";
    }
    throw std::out_of_range("save option");
}

void InsertCharBefore(std::string_view text, std::string_view set, char mark, std::string &out)
{
    std::array<bool, 256> inSet{};
    for (char c : set)
        inSet[static_cast<unsigned char>(c)] = true;
    out.reserve(out.size() + text.size());
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (inSet[static_cast<unsigned char>(text[i])]) {
            out.append(text.substr(start, i - start));
            out.push_back(mark);
            start = i;
        }
    }
    out.append(text.substr(start));
}

std::string EscapeRtf(std::string_view text)
{
    std::string out;
    InsertCharBefore(text, "\\{}", '\\', out);
    return out;
}

void EscapeHtml(std::string_view text, std::string &out)
{
    // The four replacements one after the other come to the same as this one
    // scan: none of them inserts a character that a later one replaces.
    out.reserve(out.size() + text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '&': out.append("&amp;"); break;
        case '>': out.append("&gt;"); break;
        case '<': out.append("&lt;"); break;
        case ' ':
            if (i + 1 < text.size() && text[i + 1] == ' ') {
                out.append("&nbsp; ");
                ++i;
            } else {
                out.push_back(' ');
            }
            break;
        default: out.push_back(c);
        }
    }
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
               "<html><head>\r\n"
               "<meta http-equiv=\"Content-Style-Type\" content=\"text/css\">\r\n"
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
    case SaveOption::Txt: break;
    }
}

void BatchFormatter::WriteBreak(bool AtFileStart, bool FirstSegmentOfLine, bool EmptyLine)
{
    if (AtFileStart) {
        if (format_ == SaveOption::Html)
            out_.append("<p>");
        return;
    }
    if (EmptyLine) {
        // A run of empty lines makes one paragraph break.
        if (!state_.PrevLineEmpty) {
            switch (format_) {
            case SaveOption::Rtf: out_.append("\r\n\\par"); break;
            case SaveOption::Html: out_.append("</p>\r\n<p>"); break;
            case SaveOption::Txt: out_.append("\r\n"); break;
            }
        }
        return;
    }
    if (FirstSegmentOfLine) {
        switch (format_) {
        case SaveOption::Rtf: out_.append("\r\n\\par"); break;
        case SaveOption::Txt: out_.append("\r\n"); break;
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
    if (style < 0 || style > 2)
        throw std::out_of_range("text style of a run");
    switch (format_) {
    case SaveOption::Rtf: {
        const std::size_t prefixStart = out_.size();
        out_.append("\\f");
        appendInt(out_, style + 1);
        out_.append("\\fs");
        appendInt(out_, 2L * styles_[style].FontSize);
        out_.append("\\cf");
        appendInt(out_, style + 1);
        out_.push_back(' ');
        joint_.assign("\r\n\\par");
        joint_.append(out_, prefixStart, std::string::npos);
        escaped_.clear();
        InsertCharBefore(text, "\\{}", '\\', escaped_);
        appendReplacingCrLf(out_, escaped_, joint_);
        break;
    }
    case SaveOption::Html: {
        const std::string_view open = htmlOpenTag(style), close = htmlCloseTag(style);
        joint_.assign(close);
        joint_.append("</p>\r\n<p>");
        joint_.append(open);
        escaped_.clear();
        EscapeHtml(text, escaped_);
        out_.append(open);
        appendReplacingCrLf(out_, escaped_, joint_);
        out_.append(close);
        break;
    }
    case SaveOption::Txt: out_.append(text); break;
    }
}

void BatchFormatter::WriteTail()
{
    switch (format_) {
    case SaveOption::Rtf: out_.append("}"); break;
    case SaveOption::Html: out_.append("</p>\r\n</body></html>"); break;
    case SaveOption::Txt: break;
    }
}

} // namespace kv::conversion
