// The consonants of the ITRANS pass: for each one its full form F (with the
// inherent a), its form P before another consonant (the half form, or F with
// a halant where the font has none) and its word-end form E (F with a halant),
// plus the vowel-sign variants it takes. F and the half forms are looked up
// in the font code set by their ITRANS value; only the halant and the sign
// variants are particular to this pass.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "kaveltor/codeset.hpp"

namespace kv::devanagari {

// Consonant identities. GY stands for GY and j~n; Dny has the same glyphs but
// no special treatment of a following r.
enum Cons : std::uint8_t {
    K, Kh, G, Gh, Nga, Ch, Chh, J, Jh, Nya, TT, TTh, DD, DDh, NN,
    T, Th, D, Dh, N, P, Ph, B, Bh, M, Y, R, L, V, Sh, SSh, S, H, LL, X, GY, Dny,
    GyR, // j~n with the r-form, before a vowel: "GYra"
    ConsCount
};

// A glyph sequence of up to two codes.
struct Form {
    std::uint8_t b[2] = {0, 0};
    std::uint8_t len = 0;
};

// The u, uu, R^i and R^I signs after a consonant: either a sign written after
// F, or (replaces) one glyph that stands for consonant and vowel together.
struct VowelSign {
    std::uint8_t code = 0;
    bool replaces = false;
};

struct VowelSigns {
    VowelSign u, uu, ri, rI;
};

struct Consonant {
    Form full;      // F
    Form pre;       // P
    Form end;       // E
    VowelSigns signs;
    bool endBeforeR = false; // before an R that completes no vowel: E instead of P
    bool endBeforeL = false; // before the consonant L: E instead of P
};

namespace detail {

constexpr std::uint8_t halant21 = 0x21;
constexpr std::uint8_t halant9C = 0x9C;

constexpr VowelSigns kGeneric{{0x75, false}, {0x55, false}, {0x26, false}, {0xA8, false}};
constexpr VowelSigns kKSigns{{0x85, false}, {0xAA, false}, {0xAB, false}, {0xA9, false}};
constexpr VowelSigns kRetroflexSigns{{0x75, false}, {0xAA, false}, {0x26, false}, {0xA8, false}};
constexpr VowelSigns kDSigns{{0xCA, true}, {0xCB, true}, {0x86, true}, {0xB0, false}};
constexpr VowelSigns kHSigns{{0xF7, true}, {0xF8, true}, {0xF9, true}, {0xB0, false}};
constexpr VowelSigns kRSigns{{0xE9, true}, {0xEA, true}, {0x26, false}, {0xA8, false}};

// The code of the given class whose ITRANS value is itrans and that this pass
// may write; 0 when there is none.
constexpr std::uint8_t lookup(codeset::DevClass cls, std::string_view itrans)
{
    for (const auto &c : codeset::kDevanagari)
        if (c.cls == cls && c.itrans == itrans && (c.writers & codeset::ByCharidentification))
            return c.code;
    return 0;
}

constexpr Consonant make(std::string_view itrans, std::uint8_t halant,
                         const VowelSigns &signs = kGeneric)
{
    Consonant c;
    const std::uint8_t f = lookup(codeset::DevClass::FullConsonant, itrans);
    const std::uint8_t half = lookup(codeset::DevClass::HalfForm, itrans);
    c.full = Form{{f, 0}, 1};
    c.end = Form{{f, halant}, 2};
    c.pre = half ? Form{{half, 0}, 1} : c.end;
    c.signs = signs;
    return c;
}

constexpr std::array<Consonant, ConsCount> buildConsonants()
{
    std::array<Consonant, ConsCount> t{};
    t[K] = make("k", halant9C, kKSigns);
    t[Kh] = make("kh", halant21);
    t[G] = make("g", halant21);
    t[G].endBeforeR = t[G].endBeforeL = true;
    t[Gh] = make("gh", halant21);
    t[Gh].endBeforeR = true;
    t[Nga] = make("~N", halant9C, kKSigns);
    t[Ch] = make("ch", halant21);
    t[Chh] = make("chh", halant9C);
    t[J] = make("j", halant21);
    t[Jh] = make("jh", halant21);
    t[Nya] = make("~n", halant21);
    t[TT] = make("T", halant9C, kRetroflexSigns);
    t[TTh] = make("Th", halant9C, kRetroflexSigns);
    t[DD] = make("D", halant9C, kRetroflexSigns);
    t[DDh] = make("Dh", halant9C, kRetroflexSigns);
    t[NN] = make("N", halant21);
    t[T] = make("t", halant21);
    t[Th] = make("th", halant21);
    t[D] = make("d", halant9C, kDSigns);
    t[Dh] = make("dh", halant21);
    t[Dh].endBeforeR = true;
    t[N] = make("n", halant21);
    t[P] = make("p", halant21);
    t[Ph] = make("ph", halant9C, kKSigns);
    t[B] = make("b", halant21);
    t[Bh] = make("bh", halant21);
    t[M] = make("m", halant21);
    t[Y] = make("y", halant21);
    t[R] = make("r", halant9C, kRSigns);
    t[R].pre = t[R].end; // the r before a consonant has rules of its own
    t[L] = make("l", halant21);
    t[V] = make("v", halant21);
    t[Sh] = make("sh", halant21);
    t[SSh] = make("Sh", halant21);
    t[S] = make("s", halant21);
    t[H] = make("h", halant9C, kHSigns);
    t[LL] = make("L", halant9C);
    t[X] = make("ksh", halant21);
    t[GY] = make("j~n", halant21);
    t[Dny] = t[GY];
    t[GyR] = t[GY];
    t[GyR].full = Form{{0x7D, 0x2B}, 2};
    return t;
}

} // namespace detail

inline constexpr std::array<Consonant, ConsCount> kConsonants = detail::buildConsonants();

// The table must find every code it looks up.
static_assert([] {
    for (const auto &c : kConsonants)
        if (c.full.b[0] == 0 || c.pre.b[0] == 0)
            return false;
    return true;
}());
static_assert(kConsonants[K].pre.b[0] == 0x4B && kConsonants[X].pre.b[0] == 0xFA);
static_assert(kConsonants[Jh].pre.len == 2 && kConsonants[Jh].pre.b[1] == 0x21);

// --- What follows a consonant ---------------------------------------------

// The continuation after a consonant token, read from up to three characters.
enum Kind : std::uint8_t {
    KPre,      // anything else: P
    KEnd,      // word end, or . not before h: E
    KEndDotH,  // .h: E, the .h consumed
    Ka, Kaa, Kai, Kau, KaH, KA, Ki, Kii, KI, Ku, Kuu, KU, Ke, Ko,
    KRi, KRI,  // RRi R^i / RRI R^I
    KLi, KLI,  // LLi L^i / LLI L^I
    KROther,   // R completing no vocalic r
    KLOther,   // the consonant L (also LL, L^ completing nothing)
    Kr,        // r
    // Letters that matter only after a dot (.N .m .n .c); a consonant takes
    // P before them.
    KPreN, KPreMN, KPreC,
    KindCount,
    KRMaybe = KindCount, // RR or R^: the third character decides
    KLMaybe,             // LL or L^: the third character decides
};

namespace detail {

enum First : std::uint8_t {
    FOther, FWordEnd, FDot, Fa, FA, Fi, FI, Fu, FU, Fe, Fo, FR, FL, Fr, FN, FMN, FC, FirstCount
};

constexpr std::array<std::uint8_t, 256> buildFirst()
{
    std::array<std::uint8_t, 256> t{};
    // A line end ends a word as a blank does.
    t[' '] = t['-'] = t['\\'] = t['|'] = t['\r'] = t['\n'] = FWordEnd;
    t['.'] = FDot;
    t['a'] = Fa; t['A'] = FA; t['i'] = Fi; t['I'] = FI; t['u'] = Fu; t['U'] = FU;
    t['e'] = Fe; t['o'] = Fo; t['R'] = FR; t['L'] = FL; t['r'] = Fr;
    t['N'] = FN; t['m'] = t['n'] = FMN; t['c'] = FC;
    return t;
}

constexpr std::array<std::array<std::uint8_t, 256>, FirstCount> buildSecond()
{
    std::array<std::array<std::uint8_t, 256>, FirstCount> t{};
    constexpr std::uint8_t plain[FirstCount] = {KPre, KEnd, KEnd, Ka, KA, Ki, KI, Ku, KU,
                                                Ke, Ko, KROther, KLOther, Kr, KPreN, KPreMN, KPreC};
    for (int f = 0; f < FirstCount; ++f)
        for (auto &k : t[static_cast<std::size_t>(f)])
            k = plain[f];
    t[FDot]['h'] = KEndDotH;
    t[Fa]['a'] = Kaa;
    t[Fa]['i'] = Kai;
    t[Fa]['u'] = Kau;
    t[Fa]['H'] = KaH;
    t[Fi]['i'] = Kii;
    t[Fu]['u'] = Kuu;
    t[FR]['R'] = t[FR]['^'] = KRMaybe;
    t[FL]['L'] = t[FL]['^'] = KLMaybe;
    return t;
}

constexpr std::array<std::array<std::uint8_t, 256>, 2> buildThird()
{
    std::array<std::array<std::uint8_t, 256>, 2> t{};
    for (int c = 0; c < 256; ++c) {
        t[0][static_cast<std::size_t>(c)] = c == 'i' ? KRi : c == 'I' ? KRI : KROther;
        t[1][static_cast<std::size_t>(c)] = c == 'i' ? KLi : c == 'I' ? KLI : KLOther;
    }
    return t;
}

inline constexpr auto kFirst = buildFirst();
inline constexpr auto kSecond = buildSecond();
inline constexpr auto kThird = buildThird();

} // namespace detail

// The continuation that starts at q (q[0..2] readable).
inline Kind continuation(const unsigned char *q)
{
    std::uint8_t k = detail::kSecond[detail::kFirst[q[0]]][q[1]];
    if (k >= KindCount)
        k = detail::kThird[k - KindCount][q[2]];
    return static_cast<Kind>(k);
}

// The third character decides the continuation of RR, R^, LL and L^.
inline Kind continuationThird(std::uint8_t maybe, unsigned char third)
{
    return static_cast<Kind>(detail::kThird[maybe - KindCount][third]);
}

inline constexpr bool isVowelKind(Kind k) { return (k >= Ka && k <= Ko) || k == KRi || k == KRI; }

// What one consonant writes before one continuation: up to four codes, and
// the skip counted from the token's length n (skip = n + skip).
struct ConsonantOutput {
    std::uint8_t b[4] = {0, 0, 0, 0};
    std::uint8_t len = 0;
    std::int8_t skip = 0;
    bool special = false; // j~n before r: decided by the letters after the r
};

namespace detail {

constexpr ConsonantOutput output(Cons id, Kind kind)
{
    const Consonant &k = kConsonants[id];
    ConsonantOutput o;
    auto add = [&o](std::uint8_t c) { o.b[o.len++] = c; };
    auto addForm = [&add](const Form &f) {
        for (int n = 0; n < f.len; ++n)
            add(f.b[n]);
    };
    auto addSign = [&](const VowelSign &s) {
        if (!s.replaces)
            addForm(k.full);
        add(s.code);
    };
    switch (kind) {
    case KPre: case KPreN: case KPreMN: case KPreC: addForm(k.pre); o.skip = -1; break;
    case KEnd: addForm(k.end); o.skip = -1; break;
    case KEndDotH: addForm(k.end); o.skip = 1; break;
    case Ka: addForm(k.full); break;
    case Kaa: addForm(k.full); add(0x61); o.skip = 1; break;
    case Kai: addForm(k.full); add(0x45); o.skip = 1; break;
    case Kau: addForm(k.full); add(0x61); add(0x45); o.skip = 1; break;
    case KaH: addForm(k.full); add(0x3E); o.skip = 1; break;
    case KA: addForm(k.full); add(0x61); break;
    case Ki: add(0x69); addForm(k.full); break; // the short-i sign stands before its consonant
    case Kii: addForm(k.full); add(0x49); o.skip = 1; break;
    case KI: addForm(k.full); add(0x49); break;
    case Ku: addSign(k.signs.u); break;
    case Kuu: addSign(k.signs.uu); o.skip = 1; break;
    case KU: addSign(k.signs.uu); break;
    case Ke: addForm(k.full); add(0x65); break;
    case Ko: addForm(k.full); add(0x61); add(0x65); break;
    case KRi: addSign(k.signs.ri); o.skip = 2; break;
    case KRI: addSign(k.signs.rI); o.skip = 2; break;
    case KLi:
        if (id == K) {
            add(0x84); // k with the vocalic l, one glyph
        } else {
            addForm(k.pre);
            add(0xA4);
        }
        o.skip = 2;
        break;
    case KLI: addForm(k.pre); add(0xA5); o.skip = 2; break;
    case KROther: addForm(k.endBeforeR ? k.end : k.pre); o.skip = -1; break;
    case KLOther: addForm(k.endBeforeL ? k.end : k.pre); o.skip = -1; break;
    case Kr:
        addForm(id == Y ? k.end : k.pre);
        o.skip = -1;
        o.special = id == GY;
        break;
    default: break;
    }
    if (id == GyR && (kind == Ku || kind == Kuu || kind == KU)) {
        // The u forms of r after the halant of j~n.
        o = ConsonantOutput{};
        add(0x7D);
        add(0x21);
        add(kind == Ku ? 0xE9 : 0xEA);
        o.skip = kind == Kuu ? 1 : 0;
    }
    return o;
}

constexpr std::array<std::array<ConsonantOutput, KindCount>, ConsCount> buildOutputs()
{
    std::array<std::array<ConsonantOutput, KindCount>, ConsCount> t{};
    for (int c = 0; c < ConsCount; ++c)
        for (int k = 0; k < KindCount; ++k)
            t[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)] =
                output(static_cast<Cons>(c), static_cast<Kind>(k));
    return t;
}

} // namespace detail

// kConsonantOutputs[consonant][continuation].
inline constexpr auto kConsonantOutputs = detail::buildOutputs();

// The skip of each continuation, the same for every consonant.
constexpr std::array<std::int8_t, KindCount> buildKindSkip()
{
    std::array<std::int8_t, KindCount> t{};
    for (int k = 0; k < KindCount; ++k)
        t[static_cast<std::size_t>(k)] = kConsonantOutputs[K][static_cast<std::size_t>(k)].skip;
    return t;
}

inline constexpr auto kKindSkip = buildKindSkip();

// The continuation of the first two characters q0 q1 after a consonant, for
// the loop's fast path: kPairs[q1 << 8 | q0] (the two bytes as they lie in
// memory, read as one little-endian number) holds the skip plus one in its
// low three bits and the kind (or KRMaybe / KLMaybe when a third character
// decides) above them. The table is filled from the few packed rows of
// kSecond, which keeps the compile-time work small.
inline constexpr unsigned kPairKindShift = 3;
inline constexpr std::uint8_t kPairAdvanceBits = 0x07;

struct PairTable {
    std::uint8_t v[65536];
    constexpr std::uint8_t operator[](std::size_t i) const { return v[i]; }
};

// Plain arrays inside: each element costs few steps of compile-time
// evaluation, which clang counts.
constexpr PairTable buildPairs()
{
    std::uint8_t packed[detail::FirstCount][256] = {};
    for (int f = 0; f < detail::FirstCount; ++f)
        for (int q1 = 0; q1 < 256; ++q1) {
            const std::uint8_t k = detail::kSecond[static_cast<std::size_t>(f)][static_cast<std::size_t>(q1)];
            const int skip = k < KindCount ? kKindSkip[k] : 0;
            packed[f][q1] = static_cast<std::uint8_t>(k << kPairKindShift | (skip + 1));
        }
    std::uint8_t first[256] = {};
    for (int q0 = 0; q0 < 256; ++q0)
        first[q0] = detail::kFirst[static_cast<std::size_t>(q0)];
    PairTable t{};
    for (unsigned x = 0; x < 65536; ++x)
        t.v[x] = packed[first[x & 0xFF]][x >> 8];
    return t;
}

inline constexpr auto kPairs = buildPairs();
static_assert(KLMaybe < (1 << (8 - kPairKindShift)));
static_assert([] {
    for (const auto &row : kConsonantOutputs)
        for (int k = 0; k < KindCount; ++k)
            if (row[static_cast<std::size_t>(k)].skip != kKindSkip[static_cast<std::size_t>(k)] &&
                !row[static_cast<std::size_t>(k)].special)
                return false;
    return true;
}());

} // namespace kv::devanagari
