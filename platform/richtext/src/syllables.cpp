#include "kaveltor/richtext/syllables.hpp"

#include <cstdint>
#include <string_view>

#include "kaveltor/codeset.hpp"

namespace kv::richtext {

namespace {

// What a letter does to the syllables around it.
enum class Part : std::uint8_t {
    Other,     // not a letter: blanks, digits, punctuation
    Consonant, // may begin a syllable (its consonants)
    Vowel,     // ends a syllable's consonants
    Sign,      // follows a vowel and ends its syllable (anusvara, visarga)
    Joined,    // part of the letter before or after it (^ of R^i, accents)
};

bool isAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isVowelLetter(unsigned char c) { return std::string_view("aeiouAIUEO").find(static_cast<char>(c)) != std::string_view::npos; }

unsigned char at(std::string_view s, std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0; }

// ITRANS: the letters of one sound may be several (kSh, aa, R^i, ~n, .D,
// .N, \_); only the first of them begins anything.
Part latinPart(std::string_view s, std::size_t i)
{
    const unsigned char c = at(s, i);
    const unsigned char prev = i > 0 ? at(s, i - 1) : 0;
    const unsigned char next = at(s, i + 1);
    if (c == '\\' || prev == '\\' || c == '^')
        return Part::Joined;
    constexpr std::string_view kDotSigns = "NnmahH"; // .N .n .m .a .h (the halant)
    if (c == '.') {
        if (!isAsciiLetter(next))
            return Part::Other;
        if (kDotSigns.find(static_cast<char>(next)) != std::string_view::npos)
            return Part::Sign;
        return next == 'D' ? Part::Consonant : Part::Joined;
    }
    if (prev == '.' && isAsciiLetter(c))
        return kDotSigns.find(static_cast<char>(c)) != std::string_view::npos ? Part::Sign : Part::Joined;
    if (c == '~')
        return next == 'n' || next == 'N' ? Part::Consonant : Part::Joined;
    if (prev == '~' && isAsciiLetter(c))
        return Part::Joined;
    if (isVowelLetter(c))
        return Part::Vowel;
    if (c == 'M' || c == 'H')
        return Part::Sign;
    return isAsciiLetter(c) ? Part::Consonant : Part::Other;
}

// Transliteration font codes, by the ITRANS each one reads as.
Part translitPart(std::string_view s, std::size_t i)
{
    const unsigned char c = at(s, i);
    const std::string_view r = codeset::kTranslitReading[c];
    if (r.empty())
        return isAsciiLetter(c) ? Part::Consonant : Part::Other;
    if (r[0] == '\\')
        return Part::Joined;
    if (r == "M" || r == "H" || r == ".N" || r == ".a")
        return Part::Sign;
    if (isVowelLetter(static_cast<unsigned char>(r[0])) || r.starts_with("R^") || r.starts_with("L^"))
        return Part::Vowel;
    return isAsciiLetter(static_cast<unsigned char>(r[0])) || r[0] == '~' ? Part::Consonant : Part::Other;
}

bool latinBreak(std::string_view s, std::size_t at, Part (*part)(std::string_view, std::size_t))
{
    const Part before = part(s, at - 1), here = part(s, at);
    if (before == Part::Other)
        return here != Part::Other;
    if (here != Part::Consonant || (before != Part::Vowel && before != Part::Sign))
        return false;
    // The consonants must have a vowel of their own: a word's last
    // consonants stay with the syllable before them.
    std::size_t i = at;
    while (i < s.size() && (part(s, i) == Part::Consonant || part(s, i) == Part::Joined))
        ++i;
    return i < s.size() && part(s, i) == Part::Vowel;
}

// Devanagari font codes in drawing order: a syllable is its prefixes (half
// forms, nukta prefixes, the short i sign drawn before the consonant), its
// base glyph, and what follows the base (vowel signs, r- and ya-forms, reph,
// halant, signs, accents).
enum class Glyph : std::uint8_t { Other, Prefix, Base, After };

Glyph devGlyph(unsigned char code)
{
    using codeset::DevClass;
    if (code == 0x69)
        return Glyph::Prefix;
    switch (codeset::dev(code).cls) {
    case DevClass::HalfForm:
    case DevClass::Nukta:
        return Glyph::Prefix;
    case DevClass::FullConsonant:
    case DevClass::Conjunct:
    case DevClass::ConsonantVowel:
    case DevClass::IndependentVowel:
        return Glyph::Base;
    case DevClass::FollowForm:
    case DevClass::VowelSign:
    case DevClass::Sign:
    case DevClass::Reph:
    case DevClass::Halant:
    case DevClass::Accent:
        return Glyph::After;
    default:
        return Glyph::Other;
    }
}

bool devanagariBreak(std::string_view s, std::size_t at)
{
    const Glyph before = devGlyph(static_cast<unsigned char>(s[at - 1]));
    const Glyph here = devGlyph(static_cast<unsigned char>(s[at]));
    if (before == Glyph::Other)
        return here != Glyph::Other;
    return (here == Glyph::Prefix || here == Glyph::Base) && (before == Glyph::Base || before == Glyph::After);
}

} // namespace

bool syllableBreakBefore(std::string_view bytes, std::size_t at, SyllableText kind)
{
    if (at == 0 || at >= bytes.size())
        return false;
    if (bytes[at - 1] == ' ' || bytes[at - 1] == '\t')
        return true; // between words
    switch (kind) {
    case SyllableText::Devanagari:
        return devanagariBreak(bytes, at);
    case SyllableText::Translit:
        return latinBreak(bytes, at, translitPart);
    case SyllableText::Latin:
        break;
    }
    return latinBreak(bytes, at, latinPart);
}

} // namespace kv::richtext
