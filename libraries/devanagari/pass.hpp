// The ITRANS to Devanagari pass: its constants and its state (class Pass).
//
// The pass walks the working text W left to right; at each position i the
// character W[i] chooses a rule, the rule writes the glyph codes of its token
// and says how many further characters it consumed (skip). Two rules rewrite
// W: a nukta letter inserts the letters of its consonant after itself, and an
// r spoken before a cluster (the reph) moves behind that cluster as the
// marker ".r".
//
// Layout of W: one byte buffer holding [headroom][00 00][text][zero pad].
// Logical position j lives at buf[base + j]; reads up to two places back and
// well past the end hit the zero bytes, which match no rule. Every rewrite
// happens at or after the current position, so instead of shifting the rest
// of the text right it shifts the current character, its two look-back
// characters and (for the reph) its cluster left into the headroom, and
// lowers base. The tail of the text never moves.
//
// A reph whose cluster is long leaves a gap in W instead: the cluster stays
// where it is, the r leaves it at the front (its two look-back characters
// move one place right) and the marker goes in front of the stop character,
// into the gap, which lies between the cluster and its stop. Further rephs
// of the same cluster (a run of r, or r after separators inside it) cost one
// step each; moving the cluster every time would cost its length each time.
// While the gap is open, the current position stays at least kGapMargin
// characters before it, so that the rules read W as one piece; the gap closes
// (the rest of the cluster moves up to the stop) when the pass comes near it.
//
// Output: the codes of each position are appended to one buffer in position
// order. Only the danda writes into the slot before its own (replacing the
// blank written there), which is an in-place truncation of the last slot.
//
// The pass is one translation unit made of several files, so that its
// members keep internal linkage: the compiler inlines the rules that have
// one caller into the loop only when no other file could call them.
// itrans_pass.cpp (the loop, the fast step and the choice of rule) includes
// pass.hpp, working_text.hpp (the buffers, the rewrites of W, its searches
// and the reph gap), letter_rules.hpp (the consonants, r, the vocalic R and
// L, the vowels, the dot and the danda), rewrite_rules.hpp (the reph and
// the nukta letters) and markup_rules.hpp (braces, backslash signs and
// commands, and #). Nothing else includes them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "consonants.hpp"
#include "tokens.hpp"

namespace kv::devanagari {
namespace {

using u8 = unsigned char;
using idx = std::ptrdiff_t;

constexpr std::array<bool, 256> makeSet(std::string_view chars)
{
    std::array<bool, 256> s{};
    for (char c : chars)
        s[static_cast<u8>(c)] = true;
    return s;
}

// Letters after which an independent vowel letter yields nothing.
constexpr auto kVowelLetter = makeSet("AIUaeiou");
// Characters after which an r before a consonant is a reph; a line end starts
// a syllable as a blank does.
constexpr auto kSyllableStart = makeSet(" '-AIRU_`aeiou\r\n");
// Characters that end the cluster a reph moves behind; a line end ends it as
// a blank does.
constexpr auto kRephStop = makeSet(" -.AIRUaeiou|\r\n");

// Moves n bytes from src to dst <= src (the ranges may overlap). The moves of
// the rewrites are a few bytes long, too short to be worth a library call.
inline void moveLeft(u8 *dst, const u8 *src, idx n)
{
    for (idx k = 0; k < n; ++k)
        dst[k] = src[k];
}

// The characters that # and the escapes search for, by Pass::Searched.
constexpr char kSearchedChars[] = {' ', '{', '}', '\r', '\n'};

constexpr std::ptrdiff_t kEnd = PTRDIFF_MIN;        // skip value: the pass ends at once
constexpr idx kPad = 16;           // zero bytes after the text
constexpr idx kMaxStep = 8;        // most codes one step appends
constexpr std::size_t kStackBytes = 2048;
constexpr idx kLongCluster = 32; // from this cluster length on, a reph opens a gap
constexpr idx kGapMargin = 16;   // the pass stays this far before an open gap
constexpr idx kMaxRep = 6;       // most characters a reph writes behind its cluster

class Pass {
public:
    Pass(const u8 *text, std::size_t length, bool useLdCode);
    void run(bool fastSteps);
    idx runFastSteps(idx i);
    std::string_view result() const
    {
        return {reinterpret_cast<const char *>(out_), static_cast<std::size_t>(on_)};
    }

private:
    // Working text.
    idx len() const { return end_ - 1 - base_ - gapSize_; }
    const u8 *at(idx i) const { return buf_ + base_ + i; }
    void ensureFront(idx i, idx room);
    void insertAfter(idx i, std::string_view letters);
    // The gap that long reph clusters leave (see the top of the file).
    void openGap(idx i, idx room);
    void closeGap(idx i);
    bool nearGap(idx i) const { return gapOpen_ && base_ + i + kGapMargin >= gapStart_; }
    // Logical distance between buffer indices from <= to.
    idx dist(idx from, idx to) const
    {
        return to - from - (gapOpen_ && from < gapStart_ && to >= gapEnd_ ? gapSize_ : 0);
    }
    // The searches of # and the escapes, for a blank, the braces and the
    // line ends.
    enum Searched { SearchBlank, SearchOpen, SearchClose, SearchCR, SearchLF, SearchCount };
    idx find(Searched what, idx from);
    idx findBreak(idx from); // the first blank or line end
    void rewritten(idx regionEnd);
    void moved(idx lo, idx hi, idx shift);

    // Output.
    void growOut();
    void put(u8 c) { out_[on_++] = static_cast<char8_t>(c); }
    void put(u8 a, u8 b)
    {
        out_[on_] = static_cast<char8_t>(a);
        out_[on_ + 1] = static_cast<char8_t>(b);
        on_ += 2;
    }
    void put(const ConsonantOutput &o)
    {
        char8_t *d = out_ + on_;
        d[0] = static_cast<char8_t>(o.b[0]);
        d[1] = static_cast<char8_t>(o.b[1]);
        d[2] = static_cast<char8_t>(o.b[2]);
        d[3] = static_cast<char8_t>(o.b[3]);
        on_ += o.len;
    }

    // Rules.
    idx step(idx i);
    idx consonant(idx i, Cons id, int n);
    idx plainConsonant(idx i, const u8 *p, const TokenStart &t);
    idx gyBeforeR(const u8 *q, int n);
    idx letterR(idx i);
    idx reph(idx i);
    idx letterL(idx i);
    idx letterCapitalR(idx i);
    idx vowelLetter(idx i);
    idx dot(idx i);
    void danda(idx i, u8 code);
    idx brace(idx i);
    idx backslash(idx i);
    idx escape(idx i);
    idx hashRule(idx i);
    idx nukta(idx i, std::string_view letters);

    std::uint8_t longMask_; // the Long bits in force (ld only with UseLdCode)
    u8 *buf_ = nullptr;
    idx cap_ = 0;
    idx base_ = 0; // W[j] = buf_[base_ + j] (before the gap; after it, + gapSize_)
    idx end_ = 0;  // buffer index one past the last character
    bool gapOpen_ = false;
    idx gapStart_ = 0, gapEnd_ = 0, gapSize_ = 0; // buffer indices; size 0 when closed
    // For each searched character: the first one at or after from is at hit
    // (end_ if none); from -1: nothing known.
    struct Found {
        idx from = -1, hit = 0;
    };
    Found found_[SearchCount];

    char8_t *out_ = nullptr; // char8_t: its stores cannot alias the members
    idx on_ = 0, ocap_ = 0;
    idx consumedBlank_ = 0; // a blank that # or an escape swallowed (no 20 written)

    std::unique_ptr<u8[]> heapW_;
    std::unique_ptr<char8_t[]> heapOut_;
    u8 stackW_[kStackBytes];
    char8_t stackOut_[kStackBytes];
};

} // namespace
} // namespace kv::devanagari
