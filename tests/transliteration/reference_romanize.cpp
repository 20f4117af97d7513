/*
 * Models the Romanized conversion of ITRANS text into single-byte font codes by scanning a working
 * copy of the text from left to right. Each call builds a Model. `run` steps through 1-based
 * positions, and `step` writes each token's output into the slot at the token's first position,
 * setting n to the number of extra characters it consumed. Reph markers erase from the working
 * text and shift slots that are already written, and can restart the scan earlier. Backslash
 * commands and # comments skip stretches of text. The result joins all slots, so consumed or
 * unmatched positions add nothing.
 */
#include "reference_romanize.hpp"

#include <cstring>
#include <vector>

namespace rt {
namespace {

// The c != 0 guard is needed because strchr also matches the terminating zero, so without it a 00
// byte would count as a member of every set.
bool in(unsigned char c, const char *set)
{
    return c != 0 && std::strchr(set, c) != nullptr;
}

class Model {
public:
    Model(std::string_view text, bool ksh, bool ld) : s_(text), ksh_(ksh), ld_(ld) {}

    std::string run()
    {
        // slot_[i] takes the output of the token that starts at i, and index 0 stays unused.
        long i = 1;
        while (i <= len()) {
            // The slots are kept ten beyond i so that step can write slot_[i] and reph can shift
            // slots up to i. len() is read again on each pass because reph shortens s_.
            if (static_cast<long>(slot_.size()) < i + 10)
                slot_.resize(static_cast<std::size_t>(i + 10));
            long n = 0;
            const Step r = step(i, n);
            // End drops the rest of the text, but the slots filled so far still form the result.
            if (r == Step::End)
                break;
            if (r == Step::Restart) {
                i = restartAt_;
                continue;
            }
            i += n + 1;
        }
        std::string out;
        for (const std::string &s : slot_)
            out += s;
        return out;
    }

private:
    enum class Step { Next, Restart, End };

    long len() const { return static_cast<long>(s_.size()); }
    // Positions outside 1..len() read as 0, which is in no set, so lookbehind such as at(i - 2)
    // and lookahead past the end need no bounds checks.
    unsigned char at(long x) const { return x >= 1 && x <= len() ? static_cast<unsigned char>(s_[x - 1]) : 0; }
    // Returns the 1-based position of the first match at or after from, or 0 when there is none.
    long find(long from, const char *set) const
    {
        for (long x = from; x <= len(); ++x)
            if (in(at(x), set))
                return x;
        return 0;
    }
    static bool lineEnd(unsigned char c) { return c == '\r' || c == '\n'; }

    // 0 for nothing
    std::string nasal(long j) const
    {
        // Picks the anusvara's letter from the character at j. For "aMk", at(j) is 'k', which is
        // in "gkx", so "\xEC" is returned.
        const unsigned char c = at(j), d = at(j + 1);
        if (in(c, "AIRUaeioubmp"))
            return "m";
        if (in(c, "CJcj") || c == 0xF1 || (c == 'G' && d == 'Y') || (c == 'd' && d == 'n' && at(j + 2) == 'y') ||
            (c == '~' && d == 'n'))
            return "\xEF";
        if (in(c, "DT") || c == 0xF5 || (c == 'N' && d != '^'))
            return "\xEB";
        if (in(c, "gkx") || c == 0xF0 || (c == 'N' && d == '^') || (c == '~' && d == 'N'))
            return "\xEC";
        if (in(c, "ntd"))
            return "n";
        if (c == ' ') {
            if (in(d, "AIUaeiou"))
                return "m";
            if (in(d, "LR") && at(j + 2) == '^')
                return in(at(j + 3), "iI") ? "m" : "";
        }
        return "\xE0";
    }

    Step step(long i, long &n)
    {
        std::string &o = slot_[static_cast<std::size_t>(i)];
        const unsigned char c = at(i), c1 = at(i + 1), c2 = at(i + 2), c3 = at(i + 3);
        // tok stores the output and sets n to the characters consumed beyond the first, so "aa"
        // gives n = 1 and run resumes two positions on.
        auto tok = [&](const char *out, long consumed) {
            o = out;
            n = consumed - 1;
        };
        // A character that reaches no branch, or a branch that sets nothing, leaves o empty and n
        // at 0, so it yields nothing.
        if (c == '\n' || c == '\r' || in(c, " ()-|0123456789bfghmnopqrtvyz")) {
            o = std::string(1, static_cast<char>(c));
        } else if (c == 'a') {
            // Longer tokens are tested first, so "aa.c" is read as one token rather than "aa"
            // followed by ".c".
            if (c1 == 'a' && c2 == '.' && c3 == 'c') tok("\xF4", 4);
            else if (c1 == 'a') tok("\xE4", 2);
            else if (c1 == '.' && c2 == 'c') tok("\xEA", 3);
            else tok("a", 1);
        } else if (c == 'A') {
            if (c1 == '.' && c2 == 'c') tok("\xF4", 3);
            else if (c1 == 'U' && c2 == 'M') tok("om", 3);
            else tok("\xE4", 1);
        } else if (c == 'e') {
            if (c1 == '.' && c2 == 'c') tok("\xEA", 3);
            else tok("e", 1);
        } else if (c == 'i') {
            c1 == 'i' ? tok("\xE9", 2) : tok("i", 1);
        } else if (c == 'I') {
            tok("\xE9", 1);
        } else if (c == 'u') {
            c1 == 'u' ? tok("\xFC", 2) : tok("u", 1);
        } else if (c == 'U') {
            tok("\xFC", 1);
        } else if (c == 'O') {
            if (c1 == 'M') tok("om", 2);
        } else if (c == 'R') {
            if ((c1 == 'R' || c1 == '^') && c2 == 'i') tok("\xE5", 3);
            else if ((c1 == 'R' || c1 == '^') && c2 == 'I') tok("\xE8", 3);
            else tok("\xF5", 1);
        } else if (c == 'L') {
            if ((c1 == 'L' || c1 == '^') && c2 == 'i') tok("\xFF", 3);
            else if ((c1 == 'L' || c1 == '^') && c2 == 'I') tok("\xFD", 3);
            else tok("\xF8", 1);
        } else if (c == 'k') {
            // Plain ksh takes the shh code only with ksh_ set; otherwise it gives k, and the sh is
            // converted on its own.
            if (c1 == 's' && c2 == 'h' && c3 == 'h') tok("k\xF1", 4);
            else if (ksh_ && c1 == 's' && c2 == 'h') tok("k\xF1", 3);
            else tok("k", 1);
        } else if (c == 'x') {
            tok("k\xF1", 1);
        } else if (c == 'K') {
            tok("\xFB", 1);
        } else if (c == 'G') {
            c1 == 'Y' ? tok("j\xEF", 2) : tok("\xFA", 1);
        } else if (c == 'd') {
            (c1 == 'n' && c2 == 'y') ? tok("j\xEF", 3) : tok("d", 1);
        } else if (c == 'j') {
            (c1 == '~' && c2 == 'n') ? tok("j\xEF", 3) : tok("j", 1);
        } else if (c == 'J') {
            c1 == 'N' ? tok("\xEF", 2) : tok("z", 1);
        } else if (c == '~') {
            if (c1 == 'n') tok("\xEF", 2);
            else if (c1 == 'N') tok("\xEC", 2);
        } else if (c == 'N') {
            c1 == '^' ? tok("\xEC", 2) : tok("\xEB", 1);
        } else if (c == 'c') {
            if (c1 == 'h' && c2 == 'h') tok("ch", 3);
            else if (c1 == 'h') tok("c", 2);
            else tok("c", 1);
        } else if (c == 'C') {
            if (c1 == 'h') tok("ch", 2);
        } else if (c == 'T') {
            tok("\xF6", 1);
        } else if (c == 'D') {
            tok("\xF2", 1);
        } else if (c == 'w') {
            tok("v", 1);
        } else if (c == 's') {
            if (c1 == 'h' && c2 == 'h') tok("\xF1", 3);
            else if (c1 == 'h') tok(at(i - 2) == 'k' && at(i - 1) == '}' ? "\xF1" : "\xE7", 2);
            else tok("s", 1);
        } else if (c == 'S' && c1 == 'h') {
            tok("\xF1", 2);
        } else if (c == 'S' || c == 'Z') {
            tok("\xF1", 1);
        } else if (c == 'l') {
            (ld_ && c1 == 'd') ? tok("\xFF", 2) : tok("l", 1);
        } else if (c == 'H') {
            tok("\xF9", 1);
        } else if (c == 'M') {
            // M consumes only itself, so the next character is still converted as usual.
            o = nasal(i + 1);
        } else if (c == '.' && (c1 == 'm' || c1 == 'n')) {
            o = nasal(i + 2);
            // When nasal yields nothing, the m or n is not consumed and is converted as a letter
            // in the next step.
            n = o.empty() ? 0 : 1;
        } else if (c == '.' && c1 == 'N') {
            tok("\xF0", 2);
        } else if (c == '.' && c1 == 'a') {
            tok("'", 2);
        } else if (c == '.' && (c1 == 'c' || c1 == 'h')) {
            // .c and .h drop both of their characters, while .j, .k and .p below drop only the
            // dot.
            n = 1;
        } else if (c == '.' && (c1 == 'j' || c1 == 'k' || c1 == 'p')) {
        } else if ((c == '.' || c == '^') && c1 == 'r') {
            return reph(i, n);
        } else if (c == '.' && c1 == 'D') {
            tok("\xE5", 2);
        } else if (c == '.') {
            tok("|", 1);
        } else if (c == '\\' && c1 == '\'' && c2 == '\'') {
            tok("\xF7", 3);
        } else if (c == '\\' && c1 == '\'') {
            tok("\xD7", 2);
        } else if (c == '\\' && c1 == '_') {
            tok("\xDE", 2);
        } else if (c == '\\') {
            return escape(i, n);
        } else if (c == '#') {
            // up to the blank, with it, or up to the line end, without it
            const long b = find(i, " \r\n");
            // With neither a blank nor a line end ahead, the comment runs to the end of the text.
            if (!b)
                return Step::End;
            n = lineEnd(at(b)) ? b - i - 1 : b - i;
        } else if (c == '/') {
            if (c1 == '\'' || c1 == '`')
                n = 1;
        } else if (c == '{') {
            if (c1 == '|' && c2 == 'm' && c3 == '+' && at(i + 4) == '}')
                tok("\xF0", 5);
        }
        return Step::Next;
    }

    Step reph(long i, long &n)
    {
        // The nearest { on the same line becomes the r, and the marker and its r are erased while
        // the } stays. The scan then restarts at the brace, so "{ka}.r" becomes "rka}" and gives
        // r, k, a.
        if (at(i - 1) == '}') {
            long b = 0;
            for (long x = i - 2; x >= 1 && !b && !lineEnd(at(x)); --x)
                if (at(x) == '{')
                    b = x;
            if (!b)
                return Step::Next; // the marker yields nothing, the r is a letter
            s_[static_cast<std::size_t>(b - 1)] = 'r';
            s_.erase(static_cast<std::size_t>(i - 1), 2);
            for (long x = b; x <= i; ++x)
                slot_[static_cast<std::size_t>(x)].clear();
            restartAt_ = b;
            return Step::Restart;
        }
        // A marker at the start of the text or of a line drops itself and its r.
        if (i == 1 || lineEnd(at(i - 1))) {
            n = 1;
            return Step::Next;
        }
        long q = i - 1;
        const unsigned char v = at(q), u = at(q - 1);
        if (in(v, "AIUaeiou")) {
            if ((u == 'a' && in(v, "aiu")) || (u == 'i' && v == 'i') || (u == 'u' && v == 'u'))
                q -= 1;
            else if (in(v, "iI") && u == '^' && in(at(q - 2), "LR"))
                q -= 2;
        }
        long p = q;
        // p walks back over the cluster until it reaches the text start or a character from the
        // stop set.
        while (p > 1 && !in(at(p - 1), " AIU_aeiou\r\n"))
            --p;
        // Only the r is erased, so the marker stays in s_ and a later marker's cluster walk passes
        // over it. For "ka^r", p = 1 and the slots become r, k, a.
        s_.erase(static_cast<std::size_t>(i), 1);
        for (long x = i; x > p; --x)
            slot_[static_cast<std::size_t>(x)] = slot_[static_cast<std::size_t>(x - 1)];
        slot_[static_cast<std::size_t>(p)] = "r";
        return Step::Next;
    }

    Step escape(long i, long &n)
    {
        long p1 = 0;
        const long blank = find(i, " \r\n");
        // When a line end comes first, the command stops at a { before it, which is then read as a
        // lone brace, or else just before the line end.
        if (blank && lineEnd(at(blank))) {
            // the command ends at the line end, which stays
            const long brace = find(i, "{");
            n = brace && brace < blank ? brace - i : blank - i - 1;
            return Step::Next;
        }
        if (blank) {
            p1 = blank - i + 1;
            // Resuming at the % makes the % yield nothing and keeps the blank, so "ka\x% ka" gives
            // "ka ka".
            if (at(blank - 1) == '%')
                p1 -= 2;
        }
        const long brace = find(i, "{");
        const long p2 = brace ? brace - i + 1 : 0;
        if (!blank && !brace)
            return Step::End;
        // p1 and p2 are the lengths from the backslash through the blank or the {. Stopping at a {
        // skips the brace too, so its contents are converted.
        if (blank && (!brace || p1 <= p2)) {
            n = p1 - 1;
        } else if (blank) {
            n = p2 - 1;
        } else {
            // With no blank, the command runs through the first } at or after the backslash, which
            // may lie before the {.
            const long close = find(i, "}");
            if (!close)
                return Step::End;
            n = close - i;
        }
        return Step::Next;
    }

    // s_ is the working text that reph shortens, slot_ holds one output per position, and
    // restartAt_ carries reph's restart position to run.
    std::string s_;
    bool ksh_, ld_;
    std::vector<std::string> slot_;
    long restartAt_ = 0;
};

} // namespace

std::string referenceRomanize(std::string_view text, bool useKshCode, bool useLdCode)
{
    return Model(text, useKshCode, useLdCode).run();
}

} // namespace rt
