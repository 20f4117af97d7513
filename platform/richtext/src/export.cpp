#include "kaveltor/richtext/export.hpp"

#include <cstdint>
#include <cstdio>

namespace kv::richtext {

namespace {

const char kHex[] = "0123456789abcdef";

// Text bytes inside RTF: the three special characters escaped, control
// bytes and bytes from 80 as \'hh, so the file itself stays 7-bit.
void appendRtfText(std::string &out, std::string_view text)
{
    for (char ch : text) {
        const auto b = static_cast<std::uint8_t>(ch);
        if (b == '\\' || b == '{' || b == '}') {
            out += '\\';
            out += ch;
        } else if (b == '\t') {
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

// The character formatting of a run of style s, after \plain.
void appendRtfRunFormat(std::string &out, const StyledDocument &doc, int s)
{
    out += "\\plain\\f";
    appendNumber(out, s);
    if (s >= 0 && static_cast<std::size_t>(s) < doc.styles.size()) {
        const TextStyle &st = doc.styles[static_cast<std::size_t>(s)];
        out += "\\fs";
        appendNumber(out, 2LL * st.size);
        out += "\\cf";
        appendNumber(out, s + 1);
        if (st.bold)
            out += "\\b";
        if (st.italic)
            out += "\\i";
        if (st.underline)
            out += "\\ul";
    }
    out += ' ';
}

void appendHtmlColor(std::string &out, std::uint32_t rgb)
{
    char buf[8];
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

} // namespace

std::string exportRtf(const StyledDocument &doc)
{
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
    for (std::size_t i = 0; i < doc.styles.size(); ++i) {
        out += "{\\f";
        appendNumber(out, static_cast<long long>(i));
        out += "\\fnil\\fcharset0 ";
        appendRtfText(out, doc.styles[i].fontName);
        out += ";}";
    }
    out += "}\r\n{\\colortbl;";
    for (const TextStyle &st : doc.styles) {
        out += "\\red";
        appendNumber(out, (st.color >> 16) & 0xFF);
        out += "\\green";
        appendNumber(out, (st.color >> 8) & 0xFF);
        out += "\\blue";
        appendNumber(out, st.color & 0xFF);
        out += ';';
    }
    out += "}\r\n\\pard ";
    for (const Paragraph &p : doc.paragraphs()) {
        for (const Run &r : p.runs) {
            appendRtfRunFormat(out, doc, r.style);
            appendRtfText(out, r.text);
        }
        out += "\\par\r\n";
    }
    out += "}";
    return out;
}

std::string exportHtml(const StyledDocument &doc)
{
    std::string out =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
        "<html>\r\n<head>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
        "<meta http-equiv=\"Content-Style-Type\" content=\"text/css\">\r\n"
        "<title></title>\r\n"
        "<style type=\"text/css\">\r\n<!--\r\n";
    for (std::size_t i = 0; i < doc.styles.size(); ++i) {
        const TextStyle &st = doc.styles[i];
        out += "span.rvts";
        appendNumber(out, static_cast<long long>(i));
        out += "\r\n{\r\n font-size: ";
        appendNumber(out, st.size);
        out += "pt;\r\n font-family: '";
        out += st.fontName;
        out += "';\r\n font-style: ";
        out += st.italic ? "italic" : "normal";
        out += ";\r\n font-weight: ";
        out += st.bold ? "bold" : "normal";
        out += ";\r\n color: ";
        appendHtmlColor(out, st.color);
        out += ";\r\n";
        if (st.underline)
            out += " text-decoration: underline;\r\n";
        out += "}\r\n";
    }
    out += "p\r\n{\r\n text-align: left;\r\n text-indent: 0px;\r\n margin: 0px 0px 0px 0px;\r\n}\r\n"
           "-->\r\n</style>\r\n</head>\r\n<body>\r\n";
    for (const Paragraph &p : doc.paragraphs()) {
        out += "<p>";
        if (p.empty()) {
            out += "<br>";
        } else {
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

std::string exportText(const StyledDocument &doc) { return doc.plainText(); }

} // namespace kv::richtext
