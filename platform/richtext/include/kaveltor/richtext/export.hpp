// Writers of a styled document: RTF, HTML and plain text, all as bytes.
//
// RTF: \ansi\ansicpg1252, one font and one colour per text style (font i and
// colour i + 1 belong to style i; the text backgrounds and paragraph fills
// follow in the colour table), bytes from 80 as \'hh, every paragraph opened
// by \pard with what its format has of \qc \qr \qj \li \ri \fi \sb \sa
// \sl..\slmult1 \cbpat and closed by \par; a style's strikeout and
// background as \strike and \highlight. HTML: a class per text style
// (span.rvtsN), every paragraph with its format in a style attribute
// (text-align, margin, text-indent, line-height, background-color), the windows-1252 meta tag and the raw bytes. Plain
// text: CR LF between paragraphs.
//
// Line heights: single spacing is the fonts' own ("normal"), wider ones a
// factor of each run's size (1.50 for 150 %), so that lines of large text
// never overlap. Each
// font name is followed by its generic family.
#pragma once

#include <string>
#include <string_view>

#include "kaveltor/richtext/document.hpp"

namespace kv::richtext {

std::string exportRtf(const StyledDocument &doc);
std::string exportHtml(const StyledDocument &doc);
std::string exportText(const StyledDocument &doc);

// The character set of every HTML page we write: the text is font-code
// bytes, which the fonts draw as windows-1252 characters.
inline constexpr std::string_view HtmlCharsetMeta =
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n";
// The CSS generic family for a font: "monospace", "sans-serif" or "serif".
std::string_view genericFontFamily(std::string_view fontName);
// A font-family value: the name in single quotes, a comma and its generic
// family.
void appendCssFontFamily(std::string &out, std::string_view fontName);

} // namespace kv::richtext
