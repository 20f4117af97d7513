// removemacros: the text to show for one English segment.
//
// English passages in ITRANS documents may carry TeX-style typesetting
// commands. This step removes them and keeps the words:
//   - a single character (an escaped punctuation mark such as "." from "\.")
//     comes back unchanged;
//   - a command, a backslash followed by one or more ASCII letters, is removed
//     together with one blank directly after it ("\em word" -> "word");
//   - a brace group directly after a command keeps its content without the
//     braces ("\textbf{bold} type" -> "bold type"); commands inside the group
//     are removed the same way, nested braces inside it are kept; a group
//     that is never closed is not a group: its brace stays;
//   - every other byte passes unchanged (a backslash not followed by a letter,
//     braces not after a command, CR LF, "{|m+}", bytes from 80 up, 00).
// Stateless and thread-safe; linear in the length of the text.
#include <string>
#include <string_view>
#include <vector>

#include "kaveltor/exports.h"
#include "kaveltor/kvresult.hpp"

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// For every "{" of the text, the position of the "}" that closes it (kNone
// when none does); other positions hold kNone.
std::vector<std::size_t> matchBraces(std::string_view text)
{
    std::vector<std::size_t> match(text.size(), kNone);
    std::vector<std::size_t> open;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '{') {
            open.push_back(k);
        } else if (text[k] == '}' && !open.empty()) {
            match[open.back()] = k;
            open.pop_back();
        }
    }
    return match;
}

} // namespace

extern "C" KV_EXPORT void removemacros(KvString *result, const char *text, size_t length)
{
    const std::string_view in = (text && length) ? std::string_view(text, length) : std::string_view();
    std::string out;
    out.reserve(in.size());

    const bool anyCommand = in.find('\\') != std::string_view::npos;
    const std::vector<std::size_t> match = anyCommand ? matchBraces(in) : std::vector<std::size_t>();
    std::vector<std::size_t> dropped; // closing braces still to drop, innermost last

    std::size_t i = 0;
    while (i < in.size()) {
        if (!dropped.empty() && i == dropped.back()) {
            dropped.pop_back();
            ++i;
            continue;
        }
        if (in[i] == '\\' && i + 1 < in.size() && isAsciiLetter(in[i + 1])) {
            std::size_t j = i + 1;
            while (j < in.size() && isAsciiLetter(in[j]))
                ++j;
            if (j < in.size() && in[j] == ' ') {
                ++j;
            } else if (j < in.size() && in[j] == '{' && match[j] != kNone) {
                dropped.push_back(match[j]);
                ++j; // the group's content is read on; its braces go
            }
            i = j;
            continue;
        }
        out.push_back(in[i]);
        ++i;
    }
    kv::storeResult(result, out);
}
