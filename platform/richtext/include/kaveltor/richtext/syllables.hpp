// Where a word may be broken between lines when it is wider than its line:
// between syllables only, never inside a conjunct or an ITRANS letter, never
// between a consonant and its vowel signs or marks.
//
// A line may start at a syllable that begins with its consonants (after a
// vowel or a sign that ends the syllable before), and right after a
// non-letter (a blank, a hyphen, a digit or punctuation) before a letter.
#pragma once

#include <cstddef>
#include <string_view>

namespace kv::richtext {

// The three kinds of 8-bit text the panes show.
enum class SyllableText {
    Latin,      // ITRANS (and other Latin text) in an ordinary font
    Devanagari, // Devanagari font codes, in drawing order
    Translit,   // transliteration font codes
};

// Whether a line may start at `at` (0 < at < size) of `bytes`; false at
// either end.
bool syllableBreakBefore(std::string_view bytes, std::size_t at, SyllableText kind);

} // namespace kv::richtext
