// The conjunct pass of the Ligature library, for its export and for the step
// before it (iinsertion), which needs to know where the glyphs that the pass
// forms begin and end.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kv::ligature {

// Input padding: kPadBefore codes before the text and kPadAfter after it,
// all 00, which no rule matches.
inline constexpr std::size_t kPadBefore = 2;
inline constexpr std::size_t kPadAfter = 5;
// Spare room after the output: rules copy their (up to four) codes at once.
inline constexpr std::size_t kOutSpare = 8;

// The pass over n codes. padded: the text with its padding; out: room for
// 2n + kOutSpare codes. Returns the output length.
std::size_t convert(const std::uint8_t *padded, std::size_t n, std::uint8_t *out, bool useKsh, bool halantaYa);

// The longest text lastHalantBreak looks at.
inline constexpr std::size_t kMaxBreakText = 40;

// The last place p, 1 <= p <= last (last < n), at which the n codes can be cut
// so that the pass makes of the two parts exactly what it makes of the whole
// text, and the first part ends in a visible halant (21, 9C or 89): there the
// glyphs in front are finished, and the codes after p start a glyph group of
// their own. 0 when there is none, or when n > kMaxBreakText. Read with the
// options off (no ksh code, no Halanta-Ya).
//   64 9C 64 9C 76 -> 2 (d halant, then dv)     66 9C C9 -> 2 (D halant, bh)
//   64 9C 76 -> 0 (dv is one glyph)             4B 6B 9C 74 -> 3 (kk halant, t)
std::size_t lastHalantBreak(const std::uint8_t *codes, std::size_t n, std::size_t last);

} // namespace kv::ligature
