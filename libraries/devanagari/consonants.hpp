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

} // namespace kv::devanagari
