// The two rules of the ITRANS to Devanagari pass that rewrite the working
// text: the reph, which moves behind its cluster, and the nukta letters,
// which put their consonant's letters after themselves.
// One part of the pass's single translation unit: only itrans_pass.cpp
// includes this file (see pass.hpp).
#pragma once

#include <cstring>
#include <string_view>

#include "pass.hpp"

namespace kv::devanagari {
namespace {

// The r at i is spoken before the cluster that follows it: move it behind
// the cluster, as the marker ".r" after the cluster's vowel, and convert
// position i again.
idx Pass::reph(idx i)
{
    if (i == len()) {
        put(0x72, 0x9C);
        return 0;
    }
    idx s = base_ + i;
    // The stop: with a gap open, the cluster before it is the rest of the one
    // that opened it, whose stop stands right after the gap.
    idx k;
    if (gapOpen_) {
        k = gapEnd_;
    } else {
        k = s + 1;
        while (k < end_ && !kRephStop[buf_[k]])
            ++k;
    }
    const idx cluster = dist(s, k) - 1;

    // What the r and the stop characters it swallows become.
    u8 rep[kMaxRep];
    int repLen = 0;
    int used = 0;
    auto add = [&](std::string_view t) {
        for (char c : t)
            rep[repLen++] = static_cast<u8>(c);
    };
    if (k == end_) {
        // The cluster runs to the end of the text: it ends in a halant and
        // the reph follows, as before a blank.
        add(".r");
    } else {
        const u8 c = buf_[k], c1 = buf_[k + 1], c2 = buf_[k + 2];
        switch (c) {
        case ' ': case '-': case '|': case '\r': case '\n':
            add(".h.r");
            break;
        case '.':
            if (c1 == 'h') {
                add(".h.r");
                used = 2;
            } else {
                add("R");
            }
            break;
        case 'A': case 'I': case 'U': case 'e': case 'o':
            rep[repLen++] = c;
            add(".r");
            used = 1;
            break;
        case 'a': case 'i': case 'u':
            rep[repLen++] = c;
            used = 1;
            if ((c == 'a' && (c1 == 'a' || c1 == 'i' || c1 == 'u')) || (c != 'a' && c1 == c)) {
                rep[repLen++] = c1;
                used = 2;
            }
            add(".r");
            break;
        default: // 'R'
            if ((c1 == 'R' || c1 == '^') && (c2 == 'i' || c2 == 'I')) {
                add("R^");
                rep[repLen++] = c2;
                add(".r");
                used = 3;
            } else {
                add("R");
            }
            break;
        }
    }

    if (gapOpen_ || cluster >= kLongCluster) {
        // The marker goes into the gap in front of the stop; the r leaves the
        // front of the cluster.
        const idx room = repLen - used;
        if (!gapOpen_) {
            gapOpen_ = true;
            gapStart_ = gapEnd_ = k;
        }
        if (gapSize_ < room)
            openGap(i, room);
        gapEnd_ -= room;
        gapSize_ -= room;
        std::memcpy(buf_ + gapEnd_, rep, static_cast<std::size_t>(repLen));
        s = base_ + i;
        buf_[s] = buf_[s - 1];
        buf_[s - 1] = buf_[s - 2];
        ++base_;
        return -1;
    }

    const idx delta = repLen - used - 1;
    if (delta > 0) {
        ensureFront(i, delta);
        s = base_ + i;
    }
    rewritten(s + cluster + 1 + used);
    moveLeft(buf_ + s - delta - 2, buf_ + s - 2, 2);
    moveLeft(buf_ + s - delta, buf_ + s + 1, cluster);
    for (int k = 0; k < repLen; ++k)
        buf_[s - delta + cluster + k] = rep[k];
    base_ -= delta;
    return cluster > 0 ? -1 : 0;
}

// A nukta letter writes the nukta and puts its consonant's letters after
// itself, to be converted with what follows.
idx Pass::nukta(idx i, std::string_view letters)
{
    put(0x88);
    insertAfter(i, letters);
    return 0;
}

} // namespace
} // namespace kv::devanagari
