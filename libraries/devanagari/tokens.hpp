// The tokens that start a step: the consonant letters with their longer
// tokens, and the tables of the branch-free fast step, which converts a
// plain consonant with what follows it, r with a vowel or at a word end, a
// blank, M, H and the signs .a .N .m .n .c .r.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "consonants.hpp"

namespace kv::devanagari {

// The consonant tokens that start with a letter of their own: the token of
// the letter alone and the token of the letter followed by h.
struct TokenStart {
    std::uint8_t id[2] = {0xFF, 0xFF};
    std::uint8_t hasH = 0;
    std::uint8_t longer = 0; // the Long bits of the longer tokens it may begin
};

// The longer tokens, told apart by their second and third letters: chh and
// shh (h, h), dny (n, y), j~n (~, n), N^ (^) and ld (d, with UseLdCode).
enum Long : std::uint8_t { LongHH = 1, LongNY = 2, LongTildeN = 4, LongCaret = 8, LongLd = 16 };

constexpr std::array<std::uint8_t, 256> buildLongSecond()
{
    std::array<std::uint8_t, 256> t{};
    t['h'] = LongHH;
    t['n'] = LongNY;
    t['~'] = LongTildeN;
    t['^'] = LongCaret;
    t['d'] = LongLd;
    return t;
}

inline constexpr auto kLongSecond = buildLongSecond();

constexpr std::array<std::uint8_t, 256> buildLongThird()
{
    std::array<std::uint8_t, 256> t{};
    for (auto &b : t)
        b = LongCaret | LongLd;
    t['h'] |= LongHH;
    t['y'] |= LongNY;
    t['n'] |= LongTildeN;
    return t;
}

inline constexpr auto kLongThird = buildLongThird();

constexpr std::array<TokenStart, 256> buildTokenStarts()
{
    // Every entry is set explicitly: g++ 12 loses default member initializers
    // of large constexpr tables.
    std::array<TokenStart, 256> t{};
    for (auto &e : t)
        e = TokenStart{{0xFF, 0xFF}, 0, 0};
    auto one = [&t](char c, Cons id) { t[static_cast<unsigned char>(c)] = TokenStart{{id, id}, 0}; };
    auto two = [&t](char c, Cons id, Cons withH) {
        t[static_cast<unsigned char>(c)] = TokenStart{{id, withH}, 1};
    };
    two('k', K, Kh);
    two('g', G, Gh);
    two('c', Ch, Ch);
    t['c'].longer = LongHH;
    two('j', J, Jh);
    t['j'].longer = LongTildeN;
    two('T', TT, TTh);
    two('D', DD, DDh);
    one('N', NN);
    t['N'].longer = LongCaret;
    two('t', T, Th);
    two('d', D, Dh);
    t['d'].longer = LongNY;
    one('n', N);
    two('p', P, Ph);
    two('b', B, Bh);
    one('m', M);
    one('y', Y);
    one('l', L);
    t['l'].longer = LongLd;
    one('v', V);
    one('w', V);
    two('s', S, Sh);
    t['s'].longer = LongHH;
    two('S', SSh, SSh);
    one('Z', SSh);
    one('h', H);
    one('x', X);
    return t;
}

constexpr auto kTokenStarts = buildTokenStarts();

constexpr std::uint32_t littleEndian(std::uint32_t w)
{
    if constexpr (std::endian::native == std::endian::big)
        return (w >> 24) | ((w >> 8) & 0xFF00) | ((w << 8) & 0xFF0000) | (w << 24);
    return w;
}

// Bit c - 64 set: the letter c begins a token of its own with h (kh, ...).
constexpr std::uint64_t buildHasHMask()
{
    std::uint64_t m = 0;
    for (int c = 64; c < 128; ++c)
        if (kTokenStarts[static_cast<std::size_t>(c)].hasH)
            m |= std::uint64_t{1} << (c - 64);
    return m;
}

inline constexpr auto kHasHMask = buildHasHMask();
static_assert([] {
    for (int c = 0; c < 256; ++c)
        if (kTokenStarts[static_cast<std::size_t>(c)].hasH && (c < 64 || c >= 128))
            return false;
    return true;
}());

// --- The fast step ----------------------------------------------------------

// Rows of kFastOuts besides the consonants.
enum FastRow : std::uint8_t { RowBlank = ConsCount, RowAnusvara, RowVisarga, RowDot, RowSlow, FastRowCount };
inline constexpr int kFastKinds = 32; // every value of kPairs' kind bits

struct FastStart {
    std::uint8_t row[2] = {RowSlow, RowSlow}; // without and with a following h
    std::uint8_t advanceMask = 0; // 7: the token consumes its continuation's skip
    std::uint8_t longer = 0;
    std::uint8_t length = 1;      // characters of the token without its h
};

// What the fast step writes. kSlow has every Long bit set, so that one test
// of (slowMask | long bits) & longMask catches both reasons to leave.
inline constexpr std::uint8_t kSlow = 0xFF;
struct FastOut {
    std::uint8_t b[4] = {0, 0, 0, 0};
    std::uint8_t len = 0;
    std::uint8_t slowMask = kSlow; // kSlow: the general rules take the step
    std::uint8_t unused[2] = {0, 0}; // eight bytes: a row index is a shift
};

constexpr std::array<FastStart, 256> buildFastStarts()
{
    std::array<FastStart, 256> t{};
    for (auto &e : t)
        e = FastStart{{RowSlow, RowSlow}, 0, 0, 1};
    for (int c = 0; c < 256; ++c) {
        const TokenStart &s = kTokenStarts[static_cast<std::size_t>(c)];
        if (s.id[0] != 0xFF)
            t[static_cast<std::size_t>(c)] = FastStart{{s.id[0], s.id[1]}, 7, s.longer, 1};
    }
    t['r'] = FastStart{{R, R}, 7, 0, 1};
    t[' '] = FastStart{{RowBlank, RowBlank}, 0, 0, 1};
    t['M'] = FastStart{{RowAnusvara, RowAnusvara}, 0, 0, 1};
    t['H'] = FastStart{{RowVisarga, RowVisarga}, 0, 0, 1};
    t['.'] = FastStart{{RowDot, RowDot}, 0, 0, 2}; // the two-character signs .a .N .m .n .c .r
    return t;
}

inline constexpr auto kFastStarts = buildFastStarts();

constexpr std::array<std::array<FastOut, kFastKinds>, FastRowCount> buildFastOuts()
{
    std::array<std::array<FastOut, kFastKinds>, FastRowCount> t{};
    for (auto &row : t)
        for (auto &e : row)
            e = FastOut{{0, 0, 0, 0}, 0, kSlow, {0, 0}};
    for (int id = 0; id < ConsCount; ++id)
        for (int k = 0; k < KindCount; ++k) {
            const ConsonantOutput &o = kConsonantOutputs[static_cast<std::size_t>(id)][static_cast<std::size_t>(k)];
            // r before anything but a vowel, a word end, .h or an R that
            // completes nothing has rules of its own (the reph among them).
            const Kind kind = static_cast<Kind>(k);
            const bool rOwn = id == R && !isVowelKind(kind) && kind != KEnd && kind != KEndDotH &&
                              kind != KROther;
            t[static_cast<std::size_t>(id)][static_cast<std::size_t>(k)] =
                FastOut{{o.b[0], o.b[1], o.b[2], o.b[3]}, o.len,
                        static_cast<std::uint8_t>(o.special || rOwn ? kSlow : 0), {0, 0}};
        }
    const std::uint8_t single[] = {0x20, 0x3C, 0x3E}; // blank, anusvara, visarga
    for (int r = RowBlank; r <= RowVisarga; ++r)
        for (auto &o : t[static_cast<std::size_t>(r)])
            o = FastOut{{single[r - RowBlank], 0, 0, 0}, 1, 0, {0, 0}};
    // A dot and the letter after it; the dandas and .D are left to the rules.
    auto &dot = t[RowDot];
    for (int k = Ka; k <= KaH; ++k)
        dot[static_cast<std::size_t>(k)] = FastOut{{0x3D, 0, 0, 0}, 1, 0, {0, 0}}; // .a avagraha
    dot[KPreN] = FastOut{{0x7E, 0, 0, 0}, 1, 0, {0, 0}};  // .N candrabindu
    dot[KPreMN] = FastOut{{0x3C, 0, 0, 0}, 1, 0, {0, 0}}; // .m .n anusvara
    dot[KPreC] = FastOut{{0xA3, 0, 0, 0}, 1, 0, {0, 0}};  // .c candra
    dot[Kr] = FastOut{{0x52, 0, 0, 0}, 1, 0, {0, 0}};     // .r reph
    return t;
}

inline constexpr auto kFastOuts = buildFastOuts();

static_assert(sizeof(FastOut) == 8);

} // namespace kv::devanagari
