// The markup rules of the ITRANS to Devanagari pass: braces, the backslash
// signs and typesetting commands, and #.
// One part of the pass's single translation unit: only itrans_pass.cpp
// includes this file (see pass.hpp).
#pragma once

#include "pass.hpp"

namespace kv::devanagari {
namespace {

idx Pass::brace(idx i)
{
    const u8 *p = at(i);
    auto closedAt = [p](int k) { return p[k] == '}'; };
    const u8 c = p[1];
    switch (c) {
    case '}': put(0x2D, 0x2D); return 1; // ligature blocker
    case 'a':
        if (closedAt(2)) { put(0x41); return 2; }
        if (closedAt(3)) {
            if (p[2] == 'a') { put(0x41, 0x61); return 3; }
            if (p[2] == 'i') { put(0x40, 0x65); return 3; }
            if (p[2] == 'u') { put(0x41, 0x61); put(0x45); return 3; }
        }
        return 0;
    case 'A':
        if (closedAt(2)) { put(0x41, 0x61); return 2; }
        if (p[2] == 'U' && p[3] == 'M' && closedAt(4)) { put(0x60); return 4; }
        return 0;
    case 'i': case 'u':
        if (closedAt(2)) { put(c == 'i' ? 0x23 : 0x25); return 2; }
        if (p[2] == c && closedAt(3)) { put(c == 'i' ? 0x24 : 0x5E); return 3; }
        return 0;
    case 'I': case 'U': case 'e': case 'o':
        if (!closedAt(2))
            return 0;
        if (c == 'o') {
            put(0x41, 0x61);
            put(0x65);
        } else {
            put(c == 'I' ? 0x24 : c == 'U' ? 0x5E : 0x40);
        }
        return 2;
    case 'R': case 'L':
        if ((p[2] == c || p[2] == '^') && (p[3] == 'i' || p[3] == 'I') && closedAt(4)) {
            const bool longVowel = p[3] == 'I';
            put(c == 'R' ? (longVowel ? 0xA7 : 0x5C) : (longVowel ? 0xA5 : 0xA4));
            return 4;
        }
        return 0;
    case '\\': case '|':
        if (p[2] == 'm' && p[3] == '+' && closedAt(4)) { put(0x87); return 4; }
        return 0;
    default:
        return 0; // not a brace token: the brace yields nothing
    }
}

idx Pass::backslash(idx i)
{
    const u8 *p = at(i);
    if (p[1] == '_') {
        put(0x2F);
        return 1;
    }
    if (p[1] == '\'') {
        if (p[2] == '\'') {
            put(0x9A);
            return 2;
        }
        put(0x3F);
        return 1;
    }
    return escape(i);
}

// A typesetting command: it vanishes up to and with its blank, or up to its
// brace (whose argument is converted), or with its whole braced argument. A
// line end ends it too, but stays: the next line keeps its own start.
idx Pass::escape(idx i)
{
    const idx x = base_ + i; // offset 1
    const idx blank = findBreak(x);
    if (blank < end_) {
        const idx open = find(SearchOpen, x);
        if (buf_[blank] != ' ') // a line end
            return open < blank ? dist(x, open) : dist(x, blank) - 1;
        idx p1 = dist(x, blank) + 1;
        const bool percent = buf_[blank - 1] == '%';
        if (percent)
            p1 -= 2; // resume at the %, keeping the blank
        const idx p2 = open < end_ ? dist(x, open) + 1 : p1 + 1;
        if (p2 < p1)
            return static_cast<idx>(p2 - 1);
        if (!percent)
            consumedBlank_ = i + (p1 - 1);
        return static_cast<idx>(p1 - 1);
    }
    if (find(SearchOpen, x) >= end_)
        return kEnd;
    const idx close = find(SearchClose, x);
    if (close >= end_)
        return kEnd;
    return dist(x, close); // p3 - 1
}

// # and everything up to and with the next blank yield nothing; a line end
// ends it too, but stays.
idx Pass::hashRule(idx i)
{
    const idx x = base_ + i;
    const idx blank = findBreak(x + 1);
    if (blank >= end_)
        return kEnd;
    const idx skip = dist(x, blank);
    if (buf_[blank] != ' ')
        return skip - 1;
    consumedBlank_ = i + skip;
    return skip;
}

} // namespace
} // namespace kv::devanagari
