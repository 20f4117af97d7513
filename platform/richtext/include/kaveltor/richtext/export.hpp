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
#pragma once

#include <string>

#include "kaveltor/richtext/document.hpp"

namespace kv::richtext {

std::string exportRtf(const StyledDocument &doc);
std::string exportHtml(const StyledDocument &doc);
std::string exportText(const StyledDocument &doc);

} // namespace kv::richtext
