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
#include "romanize.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

#include "kaveltor/codeset.hpp"

namespace kv::translit {
namespace {

using u8 = unsigned char;

// The font code that Romanized writes for the letter with this ITRANS value.
consteval u8 letter(std::string_view itrans)
{
    for (const auto &s : codeset::kTranslitSpecials)
        if ((s.writers & codeset::ByRomanized) && itrans == s.itrans)
            return s.code;
    throw "no letter of the transliteration font has this ITRANS value";
}

constexpr u8 kAnusvara = letter("M");
constexpr u8 kLongA = letter("aa");
constexpr u8 kLongI = letter("ii");
constexpr u8 kLongU = letter("uu");
constexpr u8 kVocalicR = letter("R^i");
constexpr u8 kLongVocalicR = letter("R^I");
constexpr u8 kVocalicL = letter("L^i");
constexpr u8 kLongVocalicL = letter("L^I");
constexpr u8 kCandraE = letter("e.c");
constexpr u8 kCandraO = letter("aa.c");
constexpr u8 kPalatalSh = letter("sh");
constexpr u8 kRetroflexSh = letter("Sh");
constexpr u8 kRetroflexN = letter("N");
constexpr u8 kVelarN = letter("~N");
constexpr u8 kPalatalN = letter("~n");
constexpr u8 kCandrabindu = letter(".N");
constexpr u8 kRetroflexT = letter("T");
constexpr u8 kRetroflexD = letter("D");
constexpr u8 kLetterR = letter("R");
constexpr u8 kLetterL = letter("L");
constexpr u8 kVisarga = letter("H");
constexpr u8 kDottedG = letter("G");
constexpr u8 kUnderlinedKh = letter("K");
constexpr u8 kSvarita = letter("\\'");
constexpr u8 kDoubleSvarita = letter("\\''");
constexpr u8 kAnudatta = letter("\\_");
constexpr u8 kDanda = '|';
constexpr u8 kAvagraha = '\'';

constexpr std::array<bool, 256> makeSet(std::string_view chars)
{
    std::array<bool, 256> set{};
    for (char c : chars)
        set[static_cast<u8>(c)] = true;
    return set;
}

constexpr auto kVowelLetter = makeSet("AIUaeiou");
// Where the backward scan of a reph marker over its cluster stops.
constexpr auto kClusterStop = makeSet(" AIU_aeiou");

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
        lend_ = cur_ = base_;
        end_ = base_ + n;
        out_ = o_ = end_ + kBack;
    }

    std::string_view run();

private:
    void put(u8 a) { *o_++ = a; }
    void put(u8 a, u8 b)
    {
        o_[0] = a;
        o_[1] = b;
        o_ += 2;
    }

    // Moves k characters from the current position into the converted part;
    // the positions after the first own empty slots.
    void advance(Index pos, std::size_t k)
    {
        if (lend_ != cur_)
            std::memmove(lend_, cur_, k);
        lend_ += k;
        cur_ += k;
        const Index after = static_cast<Index>(o_ - out_);
        for (std::size_t j = 1; j < k; ++j)
            slot_[pos + j] = after;
    }

    // The same for a stretch that yields nothing but may hold open braces,
    // which a later braced reph marker can find.
    void skipStretch(Index pos, std::size_t k)
    {
        for (const u8 *p = cur_, *stop = cur_ + k;
             (p = static_cast<const u8 *>(std::memchr(p, '{', static_cast<std::size_t>(stop - p))));
             ++p)
            braces_[braceCount_++] = static_cast<Index>(pos + (p - cur_));
        advance(pos, k);
    }

    u8 nasal(const u8 *c) const;
    void reph(Index i);
    void bracedReph(Index i);
    bool comment(Index pos);
    bool command(Index pos);

    bool ksh_, ld_;
    Index *slot_;          // start offset of each position's slot in the output
    Index *braces_;        // positions of the open braces in the converted part
    std::size_t braceCount_ = 0;
    u8 *base_;             // position 0 of S
    u8 *lend_;             // end of the converted part (the gap starts here)
    u8 *cur_;              // the current position (the gap ends here)
    u8 *end_;              // end of S
    u8 *out_, *o_;         // the output and its end
    // The last blank and the last open brace ahead, found when a backslash
    // command first asks, so that its searches never run past what it drops.
    bool located_ = false;
    const u8 *lastBlank_ = nullptr;
    const u8 *lastBrace_ = nullptr;
};

// The nasal that an anusvara writes before the character at c: the nasal of
// the class of the letter that follows, m before a vowel or labial (also
// across one blank, for a vowel), the dot below otherwise. 0: nothing at all
// (a blank and a vocalic r or l that is spelled with ^ but not completed).
template <class Index>
u8 Pass<Index>::nasal(const u8 *c) const
{
    switch (c[0]) {
    case 'A': case 'I': case 'R': case 'U': case 'a': case 'e': case 'i': case 'o': case 'u':
    case 'b': case 'm': case 'p':
        return 'm';
    case 'C': case 'J': case 'c': case 'j': case kRetroflexSh:
        return kPalatalN;
    case 'G':
        return c[1] == 'Y' ? kPalatalN : kAnusvara;
    case '~':
        return c[1] == 'n' ? kPalatalN : c[1] == 'N' ? kVelarN : kAnusvara;
    case 'D': case 'T': case kLetterR:
        return kRetroflexN;
    case 'N':
        return c[1] == '^' ? kVelarN : kRetroflexN;
    case 'g': case 'k': case 'x': case kCandrabindu:
        return kVelarN;
    case 'n': case 't':
        return 'n';
    case 'd':
        return c[1] == 'n' && c[2] == 'y' ? kPalatalN : 'n';
    case ' ':
        if (kVowelLetter[c[1]])
            return 'm';
        if ((c[1] == 'L' || c[1] == 'R') && c[2] == '^')
            return c[3] == 'i' || c[3] == 'I' ? 'm' : 0;
        return kAnusvara;
    default:
        return kAnusvara;
    }
}

// A reph marker at position i (the marker character, its r after it): the r
// goes in front of the consonants of the syllable before the marker.
template <class Index>
void Pass<Index>::reph(Index i)
{
    if (i == 0) { // no syllable before it: marker and r vanish
        advance(i, 2);
        return;
    }
    if (lend_[-1] == '}') {
        bracedReph(i);
        return;
    }
    // Step back over the syllable's vowel, or over one character of any kind.
    const u8 *q = lend_ - 1;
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
    std::memmove(at + 1, at, static_cast<std::size_t>(o_ - at));
    *at = 'r';
    ++o_;
    for (Index x = i; x > start; --x)
        slot_[x] = slot_[x - 1] + 1;

    // The marker stays in S, its r is deleted; conversion goes on after it.
    *lend_++ = *cur_;
    cur_ += 2;
}

// A reph marker after a braced syllable, "{ma}.r": the nearest open brace
// before the closing one becomes the r, marker and r are deleted, and the
// braced text is converted again after that r.
template <class Index>
void Pass<Index>::bracedReph(Index i)
{
    if (braceCount_ == 0) { // no open brace: the marker yields nothing, its r is a letter
        advance(i, 1);
        return;
    }
    const Index b = braces_[--braceCount_];
    base_[b] = 'r';
    u8 *const after = cur_ + 2;
    const std::size_t m = i - b;
    cur_ = after - m;
    std::memmove(cur_, base_ + b, m);
    lend_ = base_ + b;
    o_ = out_ + slot_[b];
    if (located_) {
        // The stretch now ahead holds no open brace, but it may hold the last blank.
        if (!(lastBlank_ && lastBlank_ >= after))
            lastBlank_ = lastOf(cur_, after, ' ');
        if (!(lastBrace_ && lastBrace_ >= after))
            lastBrace_ = nullptr;
    }
}

// "#" drops everything up to and including the next blank; false when there
// is none, so the rest of the text yields nothing.
template <class Index>
bool Pass<Index>::comment(Index pos)
{
    const void *blank = std::memchr(cur_, ' ', static_cast<std::size_t>(end_ - cur_));
    if (!blank)
        return false;
    skipStretch(pos, static_cast<std::size_t>(static_cast<const u8 *>(blank) + 1 - cur_));
    return true;
}

// A backslash command drops up to and including the next blank (resuming at a
// "%" just before that blank); or, when a "{" comes first, up to and including
// the "{", so the braced argument is converted; or, with a "{" but no blank
// at all, up to and including the next "}". False when the pass ends: neither
// blank nor "{" ahead, or no "}" to end the command.
template <class Index>
bool Pass<Index>::command(Index pos)
{
    if (!located_) {
        lastBlank_ = lastOf(cur_, end_, ' ');
        lastBrace_ = lastOf(cur_, end_, '{');
        located_ = true;
    }
    const bool blankAhead = lastBlank_ && lastBlank_ > cur_;
    const bool braceAhead = lastBrace_ && lastBrace_ > cur_;
    const u8 *resume;
    if (blankAhead) {
        const u8 *p = cur_ + 1;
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
        const void *close = std::memchr(cur_, '}', static_cast<std::size_t>(end_ - cur_));
        if (!close)
            return false;
        resume = static_cast<const u8 *>(close) + 1;
    } else {
        return false;
    }
    skipStretch(pos, static_cast<std::size_t>(resume - cur_));
    return true;
}

template <class Index>
std::string_view Pass<Index>::run()
{
    while (cur_ < end_) {
        const Index pos = static_cast<Index>(lend_ - base_);
        slot_[pos] = static_cast<Index>(o_ - out_);
        const u8 *c = cur_;
        std::size_t k = 1;
        switch (c[0]) {
        case '\n': case '\r': case ' ': case '(': case ')': case '-': case '|':
        case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
        case 'b': case 'f': case 'g': case 'h': case 'm': case 'n': case 'o': case 'p': case 'q':
        case 'r': case 't': case 'v': case 'y': case 'z':
            put(c[0]);
            break;
        case 'a':
            if (c[1] == 'a') {
                if (c[2] == '.' && c[3] == 'c') {
                    put(kCandraO);
                    k = 4;
                } else {
                    put(kLongA);
                    k = 2;
                }
            } else if (c[1] == '.' && c[2] == 'c') {
                put(kCandraE);
                k = 3;
            } else {
                put('a');
            }
            break;
        case 'A':
            if (c[1] == '.' && c[2] == 'c') {
                put(kCandraO);
                k = 3;
            } else if (c[1] == 'U' && c[2] == 'M') {
                put('o', 'm');
                k = 3;
            } else {
                put(kLongA);
            }
            break;
        case 'e':
            if (c[1] == '.' && c[2] == 'c') {
                put(kCandraE);
                k = 3;
            } else {
                put('e');
            }
            break;
        case 'i':
            if (c[1] == 'i') {
                put(kLongI);
                k = 2;
            } else {
                put('i');
            }
            break;
        case 'I':
            put(kLongI);
            break;
        case 'u':
            if (c[1] == 'u') {
                put(kLongU);
                k = 2;
            } else {
                put('u');
            }
            break;
        case 'U':
            put(kLongU);
            break;
        case 'O':
            if (c[1] == 'M') {
                put('o', 'm');
                k = 2;
            }
            break;
        case 'R':
        case 'L':
            if ((c[1] == c[0] || c[1] == '^') && (c[2] == 'i' || c[2] == 'I')) {
                if (c[0] == 'R')
                    put(c[2] == 'i' ? kVocalicR : kLongVocalicR);
                else
                    put(c[2] == 'i' ? kVocalicL : kLongVocalicL);
                k = 3;
            } else {
                put(c[0] == 'R' ? kLetterR : kLetterL);
            }
            break;
        case 'k':
            if (c[1] == 's' && c[2] == 'h' && (c[3] == 'h' || ksh_)) {
                put('k', kRetroflexSh);
                k = c[3] == 'h' ? 4 : 3;
            } else {
                put('k');
            }
            break;
        case 'x':
            put('k', kRetroflexSh);
            break;
        case 'K':
            put(kUnderlinedKh);
            break;
        case 'G':
            if (c[1] == 'Y') {
                put('j', kPalatalN);
                k = 2;
            } else {
                put(kDottedG);
            }
            break;
        case 'd':
            if (c[1] == 'n' && c[2] == 'y') {
                put('j', kPalatalN);
                k = 3;
            } else {
                put('d');
            }
            break;
        case 'j':
            if (c[1] == '~' && c[2] == 'n') {
                put('j', kPalatalN);
                k = 3;
            } else {
                put('j');
            }
            break;
        case 'J':
            if (c[1] == 'N') {
                put(kPalatalN);
                k = 2;
            } else {
                put('z');
            }
            break;
        case '~':
            if (c[1] == 'n' || c[1] == 'N') {
                put(c[1] == 'n' ? kPalatalN : kVelarN);
                k = 2;
            }
            break;
        case 'N':
            if (c[1] == '^') {
                put(kVelarN);
                k = 2;
            } else {
                put(kRetroflexN);
            }
            break;
        case 'c':
            if (c[1] == 'h' && c[2] == 'h') {
                put('c', 'h');
                k = 3;
            } else {
                put('c');
                k = c[1] == 'h' ? 2 : 1;
            }
            break;
        case 'C':
            if (c[1] == 'h') {
                put('c', 'h');
                k = 2;
            }
            break;
        case 'T':
            put(kRetroflexT);
            break;
        case 'D':
            put(kRetroflexD);
            break;
        case 'w':
            put('v');
            break;
        case 's':
            if (c[1] != 'h') {
                put('s');
            } else if (c[2] == 'h') {
                put(kRetroflexSh);
                k = 3;
            } else {
                put(lend_[-2] == 'k' && lend_[-1] == '}' ? kRetroflexSh : kPalatalSh);
                k = 2;
            }
            break;
        case 'S':
            put(kRetroflexSh);
            k = c[1] == 'h' ? 2 : 1;
            break;
        case 'Z':
            put(kRetroflexSh);
            break;
        case 'l':
            if (ld_ && c[1] == 'd') {
                put(kVocalicL);
                k = 2;
            } else {
                put('l');
            }
            break;
        case 'H':
            put(kVisarga);
            break;
        case 'M':
            if (const u8 n = nasal(c + 1))
                put(n);
            break;
        case '.':
            switch (c[1]) {
            case 'm':
            case 'n':
                // Without a nasal the dot yields nothing and the m or n is a letter.
                if (const u8 n = nasal(c + 2)) {
                    put(n);
                    k = 2;
                }
                break;
            case 'N':
                put(kCandrabindu);
                k = 2;
                break;
            case 'a':
                put(kAvagraha);
                k = 2;
                break;
            case 'D':
                put(kVocalicR);
                k = 2;
                break;
            case 'c':
            case 'h':
                k = 2;
                break;
            case 'j':
            case 'k':
            case 'p':
                break;
            case 'r':
                reph(pos);
                continue;
            default:
                put(kDanda);
                break;
            }
            break;
        case '^':
            if (c[1] == 'r') {
                reph(pos);
                continue;
            }
            break;
        case '\\':
            if (c[1] == '\'') {
                put(c[2] == '\'' ? kDoubleSvarita : kSvarita);
                k = c[2] == '\'' ? 3 : 2;
            } else if (c[1] == '_') {
                put(kAnudatta);
                k = 2;
            } else {
                if (!command(pos))
                    return {reinterpret_cast<const char *>(out_), static_cast<std::size_t>(o_ - out_)};
                continue;
            }
            break;
        case '#':
            if (!comment(pos))
                return {reinterpret_cast<const char *>(out_), static_cast<std::size_t>(o_ - out_)};
            continue;
        case '/':
            if (c[1] == '\'' || c[1] == '`')
                k = 2;
            break;
        case '{':
            braces_[braceCount_++] = pos;
            if (c[1] == '|' && c[2] == 'm' && c[3] == '+' && c[4] == '}') {
                put(kCandrabindu);
                k = 5;
            }
            break;
        default: // no rule: yields nothing
            break;
        }
        advance(pos, k);
    }
    return {reinterpret_cast<const char *>(out_), static_cast<std::size_t>(o_ - out_)};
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
