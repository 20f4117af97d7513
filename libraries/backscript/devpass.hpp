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

    // The fast path: calls step<signAfter>(codes) for each position while
    // at least four codes are left and no moved sign stands in the way; codes
    // points at the current input code (the next three are readable) and
    // signAfter is true when a moved short-i sign follows the current glyph.
    // step returns how many codes it read, 0 to leave the code to the general
    // path (it reads one when signAfter is true). A short-i sign with a cluster
    // after it is moved here too (as MoveShortI does). The state lives in
    // locals here, so the loop keeps it in registers.
    template <class Step>
    [[gnu::always_inline]] void runPlain(Step &&step)
    {
        if (n_ < 4 || pending_ == 1)
            return;
        const std::size_t end = n_ - 3;
        constexpr std::size_t kNone = static_cast<std::size_t>(-1);
        std::size_t signAt = pending_ == 2 ? pendingAt_ - 1 : kNone;
        std::size_t pos = pos_;
        while (pos < end) {
            // Up to the glyph that takes a moved sign (or the end): the codes
            // there are read as they stand.
            const std::size_t stop = signAt < end ? signAt : end;
            unsigned k = 1;
            while (pos < stop && (k = step.template operator()<false>(t_ + pos)) != 0)
                pos += k;
            if (pos == signAt && pos < end && step.template operator()<true>(t_ + pos)) {
                ++pos;
                signAt = kNone;
                continue;
            }
            if (pos >= end || pos == signAt)
                break;
            // A code the step left alone: a short-i sign with a cluster after
            // it is moved here; anything else goes to the general path.
            if (t_[pos] != kShortI || t_[pos + 1] == kShortI || signAt != kNone)
                break;
            const std::size_t j = clusterEnd(t_, n_, pos + 1);
            if (j >= n_)
                break;
            ++pos; // the sign now waits after the glyph at j
            signAt = j;
        }
        pos_ = pos;
        pending_ = signAt == kNone ? 0 : 2;
        pendingAt_ = signAt + 1;
    }

    // The code d places ahead of the current one; 00 after the end.
    [[gnu::always_inline]] std::uint8_t peek(std::size_t d) const
    {
        if (pending_ == 0 || pos_ + d < pendingAt_)
            return original(pos_ + d);
        const std::size_t before = pendingAt_ - pos_;
        if (d - before < pending_)
            return kShortI;
        return original(pos_ + d - pending_);
    }

    [[gnu::always_inline]] void advance(std::size_t k)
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
    // ya-form, or through a halant followed by a further consonant: the
    // Devanagari chain puts the sign in front of the r-form and ya-form (69
    // 66 2B is "Dri", with Halanta-Ya on 69 66 9C 79 "Dyi"), and text that
    // has the sign in front of a visible halant reads the same way (69 66 9C
    // C9 "Dbhi"; the chain writes 66 9C 69 C9, which reads alike). Returns
    // false, changing nothing, when only half forms follow up to the end: the
    // sign is then read where it stands.
    [[gnu::always_inline]] bool MoveShortI()
    {
        // The sign itself is either an input code or the second of a pending
        // pair (the first of a pair always reads together with the second).
        const bool virtualSign = pending_ && pos_ == pendingAt_;
        const std::size_t j = clusterEnd(t_, n_, virtualSign ? pos_ : pos_ + 1);
        if (j >= n_)
            return false;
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

    // The position of the glyph that ends the cluster starting at j, or n
    // when only half forms follow up to the end.
    static std::size_t clusterEnd(const std::uint8_t *t, std::size_t n, std::size_t j)
    {
        j = skipHalfForms(t, n, j);
        if (j >= n)
            return n;
        while (isClusterGlyph(t[j]) && j + 1 < n) {
            const std::uint8_t next = t[j + 1];
            if (next == 0x2B || next == 0x28) {
                ++j;
            } else if (isHalant(next)) {
                const std::size_t k = skipHalfForms(t, n, j + 2);
                if (k >= n || !isClusterGlyph(t[k]) || isFollowForm(t[k]))
                    break;
                j = k;
            } else {
                break;
            }
        }
        return j;
    }
    static std::size_t skipHalfForms(const std::uint8_t *t, std::size_t n, std::size_t j)
    {
        while (j < n && codeset::kHalfFormSet[t[j]])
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

// Where the pass writes: the end of the text and its bookkeeping, kept in
// local variables of the pass (stores through w may alias anything that lives
// in memory, so the hot state must not).
struct Cursor {
    char *w;                 // where the next piece goes
    std::size_t size;        // of the whole text
    std::size_t lastStop;    // the last letter that the reph does not step over;
                             // npos (lastStop + 1 == 0) when there is none
};

inline void put(Cursor &c, const Piece &p)
{
    std::memcpy(c.w, p.text, sizeof p.text);
    c.w += p.size;
    c.lastStop = p.lastStop != Piece::kNone ? c.size + p.lastStop : c.lastStop;
    c.size += p.size;
}

// Appends the one-byte piece p when add is true (without a branch).
inline void putIf(Cursor &c, const Piece &p, bool add)
{
    *c.w = p.text[0];
    c.w += add;
    c.lastStop = add && p.lastStop != Piece::kNone ? c.size : c.lastStop;
    c.size += add;
}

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
    // Room for inputLength codes: no code writes more than a full piece and
    // one more letter (its inherent a, the moved i or the reph's r).
    explicit Output(std::size_t inputLength) : cap_(inputLength * (Piece::kMax + 1) + 16)
    {
        head_ = cap_ + sizeof(Piece::text) <= sizeof localHead_ ? localHead_ : allocate(headHeap_);
    }
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;

    Cursor start() { return {head_, 0, static_cast<std::size_t>(-1)}; }

    // The reph: an r in front of the last syllable. It steps back over the
    // syllable's vowel (the longest of the script's vowels the text ends with,
    // else its last character) and then over the consonant letters before it.
    Cursor InsertReph(Cursor c)
    {
        const std::size_t n = c.size;
        if (n == 0)
            return c;
        char last[3] = {0, 0, 0}; // the last three letters, right-aligned
        const std::size_t have = n < 3 ? n : 3;
        for (std::size_t k = 0; k < have; ++k)
            last[3 - have + k] = byteAt(n - have + k);
        std::size_t vowel = 1;
        for (std::string_view v : Script::kRephVowels) {
            bool match = v.size() <= have;
            for (std::size_t k = 0; match && k < v.size(); ++k)
                match = last[3 - v.size() + k] == v[k];
            if (match) {
                vowel = v.size();
                break;
            }
        }
        const std::size_t e = n - vowel;
        std::size_t at;
        if (c.lastStop + 1 <= e) {
            at = c.lastStop + 1; // everything from there to e is stepped over
        } else if (n == cachedSize_ && e == cachedEnd_) {
            at = cachedAt_; // a second reph on the same syllable
        } else {
            // The vowel holds the last letter that stops the step: scan the
            // consonants before it.
            at = e;
            while (at > 0 && Script::rephSkip[static_cast<std::uint8_t>(byteAt(at - 1))])
                --at;
        }
        c = insertRAt(c, at);
        cachedSize_ = n + 1;
        cachedEnd_ = e + 1;
        cachedAt_ = at;
        return c;
    }

    // The whole text, contiguous in head.
    std::string_view finish(Cursor c)
    {
        if (split_)
            std::memcpy(head_ + hs_, tail_ + ts_, c.size - hs_);
        split_ = false;
        return {head_, c.size};
    }

private:
    char *allocate(std::unique_ptr<char[]> &owner)
    {
        owner.reset(new char[cap_ + sizeof(Piece::text)]);
        return owner.get();
    }

    char byteAt(std::size_t idx) const
    {
        return !split_ || idx < hs_ ? head_[idx] : tail_[ts_ + idx - hs_];
    }

    Cursor insertRAt(Cursor c, std::size_t p)
    {
        if (!split_) {
            // First insertion: open the gap at p.
            tail_ = head_ == localHead_ ? localTail_ : allocate(tailHeap_);
            std::memcpy(tail_, head_ + p, c.size - p);
            ts_ = 0;
            c.w = tail_ + (c.size - p);
            hs_ = p;
            split_ = true;
        } else if (p >= hs_) {
            const std::size_t m = p - hs_;
            std::memcpy(head_ + hs_, tail_ + ts_, m);
            hs_ += m;
            ts_ += m;
        }
        // else p < hs_: only r's inserted at this same point lie between p
        // and the gap, so writing this r at the gap gives the same text.
        const std::size_t where = hs_;
        head_[hs_++] = 'r';
        ++c.size;
        if (c.lastStop + 1 != 0 && c.lastStop >= where)
            ++c.lastStop;
        return c;
    }

    std::size_t cap_;
    char *head_ = nullptr;
    char *tail_ = nullptr;
    std::unique_ptr<char[]> headHeap_, tailHeap_; // for inputs too long for the local buffers
    char localHead_[2048];
    char localTail_[2048];
    std::size_t hs_ = 0;    // head size, while split
    std::size_t ts_ = 0;    // tail start, while split
    bool split_ = false;    // a gap is open (appends go to the tail)
    // The result of the last reph, for another one right after it.
    std::size_t cachedSize_ = 0, cachedEnd_ = 0, cachedAt_ = 0;
};

// The inherent a of a consonant: none when a no-vowel code follows, or the
// pair 69 69 that a moved short-i sign leaves behind it. Written only when
// consonant is 1 (without a branch, for the fast path).
template <class Script>
inline void AppendInherentVowel(Cursor &c, std::uint8_t next, std::uint8_t next2, unsigned consonant = 1)
{
    const unsigned noA = unsigned(Script::noVowel[next]) | (unsigned(next == 0x69) & unsigned(next2 == 0x69));
    putIf(c, Script::vowels.a, consonant & ~noA & 1u);
}

// The aa sign 61 (also the second code of the independent aa, 41 61) with
// the code after it: o with 65, au with 45, the candra o with A3 (in the
// transliteration), else aa alone. Returns the codes read (1 or 2).
template <class Script>
inline unsigned readAa(Cursor &cur, std::uint8_t next)
{
    constexpr const auto &v = Script::vowels;
    if (next == 0x45 || next == 0x65 || (Script::kCandra && next == 0xA3)) {
        put(cur, next == 0x45 ? v.au : next == 0x65 ? v.o : v.candraO);
        return 2;
    }
    put(cur, v.aa);
    return 1;
}

// The reph glyphs: the r goes in front of the syllable just written; A1
// then writes its anusvara.
template <class Script>
inline void readReph(Cursor &cur, Output<Script> &out, const CodeRule &rule)
{
    cur = out.InsertReph(cur);
    put(cur, rule.piece);
}

// One step of the pass: reads the code at the reader's position, writes its
// piece and moves on.
template <class Script>
[[gnu::always_inline]] inline void passStep(CodeReader &rd, Cursor &cur, Output<Script> &out,
                                            std::uint8_t &prev)
{
    constexpr const auto &rules = Script::tables.rules;
    constexpr const auto &v = Script::vowels;
    const std::uint8_t c = rd.peek(0);
    const CodeRule &rule = rules[c];
    std::size_t skip = 0;
    switch (rule.step) {
    case Step::Nothing:
        break;
    case Step::Letters:
        put(cur, rule.piece);
        break;
    case Step::Consonant:
        put(cur, rule.piece);
        AppendInherentVowel<Script>(cur, rd.peek(1), rd.peek(2));
        break;
    case Step::Reph:
        readReph(cur, out, rule);
        break;
    case Step::VowelE: {
        const std::uint8_t next = rd.peek(1);
        if (next == 0x65) {
            put(cur, v.ai);
            skip = 1;
        } else if (Script::kCandra && next == 0xA3) {
            put(cur, v.candraE);
            skip = 1;
        } else {
            put(cur, v.e);
        }
        break;
    }
    case Step::VowelA:
        // 41 61 reads as the aa sign does (aa, o, au); 41 alone is a.
        if (rd.peek(1) == 0x61)
            skip = readAa<Script>(cur, rd.peek(2));
        else
            put(cur, v.a);
        break;
    case Step::SignAa:
        skip = readAa<Script>(cur, rd.peek(1)) - 1;
        break;
    case Step::ShortI:
        if (rd.remaining() == 1) {
            put(cur, v.i);
        } else if (rd.peek(1) == 0x69) {
            put(cur, v.i);
            skip = 1;
        } else if (rd.MoveShortI()) {
            return; // the same position is read again, now without the sign
        } else {
            put(cur, v.i);
        }
        break;
    case Step::Nukta: {
        const auto &letters = c == 0x88 ? Script::tables.nukta88 : Script::tables.nukta96;
        const Piece &letter = letters[rd.peek(1)];
        if (!letter.empty()) {
            put(cur, letter);
            AppendInherentVowel<Script>(cur, rd.peek(2), rd.peek(3));
            skip = 1;
        }
        break;
    }
    case Step::Candra:
        // A consonant before the sign lost its a to it; the sign writes the
        // vowel instead. After anything else it adds nothing.
        if (rules[prev].step == Step::Consonant)
            put(cur, v.candraE);
        break;
    }
    if constexpr (Script::kCandra)
        prev = rd.peek(skip);
    rd.advance(skip + 1);
}

// Converts Devanagari font text into Script and returns the text (valid while
// out lives).
template <class Script>
std::string_view convertDevanagari(const std::uint8_t *text, std::size_t n, Output<Script> &out)
{
    constexpr const auto &tables = Script::tables;
    constexpr const auto &v = Script::vowels;
    CodeReader rd(text, n);
    Cursor cur = out.start();
    std::uint8_t prev = 0; // the code before the current one (for the candra sign)
    while (!rd.done()) {
        // The fast path: letters, consonants and the aa sign, with no branch
        // on what the code is (mispredicted branches cost most here).
        rd.runPlain([&]<bool signAfter>(const std::uint8_t *codes) -> unsigned {
            const std::uint8_t c = codes[0], next = codes[1], next2 = codes[2];
            const CodeRule &rule = tables.rules[c];
            if (rule.slow | (rule.aa & tables.aaJoins[next])) {
                // Two of the rarer codes are common enough to be read here
                // (not with a moved sign after them).
                if constexpr (signAfter)
                    return 0;
                if (rule.step == Step::Reph) {
                    readReph(cur, out, rule);
                    if constexpr (Script::kCandra)
                        prev = c;
                    return 1;
                }
                if (rule.aa) {
                    if constexpr (Script::kCandra)
                        prev = next;
                    return readAa<Script>(cur, next);
                }
                return 0;
            }
            put(cur, rule.piece);
            AppendInherentVowel<Script>(cur, next, next2, signAfter ? 0u : rule.takesA);
            if constexpr (signAfter)
                put(cur, v.i);
            if constexpr (Script::kCandra)
                prev = signAfter ? 0x69 : c;
            return 1;
        });
        if (rd.done())
            break;
        passStep<Script>(rd, cur, out, prev);
    }
    return out.finish(cur);
}

} // namespace kv::backscript
