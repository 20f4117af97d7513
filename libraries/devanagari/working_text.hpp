// The working text and the output of the ITRANS to Devanagari pass: their
// buffers, room in front of W, the letters a nukta inserts, the remembered
// searches and the gap of long reph clusters.
// One part of the pass's single translation unit: only itrans_pass.cpp
// includes this file (see pass.hpp).
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "pass.hpp"

namespace kv::devanagari {
namespace {

Pass::Pass(const u8 *text, std::size_t length, bool useLdCode)
    : longMask_(static_cast<std::uint8_t>(useLdCode ? 0xFF : 0xFF & ~LongLd))
{
    const idx n = static_cast<idx>(length);
    const idx need = 2 + n + kPad;
    if (need + 32 <= static_cast<idx>(kStackBytes)) {
        buf_ = stackW_;
        cap_ = kStackBytes;
    } else {
        cap_ = need + n / 4 + 64;
        heapW_.reset(new u8[static_cast<std::size_t>(cap_)]);
        buf_ = heapW_.get();
    }
    const idx head = cap_ - need; // all slack in front, for rewrites
    buf_[head] = buf_[head + 1] = 0;
    if (n)
        std::memcpy(buf_ + head + 2, text, static_cast<std::size_t>(n));
    std::memset(buf_ + head + 2 + n, 0, kPad);
    base_ = head + 1;
    end_ = head + 2 + n;

    if (2 * n + 64 <= static_cast<idx>(kStackBytes)) {
        out_ = stackOut_;
        ocap_ = kStackBytes;
    } else {
        ocap_ = 2 * n + 64;
        heapOut_.reset(new char8_t[static_cast<std::size_t>(ocap_)]);
        out_ = heapOut_.get();
    }
}

void Pass::growOut()
{
    const idx cap = ocap_ * 2;
    std::unique_ptr<char8_t[]> bigger(new char8_t[static_cast<std::size_t>(cap)]);
    std::memcpy(bigger.get(), out_, static_cast<std::size_t>(on_));
    heapOut_ = std::move(bigger);
    out_ = heapOut_.get();
    ocap_ = cap;
}

// Makes sure that `room` bytes are free in front of W[i-2].
void Pass::ensureFront(idx i, idx room)
{
    const idx front = base_ + i - 2;
    if (front >= room)
        return;
    const idx live = cap_ - front;
    const idx cap = cap_ + std::max(cap_, room + 64);
    std::unique_ptr<u8[]> bigger(new u8[static_cast<std::size_t>(cap)]);
    const idx newFront = cap - live;
    std::memcpy(bigger.get() + newFront, buf_ + front, static_cast<std::size_t>(live));
    const idx shift = newFront - front;
    base_ += shift;
    end_ += shift;
    gapStart_ += shift;
    gapEnd_ += shift;
    for (Found &f : found_) {
        f.from += f.from >= 0 ? shift : 0;
        f.hit += shift;
    }
    heapW_ = std::move(bigger);
    buf_ = heapW_.get();
    cap_ = cap;
}

// Inserts letters directly after W[i].
void Pass::insertAfter(idx i, std::string_view letters)
{
    const idx m = static_cast<idx>(letters.size());
    ensureFront(i, m);
    const idx s = base_ + i;
    rewritten(s + 1);
    moveLeft(buf_ + s - 2 - m, buf_ + s - 2, 3);
    std::memcpy(buf_ + s - m + 1, letters.data(), letters.size());
    base_ -= m;
}

// Buffer index of the first searched character at or after buffer index
// from, end_ if none. Searches start at the current position or after it,
// and the text there changes only by rewrites, which report what they
// touched (rewritten), so one search answers every later one that starts
// before the character found; no long text is searched again and again.
//
// With a gap open, from lies before it (the current position keeps its
// distance), and the search goes on after the gap.
idx Pass::find(Searched what, idx from)
{
    Found &f = found_[what];
    // A remembered hit counts only while it still holds the character (and
    // lies outside the gap): moving text can leave a stale one behind.
    if (f.from >= 0 && from >= f.from && from <= f.hit &&
        (f.hit == end_ || (buf_[f.hit] == kSearchedChars[what] &&
                           !(gapOpen_ && f.hit >= gapStart_ && f.hit < gapEnd_))))
        return f.hit;
    const auto search = [this, what](idx a, idx b) -> idx {
        const void *p = a < b ? std::memchr(buf_ + a, kSearchedChars[what], static_cast<std::size_t>(b - a))
                              : nullptr;
        return p ? static_cast<const u8 *>(p) - buf_ : end_;
    };
    idx hit;
    if (gapOpen_ && from < gapStart_) {
        hit = search(from, gapStart_);
        if (hit == end_)
            hit = search(gapEnd_, end_);
    } else {
        hit = search(from, end_);
    }
    f.from = from;
    f.hit = hit;
    return hit;
}

idx Pass::findBreak(idx from)
{
    return std::min({find(SearchBlank, from), find(SearchCR, from), find(SearchLF, from)});
}

// A rewrite changed the text before buffer index regionEnd (and only at or
// after the current position): a search result inside that region is gone,
// one beyond it still holds for searches from the region's end on.
void Pass::rewritten(idx regionEnd)
{
    for (Found &f : found_) {
        if (f.hit < regionEnd)
            f.from = -1;
        else if (f.from >= 0)
            f.from = std::max(f.from, regionEnd);
    }
}

// The bytes at buffer indices [lo, hi) moved by shift, unchanged: search
// results there move along; one whose start or hit lay where the bytes were
// written (and not among them) is gone.
void Pass::moved(idx lo, idx hi, idx shift)
{
    const auto inSource = [lo, hi](idx x) { return x >= lo && x < hi; };
    const auto overwritten = [&](idx x) { return x >= lo + shift && x < hi + shift && !inSource(x); };
    for (Found &f : found_) {
        if (f.from < 0)
            continue;
        if (overwritten(f.from) || overwritten(f.hit)) {
            f.from = -1;
            continue;
        }
        if (inSource(f.from))
            f.from += shift;
        if (inSource(f.hit))
            f.hit += shift;
    }
}

// Opens the gap in front of the stop of the cluster after position i, or
// widens it, so that it holds at least room bytes: the cluster and the two
// characters before position i move left. The gap grows by at least the
// length of the cluster, so the rephs of one cluster move it rarely.
void Pass::openGap(idx i, idx room)
{
    idx lo = base_ + i - 2;
    const idx grow = std::max(room, gapStart_ - lo) + kMaxRep;
    ensureFront(i, grow);
    lo = base_ + i - 2;
    std::memmove(buf_ + lo - grow, buf_ + lo, static_cast<std::size_t>(gapStart_ - lo));
    moved(lo, gapStart_, -grow);
    base_ -= grow;
    gapStart_ -= grow;
    gapSize_ += grow;
}

// Closes the gap: what is left of the cluster before it, from position i - 2
// on (or the look-back characters of a position i after it), moves up to the
// stop. Everything further back is converted already and no longer read.
void Pass::closeGap(idx i)
{
    const idx gapAt = gapStart_ - base_; // logical position of the stop
    const idx lo = std::min(i - 2, gapAt);
    std::memmove(buf_ + base_ + lo + gapSize_, buf_ + base_ + lo, static_cast<std::size_t>(gapAt - lo));
    moved(base_ + lo, gapStart_, gapSize_);
    base_ += gapSize_;
    gapOpen_ = false;
    gapSize_ = 0;
}

} // namespace
} // namespace kv::devanagari
