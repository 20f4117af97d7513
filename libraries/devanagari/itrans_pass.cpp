// The ITRANS to Devanagari pass.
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
#include "itrans_pass.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "consonants.hpp"
#include "tokens.hpp"
#include "kaveltor/kvresult.hpp"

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

// The commonest steps are converted by runFastSteps, without branching on
// the text and with its state in locals (see tokens.hpp for which steps);
// every other step goes through step(), the general rules, which may rewrite
// W or grow the buffers.
void Pass::run(bool fastSteps)
{
    idx i = 1;
    while (i <= len()) {
        if (nearGap(i))
            closeGap(i);
        if (fastSteps) {
            i = runFastSteps(i);
            if (i > len())
                break;
            if (nearGap(i))
                closeGap(i);
        }
        if (ocap_ - on_ < kMaxStep)
            growOut();
        const idx skip = step(i);
        if (skip == kEnd)
            break;
        i += skip + 1;
    }
}

// Converts fast steps from position i on, as long as they last; returns the
// position at which the general rules must take over (or past the end).
idx Pass::runFastSteps(idx i)
{
    // A fast step consumes at least one character and writes at most four
    // codes, so the loop runs over as many characters as a quarter of the
    // free output room and needs no check of its own.
    if (ocap_ - on_ < kMaxStep + 256)
        growOut();
    const u8 *const buf = buf_;
    const idx base = base_;
    const idx end = end_;
    char8_t *const out0 = out_;
    char8_t *out = out0 + on_;
    const u8 *p = buf + (base + i);
    const idx stop = gapOpen_ ? gapStart_ - kGapMargin : end;
    const u8 *const pStop = buf + std::min(stop, base + i + (ocap_ - on_ - kMaxStep) / 4);
    while (p < pStop) {
        std::uint32_t word; // p[0..3], p[0] lowest
        std::memcpy(&word, p, sizeof word);
        word = littleEndian(word);
        const u8 c0 = p[0], c1 = p[1], c2 = p[2];
        // The next position hangs on h and the pair after the token;
        // both come from the bytes already loaded, without branches.
        const int h = (c1 == 'h') & static_cast<int>(kHasHMask >> (c0 & 63)) & ((c0 >> 6) == 1);
        // Both candidate pairs are looked up at once and one is picked,
        // so the look-up does not wait for h.
        const std::uint8_t pairNoH = kPairs[(word >> 8) & 0xFFFF];
        const std::uint8_t pairH = kPairs[word >> 16];
        const std::uint8_t pair = h ? pairH : pairNoH;
        unsigned kind = pair >> kPairKindShift;
        unsigned advance = pair & kPairAdvanceBits;
        if (kind >= KindCount) [[unlikely]] {
            // RR, R^, LL or L^: the third character after the token decides.
            kind = continuationThird(static_cast<std::uint8_t>(kind), p[3 + h]);
            advance = static_cast<unsigned>(kKindSkip[kind] + 1);
        }
        const FastStart &s = kFastStarts[c0];
        const FastOut &o = kFastOuts[s.row[h]][kind];
        if ((o.slowMask | (kLongSecond[c1] & kLongThird[c2] & s.longer)) & longMask_)
            break; // the step needs the general rules
        std::memcpy(out, o.b, sizeof o.b); // all four, o.len of them count
        out += o.len;
        p += s.length + h + (advance & s.advanceMask);
    }
    on_ = out - out0;
    return (p - buf) - base;
}

idx Pass::step(idx i)
{
    const u8 *p = at(i);
    const TokenStart &t = kTokenStarts[p[0]];
    if (t.id[0] != 0xFF)
        return plainConsonant(i, p, t);
    switch (p[0]) {
    case '\n': case '\r': case ' ': case '-':
    case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9':
        put(p[0]);
        return 0;

    case 'C': return p[1] == 'h' ? consonant(i, Chh, 2) : 0;
    case '~':
        if (p[1] == 'N')
            return consonant(i, Nga, 2);
        return p[1] == 'n' ? consonant(i, Nya, 2) : 0;
    case 'G': return p[1] == 'Y' ? consonant(i, GY, 2) : nukta(i, "g");
    case 'J': return p[1] == 'N' ? consonant(i, Nya, 2) : nukta(i, "j");
    case 'L': return letterL(i);
    case 'r': return letterR(i);

    case 'q': return nukta(i, p[1] == 'h' ? std::string_view("k{}") : std::string_view("k"));
    case 'K': return nukta(i, "kh");
    case 'z': return nukta(i, "j");
    case 'f': return nukta(i, "ph");

    case 'a': case 'A': case 'i': case 'I': case 'u': case 'U': case 'e': case 'o':
        return vowelLetter(i);
    case 'R': return letterCapitalR(i);

    case 'M': put(0x3C); return 0;
    case 'H': put(0x3E); return 0;
    case '.': return dot(i);
    case '|':
        if (p[1] == '|') {
            danda(i, 0x2E);
            return 1;
        }
        danda(i, 0x2C);
        return 0;
    case '^':
        if (p[1] != 'r')
            return 0;
        put(0x52);
        return 1;
    case 'O':
        if (p[1] != 'M')
            return 0;
        put(0x60);
        return 1;
    case '{': return brace(i);
    case '\\': return backslash(i);
    case '#': return hashRule(i);
    default: return 0; // no rule: the byte yields nothing
    }
}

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

// A nukta letter writes the nukta and puts its consonant's letters after
// itself, to be converted with what follows.
idx Pass::nukta(idx i, std::string_view letters)
{
    put(0x88);
    insertAfter(i, letters);
    return 0;
}

} // namespace

void convertItrans(KvString *result, const unsigned char *text, std::size_t length, bool useLdCode,
                   bool fastSteps)
{
    if (!text)
        length = 0;
    Pass pass(text, length, useLdCode);
    pass.run(fastSteps);
    kv::storeResult(result, pass.result());
}

} // namespace kv::devanagari
