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

    // No sign pending and at least four codes left: the codes ahead are the
    // input's own and need no bounds check (the fast path of the pass).
    bool plain() const { return pending_ == 0 && pos_ + 4 <= n_; }

    // peek and advance, for the plain case when Plain is true.
    template <bool Plain>
    std::uint8_t code(std::size_t d) const
    {
        if constexpr (Plain)
            return t_[pos_ + d];
        else
            return peek(d);
    }
    template <bool Plain>
    void step(std::size_t k)
    {
        if constexpr (Plain)
            pos_ += k;
        else
            advance(k);
    }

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

    std::size_t size() const { return size_; }

    void put(const Piece &p)
    {
        std::memcpy(w_, p.text, sizeof p.text);
        w_ += p.size;
        lastStop_ = p.lastStop != Piece::kNone ? size_ + p.lastStop : lastStop_;
        size_ += p.size;
    }

    // Appends the one-byte piece p when add is true (without a branch).
    void putIf(const Piece &p, bool add)
    {
        *w_ = p.text[0];
        w_ += add;
        lastStop_ = add && p.lastStop != Piece::kNone ? size_ : lastStop_;
        size_ += add;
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
        std::size_t at;
        if (lastStop_ + 1 <= e) {
            at = lastStop_ + 1; // everything from there to e is stepped over
        } else if (n == cachedSize_ && e == cachedEnd_) {
            at = cachedAt_; // a second reph on the same syllable
        } else {
            // The vowel holds the last letter that stops the step: scan the
            // consonants before it.
            at = e;
            while (at > 0 && Script::rephSkip[static_cast<std::uint8_t>(this->at(at - 1))])
                --at;
        }
        insertRAt(at);
        cachedSize_ = n + 1;
        cachedEnd_ = e + 1;
        cachedAt_ = at;
    }

    // The whole text, contiguous in head.
    std::string_view finish()
    {
        if (split_) {
            const std::size_t te = tailEnd();
            std::memcpy(head_.get() + hs_, tail_.get() + ts_, te - ts_);
            split_ = false;
        }
        w_ = head_.get() + size_;
        hs_ = size_;
        return {head_.get(), size_};
    }

private:
    // The end of the tail (appends go there once a gap is open).
    std::size_t tailEnd() const { return static_cast<std::size_t>(w_ - tail_.get()); }
    char at(std::size_t idx) const
    {
        return !split_ || idx < hs_ ? head_[idx] : tail_[ts_ + idx - hs_];
    }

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

    void insertRAt(std::size_t p)
    {
        if (!split_) {
            // First insertion: open the gap at p.
            hs_ = size_;
            if (!tail_)
                tail_.reset(new char[cap_ + sizeof(Piece::text)]);
            std::memcpy(tail_.get(), head_.get() + p, hs_ - p);
            ts_ = 0;
            w_ = tail_.get() + (hs_ - p);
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
        ++size_;
        if (lastStop_ + 1 != 0 && lastStop_ >= where)
            ++lastStop_;
    }

    std::size_t cap_;
    std::unique_ptr<char[]> head_;
    std::unique_ptr<char[]> tail_;
    char *w_ = head_.get(); // where the next piece goes: the end of head, or of tail once split
    std::size_t size_ = 0;  // of the whole text
    std::size_t hs_ = 0;    // head size, while split
    std::size_t ts_ = 0;    // tail start, while split
    bool split_ = false;    // a gap is open (appends go to the tail)
    // The last letter that the reph does not step over; npos (so that
    // lastStop_ + 1 is 0) when there is none.
    std::size_t lastStop_ = static_cast<std::size_t>(-1);
    // The result of the last reph, for another one right after it.
    std::size_t cachedSize_ = 0, cachedEnd_ = 0, cachedAt_ = 0;
};

// The inherent a of a consonant: none when a no-vowel code follows, or the
// pair 69 69 that a moved short-i sign leaves behind it.
template <class Script>
inline void appendInherentVowel(Output<Script> &out, std::uint8_t next, std::uint8_t next2)
{
    out.putIf(Script::vowels.a, !((next == 0x69 && next2 == 0x69) || Script::noVowel[next]));
}

// One step of the pass: reads the code at the reader's position, writes its
// piece and moves on. Plain: the reader is in its plain case (see plain()).
template <class Script, bool Plain>
inline void passStep(CodeReader &rd, Output<Script> &out, std::uint8_t &prev)
{
    constexpr const auto &rules = Script::tables.rules;
    constexpr const auto &v = Script::vowels;
    const std::uint8_t c = rd.code<Plain>(0);
    const CodeRule &rule = rules[c];
    if (rule.step <= Step::Consonant) {
        // The common codes, without a branch on which of the three it is
        // (a dropped code has an empty piece).
        out.put(rule.piece);
        const std::uint8_t next = rd.code<Plain>(1), next2 = rd.code<Plain>(2);
        out.putIf(v.a, rule.step == Step::Consonant &&
                           !((next == 0x69 && next2 == 0x69) || Script::noVowel[next]));
        prev = c;
        rd.step<Plain>(1);
        return;
    }
    std::size_t skip = 0;
    switch (rule.step) {
    case Step::Nothing:
        break;
    case Step::Letters:
        out.put(rule.piece);
        break;
    case Step::Consonant:
        out.put(rule.piece);
        appendInherentVowel<Script>(out, rd.code<Plain>(1), rd.code<Plain>(2));
        break;
    case Step::Reph:
        out.insertReph();
        out.put(rule.piece);
        break;
    case Step::VowelE: {
        const std::uint8_t next = rd.code<Plain>(1);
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
        if (rd.code<Plain>(1) == 0x61) {
            const std::uint8_t next2 = rd.code<Plain>(2);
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
        const std::uint8_t next = rd.code<Plain>(1);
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
        if (!Plain && rd.remaining() == 1) {
            out.put(v.i);
        } else if (rd.code<Plain>(1) == 0x69) {
            out.put(v.i);
            skip = 1;
        } else if (rd.moveShortI()) {
            return; // the same position is read again, now without the sign
        } else {
            out.put(v.i);
        }
        break;
    case Step::Nukta: {
        const auto &letters = c == 0x88 ? Script::tables.nukta88 : Script::tables.nukta96;
        const Piece &letter = letters[rd.code<Plain>(1)];
        if (!letter.empty()) {
            out.put(letter);
            appendInherentVowel<Script>(out, rd.code<Plain>(2), rd.code<Plain>(3));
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
        prev = rd.code<Plain>(skip);
    rd.step<Plain>(skip + 1);
}

// Converts Devanagari font text into Script and returns the text (valid while
// out lives).
template <class Script>
std::string_view convertDevanagari(const std::uint8_t *text, std::size_t n, Output<Script> &out)
{
    CodeReader rd(text, n);
    std::uint8_t prev = 0; // the code before the current one (for the candra sign)
    while (!rd.done()) {
        if (rd.plain())
            passStep<Script, true>(rd, out, prev);
        else
            passStep<Script, false>(rd, out, prev);
    }
    return out.finish();
}

} // namespace kv::backscript
