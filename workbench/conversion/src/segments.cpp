/*
 * Splits a prepared ITRANS text into ITRANS and English segments. PrepareLine and PrepareParagraph
 * drop each line's text from its first '%' and rewrite "{\m+}" braces. SegmentCutter::Next then
 * yields one segment per call: text between an opening and a closing "##" is English, and a
 * backslash before an escape character makes that character a one-character English segment, which
 * is held in escaped_ for the following call. passageOpen_ carries a passage that is still open
 * from one call to the next. CutSegments calls Next until it returns false.
 */
#include "kaveltor/conversion/segments.hpp"

#include <array>
#include <cstring>

namespace kv::conversion {

namespace {

constexpr std::string_view kHashPair = "##";

// Indexed by the unsigned byte value; only the characters of the literal are true, every other
// entry stays false.
constexpr std::array<bool, 256> makeEscapeTable()
{
    std::array<bool, 256> t{};
    for (char c : std::string_view(".,:;()<>[]@$^&~+|=/?!`\"-*"))
        t[static_cast<unsigned char>(c)] = true;
    return t;
}
constexpr std::array<bool, 256> kEscape = makeEscapeTable();

// Rewrites every "{\m+}" (either case of the m) to "{|m+}" in place.
void rewriteMacroBraces(std::string &text)
{
    std::size_t pos = 0;
    while ((pos = text.find("{\\", pos)) != std::string::npos) {
        // The `| 0x20` folds 'M' to 'm', and pos + 5 <= size keeps indices 2..4 in range; "{\M+}"
        // at pos 0 becomes "{|m+}" and the search resumes at 5.
        if (pos + 5 <= text.size() && (text[pos + 2] | 0x20) == 'm' && text[pos + 3] == '+'
            && text[pos + 4] == '}') {
            text[pos + 1] = '|';
            text[pos + 2] = 'm';
            pos += 5;
        } else {
            // Stepping by one still finds a brace that starts inside an unmatched one, as in
            // "{\{\m+}".
            pos += 1;
        }
    }
}

} // namespace

bool IsEnglishEscape(char c) { return kEscape[static_cast<unsigned char>(c)]; }

std::string_view TrimText(std::string_view text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlankOrControl(text[b]))
        ++b;
    while (e > b && IsBlankOrControl(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

bool IsBlankText(std::string_view text)
{
    for (char c : text)
        if (!IsBlankOrControl(c))
            return false;
    return true;
}

void PrepareLine(std::string_view line, std::string &out)
{
    // With no '%', find gives npos and substr keeps the whole line.
    const std::size_t cut = line.find('%');
    out.assign(line.substr(0, cut));
    rewriteMacroBraces(out);
}

void PrepareParagraph(std::string_view paragraph, std::string &out)
{
    out.clear();
    while (true) {
        // Only "\r\n" separates lines, so a lone '\n' stays inside a line; for example, "a%x\r\nb"
        // becomes "a\r\nb".
        const std::size_t end = paragraph.find("\r\n");
        const std::string_view line = paragraph.substr(0, end);
        out.append(line.substr(0, line.find('%')));
        if (end == std::string_view::npos)
            break;
        out.append("\r\n");
        paragraph.remove_prefix(end + 2);
    }
    // The rewrite runs once, on the joined text.
    rewriteMacroBraces(out);
}

bool FirstHashPairEndsText(std::string_view text)
{
    const std::size_t p = text.find(kHashPair);
    // For example, "ab##" gives true, while "##ab##" gives false because its first pair is not at
    // the end.
    return p != std::string_view::npos && p + 2 == text.size();
}

bool IsWholeEnglish(std::string_view trimmed, bool englishMode)
{
    auto noPairOrEndsWithFirst = [](std::string_view t) {
        return t.find(kHashPair) == std::string_view::npos || FirstHashPairEndsText(t);
    };
    if (!englishMode)
        return trimmed.starts_with(kHashPair) && noPairOrEndsWithFirst(trimmed.substr(2));
    return noPairOrEndsWithFirst(trimmed);
}

bool SegmentCutter::Next(Segment &segment)
{
    // A backslash before an escape character stands for "##", c, "##": the
    // character is one English segment, closed by the second "##".
    if (!escaped_.empty()) {
        segment = {SegmentKind::English, escaped_};
        escaped_ = {};
        stateAfter_ = false; // closed by its own "##", whether or not text follows
        return true;
    }
    if (rest_.empty())
        return false;

    const std::size_t pair = rest_.find(kHashPair);
    if (passageOpen_) {
        if (pair == std::string_view::npos) {
            segment = {SegmentKind::English, rest_};
            rest_ = {};
            stateAfter_ = true;
        } else if (pair == 0) {
            // The passage closes; the cut yields an empty ITRANS segment.
            passageOpen_ = false;
            // The segment is empty, and only the closing "##" is consumed.
            segment = {SegmentKind::Itrans, rest_.substr(0, 0)};
            rest_.remove_prefix(2);
            stateAfter_ = false;
        } else {
            passageOpen_ = false;
            segment = {SegmentKind::English, rest_.substr(0, pair)};
            rest_.remove_prefix(pair + 2);
            stateAfter_ = false; // closed, at the end or followed by more
        }
        return true;
    }

    if (pair == 0) {
        const std::string_view t = rest_.substr(2);
        const std::size_t close = t.find(kHashPair);
        if (close == std::string_view::npos) {
            // Opens a passage that runs on past the end of the text.
            segment = {SegmentKind::English, t};
            rest_ = {};
            stateAfter_ = true;
        } else {
            segment = {SegmentKind::English, t.substr(0, close)};
            rest_ = t.substr(close + 2);
            stateAfter_ = false;
        }
        return true;
    }

    // Backslash rule on the piece before the next "##" (or on the whole rest).
    const std::string_view x = rest_.substr(0, pair);
    std::size_t take = x.size();
    const std::size_t slash = x.find('\\');
    if (slash != std::string_view::npos) {
        // "ab\.c" yields ITRANS "ab", then English "." on the next call, and the rest is "c".
        if (slash + 1 < x.size() && IsEnglishEscape(x[slash + 1])) {
            segment = {SegmentKind::Itrans, x.substr(0, slash)};
            escaped_ = x.substr(slash + 1, 1);
            rest_.remove_prefix(slash + 2);
            stateAfter_ = false;
            return true;
        }
        // When the character after the slash is not an escape, the piece ends just before a second
        // backslash. For "a\b\.c", the first segment is "a\b", and the next call starts at "\.c".
        const std::size_t second = x.find('\\', slash + 1);
        if (second != std::string_view::npos)
            take = second;
    }
    segment = {SegmentKind::Itrans, x.substr(0, take)};
    // When take equals pair, rest_ now starts with "##", and the next call opens a passage.
    rest_.remove_prefix(take);
    stateAfter_ = false;
    return true;
}

std::vector<Segment> CutSegments(std::string_view prepared, bool englishModeIn, bool *englishModeOut)
{
    std::vector<Segment> out;
    SegmentCutter cutter(prepared, englishModeIn);
    Segment s;
    while (cutter.Next(s))
        out.push_back(s);
    // The out-pointer is optional; null skips the report.
    if (englishModeOut)
        *englishModeOut = cutter.EnglishMode();
    return out;
}

} // namespace kv::conversion
