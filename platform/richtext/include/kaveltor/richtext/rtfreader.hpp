// Reader of RTF files into a styled document.
//
// Keeps the text as raw bytes: \'hh and raw bytes from 80 as they stand,
// \uN mapped back through Codec8 (U+F000-U+F0FF to their low byte), with
// the \ucN fallback characters skipped; a character with no byte is read
// through its fallback characters instead, or as '?' when it has none.
// Each distinct combination of font name, size, colour, bold, italic,
// underline, strikeout and background (\highlight, \cb, \chcbpat) becomes
// one text style of the result. \par, \line, \sect and a table's \cell end
// a paragraph, which takes the paragraph format in force there (\pard,
// \ql \qc \qr \qj, \li \ri \fi \sb \sa in twips, \sl with \slmult1 as a
// multiple of single spacing, \cbpat); hidden text (\v) is not read. Pictures, objects, \bin data, \* destinations and the
// document's tables are skipped. Broken input is read as far as it makes
// sense: nesting beyond a depth limit, huge numbers and unbalanced braces are
// tolerated; the time is linear in the input.
#pragma once

#include <string_view>

#include "kaveltor/richtext/document.hpp"

namespace kv::richtext {

StyledDocument readRtf(std::string_view rtf);

} // namespace kv::richtext
