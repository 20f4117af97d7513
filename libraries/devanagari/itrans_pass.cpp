// The ITRANS to Devanagari pass: its loop, the fast step and the choice of
// rule, and the entry. The pass and its rules are described in pass.hpp.
#include "itrans_pass.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "kaveltor/kvresult.hpp"

#include "letter_rules.hpp"
#include "markup_rules.hpp"
#include "pass.hpp"
#include "rewrite_rules.hpp"
#include "working_text.hpp"

namespace kv::devanagari {
namespace {

// The commonest steps are converted by runFastSteps, without branching on
// the text and with its state in locals (see tokens.hpp for which steps);
// every other step goes through step(), the general rules, which may rewrite
// W or grow the buffers.
void Pass::run(bool fastSteps)
{
    idx i = 1;
    while (i <= len()) {
        if (nearGap(i))
            closeGap(i);
        if (fastSteps) {
            i = runFastSteps(i);
            if (i > len())
                break;
            if (nearGap(i))
                closeGap(i);
        }
        if (ocap_ - on_ < kMaxStep)
            growOut();
        const idx skip = step(i);
        if (skip == kEnd)
            break;
        i += skip + 1;
    }
}

// Converts fast steps from position i on, as long as they last; returns the
// position at which the general rules must take over (or past the end).
idx Pass::runFastSteps(idx i)
{
    // A fast step consumes at least one character and writes at most four
    // codes, so the loop runs over as many characters as a quarter of the
    // free output room and needs no check of its own.
    if (ocap_ - on_ < kMaxStep + 256)
        growOut();
    const u8 *const buf = buf_;
    const idx base = base_;
    const idx end = end_;
    char8_t *const out0 = out_;
    char8_t *out = out0 + on_;
    const u8 *p = buf + (base + i);
    const idx stop = gapOpen_ ? gapStart_ - kGapMargin : end;
    const u8 *const pStop = buf + std::min(stop, base + i + (ocap_ - on_ - kMaxStep) / 4);
    while (p < pStop) {
        std::uint32_t word; // p[0..3], p[0] lowest
        std::memcpy(&word, p, sizeof word);
        word = littleEndian(word);
        const u8 c0 = p[0], c1 = p[1], c2 = p[2];
        // The next position hangs on h and the pair after the token;
        // both come from the bytes already loaded, without branches.
        const int h = (c1 == 'h') & static_cast<int>(kHasHMask >> (c0 & 63)) & ((c0 >> 6) == 1);
        // Both candidate pairs are looked up at once and one is picked,
        // so the look-up does not wait for h.
        const std::uint8_t pairNoH = kPairs[(word >> 8) & 0xFFFF];
        const std::uint8_t pairH = kPairs[word >> 16];
        const std::uint8_t pair = h ? pairH : pairNoH;
        unsigned kind = pair >> kPairKindShift;
        unsigned advance = pair & kPairAdvanceBits;
        if (kind >= KindCount) [[unlikely]] {
            // RR, R^, LL or L^: the third character after the token decides.
            kind = continuationThird(static_cast<std::uint8_t>(kind), p[3 + h]);
            advance = static_cast<unsigned>(kKindSkip[kind] + 1);
        }
        const FastStart &s = kFastStarts[c0];
        const FastOut &o = kFastOuts[s.row[h]][kind];
        if ((o.slowMask | (kLongSecond[c1] & kLongThird[c2] & s.longer)) & longMask_)
            break; // the step needs the general rules
        std::memcpy(out, o.b, sizeof o.b); // all four, o.len of them count
        out += o.len;
        p += s.length + h + (advance & s.advanceMask);
    }
    on_ = out - out0;
    return (p - buf) - base;
}

idx Pass::step(idx i)
{
    const u8 *p = at(i);
    const TokenStart &t = kTokenStarts[p[0]];
    if (t.id[0] != 0xFF)
        return plainConsonant(i, p, t);
    switch (p[0]) {
    case '\n': case '\r': case ' ': case '-':
    case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9':
        put(p[0]);
        return 0;

    case 'C': return p[1] == 'h' ? consonant(i, Chh, 2) : 0;
    case '~':
        if (p[1] == 'N')
            return consonant(i, Nga, 2);
        return p[1] == 'n' ? consonant(i, Nya, 2) : 0;
    case 'G': return p[1] == 'Y' ? consonant(i, GY, 2) : nukta(i, "g");
    case 'J': return p[1] == 'N' ? consonant(i, Nya, 2) : nukta(i, "j");
    case 'L': return letterL(i);
    case 'r': return letterR(i);

    case 'q': return nukta(i, p[1] == 'h' ? std::string_view("k{}") : std::string_view("k"));
    case 'K': return nukta(i, "kh");
    case 'z': return nukta(i, "j");
    case 'f': return nukta(i, "ph");

    case 'a': case 'A': case 'i': case 'I': case 'u': case 'U': case 'e': case 'o':
        return vowelLetter(i);
    case 'R': return letterCapitalR(i);

    case 'M': put(0x3C); return 0;
    case 'H': put(0x3E); return 0;
    case '.': return dot(i);
    case '|':
        if (p[1] == '|') {
            danda(i, 0x2E);
            return 1;
        }
        danda(i, 0x2C);
        return 0;
    case '^':
        if (p[1] != 'r')
            return 0;
        put(0x52);
        return 1;
    case 'O':
        if (p[1] != 'M')
            return 0;
        put(0x60);
        return 1;
    case '{': return brace(i);
    case '\\': return backslash(i);
    case '#': return hashRule(i);
    default: return 0; // no rule: the byte yields nothing
    }
}

} // namespace

void convertItrans(KvString *result, const unsigned char *text, std::size_t length, bool useLdCode,
                   bool fastSteps)
{
    if (!text)
        length = 0;
    Pass pass(text, length, useLdCode);
    pass.run(fastSteps);
    kv::storeResult(result, pass.result());
}

} // namespace kv::devanagari
