// The tokens of ITRANS as the transliteration writes them: the letters of
// the font, the anusvara's choice of nasal, and a table of every token that
// its first two characters decide.
#pragma once

#include <array>
#include <bit>
#include <cstring>
#include <cstdint>
#include <string_view>

#include "kaveltor/codeset.hpp"

namespace kv::translit {

using u8 = unsigned char;

// The font code that Romanized writes for the letter with this ITRANS value.
consteval u8 letter(std::string_view itrans)
{
    for (const auto &s : codeset::kTranslitSpecials)
        if ((s.writers & codeset::ByRomanized) && itrans == s.itrans)
            return s.code;
    throw "no letter of the transliteration font has this ITRANS value";
}

inline constexpr u8 kAnusvara = letter("M");
inline constexpr u8 kLongA = letter("aa");
inline constexpr u8 kLongI = letter("ii");
inline constexpr u8 kLongU = letter("uu");
inline constexpr u8 kVocalicR = letter("R^i");
inline constexpr u8 kLongVocalicR = letter("R^I");
inline constexpr u8 kVocalicL = letter("L^i");
inline constexpr u8 kLongVocalicL = letter("L^I");
inline constexpr u8 kCandraE = letter("e.c");
inline constexpr u8 kCandraO = letter("aa.c");
inline constexpr u8 kPalatalSh = letter("sh");
inline constexpr u8 kRetroflexSh = letter("Sh");
inline constexpr u8 kRetroflexN = letter("N");
inline constexpr u8 kVelarN = letter("~N");
inline constexpr u8 kPalatalN = letter("~n");
inline constexpr u8 kCandrabindu = letter(".N");
inline constexpr u8 kRetroflexT = letter("T");
inline constexpr u8 kRetroflexD = letter("D");
inline constexpr u8 kLetterR = letter("R");
inline constexpr u8 kLetterL = letter("L");
inline constexpr u8 kVisarga = letter("H");
inline constexpr u8 kDottedG = letter("G");
inline constexpr u8 kUnderlinedKh = letter("K");
inline constexpr u8 kSvarita = letter("\\'");
inline constexpr u8 kDoubleSvarita = letter("\\''");
inline constexpr u8 kAnudatta = letter("\\_");
inline constexpr u8 kDanda = '|';
inline constexpr u8 kAvagraha = '\'';

constexpr std::array<bool, 256> makeSet(std::string_view chars)
{
    std::array<bool, 256> set{};
    for (char c : chars)
        set[static_cast<u8>(c)] = true;
    return set;
}

inline constexpr auto kVowelLetter = makeSet("AIUaeiou");
// Where the backward scan of a reph marker over its cluster stops; a line end
// stops it as a blank does.
inline constexpr auto kClusterStop = makeSet(" AIU_aeiou\r\n");
// What ends a "#" comment or a backslash command: a blank (dropped with it)
// or a line end (which stays).
inline constexpr auto kCommandEnd = makeSet(" \r\n");

// The nasal that an anusvara writes before the character at c: the nasal of
// the class of the letter that follows, m before a vowel or labial (also
// across one blank, for a vowel), the dot below otherwise. 0: nothing at all
// (a blank, then a vocalic r or l spelled with ^ but not completed). Reads
// c[1] to c[3] only for G, ~, N, d and a blank.
constexpr u8 nasal(const u8 *c)
{
    switch (c[0]) {
    case 'A': case 'I': case 'R': case 'U': case 'a': case 'e': case 'i': case 'o': case 'u':
    case 'b': case 'm': case 'p':
        return 'm';
    case 'C': case 'J': case 'c': case 'j': case kRetroflexSh:
        return kPalatalN;
    case 'G':
        return c[1] == 'Y' ? kPalatalN : kAnusvara;
    case '~':
        return c[1] == 'n' ? kPalatalN : c[1] == 'N' ? kVelarN : kAnusvara;
    case 'D': case 'T': case kLetterR:
        return kRetroflexN;
    case 'N':
        return c[1] == '^' ? kVelarN : kRetroflexN;
    case 'g': case 'k': case 'x': case kCandrabindu:
        return kVelarN;
    case 'n': case 't':
        return 'n';
    case 'd':
        return c[1] == 'n' && c[2] == 'y' ? kPalatalN : 'n';
    case ' ':
        if (kVowelLetter[c[1]])
            return 'm';
        if ((c[1] == 'L' || c[1] == 'R') && c[2] == '^')
            return c[3] == 'i' || c[3] == 'I' ? 'm' : 0;
        return kAnusvara;
    default:
        return kAnusvara;
    }
}

// A token that its first two characters decide: up to two output codes and
// the number of characters consumed. Consumed 0: the rule needs more than the
// two characters (or a flag, or what stands before); out[0] then names the
// variant table that the third character decides by, if there is one.
struct PairToken {
    u8 out[2] = {0, 0};
    u8 count = 0;
    u8 consumed = 0;
};

constexpr PairToken emit(std::size_t consumed) { return {{0, 0}, 0, static_cast<u8>(consumed)}; }
constexpr PairToken emit(u8 a, std::size_t consumed) { return {{a, 0}, 1, static_cast<u8>(consumed)}; }
constexpr PairToken emit(u8 a, u8 b, std::size_t consumed) { return {{a, b}, 2, static_cast<u8>(consumed)}; }

// Pairs that their third character decides, each with a table of its own.
enum Variant : u8 {
    kNoVariant,
    kVariantCh,     // ch, chh
    kVariantSh,     // sh, shh (sh after k and } is the full rule's)
    kVariantR,      // RRi, R^i, RRI, R^I, or the letter R
    kVariantL,      // LLi, L^i, LLI, L^I, or the letter L
    kVariantMBlank, // an anusvara before a blank
    kVariantCount
};

// A pair that needs more: its variant travels in out[0].
constexpr PairToken needsMore(Variant v = kNoVariant) { return {{v, 0}, 0, 0}; }

constexpr PairToken pairToken(u8 c0, u8 c1)
{
    switch (c0) {
    case '\n': case '\r': // copied by the full rules, which also note the line end
        return needsMore();
    case ' ': case '(': case ')': case '-': case '|':
    case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
    case 'b': case 'f': case 'g': case 'h': case 'm': case 'n': case 'o': case 'p': case 'q':
    case 'r': case 't': case 'v': case 'y': case 'z':
        return emit(c0, 1);
    case 'a': // aa, aa.c, a.c
        return c1 == 'a' || c1 == '.' ? needsMore() : emit('a', 1);
    case 'A': // A.c, AUM
        return c1 == '.' || c1 == 'U' ? needsMore() : emit(kLongA, 1);
    case 'e': // e.c
        return c1 == '.' ? needsMore() : emit('e', 1);
    case 'i':
        return c1 == 'i' ? emit(kLongI, 2) : emit('i', 1);
    case 'I':
        return emit(kLongI, 1);
    case 'u':
        return c1 == 'u' ? emit(kLongU, 2) : emit('u', 1);
    case 'U':
        return emit(kLongU, 1);
    case 'O':
        return c1 == 'M' ? emit('o', 'm', 2) : emit(1);
    case 'R':
        return c1 == 'R' || c1 == '^' ? needsMore(kVariantR) : emit(kLetterR, 1);
    case 'L':
        return c1 == 'L' || c1 == '^' ? needsMore(kVariantL) : emit(kLetterL, 1);
    case 'k': // kshh, ksh
        return c1 == 's' ? needsMore() : emit('k', 1);
    case 'x':
        return emit('k', kRetroflexSh, 1);
    case 'K':
        return emit(kUnderlinedKh, 1);
    case 'G':
        return c1 == 'Y' ? emit('j', kPalatalN, 2) : emit(kDottedG, 1);
    case 'd': // dny
        return c1 == 'n' ? needsMore() : emit('d', 1);
    case 'j': // j~n
        return c1 == '~' ? needsMore() : emit('j', 1);
    case 'J':
        return c1 == 'N' ? emit(kPalatalN, 2) : emit('z', 1);
    case '~':
        return c1 == 'n' ? emit(kPalatalN, 2) : c1 == 'N' ? emit(kVelarN, 2) : emit(1);
    case 'N':
        return c1 == '^' ? emit(kVelarN, 2) : emit(kRetroflexN, 1);
    case 'c':
        return c1 == 'h' ? needsMore(kVariantCh) : emit('c', 1);
    case 'C':
        return c1 == 'h' ? emit('c', 'h', 2) : emit(1);
    case 'T':
        return emit(kRetroflexT, 1);
    case 'D':
        return emit(kRetroflexD, 1);
    case 'w':
        return emit('v', 1);
    case 's':
        return c1 == 'h' ? needsMore(kVariantSh) : emit('s', 1);
    case 'S':
        return emit(kRetroflexSh, c1 == 'h' ? 2 : 1);
    case 'Z':
        return emit(kRetroflexSh, 1);
    case 'l': // ld
        return c1 == 'd' ? needsMore() : emit('l', 1);
    case 'H':
        return emit(kVisarga, 1);
    case 'M': {
        if (c1 == ' ')
            return needsMore(kVariantMBlank);
        if (c1 == 'G' || c1 == '~' || c1 == 'N' || c1 == 'd' || c1 == kRetroflexSh ||
            c1 == kLetterR || c1 == kCandrabindu)
            return needsMore();
        const u8 next[4] = {c1, 0, 0, 0};
        return emit(nasal(next), 1);
    }
    case '.':
        switch (c1) {
        case 'm': case 'n': case 'r':
            return needsMore();
        case 'N':
            return emit(kCandrabindu, 2);
        case 'a':
            return emit(kAvagraha, 2);
        case 'D':
            return emit(kVocalicR, 2);
        case 'c': case 'h':
            return emit(2);
        case 'j': case 'k': case 'p': // the dot yields nothing, the letter follows
            return emit(1);
        default:
            return emit(kDanda, 1);
        }
    case '^': // ^r
        return c1 == 'r' ? needsMore() : emit(1);
    case '\\': case '#': case '{':
        return needsMore();
    case '/':
        return emit(c1 == '\'' || c1 == '`' ? 2 : 1);
    default: // no rule: yields nothing
        return emit(1);
    }
}

// Indexed by the two characters as one little-endian 16-bit number: the
// second character times 256 plus the first.
constexpr std::array<PairToken, 256 * 256> buildPairs()
{
    std::array<PairToken, 256 * 256> t{};
    for (unsigned c0 = 0; c0 < 256; ++c0)
        for (unsigned c1 = 0; c1 < 256; ++c1)
            t[c1 * 256 + c0] = pairToken(static_cast<u8>(c0), static_cast<u8>(c1));
    return t;
}

// A token of a variant pair by its third character. braceBefore: when a "}"
// stands before the token, the full rules decide instead.
struct TripleToken {
    PairToken token;
    bool braceBefore = false;
};

constexpr TripleToken tripleToken(Variant v, u8 c2)
{
    switch (v) {
    case kVariantCh:
        return {c2 == 'h' ? emit('c', 'h', 3) : emit('c', 2)};
    case kVariantSh:
        return c2 == 'h' ? TripleToken{emit(kRetroflexSh, 3)} : TripleToken{emit(kPalatalSh, 2), true};
    case kVariantR:
        return {c2 == 'i' ? emit(kVocalicR, 3) : c2 == 'I' ? emit(kLongVocalicR, 3) : emit(kLetterR, 1)};
    case kVariantL:
        return {c2 == 'i' ? emit(kVocalicL, 3) : c2 == 'I' ? emit(kLongVocalicL, 3) : emit(kLetterL, 1)};
    case kVariantMBlank: {
        if (c2 == 'L' || c2 == 'R')
            return {needsMore()};
        const u8 next[4] = {' ', c2, 0, 0};
        return {emit(nasal(next), 1)};
    }
    default:
        return {needsMore()};
    }
}

constexpr std::array<std::array<TripleToken, 256>, kVariantCount> buildTriples()
{
    std::array<std::array<TripleToken, 256>, kVariantCount> t{};
    for (unsigned v = 1; v < kVariantCount; ++v)
        for (unsigned c2 = 0; c2 < 256; ++c2)
            t[v][c2] = tripleToken(static_cast<Variant>(v), static_cast<u8>(c2));
    return t;
}

inline constexpr auto kTriples = buildTriples();

inline constexpr std::array<PairToken, 256 * 256> kPairs = buildPairs();

inline const PairToken &pair(const u8 *c)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::uint16_t both;
        std::memcpy(&both, c, 2);
        return kPairs[both];
    } else {
        return kPairs[static_cast<std::size_t>(c[1]) << 8 | c[0]];
    }
}

// The token at c when the tables decide it (before: the character before c),
// else null.
inline const PairToken *tableToken(const u8 *c, u8 before)
{
    const PairToken &t = pair(c);
    if (t.consumed)
        return &t;
    if (t.out[0] == kNoVariant)
        return nullptr;
    const TripleToken &v = kTriples[t.out[0]][c[2]];
    if (!v.token.consumed || (v.braceBefore && before == '}'))
        return nullptr;
    return &v.token;
}

} // namespace kv::translit
