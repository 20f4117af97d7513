/*
 * Maps single Codec8 bytes to Unicode characters and back, and turns byte strings into UTF-8. A
 * character outside the ranges that map to themselves is found by searching the table's 80-9F
 * entries. Transliteration text uses a lookup table of UTF-8 letters built once from the special
 * transliteration codes, with Codec8 covering every other byte. The danda functions show the comma
 * and period bytes as Devanagari danda marks and read those marks back as the same bytes.
 */
#include "kaveltor/richtext/charmap.hpp"

#include <array>

#include "kaveltor/codeset.hpp"

namespace kv::richtext {

namespace {

using kv::codeset::kCodec8;

// Bytes 80-9F are the only ones whose character is not the byte's value.
int byteFromHighChar(char32_t c)
{
    for (int b = 0x80; b < 0xA0; ++b)
        if (kCodec8[b] == c)
            return b;
    return -1;
}

void appendUtf8(std::string &out, char32_t c)
{
    // Writes one, two or three bytes: U+0964 (at least 0x800) becomes E0 A5 A4.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-8 text per transliteration byte; null where Codec8 applies.
std::array<const char *, 256> buildTranslitTable()
{
    // Starts all null; a byte with no special entry keeps Codec8's character. An uppercase form is
    // stored only when both its code and its text are given.
    std::array<const char *, 256> t{};
    for (const auto &s : kv::codeset::kTranslitSpecials) {
        t[s.code] = s.unicode;
        if (s.upper && s.upperUnicode)
            t[s.upper] = s.upperUnicode;
    }
    return t;
}

// Built once, when the program's statics are set up.
const std::array<const char *, 256> kTranslitUtf8 = buildTranslitTable();

} // namespace

char16_t charFromByte(std::uint8_t byte) { return kCodec8[byte]; }

int byteFromChar(char32_t c)
{
    // 'A' gives 0x41, U+F0E9 gives 0xE9, and any other character is searched in 80-9F, giving -1
    // when absent.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    if (c >= 0xF000 && c <= 0xF0FF)
        return static_cast<int>(c & 0xFF);
    return byteFromHighChar(c);
}

char16_t dandaChar(std::uint8_t byte)
{
    // Zero means the byte has no danda form.
    switch (byte) {
    case 0x2C: return u'\u0964';
    case 0x2E: return u'\u0965';
    case 0x7C: return u'|';
    default: return 0;
    }
}

int byteFromShownChar(char32_t c)
{
    if (c == U'\u0964')
        return 0x2C;
    if (c == U'\u0965')
        return 0x2E;
    return byteFromChar(c);
}

std::string codec8ToUtf8(std::string_view bytes)
{
    std::string out;
    // Reserved for about one and a half bytes of output per input byte.
    out.reserve(bytes.size() + bytes.size() / 2);
    for (char ch : bytes)
        appendUtf8(out, kCodec8[static_cast<std::uint8_t>(ch)]);
    return out;
}

std::string translitToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const auto b = static_cast<std::uint8_t>(ch);
        // A null entry falls back to the Codec8 character.
        if (const char *letter = kTranslitUtf8[b])
            out += letter;
        else
            appendUtf8(out, kCodec8[b]);
    }
    return out;
}

} // namespace kv::richtext
