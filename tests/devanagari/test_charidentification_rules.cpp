// charidentification: ITRANS to Devanagari font codes, rule by rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devanagari_test_util.hpp"
#include "kvtest/growth.hpp"

namespace {

using kvtest::Case;
using kvtest::convert;
using kvtest::fromHex;
using kvtest::toHex;

void expectAll(const std::vector<Case> &cases, bool useLdCode = false)
{
    for (const Case &c : cases)
        EXPECT_EQ(convert(c.itrans, useLdCode), toHex(fromHex(c.expected)))
            << "input \"" << c.itrans << "\"" << (useLdCode ? " with ld" : "");
}

TEST(Charidentification, WorkedExamples)
{
    expectAll({
        {"namaste ", "6E 6D 53 74 65 20"},
        {"dharmaM ", "78 6D 52 3C 20"},
        {"vidyA", "69 76 64 9C 79 61"},
        {"vidyA ", "69 76 64 9C 79 61 20"},
    });
}

TEST(Charidentification, EmptyInputGivesEmptyResult)
{
    EXPECT_EQ(kv::charidentification("", false), "");
    EXPECT_EQ(kv::charidentification("", true), "");
}

// Each consonant token before a vowel (F), before a consonant (P, here k at
// the end: 4B) and at a word end (E, then the blank).
TEST(Charidentification, ConsonantFullHalfAndWordEndForms)
{
    struct Row {
        const char *token;
        const char *full, *pre, *end;
    };
    const Row rows[] = {
        {"k", "6B", "4B", "6B 9C"},     {"kh", "6F", "4F", "6F 21"},
        {"g", "67", "47", "67 21"},     {"gh", "22", "B8", "22 21"},
        {"~N", "27", "27 9C", "27 9C"}, {"N^", "27", "27 9C", "27 9C"},
        {"ch", "63", "43", "63 21"},    {"c", "63", "43", "63 21"},
        {"chh", "44", "44 9C", "44 9C"}, {"Ch", "44", "44 9C", "44 9C"},
        {"j", "6A", "4A", "6A 21"},     {"jh", "48", "48 21", "48 21"},
        {"~n", "7C", "C1", "7C 21"},    {"JN", "7C", "C1", "7C 21"},
        {"T", "71", "71 9C", "71 9C"},  {"Th", "51", "51 9C", "51 9C"},
        {"D", "66", "66 9C", "66 9C"},  {"Dh", "46", "46 9C", "46 9C"},
        {"N", "5B", "7B", "5B 21"},     {"t", "74", "54", "74 21"},
        {"th", "77", "57", "77 21"},    {"d", "64", "64 9C", "64 9C"},
        {"dh", "78", "58", "78 21"},    {"n", "6E", "4E", "6E 21"},
        {"p", "70", "50", "70 21"},     {"ph", "29", "E1", "29 9C"},
        {"b", "62", "42", "62 21"},     {"bh", "C9", "5F", "C9 21"},
        {"m", "6D", "4D", "6D 21"},     {"y", "79", "59", "79 21"},
        {"l", "6C", "4C", "6C 21"},     {"v", "76", "56", "76 21"},
        {"w", "76", "56", "76 21"},     {"sh", "7A", "5A", "7A 21"},
        {"Sh", "3B", "3A", "3B 21"},    {"shh", "3B", "3A", "3B 21"},
        {"S", "3B", "3A", "3B 21"},     {"Z", "3B", "3A", "3B 21"},
        {"s", "73", "53", "73 21"},     {"h", "68", "68 9C", "68 9C"},
        {"L", "A6", "A6 9C", "A6 9C"},  {"x", "5D", "FA", "5D 21"},
        {"GY", "7D", "7D 21", "7D 21"}, {"j~n", "7D", "7D 21", "7D 21"},
        {"dny", "7D", "7D 21", "7D 21"},
    };
    for (const Row &r : rows) {
        const std::string t = r.token;
        EXPECT_EQ(convert(t + "a"), toHex(fromHex(r.full))) << t << "a";
        EXPECT_EQ(convert(t + "k"), toHex(fromHex(std::string(r.pre) + " 4B"))) << t << "k";
        EXPECT_EQ(convert(t + " "), toHex(fromHex(std::string(r.end) + " 20"))) << t << " ";
    }
}

TEST(Charidentification, ConsonantContinuations)
{
    expectAll({
        // Word end: blank, hyphen, backslash, danda.
        {"k ", "6B 9C 20"},
        {"g-", "67 21 2D"},
        {"k\\_", "6B 9C 2F"},
        {"k|", "6B 9C 2C"},
        // .h is consumed with the halant form; any other . only ends the word.
        {"k.h", "6B 9C"},
        {"k.ha", "6B 9C 41"},
        {"k.N", "6B 9C 7E"},
        // Vowels.
        {"ka", "6B"},
        {"kaa", "6B 61"},
        {"kai", "6B 45"},
        {"kau", "6B 61 45"},
        {"kaH", "6B 3E"},
        {"kA", "6B 61"},
        {"ki", "69 6B"},
        {"kii", "6B 49"},
        {"kI", "6B 49"},
        {"ku", "6B 85"},
        {"kuu", "6B AA"},
        {"kU", "6B AA"},
        {"ke", "6B 65"},
        {"ko", "6B 61 65"},
        {"kRRi", "6B AB"},
        {"kR^i", "6B AB"},
        {"kRRI", "6B A9"},
        {"kR^I", "6B A9"},
        {"kLLi", "84"},
        {"kL^i", "84"},
        {"kLLI", "4B A5"},
        {"tLLi", "54 A4"},
        {"tL^I", "54 A5"},
        // R that completes no vocalic r: P, but E for g, gh and dh.
        {"kR", "4B 95"},
        {"tR", "54 95"},
        {"gR", "67 21 95"},
        {"ghR", "22 21 95"},
        {"dhR", "78 21 95"},
        {"kRRa", "4B 95 41"},
        {"gRRa", "67 21 95 41"},
        {"GYRa", "7D 21 95 41"},
        // The consonant L after a consonant: P, but E for g.
        {"kL", "4B A6 9C"},
        {"gL", "67 21 A6 9C"},
        {"ghL", "B8 A6 9C"},
        // r after y: y with a halant; after other consonants P.
        {"yr", "79 21 72 9C"},
        {"kr", "4B 72 9C"},
        {"tri", "54 69 72"},
        {"stri", "53 54 69 72"},
        // Anything else: P; at the very end of the text too.
        {"k", "4B"},
        {"kt", "4B 54"},
        {"k1", "4B 31"},
        {"kM", "4B 3C"},
        {"k{a}", "4B 41"},
        {std::string_view("k\0a", 3), "4B 41"},
    });
}

TEST(Charidentification, LongestTokenWins)
{
    expectAll({
        {"chha", "44"},
        {"cha", "63"},
        {"ca", "63"},
        {"Cha", "44"},
        {"shha", "3B"},
        {"sha", "7A"},
        {"sa", "73"},
        {"Sha", "3B"},
        {"dnya", "7D"},
        {"dna", "64 9C 6E"},
        {"j~na", "7D"},
        {"j~Na", "4A 27"},
        {"jha", "48"},
        {"N^a", "27"},
        {"Na", "5B"},
        {"ksha", "4B 7A"},
        {"kSha", "4B 3B"},
    });
}

TEST(Charidentification, VowelSignVariants)
{
    expectAll({
        // Generic signs.
        {"tu", "74 75"},
        {"tuu", "74 55"},
        {"tRRi", "74 26"},
        {"tRRI", "74 A8"},
        // k, ~N, ph.
        {"~Nu", "27 85"},
        {"N^uu", "27 AA"},
        {"phu", "29 85"},
        {"phRRi", "29 AB"},
        {"phR^I", "29 A9"},
        // T, Th, D, Dh.
        {"Tu", "71 75"},
        {"ThU", "51 AA"},
        {"DRRi", "66 26"},
        {"DhRRI", "46 A8"},
        // d and h: one glyph for consonant and vowel.
        {"du", "CA"},
        {"duu", "CB"},
        {"dRRi", "86"},
        {"dRRI", "64 B0"},
        {"di", "69 64"},
        {"hu", "F7"},
        {"hU", "F8"},
        {"hRRi", "F9"},
        {"hR^I", "68 B0"},
        // r.
        {"ru", "E9"},
        {"rU", "EA"},
        {"rRRi", "72 26"},
        {"rRRI", "72 A8"},
        {"ri", "69 72"},
    });
}

// j~n before r: the u forms are fixed; with the other vowels the r-form
// carries the vowel sign; before anything else the r keeps its own rule.
TEST(Charidentification, JnyaBeforeR)
{
    expectAll({
        {"GYra", "7D 2B"},
        {"j~nra", "7D 2B"},
        {"GYru", "7D 21 E9"},
        {"GYrU", "7D 21 EA"},
        {"GYruu", "7D 21 EA"},
        {"GYruk", "7D 21 E9 4B"},
        {"dnyra", "7D 21 72"},
        {"GYrA", "7D 2B 61"},
        {"GYraa", "7D 2B 61"},
        {"GYrai", "7D 2B 45"},
        {"GYri", "69 7D 2B"},
        {"GYrii", "7D 2B 49"},
        {"GYre", "7D 2B 65"},
        {"GYro", "7D 2B 61 65"},
        {"GYrRRi", "7D 2B 26"},
        {"GYr ", "7D 21 72 9C 20"},
        {"GYrk", "7D 21 72 9C 4B"},
    });
}

TEST(Charidentification, IndependentVowels)
{
    expectAll({
        {"a", "41"},
        {"aa", "41 61"},
        {"ai", "40 65"},
        {"au", "41 61 45"},
        {"A", "41 61"},
        {"AUM", "60"},
        {"i", "23"},
        {"ii", "24"},
        {"I", "24"},
        {"u", "25"},
        {"uu", "5E"},
        {"U", "5E"},
        {"e", "40"},
        {"o", "41 61 65"},
        {"RRi", "5C"},
        {"R^i", "5C"},
        {"RRI", "A7"},
        {"R^I", "A7"},
        {"R", "95"},
        {"RRa", "95 41"},
        {"LLi", "A4"},
        {"L^i", "A4"},
        {"LLI", "A5"},
        {"L^I", "A5"},
        {"LLa", "A6 9C A6"},
        {"LLLi", "A6 9C A4"},
    });
}

TEST(Charidentification, VowelLetterAfterVowelLetterYieldsNothing)
{
    expectAll({
        {"kaI", "6B"},
        {"kAi", "6B 61"},
        {"Ai", "41 61"},
        {"aiu", "40 65"},
        {"AA", "41 61 41 61"}, // A makes no check
        {"kaR", "6B 95"},      // nor does R
        {"ka aa", "6B 20 41 61"},
        {"ka'I", "6B 24"},
        {"ka_i", "6B 23"},
        {"ka'ka", "6B 6B"},
        {"ka{i}", "6B 23"},
    });
}

TEST(Charidentification, LetterR)
{
    expectAll({
        {"r ", "72 9C 20"},
        {"ar ", "41 72 9C 20"},
        {"kar-", "6B 72 9C 2D"},
        {"r,", "72 9C"},
        {"r.h", "72 9C"},
        {"r.hi", "72 9C 23"},
        {"r.N", "72 9C 7E"},
        {"rLLi", "A4 52"},
        {"rL^I", "A5 52"},
        {"rLLa", "72 9C A6 9C A6"},
        {"rRa", "72 9C 95 41"},
        {"rA", "72 61"},
        {"krka", "4B 72 9C 6B"},
        {"ar", "41 72 9C"}, // r as the last character: the slot after it
    });
}

TEST(Charidentification, RephMovesBehindItsCluster)
{
    expectAll({
        {"rAma", "72 61 6D"},
        {"sarve", "73 76 65 52"},
        {"dharmaM", "78 6D 52 3C"},
        {"kIrtiH", "6B 49 69 74 52 3E"},
        {"Arya", "41 61 79 52"},
        {"karkai", "6B 6B 45 52"},
        {"kark ", "6B 6B 9C 52 20"},
        {"rk ", "6B 9C 52 20"},
        {"Ardra", "41 61 64 9C 72 52"},
        {"arrka", "41 6B 52 52"},
        {"karkL^i", "6B 84 52"},
        {"karkLLi", "6B 84 52"},
        // The stop characters.
        {"karkA", "6B 6B 61 52"},
        {"karkU", "6B 6B AA 52"},
        {"karko", "6B 6B 61 65 52"},
        {"karkaa", "6B 6B 61 52"},
        {"karkau", "6B 6B 61 45 52"},
        {"karkii", "6B 6B 49 52"},
        {"karkuu", "6B 6B AA 52"},
        {"karkRRi", "6B 6B AB 52"},
        {"karkR^I", "6B 6B A9 52"},
        {"kark.h", "6B 6B 9C 52"},
        {"kark-", "6B 6B 9C 52 2D"},
        {"kark|", "6B 6B 9C 52 2C"},
        // Stops that leave the r as the letter R after the cluster.
        {"kark.N", "6B 4B 95 7E"},
        {"karkRa", "6B 4B 95 41"},
        // After a separator, and with a nukta letter in the cluster.
        {"ka'rka", "6B 6B 52"},
        {"arqa", "41 88 6B 52"},
        {"ka rma", "6B 20 6D 52"},
    });
}

// A cluster that runs to the end of the text is written as before a blank:
// halant form, then the reph (the blank version without its blank).
TEST(Charidentification, RephClusterAtEndOfText)
{
    expectAll({
        {"ark", "41 6B 9C 52"},
        {"dharm", "78 6D 21 52"},
        {"karsh", "6B 7A 21 52"},
    });
    EXPECT_EQ(convert("dharm") + " 20", convert("dharm "));
}

// A line end (CR LF, CR or LF: a paragraph of several lines is converted as
// one text) ends a word, stops a reph and starts a syllable as a blank does,
// and ends a # comment or a command, but stays in the text.
TEST(Charidentification, LineEndsEndWordsAsBlanksDo)
{
    struct Row {
        const char *itrans;
        const char *codes;
    };
    const Row rows[][2] = {
        // the last consonant of a line: word-end form, not the half form
        {{"tat kim ", "74 74 21 20 69 6B 6D 21 20"}, {"tat\r\nkim ", "74 74 21 0D 0A 69 6B 6D 21 20"}},
        {{"tat kim ", "74 74 21 20 69 6B 6D 21 20"}, {"tat\nkim ", "74 74 21 0A 69 6B 6D 21 20"}},
        {{"tat kim ", "74 74 21 20 69 6B 6D 21 20"}, {"tat\rkim ", "74 74 21 0D 69 6B 6D 21 20"}},
        {{"ar ka", "41 72 9C 20 6B"}, {"ar\r\nka", "41 72 9C 0D 0A 6B"}},
        // the reph stays on its own line
        {{"dharm ka ", "78 6D 21 52 20 6B 20"}, {"dharm\r\nka ", "78 6D 21 52 0D 0A 6B 20"}},
        {{"kark ka", "6B 6B 9C 52 20 6B"}, {"kark\r\nka", "6B 6B 9C 52 0D 0A 6B"}},
        {{"ka rrrk ", "6B 20 6B 9C 52 52 52 20"}, {"ka\r\nrrrk\r\n", "6B 0D 0A 6B 9C 52 52 52 0D 0A"}},
        // an r at the start of a line is a reph, as after a blank
        {{"ka rka", "6B 20 6B 52"}, {"ka\r\nrka", "6B 0D 0A 6B 52"}},
        // a comment or a command ends at the line end, which stays
        {{"ka #x kha", "6B 20 6F"}, {"ka #x\r\nkha", "6B 20 0D 0A 6F"}},
        {{"ka\\x kha", "6B 6F"}, {"ka\\x\r\nkha", "6B 0D 0A 6F"}},
        {{"ka\\x {a}", "6B 41"}, {"ka\\x\r\n{a}", "6B 0D 0A 41"}},
        {{"ka\\x{a kha", "6B 41 20 6F"}, {"ka\\x{a\r\nkha", "6B 41 0D 0A 6F"}},
        {{"ka\\ kha", "6B 6F"}, {"ka\\\r\nkha", "6B 0D 0A 6F"}},
        // a danda after a blank takes its place, but never a line end's
        {{"ka |", "6B 2C"}, {"ka\r\n|", "6B 0D 0A 2C"}},
    };
    for (const auto &pair : rows)
        for (const Row &r : pair)
            EXPECT_EQ(convert(r.itrans), toHex(fromHex(r.codes))) << "input \"" << r.itrans << "\"";
}

TEST(Charidentification, NuktaLetters)
{
    expectAll({
        {"qa", "88 6B"},
        {"qi", "88 69 6B"},
        {"fu", "88 29 85"},
        {"Ka", "88 6F"},
        {"Ga", "88 67"},
        {"Ja", "88 6A"},
        {"za", "88 6A"},
        {"q", "88 4B"},
        {"qh ", "88 4B 2D 2D 68 9C 20"},
        {".Dha", "96 46"},
        {".Da", "96 66"},
        {"qaqiqu", "88 6B 88 69 6B 88 6B 85"},
    });
}

TEST(Charidentification, SignsAndMarks)
{
    expectAll({
        {"kaM", "6B 3C"},
        {"kaM ", "6B 3C 20"},
        {"ka.m", "6B 3C"},
        {"ka.n", "6B 3C"},
        {"ka.N", "6B 7E"},
        {"ka.a", "6B 3D"},
        {"ka.c", "6B A3"},
        {"ka.r", "6B 52"},
        {"ka^r", "6B 52"},
        {"H", "3E"},
        {"OM", "60"},
        {"\\_", "2F"},
        {"\\'", "3F"},
        {"\\''", "9A"},
        {"{\\m+}", "87"},
        {"{|m+}", "87"},
        // Begun but not completed: nothing.
        {"O", ""},
        {"^", ""},
        {"~", ""},
        {"C", ""},
    });
}

TEST(Charidentification, CopiedAndIgnoredBytes)
{
    expectAll({
        {"\n\r -0123456789", "0A 0D 20 2D 30 31 32 33 34 35 36 37 38 39"},
        {"!\"$%&'()*+,/:;<=>?@BEFPQVWXY[]_`}", ""},
        {std::string_view("\0\x7F\x80\xFF\x01\x1F", 6), ""},
    });
}

TEST(Charidentification, Danda)
{
    expectAll({
        {"ka.", "6B 2C"},
        {"ka..", "6B 2E"},
        {"ka|", "6B 2C"},
        {"ka||", "6B 2E"},
        {"ka .", "6B 2C"},
        {"ka |", "6B 2C"},
        {"ka ||", "6B 2E"},
        {"ka ..", "6B 2E"},
        {"ka  |", "6B 20 2C"},
        {"ka | ka", "6B 2C 20 6B"},
        {".h", "2C 68 9C"},
        {"ka.h", "6B 2C 68 9C"},
        // The blank before the danda was swallowed by #: nothing to replace.
        {"ka #x |", "6B 20 2C"},
    });
}

TEST(Charidentification, HashSkipsToTheNextBlank)
{
    expectAll({
        {"ka #abc ka", "6B 20 6B"},
        {"#ka", ""},
        {"ka #", "6B 20"},
        {"#a b#c d", "42 64 9C"},
    });
}

TEST(Charidentification, BraceTokens)
{
    expectAll({
        {"{a}", "41"},
        {"{A}", "41 61"},
        {"{aa}", "41 61"},
        {"{ai}", "40 65"},
        {"{au}", "41 61 45"},
        {"{i}", "23"},
        {"{I}", "24"},
        {"{u}", "25"},
        {"{U}", "5E"},
        {"{e}", "40"},
        {"{o}", "41 61 65"},
        {"{ii}", "24"},
        {"{uu}", "5E"},
        {"{RRi}", "5C"},
        {"{R^i}", "5C"},
        {"{RRI}", "A7"},
        {"{R^I}", "A7"},
        {"{LLi}", "A4"},
        {"{L^i}", "A4"},
        {"{LLI}", "A5"},
        {"{L^I}", "A5"},
        {"{AUM}", "60"},
        {"{}", "2D 2D"},
        {"k{}Sh ", "4B 2D 2D 3B 21 20"},
        {"{x}", "FA"},
        {"{b", "42"},
        {"{ka}", "6B"},
    });
}

TEST(Charidentification, EscapeRule)
{
    expectAll({
        {"ka\\x ka", "6B 6B"},
        {"ka\\xyz{ka} ka", "6B 6B 20 6B"},
        {"ka\\x{a}", "6B"},
        {"ka\\x{ka}xy", "6B FA 59"},
        {"\\x{ka} ka", "6B 20 6B"},
        {"ka\\x{a", "6B"},
        {"ka\\x", "6B"},
        {"%k\\x", "6B 9C"},
        // A % before the blank: conversion resumes at the %, the blank stays.
        {"ka\\x% ka", "6B 20 6B"},
        {"ka\\% ka", "6B 20 6B"},
        // A brace after the blank does not count.
        {"ka\\x k{a}", "6B 4B 41"},
    });
}

TEST(Charidentification, UseLdCode)
{
    const std::vector<Case> on = {
        {"lda", "A6"},
        {"ld ", "A6 9C 20"},
        {"ldLLi", "A6 9C A4"},
        {"ldu", "A6 75"},
        {"la", "6C"},
    };
    const std::vector<Case> off = {
        {"lda", "4C 64"},
        {"ld ", "4C 64 9C 20"},
        {"ldLLi", "4C 64 9C A4"},
        {"la", "6C"},
    };
    expectAll(on, true);
    expectAll(off, false);
}

TEST(Charidentification, EdgeCases)
{
    expectAll({
        {"k ", "6B 9C 20"},
        {"k", "4B"},
        {"ka", "6B"},
        {"kaa", "6B 61"},
        {"kai", "6B 45"},
        {"kau", "6B 61 45"},
        {"ki", "69 6B"},
        {"kii", "6B 49"},
        {"ku", "6B 85"},
        {"kuu", "6B AA"},
        {"kRRi", "6B AB"},
        {"kLLi", "84"},
        {"kLLI", "4B A5"},
        {"tLLi", "54 A4"},
        {"du", "CA"},
        {"hRRi", "F9"},
        {"ru", "E9"},
        {"tri", "54 69 72"},
        {"stri", "53 54 69 72"},
        {"qi", "88 69 6B"},
        {"kaI", "6B"},
        {"ka aa", "6B 20 41 61"},
        {"kRRa", "4B 95 41"},
        {"GYRa", "7D 21 95 41"},
        {"LLa", "A6 9C A6"},
        {"LLLi", "A6 9C A4"},
        {"lda", "4C 64"},
        {"GYra", "7D 2B"},
        {"GYru", "7D 21 E9"},
        {"GYrU", "7D 21 EA"},
        {"dnyra", "7D 21 72"},
        {"rk ", "6B 9C 52 20"},
        {"kark ", "6B 6B 9C 52 20"},
        {"ar ", "41 72 9C 20"},
        {"krka", "4B 72 9C 6B"},
        {"ka .", "6B 2C"},
        {"ka |", "6B 2C"},
        {"ka||", "6B 2E"},
        {"ka #abc ka", "6B 20 6B"},
        {"#ka", ""},
        {"%k\\x", "6B 9C"},
        {"ka\\x{a", "6B"},
        {"{x}", "FA"},
        {".h", "2C 68 9C"},
    });
    expectAll({{"ldLLi", "A6 9C A4"}, {"lda", "A6"}}, true);
}

// Long texts take the heap path and grow the working text many times.
TEST(Charidentification, LongTextsWithManyRewrites)
{
    std::string nukta, nuktaWant, reph, rephWant;
    for (int k = 0; k < 3000; ++k) {
        nukta += "qh ";
        nuktaWant += "88 4B 2D 2D 68 9C 20 ";
        reph += "kark ";
        rephWant += "6B 6B 9C 52 20 ";
    }
    EXPECT_EQ(convert(nukta), toHex(fromHex(nuktaWant)));
    EXPECT_EQ(convert(reph), toHex(fromHex(rephWant)));

    // A run of rephs: each one moves the rest of the run and adds a marker
    // before the position advances, so the working text outgrows its room
    // in front (on the stack and on the heap).
    for (int run : {1500, 3000}) {
        std::string want = "41 6B";
        for (int k = 0; k < run; ++k)
            want += " 52";
        EXPECT_EQ(convert("a" + std::string(static_cast<std::size_t>(run), 'r') + "ka"),
                  toHex(fromHex(want)))
            << run << " r";
    }

    std::string escapes;
    for (int k = 0; k < 3000; ++k)
        escapes += "\\x{}ka";
    std::string escapesWant;
    for (int k = 0; k < 3000; ++k)
        escapesWant += "6B ";
    EXPECT_EQ(convert(escapes), toHex(fromHex(escapesWant)));
}

// Escapes search forward for a blank and for braces; on a long text without
// blanks, whose only unclosed brace is at the very end, those searches must
// not rescan the rest of the text at every escape (nor after every nukta
// letter that inserts a brace), or this would take minutes.
TEST(Charidentification, EscapeSearchesStayLinear)
{
    // Texts of many escapes whose searches for a blank or a brace would each
    // run to the end of the text if they started over: sixteen times the
    // text must take about sixteen times as long, not 256.
    struct Texts {
        std::string escapes, nuktaEscapes, nuktaWant;
    };
    const auto texts = [](int units) {
        Texts t;
        t.escapes.reserve(3 * static_cast<std::size_t>(units) + 1);
        t.nuktaEscapes.reserve(5 * static_cast<std::size_t>(units) + 1);
        t.nuktaWant.reserve(6 * static_cast<std::size_t>(units));
        for (int k = 0; k < units; ++k) {
            t.escapes += "\\x}";
            t.nuktaEscapes += "qh\\x}";
            t.nuktaWant += "\x88\x4B\x2D\x2D\x68\x9C";
        }
        t.escapes += '{';
        t.nuktaEscapes += '{';
        return t;
    };
    const auto run = [](const Texts &t) {
        EXPECT_EQ(kv::charidentification(t.escapes, false), "");
        EXPECT_TRUE(kv::charidentification(t.nuktaEscapes, false) == t.nuktaWant);
    };
    const int n = 12500;
    const Texts small = texts(n);
    run(small);
    if (!kvtest::growthComparable())
        GTEST_SKIP() << "growth is compared in the ordinary build only";
    kvtest::expectLinearGrowth(small, texts(kvtest::kGrowthFactor * n), run, "escapes without a blank");
}

} // namespace
