// Where an over-long word may be broken: between syllables of ITRANS,
// Devanagari font codes and transliteration font codes, never inside a
// letter of several characters, a conjunct or between a consonant and its
// signs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kaveltor/codeset.hpp"
#include "kaveltor/richtext/syllables.hpp"

using kv::richtext::SyllableText;
using kv::richtext::syllableBreakBefore;

namespace {

// The text with a "|" at every place a line may start.
std::string marked(const std::string &bytes, SyllableText kind)
{
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (syllableBreakBefore(bytes, i, kind))
            out += '|';
        out += bytes[i];
    }
    return out;
}

std::string unmarked(const std::string &text)
{
    std::string out;
    for (char c : text)
        if (c != '|')
            out += c;
    return out;
}

} // namespace

TEST(Syllables, ItransBreaksBetweenSyllablesOnly)
{
    const char *const cases[] = {
        "dha|rma|kShe|tre",  // kSh is one letter, rm one cluster
        "kR^i|ShNa",         // R^i is one vowel
        "RRi|Shi",
        "saM|sA|ra",         // after the anusvara
        "vAk",               // a last consonant stays with its syllable
        "prA|j~nAH",         // j~n is one letter
        "sa|~nja|ya",
        "kaa|laa",           // aa is one vowel
        "pa|.Da",            // .D is one letter
        "ka.N|ka",           // after the candrabindu
        "ta|ttva|j~nAH",
        "sI|tA-|rA|ma",      // after a hyphen
        "na|ra |12|a|sti",   // after a blank and after digits
        "na|ra |(|i|ti)",    // after a blank also before punctuation
    };
    for (const char *c : cases)
        EXPECT_EQ(marked(unmarked(c), SyllableText::Latin), c);
}

TEST(Syllables, TranslitBreaksBetweenSyllablesOnly)
{
    // dharmakṣetre, kṛṣṇa, saṃsāra, vāk in the transliteration font codes.
    const std::string ks = std::string("k") + '\xF1';
    const std::string cases[] = {
        "dha|rma|" + ks + "e|tre",
        std::string("k") + '\xE5' + "|" + '\xF1' + '\xEB' + "a",
        std::string("sa") + '\xE0' + "|s" + '\xE4' + "|ra",
        std::string("v") + '\xE4' + "k",
    };
    for (const std::string &c : cases)
        EXPECT_EQ(marked(unmarked(c), SyllableText::Translit), c);
}

// Every code of the Devanagari set: nothing that follows a base glyph can
// start a line, and nothing drawn before a base glyph can end one.
TEST(Syllables, DevanagariKeepsSignsWithTheirConsonantAndPrefixesWithTheirBase)
{
    using kv::codeset::DevClass;
    const char base = '\x6B'; // ka
    int after = 0, before = 0;
    for (int code = 0; code < 256; ++code) {
        const DevClass cls = kv::codeset::dev(static_cast<std::uint8_t>(code)).cls;
        const std::string withSign{base, static_cast<char>(code)};
        const std::string withPrefix{static_cast<char>(code), base};
        const bool follows = cls == DevClass::VowelSign || cls == DevClass::Sign || cls == DevClass::Reph ||
                             cls == DevClass::Halant || cls == DevClass::Accent || cls == DevClass::FollowForm;
        const bool precedes = cls == DevClass::HalfForm || cls == DevClass::Nukta || code == 0x69;
        if (follows && code != 0x69) {
            ++after;
            EXPECT_FALSE(syllableBreakBefore(withSign, 1, SyllableText::Devanagari)) << std::hex << code;
        }
        if (precedes) {
            ++before;
            EXPECT_FALSE(syllableBreakBefore(withPrefix, 1, SyllableText::Devanagari)) << std::hex << code;
        }
        if (cls == DevClass::FullConsonant || cls == DevClass::Conjunct || precedes)
            EXPECT_TRUE(syllableBreakBefore(std::string{base, '\x61', static_cast<char>(code), base}, 2,
                                            SyllableText::Devanagari))
                << "kaa before " << std::hex << code;
    }
    EXPECT_GT(after, 30);
    EXPECT_GT(before, 30);
    // ka | (short i, half k, ta) | kShe | ta + reph
    const std::string word = "\x6B\x69\x4B\x74\x5D\x65\x74\x52";
    std::vector<std::size_t> breaks;
    for (std::size_t i = 0; i <= word.size(); ++i)
        if (syllableBreakBefore(word, i, SyllableText::Devanagari))
            breaks.push_back(i);
    EXPECT_EQ(breaks, (std::vector<std::size_t>{1, 4, 6}));
}
