// ITRANS to transliteration font text.
//
// ITRANS spells every vowel, the inherent a included, so each token maps to a
// short fixed string of font codes. Three rules look further: the anusvara
// takes the nasal of the class of the letter after it; a reph marker (".r" or
// "^r" after a syllable) moves an r back in front of the syllable's
// consonants; "#" comments and backslash typesetting commands are dropped.
//
// The working text S is a copy of the input with a gap in it: the converted
// part lies left of the gap, the part still to convert right of it. Deleting
// the characters at the current position only widens the gap, and converting
// a stretch again moves it back to the right side. Every position of S owns a
// slot of the output, possibly empty; the slots lie one after the other in a
// single output buffer and are found by their start offsets.
//
// A reph marker puts an r in front of its cluster: it inserts a slot holding
// the r at the cluster's start and drops its own (empty) slot, the last one.
// The r's are kept pending instead (a gap in the output and in the slot
// offsets at the cluster's start), as long as the markers that follow belong
// to the same cluster: a run of markers, or of syllables with a marker each
// inside one long cluster, then costs one step per marker instead of the
// length of the cluster each time. The start of a cluster is looked up in a
// table of cluster starts filled as far as the markers ask.
//
// Most tokens are decided by their first two characters, a few more by the
// third: those come from tables computed at compile time (tokens.hpp). The
// other tokens, the reph markers, comments and commands go through step().
#include "romanize.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "tokens.hpp"

namespace kv::translit {
namespace {

constexpr std::size_t kFront = 8; // zero bytes before S: reads before the start give 00
constexpr std::size_t kBack = 16; // zero bytes after S: reads past the end give 00
constexpr std::size_t kWide = std::size_t{1} << 30; // from this length on, offsets are size_t

template <class Index>
constexpr std::size_t bytesFor(std::size_t n)
{
    // slot starts, open braces, cluster starts, S with its padding, the
    // output (2 bytes per position at most)
    return (n + 8) * sizeof(Index) + 2 * (n + 1) * sizeof(Index) + kFront + n + kBack + 2 * n + 16;
}

// The last byte of the set in [from, to), or null.
const u8 *lastOf(const u8 *from, const u8 *to, const std::array<bool, 256> &set)
{
    while (to > from)
        if (set[*--to])
            return to;
    return nullptr;
}

constexpr auto kOpenBrace = makeSet("{");

// Where the pass stands: the gap in S and the end of the output. Kept in
// locals of the main loop, where stores into the output cannot touch it.
struct Cursor {
    u8 *lend; // end of the converted part of S, where the gap starts
    u8 *cur;  // the current position, where the gap ends; null: the pass has ended
    u8 *o;    // end of the output
};

// Moves k characters from the current position into the converted part; the
// positions after the first own empty slots (slot: the slot offset of the
// current position).
template <class Index>
inline void advance(Cursor &s, Index *slot, const u8 *out, std::size_t k)
{
    if (s.lend != s.cur)
        std::memmove(s.lend, s.cur, k);
    s.lend += k;
    s.cur += k;
    const Index after = static_cast<Index>(s.o - out);
    for (std::size_t j = 1; j < k; ++j)
        slot[j] = after;
}

template <class Index>
class Pass {
public:
    Pass(const char *text, std::size_t n, bool useKshCode, bool useLdCode, u8 *work)
        : ksh_(useKshCode), ld_(useLdCode)
    {
        slot_ = reinterpret_cast<Index *>(work);
        braces_ = slot_ + n + 8;
        clusterStart_ = braces_ + n + 1;
        clusterStart_[0] = 0;
        u8 *s = reinterpret_cast<u8 *>(clusterStart_ + n + 1);
        std::memset(s, 0, kFront);
        base_ = s + kFront;
        if (n)
            std::memcpy(base_, text, n);
        std::memset(base_ + n, 0, kBack);
        end_ = base_ + n;
        out_ = end_ + kBack;
    }

    // Slot offsets are read by the reph rules alone, and S changes only
    // through them. So the pass runs without them first, and starts over
    // keeping them at the first reph marker (most texts have none).
    std::string_view run()
    {
        if (const auto done = runWith<false>())
            return *done;
        braceCount_ = 0;
        located_ = false;
        return *runWith<true>();
    }

private:
    // Null when it meets a reph marker without keeping the slot offsets.
    template <bool Track>
    std::optional<std::string_view> runWith();

    // The same as advance for a stretch that yields nothing but may hold open
    // braces, which a later braced reph marker can find.
    Cursor skipStretch(Cursor s, Index pos, std::size_t k)
    {
        for (const u8 *p = s.cur, *stop = s.cur + k;
             (p = static_cast<const u8 *>(std::memchr(p, '{', static_cast<std::size_t>(stop - p))));
             ++p)
            braces_[braceCount_++] = static_cast<Index>(pos + (p - s.cur));
        advance(s, slotOf(pos), out_, k);
        return s;
    }

    // The slot offset of a position at or after the pending r's; before them
    // the offsets are the plain ones. Offsets after the pending r's leave them
    // out (they are the offsets in the output, which does not hold them yet).
    Index *slotOf(Index pos) { return slot_ + (pos - pending_); }
    // The start of the cluster that a reph marker scans back over from x.
    Index clusterStart(Index x);
    // Writes the pending r's into the output and the slot offsets up to
    // position top (excluded).
    Cursor flushPending(Cursor s, Index top);

    Cursor reph(Cursor s, Index i);
    Cursor bracedReph(Cursor s, Index i);
    Cursor comment(Cursor s, Index pos);
    Cursor command(Cursor s, Index pos);
    [[gnu::noinline]] Cursor step(Cursor s);

    bool ksh_, ld_;
    Index *slot_;   // start offset of each position's slot in the output
    Index *braces_; // positions of the open braces in the converted part, since the last line end
    std::size_t braceCount_ = 0;
    // The pending r's: how many, the position of the cluster start where they
    // stand (their slots are positions start .. start + pending - 1) and the
    // output offset they go to.
    Index pending_ = 0;
    Index pendingStart_ = 0;
    Index pendingAt_ = 0;
    // clusterStart_[x] for x up to clusterFilled_: the largest y <= x that is
    // 0 or follows a character of kClusterStop.
    Index *clusterStart_;
    Index clusterFilled_ = 0;
    u8 *base_;      // position 0 of S
    u8 *end_;       // end of S
    u8 *out_;       // the output
    // The last blank or line end and the last open brace ahead, found when a
    // backslash command first asks, so that its searches never run past what
    // it drops.
    bool located_ = false;
    const u8 *lastBreak_ = nullptr;
    const u8 *lastBrace_ = nullptr;
};

template <class Index>
Index Pass<Index>::clusterStart(Index x)
{
    for (; clusterFilled_ < x; ++clusterFilled_)
        clusterStart_[clusterFilled_ + 1] =
            kClusterStop[base_[clusterFilled_]] ? clusterFilled_ + 1 : clusterStart_[clusterFilled_];
    return clusterStart_[x];
}

template <class Index>
Cursor Pass<Index>::flushPending(Cursor s, Index top)
{
    const Index m = pending_;
    if (m == 0)
        return s;
    u8 *at = out_ + pendingAt_;
    std::memmove(at + m, at, static_cast<std::size_t>(s.o - at));
    std::memset(at, 'r', m);
    s.o += m;
    for (Index x = top; x-- > pendingStart_ + m;)
        slot_[x] = slot_[x - m] + m;
    for (Index j = 0; j < m; ++j)
        slot_[pendingStart_ + j] = pendingAt_ + j;
    pending_ = 0;
    return s;
}

// A reph marker at position i (the marker character, its r after it): the r
// goes in front of the consonants of the syllable before the marker.
template <class Index>
Cursor Pass<Index>::reph(Cursor s, Index i)
{
    if (i == 0 || s.lend[-1] == '\n' || s.lend[-1] == '\r') {
        // no syllable before it on its line: marker and r vanish
        advance(s, slotOf(i), out_, 2);
        return s;
    }
    if (s.lend[-1] == '}')
        return bracedReph(s, i);

    // Step back over the syllable's vowel, or over one character of any kind.
    const u8 *q = s.lend - 1;
    const u8 *p = q;
    if (kVowelLetter[*q]) {
        const u8 before = q[-1];
        if ((before == 'a' && (*q == 'a' || *q == 'i' || *q == 'u')) || (before == 'i' && *q == 'i') ||
            (before == 'u' && *q == 'u'))
            p = q - 1;
        else if ((*q == 'i' || *q == 'I') && before == '^' && (q[-2] == 'L' || q[-2] == 'R'))
            p = q - 2;
    }
    // Then over the cluster.
    const Index start = clusterStart(static_cast<Index>(p - base_));

    // The slots from start to i - 1 move one on (the last fills the marker's
    // slot) and the slot at start becomes r: one more pending r, whose slot
    // stands in front of the others. The marker's own slot (empty, the last)
    // is dropped: the next position writes over it.
    if (pending_ && start != pendingStart_)
        s = flushPending(s, i + 1);
    if (!pending_) {
        pendingStart_ = start;
        pendingAt_ = slot_[start];
    }
    ++pending_;

    // The marker stays in S, its r is deleted; conversion goes on after it.
    *s.lend++ = *s.cur;
    s.cur += 2;
    return s;
}

// A reph marker after a braced syllable, "{ma}.r": the nearest open brace
// before the closing one becomes the r, marker and r are deleted, and the
// braced text is converted again after that r.
template <class Index>
Cursor Pass<Index>::bracedReph(Cursor s, Index i)
{
    if (braceCount_ == 0) { // no open brace: the marker yields nothing, its r is a letter
        advance(s, slotOf(i), out_, 1);
        return s;
    }
    const Index b = braces_[--braceCount_];
    base_[b] = 'r';
    u8 *const after = s.cur + 2;
    const std::size_t m = i - b;
    s.cur = after - m;
    std::memmove(s.cur, base_ + b, m);
    s.lend = base_ + b;
    clusterFilled_ = std::min(clusterFilled_, b);
    // The output from slot b on goes; so do the pending r's whose slots lie
    // there.
    if (b < pendingStart_) {
        pending_ = 0;
        s.o = out_ + slot_[b];
    } else if (b < pendingStart_ + pending_) {
        pending_ = b - pendingStart_;
        s.o = out_ + pendingAt_;
    } else {
        s.o = out_ + *slotOf(b);
    }
    if (located_) {
        // The stretch now ahead holds no open brace, but it may hold the last
        // blank or line end.
        if (!(lastBreak_ && lastBreak_ >= after))
            lastBreak_ = lastOf(s.cur, after, kCommandEnd);
        if (!(lastBrace_ && lastBrace_ >= after))
            lastBrace_ = nullptr;
    }
    return s;
}

// "#" drops everything up to and including the next blank, or up to the next
// line end, which stays; without either, the rest of the text yields nothing
// and the pass ends.
template <class Index>
Cursor Pass<Index>::comment(Cursor s, Index pos)
{
    const u8 *p = s.cur;
    while (p < end_ && !kCommandEnd[*p])
        ++p;
    if (p == end_) {
        s.cur = nullptr;
        return s;
    }
    return skipStretch(s, pos, static_cast<std::size_t>(p - s.cur) + (*p == ' ' ? 1 : 0));
}

// A backslash command drops up to and including the next blank (resuming at a
// "%" just before that blank), or up to the next line end, which stays; or,
// when a "{" comes first, up to and including the "{", so the braced argument
// is converted; or, with a "{" but neither blank nor line end at all, up to
// and including the next "}". The pass ends when there is neither blank, line
// end nor "{" ahead, or no "}" to end the command.
template <class Index>
Cursor Pass<Index>::command(Cursor s, Index pos)
{
    if (!located_) {
        lastBreak_ = lastOf(s.cur, end_, kCommandEnd);
        lastBrace_ = lastOf(s.cur, end_, kOpenBrace);
        located_ = true;
    }
    const bool breakAhead = lastBreak_ && lastBreak_ > s.cur;
    const bool braceAhead = lastBrace_ && lastBrace_ > s.cur;
    const u8 *resume;
    if (breakAhead) {
        const u8 *p = s.cur + 1;
        if (braceAhead)
            while (!kCommandEnd[*p] && *p != '{')
                ++p;
        else
            while (!kCommandEnd[*p])
                ++p;
        // After a "{" that comes first, a "% " right behind it would resume
        // at the "%", which is the same place.
        if (*p == '{')
            resume = p + 1;
        else if (*p != ' ')
            resume = p; // a line end
        else
            resume = p[-1] == '%' ? p - 1 : p + 1;
    } else if (braceAhead) {
        const void *close = std::memchr(s.cur, '}', static_cast<std::size_t>(end_ - s.cur));
        if (!close) {
            s.cur = nullptr;
            return s;
        }
        resume = static_cast<const u8 *>(close) + 1;
    } else {
        s.cur = nullptr;
        return s;
    }
    return skipStretch(s, pos, static_cast<std::size_t>(resume - s.cur));
}

// One token that the tables leave open (tableToken gave null), at s.cur.
template <class Index>
Cursor Pass<Index>::step(Cursor s)
{
    const Index pos = static_cast<Index>(s.lend - base_);
    *slotOf(pos) = static_cast<Index>(s.o - out_);
    const u8 *c = s.cur;
    const auto put = [&s](u8 a) { *s.o++ = a; };
    const auto put2 = [&s](u8 a, u8 b) {
        s.o[0] = a;
        s.o[1] = b;
        s.o += 2;
    };
    std::size_t k = 1;
    switch (c[0]) {
    case '\n': case '\r':
        // A braced reph marker finds no open brace before a line end.
        put(c[0]);
        braceCount_ = 0;
        break;
    case 'a': // aa, aa.c, a.c
        if (c[1] == 'a') {
            if (c[2] == '.' && c[3] == 'c') {
                put(kCandraO);
                k = 4;
            } else {
                put(kLongA);
                k = 2;
            }
        } else if (c[2] == 'c') {
            put(kCandraE);
            k = 3;
        } else {
            put('a');
        }
        break;
    case 'A': // A.c, AUM
        if (c[1] == '.' && c[2] == 'c') {
            put(kCandraO);
            k = 3;
        } else if (c[1] == 'U' && c[2] == 'M') {
            put2('o', 'm');
            k = 3;
        } else {
            put(kLongA);
        }
        break;
    case 'e': // e.c
        if (c[2] == 'c') {
            put(kCandraE);
            k = 3;
        } else {
            put('e');
        }
        break;
    case 'k': // kshh; ksh with the ksh code
        if (c[2] == 'h' && (c[3] == 'h' || ksh_)) {
            put2('k', kRetroflexSh);
            k = c[3] == 'h' ? 4 : 3;
        } else {
            put('k');
        }
        break;
    case 'd': // dny
    case 'j': // j~n
        if (c[2] == (c[0] == 'd' ? 'y' : 'n')) {
            put2('j', kPalatalN);
            k = 3;
        } else {
            put(c[0]);
        }
        break;
    case 's': // sh after "}": the retroflex s when k stands before the "}"
        put(s.lend[-2] == 'k' ? kRetroflexSh : kPalatalSh);
        k = 2;
        break;
    case 'l': // ld with the ld code
        if (ld_) {
            put(kVocalicL);
            k = 2;
        } else {
            put('l');
        }
        break;
    case 'M':
        if (const u8 n = nasal(c + 1))
            put(n);
        break;
    case '.': // .m, .n, .r
        if (c[1] == 'r') {
            return reph(s, pos);
        }
        // Without a nasal the dot yields nothing and the m or n is a letter.
        if (const u8 n = nasal(c + 2)) {
            put(n);
            k = 2;
        }
        break;
    case '^': // ^r
        return reph(s, pos);
    case '\\':
        if (c[1] == '\'') {
            put(c[2] == '\'' ? kDoubleSvarita : kSvarita);
            k = c[2] == '\'' ? 3 : 2;
        } else if (c[1] == '_') {
            put(kAnudatta);
            k = 2;
        } else {
            return command(s, pos);
        }
        break;
    case '#':
        return comment(s, pos);
    case '{':
        braces_[braceCount_++] = pos;
        if (c[1] == '|' && c[2] == 'm' && c[3] == '+' && c[4] == '}') {
            put(kCandrabindu);
            k = 5;
        }
        break;
    default:
        break;
    }
    advance(s, slotOf(pos), out_, k);
    return s;
}

template <class Index>
template <bool Track>
std::optional<std::string_view> Pass<Index>::runWith()
{
    // Locals, which the stores into the output cannot touch.
    Index *const slot = slot_;
    u8 *const base = base_;
    u8 *const end = end_;
    u8 *const out = out_;
    u8 *lend = base, *cur = base, *o = out;
    Index pending = 0; // pending_, which shifts the slot offsets of the positions written now
    // Tokens that the tables decide: at most two codes out, at most three
    // characters consumed, whose positions after the first own empty slots.
    const auto emit = [&](const PairToken &t, Index pos) {
        if constexpr (Track)
            slot[pos - pending] = static_cast<Index>(o - out);
        std::memcpy(o, t.out, 2);
        o += t.count;
        if constexpr (Track)
            slot[pos - pending + 1] = slot[pos - pending + 2] = static_cast<Index>(o - out);
    };
    // A token of one character.
    const auto single = [&](const PairToken &t, Index pos) {
        if constexpr (Track)
            slot[pos - pending] = static_cast<Index>(o - out);
        std::memcpy(o, t.out, 2);
        o += t.count;
    };
    while (cur < end) {
        if (lend == cur) {
            // No gap: the converted part ends at the current position.
            // The entries at the next four positions are looked up together.
            // Four tokens of one character each (the common case) are written
            // at once; otherwise two tokens, where the first one's length
            // picks the second.
            while (cur < end) {
                const PairToken &t = pair(cur);
                const PairToken &t1 = pair(cur + 1);
                const PairToken &t2 = pair(cur + 2);
                const PairToken &t3 = pair(cur + 3);
                if ((t.consumed == 1) & (t1.consumed == 1) & (t2.consumed == 1) & (t3.consumed == 1) &
                    (end - cur >= 4)) {
                    const Index pos = static_cast<Index>(cur - base);
                    single(t, pos);
                    single(t1, pos + 1);
                    single(t2, pos + 2);
                    single(t3, pos + 3);
                    cur += 4;
                    continue;
                }
                if (!t.consumed)
                    break;
                emit(t, static_cast<Index>(cur - base));
                cur += t.consumed;
                const PairToken &u = t.consumed == 1 ? t1 : t2;
                if (cur >= end || !u.consumed)
                    break;
                emit(u, static_cast<Index>(cur - base));
                cur += u.consumed;
            }
            lend = cur;
            if (cur >= end)
                break;
            if (const PairToken *t = tableToken(cur, cur[-1])) {
                emit(*t, static_cast<Index>(cur - base));
                lend = cur += t->consumed;
                continue;
            }
        } else {
            while (cur < end) {
                const PairToken *t = tableToken(cur, lend[-1]);
                if (!t)
                    break;
                emit(*t, static_cast<Index>(lend - base));
                // Across the gap: a second character not consumed lands in
                // the gap, or on the first, which has moved already.
                lend[0] = cur[0];
                lend[1] = cur[1];
                if (t->consumed > 2)
                    lend[2] = cur[2];
                lend += t->consumed;
                cur += t->consumed;
            }
            if (cur >= end)
                break;
        }
        if constexpr (!Track)
            if ((cur[0] == '.' || cur[0] == '^') && cur[1] == 'r')
                return std::nullopt;
        const Cursor next = step({lend, cur, o});
        o = next.o;
        pending = pending_;
        if (!next.cur)
            break;
        lend = next.lend;
        cur = next.cur;
    }
    o = flushPending({lend, cur, o}, 0).o; // the output only: no slot is read any more
    return std::string_view(reinterpret_cast<const char *>(out), static_cast<std::size_t>(o - out));
}

} // namespace

std::size_t workSize(std::size_t length)
{
    if (length > std::numeric_limits<std::size_t>::max() / 64)
        return 0;
    return length < kWide ? bytesFor<std::uint32_t>(length) : bytesFor<std::size_t>(length);
}

std::string_view romanize(const char *text, std::size_t length, bool useKshCode, bool useLdCode,
                          unsigned char *work)
{
    if (length < kWide)
        return Pass<std::uint32_t>(text, length, useKshCode, useLdCode, work).run();
    return Pass<std::size_t>(text, length, useKshCode, useLdCode, work).run();
}

} // namespace kv::translit
