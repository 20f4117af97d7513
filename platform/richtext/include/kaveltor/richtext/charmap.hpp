// The byte <-> character mapping of 8-bit font text (Codec8), for code that
// has no Qt: the RTF reader maps \uN characters back to bytes with it, and
// the clipboard text of the transliteration font is built from it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv::richtext {

// The character a byte stands for (kCodec8).
char16_t charFromByte(std::uint8_t byte);

// The byte for a character, or -1 when no byte stands for it. U+F000 to
// U+F0FF (how symbol fonts expose their glyphs) map to their low byte.
int byteFromChar(char32_t c);

// Font text as the panes show it in a font that also maps U+F000 + byte to
// the byte's glyph (the display fonts do): that range has no line-break
// opportunities of its own, so lines break only where the text has a blank
// (kept as U+0020) or a danda. A danda is shown by the break-after
// character dandaChar() gives, where the font maps U+0964 or U+0965 to the
// byte's glyph.
inline constexpr char16_t kFontTextBase = 0xF000;
// The Devanagari danda 2C and double danda 2E as U+0964 and U+0965, the
// transliteration's danda 7C as the vertical line it is; 0 for other bytes.
char16_t dandaChar(std::uint8_t byte);
// byteFromChar, and the two Unicode dandas as the bytes 2C and 2E: reads
// back every character a pane shows for a byte.
int byteFromShownChar(char32_t c);

// Bytes of transliteration font text as UTF-8 Unicode text: the font's
// special letters become the real letters they show (a-macron, s-acute and
// so on), every other byte its Codec8 character.
std::string translitToUtf8(std::string_view bytes);

// Bytes as UTF-8 through Codec8 alone.
std::string codec8ToUtf8(std::string_view bytes);

} // namespace kv::richtext
