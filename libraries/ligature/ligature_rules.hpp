// The conjunct rules of the Ligature library as data.
//
// Every rule belongs to a rule set, chosen by the code that triggers it:
//  - a forward set is chosen by the trigger itself (a half form, the blocker
//    2D, the reph 52, ...); its pattern is the codes after the trigger and its
//    output replaces the slots of the trigger and of the consumed codes;
//  - a back set is chosen by the full consonant before a halant (27 9C, 64 9C,
//    48 21, ...); it fires at the halant, its pattern is the codes after the
//    halant, and its output replaces the slot of that consonant as well.
// Within a set the longest matching pattern wins (the rules are sorted that
// way below). A rule may examine codes it does not consume (`consume` <
// `len`); a "keep" rule matches and forms nothing, so the trigger is copied
// and the codes after it are converted by their own steps.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace kv::ligature {

using Codes = std::initializer_list<std::uint8_t>;

struct Rule {
    std::uint8_t set = 0;
    std::uint8_t len = 0;     // codes examined after the trigger
    std::uint8_t consume = 0; // codes consumed after the trigger
    std::uint8_t outLen = 0;
    bool keep = false;
    bool kshOnly = false; // applies only with the ksh option on
    std::uint8_t map = 0;     // the follow map applied to the code after the pattern (0: none)
    bool expanded = false;    // one entry of another rule's follow map, spelled out
    std::uint8_t pat[4] = {};
    std::uint8_t out[4] = {};
};

// The rule sets. Forward sets first, then the back sets.
enum SetId : std::uint8_t {
    // forward: blocker, reph, signs
    S2D, S52, S65, S45, S49, S72,
    // forward: half forms
    S47, SB8, S4F, S4A, S58, S42, S5F, S4D, S56, S53, S4E, S50, S54, S5A,
    S4B, S43, SC1, S7B, S57, S4C, SFA, S3A,
    // back: full consonant + 9C
    B27, B44, B46, B66, B51, BA6, B71, B64, B68,
    // back: full consonant + 21
    B48, B7D,
    kSetCount
};

inline constexpr std::uint8_t kNoSet = 0xFF;

// What a code after a conjunct becomes; the code is consumed with it.
struct MapEntry {
    std::uint8_t from, to;
};
struct FollowMap {
    std::uint8_t id; // index in maps::kAll
    MapEntry e[5];
    std::uint8_t n;
};

namespace maps {
inline constexpr FollowMap kNone{0, {}, 0};
// The three maps for the vowel sign or halant after a conjunct.
inline constexpr FollowMap kK{1, {{0x75, 0x85}, {0x55, 0xAA}, {0x26, 0xAB}, {0xA8, 0xA9}, {0x21, 0x9C}}, 5};
inline constexpr FollowMap kStacked{2, {{0x75, 0x82}, {0x55, 0x83}, {0x26, 0xAF}, {0xA8, 0xB0}, {0x21, 0x89}}, 5};
inline constexpr FollowMap kKl{3, {{0x75, 0x82}, {0x55, 0x83}, {0x26, 0xAF}, {0xA8, 0xB0}, {0x21, 0x9C}}, 5};
// The signs after ~Nk (already the k variants), after TT and after dd.
inline constexpr FollowMap kNk{4, {{0x85, 0x82}, {0xAA, 0x83}, {0xA9, 0xB0}, {0x9C, 0x89}}, 4};
inline constexpr FollowMap kTT{5, {{0x75, 0x82}, {0x55, 0x83}, {0x26, 0xAF}, {0xA8, 0xB0}}, 4};
inline constexpr FollowMap kDd{6, {{0xA8, 0xB0}}, 1};
// The halant after an r conjunct.
inline constexpr FollowMap kTo21{7, {{0x21, 0x21}, {0x9C, 0x21}}, 2};
inline constexpr FollowMap kTo9C{8, {{0x21, 0x9C}, {0x9C, 0x9C}}, 2};
inline constexpr FollowMap k9CTo89{9, {{0x9C, 0x89}}, 1};
inline constexpr FollowMap k21To89{10, {{0x21, 0x89}}, 1};
inline constexpr FollowMap kAll[] = {kNone, kK, kStacked, kKl, kNk, kTT, kDd, kTo21, kTo9C, k9CTo89, k21To89};
} // namespace maps

struct RuleList {
    std::array<Rule, 1024> r{};
    std::size_t n = 0;

    constexpr void put(std::uint8_t set, Codes pat, std::size_t consume, Codes out, bool keep)
    {
        Rule x;
        x.set = set;
        x.len = static_cast<std::uint8_t>(pat.size());
        x.consume = static_cast<std::uint8_t>(consume);
        x.outLen = static_cast<std::uint8_t>(out.size());
        x.keep = keep;
        std::size_t k = 0;
        for (auto c : pat)
            x.pat[k++] = c;
        k = 0;
        for (auto c : out)
            x.out[k++] = c;
        r[n++] = x;
    }
    // pat -> out, consuming the whole pattern; with a map, also pat + m.from
    // -> out + m.to for each entry of the map. (The pass applies the map to
    // the code after the pattern; the entries are spelled out here as rules
    // of their own for the checks below.)
    constexpr void add(std::uint8_t set, Codes pat, Codes out, const FollowMap &map = maps::kNone)
    {
        put(set, pat, pat.size(), out, false);
        r[n - 1].map = map.id;
        const std::size_t from = n;
        mapped(set, pat, out, map);
        for (std::size_t k = from; k < n; ++k)
            r[k].expanded = true;
    }
    // Only the map entries of pat -> out, as rules of their own.
    constexpr void mapped(std::uint8_t set, Codes pat, Codes out, const FollowMap &map)
    {
        for (std::size_t m = 0; m < map.n; ++m) {
            Rule x;
            x.set = set;
            x.len = static_cast<std::uint8_t>(pat.size() + 1);
            x.consume = x.len;
            x.outLen = static_cast<std::uint8_t>(out.size() + 1);
            std::size_t k = 0;
            for (auto c : pat)
                x.pat[k++] = c;
            x.pat[k] = map.e[m].from;
            k = 0;
            for (auto c : out)
                x.out[k++] = c;
            x.out[k] = map.e[m].to;
            r[n++] = x;
        }
    }
    // The pattern matches but nothing forms here.
    constexpr void keep(std::uint8_t set, Codes pat) { put(set, pat, 0, {}, true); }
    // pat -> out, consuming only its first `consume` codes.
    constexpr void examine(std::uint8_t set, Codes pat, std::size_t consume, Codes out)
    {
        put(set, pat, consume, out, false);
    }

    // A half form with the regular r column: lead + 72 -> r, the halant after
    // the 72 as the map says, lead + E9 / EA -> ru / ruu (none when empty).
    constexpr void rColumn(std::uint8_t set, Codes r, const FollowMap &halant, Codes ru, Codes ruu)
    {
        add(set, {0x72}, r, halant);
        if (ru.size()) {
            add(set, {0xE9}, ru);
            add(set, {0xEA}, ruu);
        }
    }
};

// The half k: its own joins, and the ksh joins of 7A and 5A that only hold
// with the ksh option on.
constexpr void addHalfK(RuleList &b)
{
    using namespace maps;
    constexpr std::uint8_t s = S4B;
    b.rColumn(s, {0xB3}, kTo9C, {0xB3, 0x85}, {0xB3, 0xAA});
    b.add(s, {0x6B}, {0x8A});
    b.add(s, {0x63}, {0x8B}, kK);
    b.add(s, {0x74}, {0xB4}, kK);
    b.add(s, {0x6E}, {0xB2}, kK);
    b.add(s, {0x6C}, {0xAC}, kKl);
    b.add(s, {0x54}, {0xAE});
    b.add(s, {0x54, 0x72}, {0xB1}, kTo9C);
    b.add(s, {0x54, 0xE9}, {0xB1, 0x85});
    b.add(s, {0x54, 0xEA}, {0xB1, 0xAA});
    b.add(s, {0xA4}, {0x84});
    b.add(s, {0x4B, 0x72}, {0x4B, 0xB3});
    b.add(s, {0x4B, 0xE9}, {0x4B, 0xB3, 0x85});
    b.add(s, {0x4B, 0xEA}, {0x4B, 0xB3, 0xAA});
    b.add(s, {0x43, 0x72}, {0x8B, 0x2B}, k9CTo89);
    b.add(s, {0x43, 0xE9}, {0x8B, 0x2B, 0x82});
    b.add(s, {0x43, 0xEA}, {0x8B, 0x2B, 0x83});
    b.add(s, {0x4C, 0x72}, {0xAC, 0x2B}, k9CTo89);
    b.add(s, {0x4C, 0xE9}, {0xAC, 0x2B, 0x82});
    b.add(s, {0x4C, 0xEA}, {0xAC, 0x2B, 0x83});
    // k + Sh (and k + sh with ksh on): the ksh glyph, its half form and its r.
    for (std::uint8_t sh : {std::uint8_t{0x3B}, std::uint8_t{0x7A}}) {
        const std::size_t from = b.n;
        b.add(s, {sh}, {0x5D});
        const std::uint8_t half = sh == 0x3B ? 0x3A : 0x5A;
        b.add(s, {half}, {0xFA});
        b.add(s, {half, 0x72}, {0x5D, 0x2B}, k9CTo89);
        b.add(s, {half, 0xE9}, {0x5D, 0x2B, 0x82});
        b.add(s, {half, 0xEA}, {0x5D, 0x2B, 0x83});
        for (std::size_t k = from; k < b.n; ++k)
            b.r[k].kshOnly = sh == 0x7A;
    }
}

// Sh + T or Th: the ShT / ShTh glyphs, also before a halant.
constexpr void addShT(RuleList &b, std::uint8_t full, std::uint8_t glyph)
{
    using namespace maps;
    b.add(S3A, {full}, {glyph});
    b.add(S3A, {full, 0x9C, 0x72}, {glyph, 0x2B}, k9CTo89);
    b.add(S3A, {full, 0x9C, 0x79}, {glyph, 0x28});
    b.add(S3A, {full, 0x9C, 0xE9}, {glyph, 0x2B, 0x82});
    b.add(S3A, {full, 0x9C, 0xEA}, {glyph, 0x2B, 0x83});
    b.keep(S3A, {full, 0x9C, 0x76});
    b.add(S3A, {full, 0x9C}, {glyph, 0x9C});
}

// The d before a halant.
constexpr void addD(RuleList &b)
{
    using namespace maps;
    constexpr std::uint8_t s = B64;
    b.add(s, {0x22}, {0x98}, kStacked);
    b.add(s, {0x67}, {0xCC}, kStacked);
    b.add(s, {0x78}, {0xCF}, kStacked);
    b.add(s, {0x6E}, {0xD0}, kStacked);
    b.add(s, {0xC9}, {0xD1}, kStacked);
    b.add(s, {0x62}, {0xD3}, kStacked);
    b.add(s, {0x6D}, {0xD2});
    // dd, and dd before a halant: the second d forms the conjunct when the
    // consonant after it joins d.
    b.add(s, {0x64}, {0xCE}, kDd);
    for (std::uint8_t x : {0x22, 0x67, 0x47, 0x78, 0x62, 0x6D, 0x76, 0x56, 0xC9, 0x64})
        b.keep(s, {0x64, 0x9C, x});
    b.add(s, {0x64, 0x9C, 0x72}, {0xCE, 0x2B}, k9CTo89);
    b.add(s, {0x64, 0x9C, 0xE9}, {0xCE, 0x2B, 0x82});
    b.add(s, {0x64, 0x9C, 0xEA}, {0xCE, 0x2B, 0x83});
    b.add(s, {0x64, 0x9C, 0x79}, {0xCE, 0x28});
    b.add(s, {0x64, 0x9C}, {0xCE, 0x89});
    // dv, dvy
    b.add(s, {0x76}, {0xD6}, kStacked);
    b.add(s, {0x76, 0x9C, 0x79}, {0x99});
    b.add(s, {0x76, 0x9C}, {0xD6, 0x89});
    // dr, dry
    b.add(s, {0x72}, {0xD4});
    b.add(s, {0x72, 0x21}, {0xD4, 0x89});
    b.add(s, {0x72, 0x9C, 0x79}, {0xD5});
    b.add(s, {0x72, 0x9C}, {0xD4, 0x89});
    b.add(s, {0xE9}, {0xD4, 0x82});
    b.add(s, {0xEA}, {0xD4, 0x83});
    // du, duu, dR^i after d
    b.add(s, {0xCA}, {0xCE, 0x82});
    b.add(s, {0xCB}, {0xCE, 0x83});
    b.add(s, {0x86}, {0xCE, 0xAF});
    // d + half g
    b.add(s, {0x47}, {0xCC, 0x89});
    b.add(s, {0x47, 0x72}, {0xCD}, k21To89);
    b.add(s, {0x47, 0xE9}, {0xCD, 0x82});
    b.add(s, {0x47, 0xEA}, {0xCD, 0x83});
    // d + half bh
    b.add(s, {0x5F}, {0xD1, 0x89});
    b.mapped(s, {0x5F}, {0xD1}, kStacked);
    b.add(s, {0x5F, 0x79}, {0xD1, 0x28});
    // d + half gh, dh, n, b, v: the conjunct as a half form, or before ya
    // the conjunct and the ya-form.
    struct Half {
        std::uint8_t half, glyph;
    };
    for (Half h : {Half{0xB8, 0x98}, Half{0x58, 0xCF}, Half{0x4E, 0xD0}, Half{0x42, 0xD3}, Half{0x56, 0xD6}}) {
        b.add(s, {h.half}, {h.glyph, 0x89});
        if (h.half == 0x56)
            b.add(s, {h.half, 0x79}, {0x99});
        else
            b.add(s, {h.half, 0x79}, {h.glyph, 0x28});
    }
    for (Half h : {Half{0xB8, 0x98}, Half{0x58, 0xCF}, Half{0x42, 0xD3}, Half{0x56, 0xD6}, Half{0x5F, 0xD1}}) {
        b.add(s, {h.half, 0x72}, {h.glyph, 0x2B}, k9CTo89);
        b.add(s, {h.half, 0xE9}, {h.glyph, 0x2B, 0x82});
        b.add(s, {h.half, 0xEA}, {h.glyph, 0x2B, 0x83});
    }
    // The half form joins the consonant after it first (bj, bn, ghn, bhn).
    b.keep(s, {0x42, 0x6A});
    b.keep(s, {0x42, 0x6E});
    b.keep(s, {0xB8, 0x6E});
    b.keep(s, {0x5F, 0x6E});
}

// The h before a halant.
constexpr void addH(RuleList &b)
{
    using namespace maps;
    constexpr std::uint8_t s = B68;
    b.add(s, {0x6C}, {0x92}, kStacked);
    b.add(s, {0x5B}, {0x9F}, kStacked);
    b.add(s, {0x6E}, {0xFB}, kStacked);
    b.add(s, {0x76}, {0xFE}, kStacked);
    b.add(s, {0x4C}, {0x92, 0x89});
    b.add(s, {0x7B}, {0x9F, 0x89});
    b.add(s, {0x4D}, {0xFC, 0x89});
    b.add(s, {0x4E}, {0xFB, 0x89});
    b.add(s, {0x56}, {0xFE, 0x89});
    b.add(s, {0x4D, 0x79}, {0xFC, 0x28});
    b.add(s, {0x4E, 0x79}, {0xFB, 0x28});
    b.add(s, {0x56, 0x79}, {0xFE, 0x28});
    b.add(s, {0x6D}, {0xFC});
    b.add(s, {0x79}, {0xFD});
    b.add(s, {0x59}, {0xFD, 0x89});
    b.add(s, {0x72}, {0xFF}, k21To89);
    b.add(s, {0xE9}, {0xFF, 0x82});
    b.add(s, {0xEA}, {0xFF, 0x83});
}

// A full consonant before a halant that joins a following r as itself plus
// the r-form (with ru / ruu when `u` is set).
constexpr void addRForm(RuleList &b, std::uint8_t s, std::uint8_t lead, bool u)
{
    b.add(s, {0x72}, {lead, 0x2B}, maps::k9CTo89);
    if (u) {
        b.add(s, {0xE9}, {lead, 0x2B, 0x82});
        b.add(s, {0xEA}, {lead, 0x2B, 0x83});
    }
}

constexpr RuleList buildRules()
{
    using namespace maps;
    RuleList b;

    // Blocker, reph and signs.
    b.add(S2D, {0x2D}, {});
    b.add(S52, {0x3C}, {0xA1});
    b.add(S65, {0x52}, {0x65, 0x52});
    b.add(S45, {0x52}, {0x45, 0x52});
    b.add(S49, {0x3C}, {0x49, 0x97});
    b.add(S72, {0x26}, {0x5C, 0x52});
    b.add(S72, {0xA8}, {0xA7, 0x52});

    // Half forms with an r conjunct of their own and the halant after it as 21.
    struct Lead {
        std::uint8_t set, r;
    };
    for (Lead l : {Lead{S47, 0xA2}, Lead{SB8, 0xBA}, Lead{S4F, 0xB5}, Lead{S4A, 0xBF}, Lead{S58, 0xD8},
                   Lead{S42, 0xE4}, Lead{S5F, 0xE6}, Lead{S4D, 0xE8}, Lead{S56, 0xEC}, Lead{S53, 0xF6},
                   Lead{S4E, 0xDC}, Lead{S50, 0xE0}, Lead{S5A, 0xEF}})
        b.rColumn(l.set, {l.r}, kTo21, {l.r, 0x75}, {l.r, 0x55});
    b.add(S47, {0x6E}, {0xB6});
    b.add(SB8, {0x6E}, {0xB9});
    b.add(S4A, {0x6A}, {0xBE});
    b.add(S4A, {0x7C}, {0x7D});
    b.add(S58, {0x6E}, {0xD7});
    b.add(S42, {0x6A}, {0xE2});
    b.add(S42, {0x6E}, {0xE3});
    b.add(S5F, {0x6E}, {0xE5});
    b.add(S4D, {0x6E}, {0xE7});
    b.add(S56, {0x6E}, {0xEB});
    // s: sn, str
    b.add(S53, {0x6E}, {0xF5});
    b.add(S53, {0x54, 0x72}, {0xF4}, kTo21);
    b.add(S53, {0x54, 0xE9}, {0xF4, 0x75});
    b.add(S53, {0x54, 0xEA}, {0xF4, 0x55});
    // n: nn and its half form, ntr
    b.add(S4E, {0x6E}, {0xDA});
    b.add(S4E, {0x4E}, {0xDB});
    b.add(S4E, {0x4E, 0x6E}, {0x4E, 0xDA});
    b.add(S4E, {0x4E, 0x4E}, {0x4E, 0xDB});
    b.add(S4E, {0x54, 0x72}, {0xD9}, kTo21);
    b.add(S4E, {0x54, 0x72, 0x21, 0x79}, {0xD9, 0x28});
    b.add(S4E, {0x54, 0x72, 0x9C, 0x79}, {0xD9, 0x28});
    b.add(S4E, {0x54, 0xE9}, {0xD9, 0x75});
    b.add(S4E, {0x54, 0xEA}, {0xD9, 0x55});
    // p: pt, its half form, pn, ptr
    b.add(S50, {0x74}, {0xDD});
    b.add(S50, {0x54}, {0xDE});
    b.add(S50, {0x6E}, {0xDF});
    b.add(S50, {0x54, 0x72}, {0x50, 0xC7}, kTo21);
    b.add(S50, {0x54, 0xE9}, {0x50, 0xC7, 0x75});
    b.add(S50, {0x54, 0xEA}, {0x50, 0xC7, 0x55});
    // t: tr (half tr before m, v, y), tt and its half form, ttr, tn, tnr
    b.rColumn(S54, {0xC7}, kTo21, {0xC7, 0x75}, {0xC7, 0x55});
    for (std::uint8_t h : {0x21, 0x9C})
        for (std::uint8_t next : {0x6D, 0x76, 0x79})
            b.examine(S54, {0x72, h, next}, 2, {0xC8});
    b.add(S54, {0x74}, {0xC4});
    b.add(S54, {0x54}, {0xC5});
    b.add(S54, {0x54, 0x72}, {0x54, 0xC7}, kTo21);
    b.add(S54, {0x54, 0xE9}, {0x54, 0xC7, 0x75});
    b.add(S54, {0x54, 0xEA}, {0x54, 0xC7, 0x55});
    b.add(S54, {0x6E}, {0xC6});
    b.add(S54, {0x6E, 0x72}, {0x54, 0xDC});
    b.add(S54, {0x6E, 0xE9}, {0x54, 0xDC, 0x75});
    b.add(S54, {0x6E, 0xEA}, {0x54, 0xDC, 0x55});
    // sh: shch, shn, shl, shv, shchr, shlr
    b.add(S5A, {0x63}, {0xED});
    b.add(S5A, {0x6E}, {0xEE});
    b.add(S5A, {0x6C}, {0xF0});
    b.add(S5A, {0x76}, {0xF1});
    struct Join {
        std::uint8_t half, glyph;
    };
    for (Join j : {Join{0x43, 0xED}, Join{0x4C, 0xF0}}) {
        b.add(S5A, {j.half, 0x72}, {j.glyph, 0x2B}, k9CTo89);
        b.add(S5A, {j.half, 0xE9}, {j.glyph, 0x2B, 0x82});
        b.add(S5A, {j.half, 0xEA}, {j.glyph, 0x2B, 0x83});
    }
    // k
    addHalfK(b);
    // ch: chch
    b.add(S43, {0x63}, {0xBD});
    b.add(S43, {0x43, 0x79}, {0xBD, 0x28});
    b.add(S43, {0x43}, {0xBD, 0x21});
    // Half forms whose r is the full consonant and the r-form.
    b.rColumn(SC1, {0x7C, 0x2B}, k9CTo89, {0x7C, 0x2B, 0x82}, {0x7C, 0x2B, 0x83});
    b.add(SC1, {0x63}, {0xC2});
    b.add(SC1, {0x6A}, {0xC3});
    b.rColumn(S7B, {0x5B, 0x2B}, k9CTo89, {0x5B, 0x2B, 0x82}, {0x5B, 0x2B, 0x83});
    b.rColumn(S57, {0x77, 0x2B}, k9CTo89, {0x77, 0x2B, 0x82}, {0x77, 0x2B, 0x83});
    b.rColumn(S4C, {0x6C, 0x2B}, kNone, {}, {});
    b.add(S4C, {0x6C}, {0x91});
    b.rColumn(SFA, {0x5D, 0x2B}, kNone, {0x5D, 0x2B, 0x82}, {0x5D, 0x2B, 0x83});
    b.rColumn(S3A, {0x3B, 0x2B}, kNone, {}, {});
    addShT(b, 0x71, 0xF2);
    addShT(b, 0x51, 0xF3);

    // Full consonants before a halant.
    b.add(B27, {0x6B}, {0xBB}, kNk);
    b.add(B27, {0x6F}, {0x8C}, kStacked);
    b.add(B27, {0x67}, {0xBC}, kStacked);
    b.add(B27, {0x4B, 0x74}, {0x93}, kStacked);
    addRForm(b, B27, 0x27, false);
    b.add(B44, {0x72}, {0xC0}, k9CTo89);
    b.add(B44, {0xE9}, {0xC0, 0x82});
    b.add(B44, {0xEA}, {0xC0, 0x83});
    addRForm(b, B46, 0x46, true);
    addRForm(b, B66, 0x66, true);
    addRForm(b, B51, 0x51, false);
    addRForm(b, BA6, 0xA6, false);
    b.add(B71, {0x71}, {0x94}, kTT);
    b.add(B71, {0x71, 0x9C}, {0x94, 0x89});
    b.add(B71, {0x71, 0x9C, 0x72}, {0x71, 0x9C, 0x71, 0x2B});
    addRForm(b, B71, 0x71, false);
    addD(b);
    addH(b);
    addRForm(b, B48, 0x48, true);
    addRForm(b, B7D, 0x7D, true);
    return b;
}

// All rules, and the rules the pass reads (without the spelled-out map entries).
inline constexpr std::size_t kRuleCount = buildRules().n;
constexpr std::size_t countPassRules()
{
    const RuleList all = buildRules();
    std::size_t n = 0;
    for (std::size_t k = 0; k < all.n; ++k)
        n += all.r[k].expanded ? 0 : 1;
    return n;
}
inline constexpr std::size_t kPassRuleCount = countPassRules();

// The rules grouped by (set, first pattern code), longest pattern first in
// each group: the rules of set s whose pattern starts with code c are
// rules[start[s*256+c] .. start[s*256+c+1]).
template <std::size_t N>
struct RuleIndex {
    std::array<Rule, N> rules{};
    std::array<std::uint16_t, kSetCount * 256 + 1> start{};
};

template <std::size_t N>
constexpr RuleIndex<N> buildIndex(bool withExpanded)
{
    RuleList all = buildRules();
    RuleIndex<N> ix;
    auto taken = [&](const Rule &r) { return withExpanded || !r.expanded; };
    std::array<std::uint16_t, kSetCount * 256 + 1> count{};
    for (std::size_t k = 0; k < all.n; ++k)
        if (taken(all.r[k]))
            ++count[all.r[k].set * 256 + all.r[k].pat[0] + 1];
    for (std::size_t k = 1; k < count.size(); ++k)
        count[k] = static_cast<std::uint16_t>(count[k] + count[k - 1]);
    ix.start = count;
    std::array<std::uint16_t, kSetCount * 256 + 1> fill = count;
    for (std::size_t k = 0; k < all.n; ++k)
        if (taken(all.r[k]))
            ix.rules[fill[all.r[k].set * 256 + all.r[k].pat[0]]++] = all.r[k];
    // Longest pattern first within a group; rules of equal length keep their
    // order (insertion sort is stable).
    for (std::size_t g = 0; g + 1 < ix.start.size(); ++g) {
        for (std::size_t a = ix.start[g] + 1u; a < ix.start[g + 1]; ++a) {
            Rule x = ix.rules[a];
            std::size_t c = a;
            while (c > ix.start[g] && ix.rules[c - 1].len < x.len) {
                ix.rules[c] = ix.rules[c - 1];
                --c;
            }
            ix.rules[c] = x;
        }
    }
    return ix;
}

// True when no two rules of a set have the same pattern (one would never
// fire) and no rule writes more than two codes per code it consumes, which
// bounds the output at twice the input.
constexpr bool rulesAreSound()
{
    const RuleIndex<kRuleCount> ix = buildIndex<kRuleCount>(true);
    for (std::size_t g = 0; g + 1 < ix.start.size(); ++g) {
        for (std::size_t a = ix.start[g]; a < ix.start[g + 1]; ++a) {
            const Rule &x = ix.rules[a];
            if (x.len == 0 || x.len > 4 || x.consume > x.len || x.outLen > 4)
                return false;
            if (!x.keep && (x.consume == 0 || x.outLen > 2 * (x.consume + 1)))
                return false;
            // Same set and first code: the rest of the patterns must differ.
            for (std::size_t b = a + 1; b < ix.start[g + 1]; ++b) {
                const Rule &y = ix.rules[b];
                bool same = x.len == y.len;
                for (std::size_t k = 1; same && k < x.len; ++k)
                    same = x.pat[k] == y.pat[k];
                if (same)
                    return false;
            }
        }
    }
    return true;
}

} // namespace kv::ligature
