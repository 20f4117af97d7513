// The code-set tables: every code the libraries may meet has a class, and the
// codes that no library reads or writes are exactly the unused ones.
#include <gtest/gtest.h>

#include <set>

#include "kaveltor/codeset.hpp"

using namespace kv::codeset;

// Scans all 256 codes for class Unused and compares the result with the expected set: every
// control code below 0x20 except 0x0A and 0x0D, plus the ten codes listed next. A mismatch prints
// both sets.
TEST(DevanagariCodeSet, UnusedCodesAreExactlyTheReservedOnes)
{
    std::set<int> unused;
    for (int c = 0; c < 256; ++c)
        if (dev(static_cast<std::uint8_t>(c)).cls == DevClass::Unused)
            unused.insert(c);
    std::set<int> expected;
    for (int c = 0; c < 0x20; ++c)
        if (c != 0x0A && c != 0x0D)
            expected.insert(c);
    for (int c : {0x7F, 0x80, 0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E, 0xA0})
        expected.insert(c);
    EXPECT_EQ(unused, expected);
}

// Checks the raw entry list rather than the lookup: insert's second member is false for a repeated
// code, and the failing code is printed in hex.
TEST(DevanagariCodeSet, EntriesAreNotDuplicated)
{
    std::set<int> seen;
    for (const auto &e : detail::kDevEntries)
        EXPECT_TRUE(seen.insert(e.code).second) << std::hex << int(e.code);
}

// Each case checks both the class and the ITRANS reading of one code; some codes, such as the
// halant, read as an empty string.
TEST(DevanagariCodeSet, ClassesAndReadings)
{
    struct Case {
        std::uint8_t code;
        DevClass cls;
        std::string_view itrans;
    } cases[] = {
        {0x6B, DevClass::FullConsonant, "k"},   {0xC9, DevClass::FullConsonant, "bh"},
        {0x5D, DevClass::FullConsonant, "ksh"}, {0x2B, DevClass::FollowForm, "r"},
        {0x95, DevClass::HalfForm, "R"},        {0xAE, DevClass::HalfForm, "kt"},
        {0x93, DevClass::Conjunct, "~Nkt"},     {0x84, DevClass::ConsonantVowel, "kL^i"},
        {0xA7, DevClass::IndependentVowel, "R^I"}, {0xB0, DevClass::VowelSign, "R^I"},
        {0x87, DevClass::Sign, "{\\m+}"},       {0x9A, DevClass::Accent, "\\''"},
        {0x2C, DevClass::Punctuation, "."},     {0x2E, DevClass::Punctuation, ".."},
        {0x9C, DevClass::Halant, ""},           {0x37, DevClass::Digit, "7"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(dev(c.code).cls, c.cls) << std::hex << int(c.code);
        EXPECT_EQ(dev(c.code).itrans, c.itrans) << std::hex << int(c.code);
    }
}

// Checks both directions over all 256 codes: a code is in kHalfFormSet exactly when its class is
// HalfForm or Nukta or it is 0x21, so an extra member fails as well as a missing one.
TEST(DevanagariCodeSet, HalfFormSetHoldsHalfFormsHalantAndNukta)
{
    for (int c = 0; c < 256; ++c) {
        const auto &d = dev(static_cast<std::uint8_t>(c));
        const bool expected = d.cls == DevClass::HalfForm || d.cls == DevClass::Nukta || c == 0x21;
        EXPECT_EQ(kHalfFormSet[c], expected) << std::hex << c;
    }
}

// The transliteration set must equal the Devanagari set with 0xA3 added, for every code; 0x69 is
// also checked to be absent from the Devanagari set.
TEST(DevanagariCodeSet, NoVowelSetsDifferOnlyByCandra)
{
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(kNoVowelSet[c] || c == 0xA3, kNoVowelSetTranslit[c]) << std::hex << c;
    EXPECT_FALSE(kNoVowelSet[0x69]);
}

TEST(TranslitCodeSet, Readings)
{
    struct Case {
        std::uint8_t code;
        std::string_view itrans;
    } cases[] = {
        {'D', "d"},  {'d', "d"},   {'c', "ch"},   {'C', "ch"}, {'w', ""},   {'X', ""},
        {0xE4, "aa"}, {0xC4, "aa"}, {0xD4, ""},   {0xF4, "aa.c"}, {0xFE, "K"}, {0x7C, "."},
        {0x27, ".a"}, {0xD7, "\\'"}, {0xF7, "\\''"}, {0xDE, "\\_"}, {0x28, ""}, {0xB7, ""},
        {' ', " "},  {'-', "-"},   {'5', "5"},    {0xC0, "M"}, {0xDF, "L^i"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kTranslitReading[c.code], c.itrans) << std::hex << int(c.code);
}

// kCodec8 must map the 256 bytes to 256 distinct characters; a repeat makes insert fail. Five
// bytes must map to themselves, and two others are spot-checked.
TEST(Codec8, EveryByteMapsToADistinctCharacter)
{
    std::set<char16_t> seen;
    for (int b = 0; b < 256; ++b)
        EXPECT_TRUE(seen.insert(kCodec8[b]).second) << std::hex << b;
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(kCodec8[b], char16_t(b));
    EXPECT_EQ(kCodec8[0x80], u'\u20AC');
    EXPECT_EQ(kCodec8[0x9F], u'\u0178');
}
