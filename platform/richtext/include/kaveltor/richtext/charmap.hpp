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

// Bytes of transliteration font text as UTF-8 Unicode text: the font's
// special letters become the real letters they show (a-macron, s-acute and
// so on), every other byte its Codec8 character.
std::string translitToUtf8(std::string_view bytes);

// Bytes as UTF-8 through Codec8 alone.
std::string codec8ToUtf8(std::string_view bytes);

} // namespace kv::richtext
