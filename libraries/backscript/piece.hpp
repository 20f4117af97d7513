// Short output pieces kept in place, and the one mapping from an ITRANS
// reading to its spelling in the transliteration font.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kv::backscript {

// A piece of output text of at most kMax bytes, held in a fixed array so that
// a writer can copy all eight bytes at once and then advance by size.
// lastStop is the offset of its last byte that the reph rule may not step
// over (kNone when every byte may be stepped over); it is filled in per
// script (see withRephStops).
struct Piece {
    static constexpr std::size_t kMax = 7;
    char text[kMax + 1] = {};
    std::uint8_t size = 0;
    static constexpr std::uint8_t kNone = 0xFF;
    std::uint8_t lastStop = kNone;

    constexpr Piece() = default;
    constexpr Piece(std::string_view s) { append(s); }

    constexpr void append(std::string_view s)
    {
        for (std::size_t k = 0; k < s.size() && size < kMax; ++k)
            text[size++] = s[k];
    }
    constexpr std::string_view view() const { return {text, size}; }
    constexpr bool empty() const { return size == 0; }
};

// The piece with lastStop computed for a reph-skip set.
constexpr Piece withRephStops(Piece p, const std::array<bool, 256> &rephSkip)
{
    p.lastStop = Piece::kNone;
    for (std::uint8_t k = 0; k < p.size; ++k)
        if (!rephSkip[static_cast<std::uint8_t>(p.text[k])])
            p.lastStop = k;
    return p;
}

// ITRANS spellings that the transliteration font writes with a letter of its
// own; every other ITRANS character is written as itself. Longer spellings
// come first, so "ksh" wins over "k" and "sh", and "R^i" over "R". Aspirates
// follow from their parts ("Th" is F6 h, "chh" is c h, "~Nkh" EC k h).
struct Spelling {
    std::string_view itrans;
    std::string_view translit;
};

inline constexpr Spelling kTranslitSpellings[] = {
    {"{\\m+}", "\xF0"},
    {"aa.c", "\xF4"},
    {"ksh", "k\xF1"}, {"R^i", "\xE5"}, {"R^I", "\xE8"}, {"L^i", "\xFF"}, {"L^I", "\xFD"},
    {"\\''", "\xF7"}, {"e.c", "\xEA"}, {"a.c", "\xEA"},
    {"~N", "\xEC"}, {"~n", "\xEF"}, {"sh", "\xE7"}, {"Sh", "\xF1"}, {"ch", "c"},
    {"aa", "\xE4"}, {"ii", "\xE9"}, {"uu", "\xFC"}, {"OM", "om"},
    {".N", "\xF0"}, {".a", "'"}, {".D", "\xE5"}, {"\\_", "\xDE"}, {"\\'", "\xD7"},
    {"T", "\xF6"}, {"D", "\xF2"}, {"N", "\xEB"}, {"L", "\xF8"}, {"R", "r"},
    {"M", "\xE0"}, {"H", "\xF9"}, {"G", "\xFA"}, {"K", "\xFB"}, {".", "|"},
};

// The transliteration of an ITRANS reading ("Th" -> F6 h, "ksh" -> k F1,
// "aa" -> E4, "." -> 7C).
constexpr Piece spellTranslit(std::string_view itrans)
{
    Piece out;
    std::size_t i = 0;
    while (i < itrans.size()) {
        bool matched = false;
        for (const auto &s : kTranslitSpellings) {
            if (itrans.substr(i, s.itrans.size()) == s.itrans) {
                out.append(s.translit);
                i += s.itrans.size();
                matched = true;
                break;
            }
        }
        if (!matched)
            out.append(itrans.substr(i++, 1));
    }
    return out;
}

} // namespace kv::backscript
