// Writers of a styled document: RTF, HTML and plain text, all as bytes.
//
// RTF: \ansi\ansicpg1252, one font and one colour per text style (font i and
// colour i + 1 belong to style i), bytes from 80 as \'hh, every paragraph
// closed by \par. HTML: a class per text style (span.rvtsN), the
// windows-1252 meta tag and the raw bytes. Plain text: CR LF between
// paragraphs.
#pragma once

#include <string>

#include "kaveltor/richtext/document.hpp"

namespace kv::richtext {

std::string exportRtf(const StyledDocument &doc);
std::string exportHtml(const StyledDocument &doc);
std::string exportText(const StyledDocument &doc);

} // namespace kv::richtext
