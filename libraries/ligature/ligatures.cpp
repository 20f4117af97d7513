// ligatures: forms the conjunct glyphs of Devanagari font text.
//
// One left-to-right pass over the text. Each position's code selects an
// action from a 256-entry table; a code without one is copied. The output is
// one buffer of slots, one slot per input position, written in order; the
// start of every recent slot is remembered, so a rule that rewrites the slot
// before its trigger (a conjunct formed at a halant replaces the consonant
// copied before it; a ya after a halant removes that halant) cuts the buffer
// back to that slot and writes on from there.
//
// Where a rule's output goes: the glyphs into the slot of the pattern's first
// code, the emptied slots after it, except that a halant consumed as the last
// code of a pattern keeps its (possibly changed) halant in its own slot. A ya
// after it can then remove that halant like any other.
#include <cstring>
#include <memory>
#include <string_view>

#include "kaveltor/exports.h"
#include "kaveltor/kvresult.hpp"

#include "ligature_rules.hpp"

namespace {

using namespace kv::ligature;

constexpr RuleIndex kIndex = buildIndex();
static_assert(rulesAreSound(), "ligature rules: duplicate pattern or output too long");

enum Action : std::uint8_t {
    Copy,
    Halant9C,  // a full consonant before it may form a conjunct
    Halant21,  // likewise (jh, j~n); also a 21 after another halant
    Ya,        // 79 after a halant
    Anusvara,  // 3C after the ii sign
    Forward,   // Forward + set: the rules of that set
};

constexpr std::array<std::uint8_t, 256> buildActions()
{
    std::array<std::uint8_t, 256> a{};
    struct T {
        std::uint8_t code;
        SetId set;
    };
    for (T t : {T{0x2D, S2D}, T{0x52, S52}, T{0x65, S65}, T{0x45, S45}, T{0x49, S49}, T{0x72, S72},
                T{0x47, S47}, T{0xB8, SB8}, T{0x4F, S4F}, T{0x4A, S4A}, T{0x58, S58}, T{0x42, S42},
                T{0x5F, S5F}, T{0x4D, S4D}, T{0x56, S56}, T{0x53, S53}, T{0x4E, S4E}, T{0x50, S50},
                T{0x54, S54}, T{0x5A, S5A}, T{0x4B, S4B}, T{0x43, S43}, T{0xC1, SC1}, T{0x7B, S7B},
                T{0x57, S57}, T{0x4C, S4C}, T{0xFA, SFA}, T{0x3A, S3A}})
        a[t.code] = static_cast<std::uint8_t>(int{Forward} + int{t.set});
    a[0x9C] = Halant9C;
    a[0x21] = Halant21;
    a[0x79] = Ya;
    a[0x3C] = Anusvara;
    return a;
}
constexpr std::array<std::uint8_t, 256> kAction = buildActions();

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

// Input padding: two codes before the text and five after it read as 00,
// which no rule matches.
constexpr std::size_t kPadBefore = 2;
constexpr std::size_t kPadAfter = 5;
// Spare room after the output: rules copy their (up to four) codes at once.
constexpr std::size_t kOutSpare = 8;

// The first rule of `set` whose pattern matches the codes after position i.
inline const Rule *match(std::uint8_t set, const std::uint8_t *w, std::size_t i)
{
    const std::size_t g = std::size_t{set} * 256 + w[i + 1];
    for (std::size_t k = kIndex.start[g], e = kIndex.start[g + 1]; k < e; ++k) {
        const Rule &r = kIndex.rules[k];
        std::size_t j = 1;
        while (j < r.len && w[i + 1 + j] == r.pat[j])
            ++j;
        if (j == r.len)
            return &r;
    }
    return nullptr;
}

// padded: the text with kPadBefore 00 codes before it and kPadAfter after it.
// out: room for 2n + kOutSpare codes. Returns the output length.
std::size_t convert(const std::uint8_t *padded, std::size_t n, std::uint8_t *out, bool useKsh, bool halantaYa)
{
    const std::uint8_t *w = padded + kPadBefore; // w[i]: the code at position i
    // The code `back` positions before position i (00 before the text).
    auto before = [padded](std::size_t i, std::size_t back) { return padded[i + kPadBefore - back]; };
    std::size_t o = 0;
    std::size_t slot[8] = {}; // output offset where the slot of position p starts, at p & 7
    std::size_t i = 0;

    // Writes rule r, whose slots run from position `first` (the trigger, or
    // the consonant before a halant trigger) to the last consumed code.
    auto apply = [&](const Rule &r, std::size_t first) {
        o = slot[first & 7];
        const std::size_t last = i + r.consume;
        const bool ownHalant = r.outLen > 0 && isHalant(w[last]) && isHalantGlyph(r.out[r.outLen - 1]);
        const std::size_t m = r.outLen - (ownHalant ? 1 : 0);
        std::memcpy(out + o, r.out, 4);
        o += m;
        if (last - 1 > first)
            slot[(last - 1) & 7] = o;
        slot[last & 7] = o;
        if (ownHalant)
            out[o++] = r.out[r.outLen - 1];
        i = last + 1;
    };

    while (i < n) {
        const std::uint8_t c = w[i];
        const std::uint8_t act = kAction[c];
        slot[i & 7] = o;
        if (act == Copy) {
            out[o++] = c;
            ++i;
            continue;
        }
        const Rule *r = nullptr;
        std::size_t first = i;
        switch (act) {
        case Halant9C:
        case Halant21: {
            const std::uint8_t prev = before(i, 1);
            if (act == Halant21 && isHalant(prev)) { // a second halant adds nothing
                ++i;
                continue;
            }
            const std::uint8_t set = (act == Halant9C ? kBack9C : kBack21)[prev];
            if (set != kNoSet) {
                r = match(set, w, i);
                first = i - 1;
            }
            break;
        }
        case Ya:
            if (isHalant(before(i, 1))) {
                if (before(i, 2) == 0x64) { // d, halant, y: the dya glyph in the d's slot
                    o = slot[(i - 2) & 7];
                    out[o++] = 0x2A;
                    slot[(i - 1) & 7] = o;
                    slot[i & 7] = o;
                    ++i;
                    continue;
                }
                if (!halantaYa) { // the halant goes, the ya becomes the ya-form
                    o = slot[(i - 1) & 7];
                    slot[i & 7] = o;
                    out[o++] = 0x28;
                    ++i;
                    continue;
                }
            }
            break;
        case Anusvara:
            if (before(i, 1) == 0x49) {
                out[o++] = 0x97;
                ++i;
                continue;
            }
            break;
        default: {
            std::uint8_t set = static_cast<std::uint8_t>(act - Forward);
            if (set == S4B && useKsh)
                set = S4BKsh;
            r = match(set, w, i);
            break;
        }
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

} // namespace

extern "C" KV_EXPORT void ligatures(KvString *result, const char *text, std::size_t length,
                                    unsigned char useKshCode, unsigned char useHalantaYa)
{
    if (!text)
        length = 0;
    // One buffer: the padded input, then the output.
    const std::size_t inSize = kPadBefore + length + kPadAfter;
    const std::size_t size = inSize + 2 * length + kOutSpare;
    std::uint8_t stackBuf[2048];
    std::unique_ptr<std::uint8_t[]> heapBuf;
    std::uint8_t *buf = stackBuf;
    if (size > sizeof stackBuf) {
        heapBuf.reset(new (std::nothrow) std::uint8_t[size]);
        if (!heapBuf) {
            kv::storeResult(result, {});
            return;
        }
        buf = heapBuf.get();
    }
    std::memset(buf, 0, kPadBefore);
    if (length)
        std::memcpy(buf + kPadBefore, text, length);
    std::memset(buf + kPadBefore + length, 0, kPadAfter);

    std::uint8_t *out = buf + inSize;
    const std::size_t n = convert(buf, length, out, useKshCode != 0, useHalantaYa != 0);
    kv::storeResult(result, std::string_view(reinterpret_cast<const char *>(out), n));
}
