// The general rules of the letters in the ITRANS to Devanagari pass: the
// consonants, r, the vocalic R and L, the independent vowels, the dot and
// the danda.
// One part of the pass's single translation unit: only itrans_pass.cpp
// includes this file (see pass.hpp).
#pragma once

#include "pass.hpp"

namespace kv::devanagari {
namespace {

// A consonant token of n characters at i.
idx Pass::consonant(idx i, Cons id, int n)
{
    const u8 *q = at(i) + n;
    const Kind kind = continuation(q);
    const ConsonantOutput &o = kConsonantOutputs[id][kind];
    if (o.special) [[unlikely]]
        return gyBeforeR(q, n);
    put(o);
    // The skip depends on the continuation alone, which keeps the consonant's
    // table row off the path to the next position.
    return n + kKindSkip[kind];
}

// The common consonant letters, one or two characters long (t is the entry
// of the first letter); the rarer longer tokens are told apart here too.
idx Pass::plainConsonant(idx i, const u8 *p, const TokenStart &t)
{
    const int h = (p[1] == 'h') & t.hasH;
    if (!(kLongSecond[p[1]] & kLongThird[p[2]] & t.longer & longMask_)) [[likely]]
        return consonant(i, static_cast<Cons>(t.id[h]), 1 + h);
    switch (p[0]) {
    case 'c': return consonant(i, Chh, 3);
    case 's': return consonant(i, SSh, 3);
    case 'd': return consonant(i, Dny, 3);
    case 'j': return consonant(i, GY, 3);
    case 'N': return consonant(i, Nga, 2);
    default: return consonant(i, LL, 2); // ld
    }
}

// j~n (GY) followed by r at q: with a vowel after the r, the r joins it as
// the r-form (or, with u and uu, as the u forms of r after the halant);
// otherwise the consonant takes its form before a consonant and the r is
// converted by its own rule.
idx Pass::gyBeforeR(const u8 *q, int n)
{
    const Kind kind = continuation(q + 1);
    if (isVowelKind(kind)) {
        const ConsonantOutput &o = kConsonantOutputs[GyR][kind];
        put(o);
        return n + 1 + o.skip;
    }
    const ConsonantOutput &o = kConsonantOutputs[GY][KPre];
    put(o);
    return n + o.skip;
}

idx Pass::letterR(idx i)
{
    const u8 *p = at(i);
    const u8 *q = p + 1;
    const Kind kind = continuation(q);
    if (isVowelKind(kind)) {
        const ConsonantOutput &o = kConsonantOutputs[R][kind];
        put(o);
        return 1 + o.skip;
    }
    switch (kind) {
    case KEnd: case KROther:
        put(0x72, 0x9C);
        return 0;
    case KEndDotH:
        put(0x72, 0x9C);
        return 2;
    case KLi: case KLI:
        put(kind == KLi ? 0xA4 : 0xA5, 0x52); // the vocalic l, then the reph
        return 3;
    case KLOther:
        if (q[1] == 'L' || q[1] == '^') {
            put(0x72, 0x9C);
            return 0;
        }
        break; // the consonant L
    default:
        if (q[0] == ',') {
            put(0x72, 0x9C);
            return 0;
        }
        break;
    }
    if (i == 1 || kSyllableStart[p[-1]] || (p[-2] == '.' && p[-1] == 'r'))
        return reph(i);
    put(0x72, 0x9C);
    return 0;
}
// What follows the letter R or L at p: RRi R^i / RRI R^I (the vocalic
// vowels, likewise with L), RR or R^ that no i completes (Open), or nothing
// of the kind.
enum class Vocalic { None, Open, Short, Long };

Vocalic vocalicAt(const u8 *p)
{
    if (p[1] != p[0] && p[1] != '^')
        return Vocalic::None;
    return p[2] == 'i' ? Vocalic::Short : p[2] == 'I' ? Vocalic::Long : Vocalic::Open;
}

// L: the vocalic l first, then the consonant L.
idx Pass::letterL(idx i)
{
    switch (vocalicAt(at(i))) {
    case Vocalic::Short: put(0xA4); return 2;
    case Vocalic::Long: put(0xA5); return 2;
    case Vocalic::Open: put(0xA6, 0x9C); return 0; // the consonant L before a consonant
    default: return consonant(i, LL, 1);
    }
}

// R: the vocalic r, or the eyelash r.
idx Pass::letterCapitalR(idx i)
{
    switch (vocalicAt(at(i))) {
    case Vocalic::Short: put(0x5C); return 2;
    case Vocalic::Long: put(0xA7); return 2;
    case Vocalic::Open: return 0;
    default: put(0x95); return 0;
    }
}

// An independent vowel; a vowel letter right after another yields nothing.
idx Pass::vowelLetter(idx i)
{
    const u8 *p = at(i);
    if (p[0] != 'A' && kVowelLetter[p[-1]])
        return 0;
    switch (p[0]) {
    case 'a':
        switch (p[1]) {
        case 'a': put(0x41, 0x61); break;
        case 'i': put(0x40, 0x65); break;
        case 'u': put(0x41, 0x61); put(0x45); break;
        default: put(0x41); break;
        }
        return 0;
    case 'A':
        if (p[1] == 'U' && p[2] == 'M') {
            put(0x60);
            return 2;
        }
        put(0x41, 0x61);
        return 0;
    case 'i': put(p[1] == 'i' ? 0x24 : 0x23); return 0;
    case 'I': put(0x24); return 0;
    case 'u':
        if (p[1] == 'u') {
            put(0x5E);
            return 1;
        }
        put(0x25);
        return 0;
    case 'U': put(0x5E); return 0;
    case 'e': put(0x40); return 0;
    default: // 'o'
        put(0x41, 0x61);
        put(0x65);
        return 0;
    }
}

idx Pass::dot(idx i)
{
    switch (at(i)[1]) {
    case '.': danda(i, 0x2E); return 1;
    case 'D': put(0x96); return 0; // nukta before D or Dh
    case 'N': put(0x7E); return 1;
    case 'a': put(0x3D); return 1;
    case 'c': put(0xA3); return 1;
    case 'm': case 'n': put(0x3C); return 1;
    case 'r': put(0x52); return 1;
    default: danda(i, 0x2C); return 0;
    }
}

// A danda after a blank takes the blank's place.
void Pass::danda(idx i, u8 code)
{
    // A blank that was not swallowed wrote its 20 in the last slot.
    if (at(i)[-1] == ' ' && consumedBlank_ != i - 1 && on_ > 0 && out_[on_ - 1] == u8' ')
        --on_;
    put(code);
}

} // namespace
} // namespace kv::devanagari
