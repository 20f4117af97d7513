// DevToTranslitString and TranslitToItransString.
#include <gtest/gtest.h>

#include "kvtest/bytes.hpp"
#include "kaveltor/kv.hpp"

using kvtest::B;
using kvtest::hex;

namespace {

struct Case {
    const char *codes; // input codes, "6B 9C"
    const char *expected; // expected result, as bytes
};

} // namespace

TEST(DevToTranslitString, Readings)
{
    const Case cases[] = {
        {"", ""},
        // worked examples
        {"78 6D 52", "dharma"},
        {"CA 67 61 52", "durg\xE4"},
        {"70 55 5B 52", "p\xFCr\xEB" "a"},
        {"6B 45 52", "rkai"},
        {"6B 49 69 74 52 3E", "k\xE9rti\xF9"},
        // consonant letters derived from their ITRANS
        {"27 7C 71 51 66 46 5B", "\xEC" "a\xEF" "a\xF6" "a\xF6" "ha\xF2" "a\xF2" "ha\xEB" "a"},
        {"7A 3B 5D 7D 63 44 A6", "\xE7" "a\xF1" "ak\xF1" "aj\xEF" "acacha\xF8" "a"},
        {"8C 94 ED", "\xEC" "kha\xF6\xF6" "a\xE7" "ca"},
        {"95 74", "rta"},            // the eyelash ra
        {"CB F9 84", "d\xFC" "h\xE5" "k\xFF"},
        {"6B 61 6B 49 6B 55 6B 26 6B A8", "k\xE4" "k\xE9" "k\xFC" "k\xE5" "k\xE8"},
        {"A4 A5 40 65 41 61 65 41 61 45", "\xFF\xFD" "aioau"},
        // signs and punctuation
        {"6B 3C 6B 97 6B 3E 6B 7E 87", "ka\xE0" "ka\xE0" "ka\xF9" "ka\xF0\xF0"},
        {"3D 60", "'om"},
        {"2F 3F 9A", "\xDE\xD7\xF7"},
        {"2C", "|"},
        {"2E", "||"},
        {"B7", "\xB7"},
        {"6B A1", "rka\xE0"},
        // nukta letters
        {"88 29 88 67 88 6A 88 6B 88 6F 88 72", "fa\xFA" "azaqa\xFB" "ara"},
        {"96 46 96 66 61", "\xE5" "ha\xE5\xE4"},
        // the short-i sign and the reph work as in the ITRANS reading
        {"69 53 54 72", "stri"},
        {"69 66 2B", "\xF2" "ri"},
        {"3B 66 9C 69 C9 3E", "\xF1" "a\xF2" "bhi\xF9"}, // the sign behind D's visible halant
        {"6B 25 52", "rkau"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(hex(kv::DevToTranslitString(B(c.codes))), hex(c.expected)) << "codes " << c.codes;
}

TEST(DevToTranslitString, CandraSign)
{
    const Case cases[] = {
        {"A3", ""},                  // as the first code
        {"6B A3", "k\xEA"},          // the consonant loses its a to the sign
        {"6B A3 6B", "k\xEAka"},
        {"5D A3", "k\xF1\xEA"},      // conjunct
        {"74 28 A3", "ty\xEA"},      // ya-form
        {"66 2B A3", "\xF2r\xEA"},   // r-form: takes the inherent vowel like the ya-form
        {"88 6B A3", "q\xEA"},
        {"41 A3", "a"},              // nothing after the independent a
        {"41 61 A3", "\xF4"},
        {"40 A3", "\xEA"},
        {"6B 61 A3", "k\xF4"},
        {"6B 65 A3", "ke"},
        {"20 A3", " "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(hex(kv::DevToTranslitString(B(c.codes))), hex(c.expected)) << "codes " << c.codes;
}

TEST(DevToTranslitString, RephStepsOverTransliterationLetters)
{
    const Case cases[] = {
        {"5B 52", "r\xEB" "a"},       // n with dot below is a consonant letter
        {"6B 3C 52", "kar\xE0"},      // the anusvara is stepped over as the last character
        {"6B 45 3C 52", "kair\xE0"},
        {"6B 61 52", "rk\xE4"},       // the one-byte long vowel
        {"71 71 9C 52", "\xF6" "ar\xF6"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(hex(kv::DevToTranslitString(B(c.codes))), hex(c.expected)) << "codes " << c.codes;
}

TEST(TranslitToItransString, Readings)
{
    const Case cases[] = {
        {"", ""},
        {"E5 61", ".Da"},            // the flap before a vowel
        {"E5 6B", "R^ik"},
        {"E5", "R^i"},
        {"C5 68", ".Dh"},
        {"E5 E4", ".Daa"},
        {"E5 D4", ".D"},             // D4 reads nothing but is a vowel
        {"E5 C5", "R^iR^i"},
        {"EA", "e.c"},
        {"6B EA", "ka.c"},
        {"31 EA", "1e.c"},
        {"20 EA", " e.c"},
        {"E4 EA", "aaa.c"},          // after a letter with a diacritic
        {"D7 EA", "\\'e.c"},         // D7 is no letter
        {"6B CA", "ke.c"},           // the capital is always e.c
        {"7C 7C", ".."},
        {"63 68", "chh"},
        {"43", "ch"},
        {"44", "d"},
        {"E4 C4", "aaaa"},
        {"D4", ""},
        {"F4 FE", "aa.cK"},
        {"27", ".a"},
        {"77 78 57 58", ""},
        {"28 29 B7 0A 0D 00 2E 2C", ""},
        {"D7 F7 DE", "\\'\\''\\_"},
        {"E0 E7 E8 E9 EB EC EF F0 F1 F2 F5 F6 F8 F9 FA FB FC FD FF",
         "Msh" "R^Iii" "N~N~n.N" "ShDRTLHGKuuL^IL^i"},
        {"C0 C7 D1 D6 DC", "MshShTuu"},
        {"2D 30 39 20", "-09 "},
        {"4B 72 69 53 48 6E 41", "krishna"}, // capitals read as their small letters
    };
    for (const auto &c : cases)
        EXPECT_EQ(kv::TranslitToItransString(B(c.codes)), c.expected) << "codes " << c.codes;
}
