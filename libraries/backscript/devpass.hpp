// The one pass that reads Devanagari font text back into a script (ITRANS or
// the transliteration font), with its three nested rules: the inherent vowel,
// the short-i sign that stands in front of its cluster and the reph that
// stands after its syllable.
//
// The pass runs in time linear in the input: the short-i sign is moved
// virtually (the reader shows the sign after the glyph that carries it
// without rewriting the text) and the reph is inserted at a gap that only
// moves forward (see Output).
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "kaveltor/codeset.hpp"
#include "scripts.hpp"

namespace kv::backscript {

// The codes of the input as the pass sees them: the input itself, except that
// a short-i sign that has been moved behind the glyph carrying it shows up
// there as the pair 69 69, and no longer at its own place. At most one such
// pair is pending at a time: it stands right after the cluster that the sign
// was moved over, and the pass reaches it before it meets another sign.
class CodeReader {
public:
    CodeReader(const std::uint8_t *text, std::size_t n) : t_(text), n_(n) {}

    // Codes left, the current one included.
    std::size_t remaining() const { return n_ - pos_ + pending_; }
    bool done() const { return remaining() == 0; }

    // The code d places ahead of the current one; 00 after the end.
    std::uint8_t peek(std::size_t d) const
    {
        if (pending_ == 0 || pos_ + d < pendingAt_)
            return original(pos_ + d);
        const std::size_t before = pendingAt_ - pos_;
        if (d - before < pending_)
            return kShortI;
        return original(pos_ + d - pending_);
    }

    void advance(std::size_t k)
    {
        if (pending_) {
            const std::size_t before = pendingAt_ - pos_;
            if (k < before) {
                pos_ += k;
                return;
            }
            k -= before;
            pos_ = pendingAt_;
            const std::size_t m = k < pending_ ? k : pending_;
            pending_ -= static_cast<unsigned>(m);
            k -= m;
        }
        pos_ += k;
    }

    // The current code is a short-i sign with more codes after it and no
    // second sign next to it. Moves it behind the glyph that ends its cluster:
    // the half forms (and nukta prefixes) in front are stepped over, then the
    // first full glyph; a cluster goes on past that glyph through an r-form or
    // ya-form, or through a halant followed by a further consonant, because
    // the Devanagari chain puts the sign in front of all of it (69 66 2B is
    // "Dri", 69 66 9C 79 "Dyi"). Returns false, changing nothing, when only
    // half forms follow up to the end: the sign is then read where it stands.
    bool moveShortI()
    {
        // The sign itself is either an input code or the second of a pending
        // pair (the first of a pair always reads together with the second).
        const bool virtualSign = pending_ && pos_ == pendingAt_;
        std::size_t j = virtualSign ? pos_ : pos_ + 1;
        j = skipHalfForms(j);
        if (j >= n_)
            return false;
        while (isClusterGlyph(t_[j])) {
            const std::uint8_t next = original(j + 1);
            if (next == 0x2B || next == 0x28) {
                ++j;
            } else if (isHalant(next)) {
                const std::size_t k = skipHalfForms(j + 2);
                if (k >= n_ || !isClusterGlyph(t_[k]) || isFollowForm(t_[k]))
                    break;
                j = k;
            } else {
                break;
            }
        }
        if (virtualSign)
            pending_ = 0;
        else
            ++pos_;
        pendingAt_ = j + 1;
        pending_ = 2;
        return true;
    }

private:
    static constexpr std::uint8_t kShortI = 0x69;

    std::uint8_t original(std::size_t k) const { return k < n_ ? t_[k] : 0; }

    std::size_t skipHalfForms(std::size_t j) const
    {
        while (j < n_ && codeset::kHalfFormSet[t_[j]])
            ++j;
        return j;
    }
    static bool isHalant(std::uint8_t c) { return c == 0x21 || c == 0x9C || c == 0x89; }
    static bool isFollowForm(std::uint8_t c) { return c == 0x2B || c == 0x28; }
    static bool isClusterGlyph(std::uint8_t c)
    {
        const auto cls = codeset::dev(c).cls;
        return cls == codeset::DevClass::FullConsonant || cls == codeset::DevClass::Conjunct ||
               cls == codeset::DevClass::FollowForm;
    }

    const std::uint8_t *t_;
    std::size_t n_;
    std::size_t pos_ = 0;       // next input position
    std::size_t pendingAt_ = 0; // the pending signs stand before this input position
    unsigned pending_ = 0;      // how many of them are left (0, 1 or 2)
};

// The output of the pass. Pieces are appended; the reph inserts an r in front
// of the consonants of the last syllable. The text is kept as a gap buffer:
// head holds everything in front of the last insertion point, tail (from ts)
// everything after it. The insertion point never moves backwards (it is the
// start of the consonant run in front of the last vowel, and everything in
// front of the previous one is final), so each byte crosses the gap at most
// once and an insertion costs no more than the text written since the last.
template <class Script>
class Output {
public:
    explicit Output(std::size_t inputLength)
        : cap_(inputLength * (Piece::kMax + 1) + 16), head_(new char[cap_ + sizeof(Piece::text)])
    {
    }

    std::size_t size() const { return hs_ + (te_ - ts_); }

    void put(const Piece &p)
    {
        const std::size_t base = size();
        char *dst = split_ ? tail_.get() + te_ : head_.get() + hs_;
        std::memcpy(dst, p.text, sizeof p.text);
        (split_ ? te_ : hs_) += p.size;
        if (p.nonSkip) {
            for (unsigned k = 0; k < p.size; ++k)
                if (p.nonSkip & (1u << k))
                    noteNonSkip(base + k);
        }
    }

    // The reph: an r in front of the last syllable. It steps back over the
    // syllable's vowel (the longest of the script's vowels the text ends with,
    // else its last character) and then over the consonant letters before it.
    void insertReph()
    {
        const std::size_t n = size();
        if (n == 0)
            return;
        std::size_t vowel = 1;
        for (std::string_view v : Script::kRephVowels) {
            if (endsWith(v)) {
                vowel = v.size();
                break;
            }
        }
        const std::size_t e = n - vowel;
        // The last letter before e that is not stepped over; at most three
        // of the remembered ones lie at or after e.
        std::size_t at = 0;
        for (unsigned k = 0; k < kRing && k < noted_; ++k) {
            const std::size_t idx = ring_[(noted_ - 1 - k) % kRing];
            if (idx < e) {
                at = idx + 1;
                break;
            }
        }
        insertRAt(at);
    }

    // The whole text, contiguous in head.
    std::string_view finish()
    {
        if (split_) {
            std::memcpy(head_.get() + hs_, tail_.get() + ts_, te_ - ts_);
            hs_ += te_ - ts_;
            ts_ = te_ = 0;
            split_ = false;
        }
        return {head_.get(), hs_};
    }

private:
    static constexpr unsigned kRing = 4;

    char at(std::size_t idx) const { return idx < hs_ ? head_[idx] : tail_[ts_ + idx - hs_]; }

    bool endsWith(std::string_view v) const
    {
        const std::size_t n = size();
        if (v.size() > n)
            return false;
        for (std::size_t k = 0; k < v.size(); ++k)
            if (at(n - v.size() + k) != v[k])
                return false;
        return true;
    }

    void noteNonSkip(std::size_t idx) { ring_[noted_++ % kRing] = idx; }

    void insertRAt(std::size_t p)
    {
        if (!split_) {
            // First insertion: open the gap at p.
            tail_.reset(new char[cap_ + sizeof(Piece::text)]);
            std::memcpy(tail_.get(), head_.get() + p, hs_ - p);
            ts_ = 0;
            te_ = hs_ - p;
            hs_ = p;
            split_ = true;
        } else if (p >= hs_) {
            const std::size_t m = p - hs_;
            std::memcpy(head_.get() + hs_, tail_.get() + ts_, m);
            hs_ += m;
            ts_ += m;
        }
        // else p < hs_: only r's inserted at this same point lie between p
        // and the gap, so writing this r at the gap gives the same text.
        const std::size_t where = hs_;
        head_[hs_++] = 'r';
        for (unsigned k = 0; k < kRing && k < noted_; ++k) {
            std::size_t &idx = ring_[(noted_ - 1 - k) % kRing];
            if (idx >= where)
                ++idx;
        }
    }

    std::size_t cap_;
    std::unique_ptr<char[]> head_;
    std::unique_ptr<char[]> tail_;
    std::size_t hs_ = 0; // head size
    std::size_t ts_ = 0; // tail start
    std::size_t te_ = 0; // tail end
    bool split_ = false; // a gap is open (appends go to the tail)
    std::size_t ring_[kRing] = {};
    std::size_t noted_ = 0; // letters not stepped over, noted so far
};

// The inherent a of a consonant: none when a no-vowel code follows, or the
// pair 69 69 that a moved short-i sign leaves behind it.
template <class Script>
inline void appendInherentVowel(Output<Script> &out, std::uint8_t next, std::uint8_t next2)
{
    if ((next == 0x69 && next2 == 0x69) || Script::noVowel[next])
        return;
    out.put(Script::vowels.a);
}

// Converts Devanagari font text into Script and returns the text (valid while
// out lives).
template <class Script>
std::string_view convertDevanagari(const std::uint8_t *text, std::size_t n, Output<Script> &out)
{
    constexpr const auto &rules = Script::tables.rules;
    constexpr const auto &v = Script::vowels;
    CodeReader rd(text, n);
    std::uint8_t prev = 0; // the code before the current one (for the candra sign)
    while (!rd.done()) {
        const std::uint8_t c = rd.peek(0);
        const CodeRule &rule = rules[c];
        std::size_t skip = 0;
        switch (rule.step) {
        case Step::Nothing:
            break;
        case Step::Letters:
            out.put(rule.piece);
            break;
        case Step::Consonant:
            out.put(rule.piece);
            appendInherentVowel<Script>(out, rd.peek(1), rd.peek(2));
            break;
        case Step::Reph:
            out.insertReph();
            out.put(rule.piece);
            break;
        case Step::VowelE: {
            const std::uint8_t next = rd.peek(1);
            if (next == 0x65) {
                out.put(v.ai);
                skip = 1;
            } else if (Script::kCandra && next == 0xA3) {
                out.put(v.candraE);
                skip = 1;
            } else {
                out.put(v.e);
            }
            break;
        }
        case Step::VowelA:
            if (rd.peek(1) == 0x61) {
                const std::uint8_t next2 = rd.peek(2);
                if (next2 == 0x45) {
                    out.put(v.au);
                    skip = 2;
                } else if (next2 == 0x65) {
                    out.put(v.o);
                    skip = 2;
                } else if (Script::kCandra && next2 == 0xA3) {
                    out.put(v.candraO);
                    skip = 2;
                } else {
                    out.put(v.aa);
                    skip = 1;
                }
            } else {
                out.put(v.a);
            }
            break;
        case Step::SignAa: {
            const std::uint8_t next = rd.peek(1);
            if (next == 0x45) {
                out.put(v.au);
                skip = 1;
            } else if (next == 0x65) {
                out.put(v.o);
                skip = 1;
            } else if (Script::kCandra && next == 0xA3) {
                out.put(v.candraO);
                skip = 1;
            } else {
                out.put(v.aa);
            }
            break;
        }
        case Step::ShortI:
            if (rd.remaining() == 1) {
                out.put(v.i);
            } else if (rd.peek(1) == 0x69) {
                out.put(v.i);
                skip = 1;
            } else if (rd.moveShortI()) {
                continue; // the same position is read again, now without the sign
            } else {
                out.put(v.i);
            }
            break;
        case Step::Nukta: {
            const auto &letters = c == 0x88 ? Script::tables.nukta88 : Script::tables.nukta96;
            const Piece &letter = letters[rd.peek(1)];
            if (!letter.empty()) {
                out.put(letter);
                appendInherentVowel<Script>(out, rd.peek(2), rd.peek(3));
                skip = 1;
            }
            break;
        }
        case Step::Candra:
            // A consonant before the sign lost its a to it; the sign writes the
            // vowel instead. After anything else it adds nothing.
            if (rules[prev].step == Step::Consonant)
                out.put(v.candraE);
            break;
        }
        if constexpr (Script::kCandra)
            prev = rd.peek(skip);
        rd.advance(skip + 1);
    }
    return out.finish();
}

} // namespace kv::backscript
