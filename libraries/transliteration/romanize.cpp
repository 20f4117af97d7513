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
// single output buffer and are found by their start offsets, so a reph marker
// rotates only the bytes of its own syllable.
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
    // slot starts, open braces, S with its padding, the output (2 bytes per position at most)
    return (n + 8) * sizeof(Index) + (n + 1) * sizeof(Index) + kFront + n + kBack + 2 * n + 16;
}

// The last c in [from, to), or null.
const u8 *lastOf(const u8 *from, const u8 *to, u8 c)
{
    while (to > from)
        if (*--to == c)
            return to;
    return nullptr;
}

// Where the pass stands: the gap in S and the end of the output. Kept in
// locals of the main loop, where stores into the output cannot touch it.
struct Cursor {
    u8 *lend; // end of the converted part of S, where the gap starts
    u8 *cur;  // the current position, where the gap ends; null: the pass has ended
    u8 *o;    // end of the output
};

// Moves k characters from the current position into the converted part; the
// positions after the first own empty slots.
template <class Index>
inline void advance(Cursor &s, Index *slot, const u8 *out, Index pos, std::size_t k)
{
    if (s.lend != s.cur)
        std::memmove(s.lend, s.cur, k);
    s.lend += k;
    s.cur += k;
    const Index after = static_cast<Index>(s.o - out);
    for (std::size_t j = 1; j < k; ++j)
        slot[pos + j] = after;
}

template <class Index>
class Pass {
public:
    Pass(const char *text, std::size_t n, bool useKshCode, bool useLdCode, u8 *work)
        : ksh_(useKshCode), ld_(useLdCode)
    {
        slot_ = reinterpret_cast<Index *>(work);
        braces_ = slot_ + n + 8;
        u8 *s = reinterpret_cast<u8 *>(braces_ + n + 1);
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
        advance(s, slot_, out_, pos, k);
        return s;
    }

    Cursor reph(Cursor s, Index i);
    Cursor bracedReph(Cursor s, Index i);
    Cursor comment(Cursor s, Index pos);
    Cursor command(Cursor s, Index pos);
    [[gnu::noinline]] Cursor step(Cursor s);

    bool ksh_, ld_;
    Index *slot_;   // start offset of each position's slot in the output
    Index *braces_; // positions of the open braces in the converted part
    std::size_t braceCount_ = 0;
    u8 *base_;      // position 0 of S
    u8 *end_;       // end of S
    u8 *out_;       // the output
    // The last blank and the last open brace ahead, found when a backslash
    // command first asks, so that its searches never run past what it drops.
    bool located_ = false;
    const u8 *lastBlank_ = nullptr;
    const u8 *lastBrace_ = nullptr;
};

// A reph marker at position i (the marker character, its r after it): the r
// goes in front of the consonants of the syllable before the marker.
template <class Index>
Cursor Pass<Index>::reph(Cursor s, Index i)
{
    if (i == 0) { // no syllable before it: marker and r vanish
        advance(s, slot_, out_, i, 2);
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
    while (p > base_ && !kClusterStop[p[-1]])
        --p;
    const Index start = static_cast<Index>(p - base_);

    // The slots from start to i - 1 move one on (the last fills the marker's
    // slot) and the slot at start becomes r.
    u8 *at = out_ + slot_[start];
    std::memmove(at + 1, at, static_cast<std::size_t>(s.o - at));
    *at = 'r';
    ++s.o;
    for (Index x = i; x > start; --x)
        slot_[x] = slot_[x - 1] + 1;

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
        advance(s, slot_, out_, i, 1);
        return s;
    }
    const Index b = braces_[--braceCount_];
    base_[b] = 'r';
    u8 *const after = s.cur + 2;
    const std::size_t m = i - b;
    s.cur = after - m;
    std::memmove(s.cur, base_ + b, m);
    s.lend = base_ + b;
    s.o = out_ + slot_[b];
    if (located_) {
        // The stretch now ahead holds no open brace, but it may hold the last blank.
        if (!(lastBlank_ && lastBlank_ >= after))
            lastBlank_ = lastOf(s.cur, after, ' ');
        if (!(lastBrace_ && lastBrace_ >= after))
            lastBrace_ = nullptr;
    }
    return s;
}

// "#" drops everything up to and including the next blank; without one, the
// rest of the text yields nothing and the pass ends.
template <class Index>
Cursor Pass<Index>::comment(Cursor s, Index pos)
{
    const void *blank = std::memchr(s.cur, ' ', static_cast<std::size_t>(end_ - s.cur));
    if (!blank) {
        s.cur = nullptr;
        return s;
    }
    return skipStretch(s, pos, static_cast<std::size_t>(static_cast<const u8 *>(blank) + 1 - s.cur));
}

// A backslash command drops up to and including the next blank (resuming at a
// "%" just before that blank); or, when a "{" comes first, up to and including
// the "{", so the braced argument is converted; or, with a "{" but no blank
// at all, up to and including the next "}". The pass ends when there is
// neither blank nor "{" ahead, or no "}" to end the command.
template <class Index>
Cursor Pass<Index>::command(Cursor s, Index pos)
{
    if (!located_) {
        lastBlank_ = lastOf(s.cur, end_, ' ');
        lastBrace_ = lastOf(s.cur, end_, '{');
        located_ = true;
    }
    const bool blankAhead = lastBlank_ && lastBlank_ > s.cur;
    const bool braceAhead = lastBrace_ && lastBrace_ > s.cur;
    const u8 *resume;
    if (blankAhead) {
        const u8 *p = s.cur + 1;
        if (braceAhead)
            while (*p != ' ' && *p != '{')
                ++p;
        else
            p = static_cast<const u8 *>(std::memchr(p, ' ', static_cast<std::size_t>(end_ - p)));
        // After a "{" that comes first, a "% " right behind it would resume
        // at the "%", which is the same place.
        if (*p == '{')
            resume = p + 1;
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
    slot_[pos] = static_cast<Index>(s.o - out_);
    const u8 *c = s.cur;
    const auto put = [&s](u8 a) { *s.o++ = a; };
    const auto put2 = [&s](u8 a, u8 b) {
        s.o[0] = a;
        s.o[1] = b;
        s.o += 2;
    };
    std::size_t k = 1;
    switch (c[0]) {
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
    advance(s, slot_, out_, pos, k);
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
    // Tokens that the tables decide: at most two codes out, at most three
    // characters consumed, whose positions after the first own empty slots.
    const auto emit = [&](const PairToken &t, Index pos) {
        if constexpr (Track)
            slot[pos] = static_cast<Index>(o - out);
        std::memcpy(o, t.out, 2);
        o += t.count;
        if constexpr (Track)
            slot[pos + 1] = slot[pos + 2] = static_cast<Index>(o - out);
    };
    // A token of one character.
    const auto single = [&](const PairToken &t, Index pos) {
        if constexpr (Track)
            slot[pos] = static_cast<Index>(o - out);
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
        if (!next.cur)
            break;
        lend = next.lend;
        cur = next.cur;
    }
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
