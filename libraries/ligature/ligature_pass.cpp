// The conjunct pass of the Ligature library: forms the conjunct glyphs of
// Devanagari font text.
//
// One left-to-right pass over the text. A table over every pair of adjacent
// codes says whether a rule may act there: the first code starts a rule
// group (a half form, the blocker, the reph, ...) that has rules for the
// second code, or the second code is a trigger that looks back at the first
// (a halant after a consonant without a half form, a ya after a halant, an
// anusvara after the ii sign). Runs of positions where nothing can act are
// copied straight through; elsewhere the group's rules are tried, longest
// pattern first.
//
// The output is one buffer of slots, one slot per input position, written in
// order; the start of the last few slots is remembered, so a rule that
// rewrites the slot before its trigger (a conjunct formed at a halant replaces
// the consonant copied before it; a ya after a halant removes that halant)
// cuts the buffer back to that slot and writes on from there.
//
// Where a rule's output goes: the glyphs into the slot of the pattern's first
// code, the emptied slots after it, except that a halant consumed as the last
// code of a pattern keeps its (possibly changed) halant in its own slot. A ya
// after it can then remove that halant like any other.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "kaveltor/codeset.hpp"
#include "kaveltor/ligature_pass.hpp"

#include "ligature_rules.hpp"

namespace {

using namespace kv::ligature;

constexpr RuleIndex<kPassRuleCount> kIndex = buildIndex<kPassRuleCount>(false);
static_assert(rulesAreSound(), "ligature rules: duplicate pattern or output too long");

// The rules as the pass reads them: the pattern codes after the first one
// (the first picks the group) as a value and mask over the next three codes.
struct PackedRule {
    std::uint32_t value, mask;
    std::uint8_t consume, outLen, map;
    bool keep, kshOnly;
    std::uint8_t out[4];
};

constexpr std::array<PackedRule, kPassRuleCount> buildPacked()
{
    std::array<PackedRule, kPassRuleCount> p{};
    for (std::size_t k = 0; k < kPassRuleCount; ++k) {
        const Rule &r = kIndex.rules[k];
        PackedRule &x = p[k];
        x.value = x.mask = 0;
        for (std::size_t j = 1; j < r.len; ++j) {
            x.value |= std::uint32_t{r.pat[j]} << (8 * (j - 1));
            x.mask |= 0xFFu << (8 * (j - 1));
        }
        x.consume = r.consume;
        x.outLen = r.outLen;
        x.keep = r.keep;
        x.kshOnly = r.kshOnly;
        x.map = r.map;
        for (std::size_t j = 0; j < 4; ++j)
            x.out[j] = r.out[j];
    }
    return p;
}
constexpr std::array<PackedRule, kPassRuleCount> kPacked = buildPacked();

// The follow maps as tables: what a code after a conjunct becomes, 00 when
// the map leaves it alone.
constexpr std::array<std::array<std::uint8_t, 256>, std::size(maps::kAll)> buildFollow()
{
    std::array<std::array<std::uint8_t, 256>, std::size(maps::kAll)> t{};
    for (const FollowMap &m : maps::kAll)
        for (std::size_t e = 0; e < m.n; ++e)
            t[m.id][m.e[e].from] = m.e[e].to;
    return t;
}
constexpr auto kFollow = buildFollow();

// The forward rule set of each trigger code.
constexpr std::array<std::uint8_t, 256> buildForwardSets()
{
    std::array<std::uint8_t, 256> a{};
    for (auto &x : a)
        x = kNoSet;
    struct T {
        std::uint8_t code;
        SetId set;
    };
    for (T t : {T{0x2D, S2D}, T{0x52, S52}, T{0x65, S65}, T{0x45, S45}, T{0x49, S49}, T{0x72, S72},
                T{0x47, S47}, T{0xB8, SB8}, T{0x4F, S4F}, T{0x4A, S4A}, T{0x58, S58}, T{0x42, S42},
                T{0x5F, S5F}, T{0x4D, S4D}, T{0x56, S56}, T{0x53, S53}, T{0x4E, S4E}, T{0x50, S50},
                T{0x54, S54}, T{0x5A, S5A}, T{0x4B, S4B}, T{0x43, S43}, T{0xC1, SC1}, T{0x7B, S7B},
                T{0x57, S57}, T{0x4C, S4C}, T{0xFA, SFA}, T{0x3A, S3A}})
        a[t.code] = t.set;
    return a;
}

// The back set of a full consonant before 9C, and before 21.
constexpr std::array<std::uint8_t, 256> buildBack(bool halant21)
{
    std::array<std::uint8_t, 256> a{};
    for (auto &x : a)
        x = kNoSet;
    if (halant21) {
        a[0x48] = B48;
        a[0x7D] = B7D;
    } else {
        a[0x27] = B27;
        a[0x44] = B44;
        a[0x46] = B46;
        a[0x66] = B66;
        a[0x51] = B51;
        a[0xA6] = BA6;
        a[0x71] = B71;
        a[0x64] = B64;
        a[0x68] = B68;
    }
    return a;
}
constexpr std::array<std::uint8_t, 256> kBack9C = buildBack(false);
constexpr std::array<std::uint8_t, 256> kBack21 = buildBack(true);

constexpr bool isHalant(std::uint8_t c) { return c == 0x21 || c == 0x9C; }
constexpr bool isHalantGlyph(std::uint8_t c) { return c == 0x21 || c == 0x9C || c == 0x89; }

// The pair table, read at every position: for codes a, b at positions p and
// p+1, at pairIndex(a, b), kHotForward when a starts a rule set with rules whose pattern begins
// with b, kHotBack when b is a trigger that looks back at a (a halant after a
// consonant without a half form or after a halant, a ya after a halant, an
// anusvara after the ii sign). A position whose two pairs are cold is copied
// without a look-up.
enum : std::uint8_t { kHotForward = 1, kHotBack = 2 };

// a in the low byte: the two codes as one little-endian load.
constexpr unsigned pairIndex(unsigned a, unsigned b) { return a | b << 8; }

constexpr std::array<std::uint8_t, 256> kForwardSet = buildForwardSets();

constexpr std::array<std::uint8_t, 65536> buildHotPairs()
{
    std::array<std::uint8_t, 65536> h{};
    for (unsigned a = 0; a < 256; ++a) {
        if (kForwardSet[a] == kNoSet)
            continue;
        for (unsigned b = 0; b < 256; ++b) {
            const unsigned g = kForwardSet[a] * 256u + b;
            if (kIndex.start[g] != kIndex.start[g + 1])
                h[pairIndex(a, b)] = kHotForward;
        }
    }
    for (unsigned a = 0; a < 256; ++a) {
        const bool halant = isHalant(static_cast<std::uint8_t>(a));
        if (kBack9C[a] != kNoSet)
            h[pairIndex(a, 0x9C)] |= kHotBack;
        if (kBack21[a] != kNoSet || halant)
            h[pairIndex(a, 0x21)] |= kHotBack;
        if (halant)
            h[pairIndex(a, 0x79)] |= kHotBack;
    }
    h[pairIndex(0x49, 0x3C)] |= kHotBack;
    return h;
}
constexpr std::array<std::uint8_t, 65536> kHotPairs = buildHotPairs();

// The codes from which the pass can write a halant glyph: the halants
// themselves (copied or changed), and the triggers of forward rules that write
// one (ch ch -> chch 21) or whose follow map turns another code into one.
constexpr std::array<bool, 256> buildMayWriteHalant()
{
    std::array<bool, 256> m{};
    for (unsigned c = 0; c < 256; ++c) {
        m[c] = isHalantGlyph(static_cast<std::uint8_t>(c));
        if (kForwardSet[c] == kNoSet)
            continue;
        const std::size_t group = kForwardSet[c] * 256u;
        for (std::size_t k = kIndex.start[group]; k < kIndex.start[group + 256]; ++k) {
            const Rule &r = kIndex.rules[k];
            for (std::size_t j = 0; j < r.outLen; ++j)
                m[c] = m[c] || isHalantGlyph(r.out[j]);
            const FollowMap &map = maps::kAll[r.map];
            for (std::size_t e = 0; e < map.n; ++e)
                m[c] = m[c] || (isHalantGlyph(map.e[e].to) && !isHalantGlyph(map.e[e].from));
        }
    }
    return m;
}
constexpr std::array<bool, 256> kMayWriteHalant = buildMayWriteHalant();

// The first rule of group g (longest pattern first) that matches the codes
// two to four places after position i.
inline const PackedRule *match(std::size_t g, const std::uint8_t *w, std::size_t i, bool useKsh)
{
    const std::uint32_t ahead = w[i + 2] | std::uint32_t{w[i + 3]} << 8 | std::uint32_t{w[i + 4]} << 16;
    for (std::size_t k = kIndex.start[g], e = kIndex.start[g + 1]; k < e; ++k) {
        const PackedRule &r = kPacked[k];
        if ((ahead & r.mask) == r.value && (useKsh || !r.kshOnly))
            return &r;
    }
    return nullptr;
}

} // namespace

namespace kv::ligature {

std::size_t convert(const std::uint8_t *padded, std::size_t n, std::uint8_t *out, bool useKsh, bool halantaYa)
{
    const std::uint8_t *w = padded + kPadBefore; // w[i]: the code at position i
    std::size_t o = 0;
    std::size_t slot[8] = {}; // output offset where the slot of position p starts, at p & 7
    std::size_t i = 0;

    // Writes rule r, whose slots run from position `first` (the trigger, or
    // the consonant before a halant trigger) to the last consumed code.
    auto apply = [&](const PackedRule &r, std::size_t first) {
        o = slot[first & 7];
        std::size_t last = i + r.consume;
        std::uint8_t glyphs[8];
        std::memcpy(glyphs, r.out, 4);
        std::size_t len = r.outLen;
        if (const std::uint8_t follow = kFollow[r.map][w[last + 1]]) { // the map takes the next code
            glyphs[len++] = follow;
            ++last;
        }
        const bool ownHalant = len > 0 && isHalant(w[last]) && isHalantGlyph(glyphs[len - 1]);
        const std::size_t m = len - (ownHalant ? 1 : 0);
        std::memcpy(out + o, glyphs, 5);
        o += m;
        if (last - 1 > first)
            slot[(last - 1) & 7] = o;
        slot[last & 7] = o;
        if (ownHalant)
            out[o++] = glyphs[len - 1];
        i = last + 1;
    };

    while (i < n) {
        // Copy the run of positions that no rule acts on; each code is its
        // own slot.
        std::size_t k = i;
        std::uint8_t *copy = out + o - i;
        bool backHot = kHotPairs[pairIndex(padded[i + kPadBefore - 1], w[i])] & kHotBack;
        std::size_t group = 0; // the forward rule group at k, plus one
        if (!backHot) {
            while (k < n) {
                const std::uint8_t h = kHotPairs[pairIndex(w[k], w[k + 1])];
                if (h) {
                    if (h & kHotForward) {
                        group = kForwardSet[w[k]] * 256u + w[k + 1] + 1;
                        break;
                    }
                    copy[k] = w[k];
                    ++k;
                    backHot = true;
                    break;
                }
                copy[k] = w[k];
                ++k;
            }
        }
        if (k > i) {
            o += k - i;
            slot[(k - 1) & 7] = o - 1;
            if (k - 1 > i)
                slot[(k - 2) & 7] = o - 2;
            i = k;
            if (i >= n)
                break;
        }

        const std::uint8_t c = w[i];
        const std::uint8_t prev = padded[i + kPadBefore - 1];
        slot[i & 7] = o;
        const PackedRule *r = nullptr;
        std::size_t first = i;
        if (!backHot) {
            // A forward group starts here.
            r = match(group - 1, w, i, useKsh);
        } else if (c == 0x9C || c == 0x21) {
            if (c == 0x21 && isHalant(prev)) { // a second halant adds nothing
                ++i;
                continue;
            }
            const std::uint8_t set = (c == 0x9C ? kBack9C : kBack21)[prev];
            if (set != kNoSet) {
                r = match(set * 256u + w[i + 1], w, i, useKsh);
                first = i - 1;
            }
        } else if (c == 0x79) { // ya after a halant
            if (padded[i + kPadBefore - 2] == 0x64) { // d, halant, y: dya in the d's slot
                o = slot[(i - 2) & 7];
                out[o++] = 0x2A;
                slot[(i - 1) & 7] = o;
                slot[i & 7] = o;
                ++i;
                continue;
            }
            // A halant that a rule has already joined into a half form (tr
            // before y: C8) is gone; the ya after it keeps its full form.
            const bool halantJoined =
                o > 0 && kv::codeset::dev(out[o - 1]).cls == kv::codeset::DevClass::HalfForm;
            if (!halantaYa && !halantJoined) { // the halant goes, the ya becomes the ya-form
                o = slot[(i - 1) & 7];
                slot[i & 7] = o;
                out[o++] = 0x28;
                ++i;
                continue;
            }
        } else { // 3C after the ii sign
            out[o++] = 0x97;
            ++i;
            continue;
        }
        if (r && !r->keep) {
            apply(*r, first);
        } else {
            out[o++] = c;
            ++i;
        }
    }
    return o;
}

// Most clusters have no code from which a halant glyph can come, and are
// done at once. Otherwise each place is tried from the last one back: the
// pass over the part in front (ending there, as if the text ended) must give
// a prefix of the whole text's glyphs ending in a halant, and the pass over
// the rest the remainder. The texts are short (a consonant cluster and a few
// codes after it), so the work is bounded by kMaxBreakText squared.
std::size_t lastHalantBreak(const std::uint8_t *codes, std::size_t n, std::size_t last)
{
    if (n > kMaxBreakText || last >= n ||
        std::none_of(codes, codes + last, [](std::uint8_t c) { return kMayWriteHalant[c]; }))
        return 0;
    constexpr std::size_t kIn = kPadBefore + kMaxBreakText + kPadAfter;
    constexpr std::size_t kOut = 2 * kMaxBreakText + kOutSpare;
    std::uint8_t text[kIn] = {}, front[kIn] = {}, back[kIn] = {};
    std::uint8_t whole[kOut], part[kOut];
    std::memcpy(text + kPadBefore, codes, n);
    const std::size_t wholeLen = convert(text, n, whole, false, false);
    if (std::none_of(whole, whole + wholeLen, isHalantGlyph))
        return 0;
    std::memcpy(front + kPadBefore, codes, last);
    for (std::size_t p = last; p >= 1; front[kPadBefore + --p] = 0) {
        const std::size_t frontLen = convert(front, p, part, false, false);
        if (frontLen == 0 || frontLen > wholeLen || !isHalantGlyph(part[frontLen - 1]) ||
            std::memcmp(part, whole, frontLen) != 0)
            continue;
        std::memcpy(back + kPadBefore, codes + p, n - p);
        std::memset(back + kPadBefore + (n - p), 0, kPadAfter);
        const std::size_t backLen = convert(back, n - p, part, false, false);
        if (frontLen + backLen == wholeLen && std::memcmp(part, whole + frontLen, backLen) == 0)
            return p;
    }
    return 0;
}

} // namespace kv::ligature
