// DevToItransString: Devanagari font text back to ITRANS.
#include <gtest/gtest.h>

#include "kvtest/bytes.hpp"
#include "kaveltor/kv.hpp"

using kvtest::B;
using kvtest::hex;

namespace {

struct Case {
    const char *codes; // the Devanagari codes, "6B 9C"
    const char *itrans;
};

void expectAll(const Case *begin, const Case *end)
{
    for (const Case *c = begin; c != end; ++c)
        EXPECT_EQ(kv::DevToItransString(B(c->codes)), c->itrans) << "codes " << c->codes;
}

} // namespace

TEST(DevToItransString, WorkedExamples)
{
    const Case cases[] = {
        {"6B 69 6B", "kaki"},
        {"78 6D 52", "dharma"},
        {"CA 67 61 52", "durgaa"},
        {"70 55 5B 52", "puurNa"},
        {"6B 49 69 74 52 3E", "kiirtiH"},
        {"69 53 54 72", "stri"},
    };
    expectAll(std::begin(cases), std::end(cases));
}

TEST(DevToItransString, InherentVowel)
{
    const Case cases[] = {
        {"", ""},
        {"6B", "ka"},
        {"6B 9C", "k"},
        {"6B 21", "k"},
        {"6B 61", "kaa"},
        {"4B 6B", "kka"},            // half form and full consonant, no conjunct
        {"8A 75", "kku"},            // conjunct with a vowel sign
        {"6B 6B", "kaka"},
        {"6B 3C", "kaM"},            // a sign keeps the a
        {"6B 3D", "k.a"},            // the avagraha is in the no-vowel set
        {"66 2B", "Dra"},            // r-form: the a goes after it
        {"66 2B 61", "Draa"},
        {"74 28 61", "tyaa"},        // ya-form
        {"2A", "dya"},
        {"CA", "du"},                // consonant and vowel in one glyph
        {"84", "kL^i"},
        {"6B 00", "ka"},             // 00 is no code: the consonant keeps its a
        {"6B 20 6B 9C", "ka k"},
    };
    expectAll(std::begin(cases), std::end(cases));
}

TEST(DevToItransString, Vowels)
{
    const Case cases[] = {
        {"41 61 65", "o"},
        {"41 61 45", "au"},
        {"41 61", "aa"},
        {"41 65", "ae"},
        {"41", "a"},
        {"40 65", "ai"},
        {"40", "e"},
        {"6B 61 65", "ko"},
        {"6B 61 45", "kau"},
        {"6B 45", "kai"},
        {"23 24 25 5E 5C A7 A4 A5", "iiiuuuR^iR^IL^iL^I"},
        {"6B AB", "kR^i"},
        {"64 B0", "dR^I"},
        {"6B 85 6B AA", "kukuu"},
    };
    expectAll(std::begin(cases), std::end(cases));
}

TEST(DevToItransString, ShortISign)
{
    const Case cases[] = {
        {"69", "i"},                 // last code: read in place
        {"69 69", "i"},
        {"6B 69", "kai"},            // belongs to no cluster; the consonant keeps its a
        {"69 4B", "ik"},             // only a half form follows up to the end
        {"69 4B 88", "ik"},
        {"69 6B", "ki"},
        {"69 88 6B", "qi"},          // the nukta prefix belongs to the cluster
        {"69 3A 70", "Shpi"},        // half Sh is a half form like the others
        {"69 C5 74", "ttti"},        // half conjunct
        {"69 6B 3C", "kiM"},
        {"69 6B 52", "rki"},
        {"69 6B 69 6B", "kiki"},
        {"69 20 6B", " ika"},        // the glyph after the sign takes it, whatever it is
        // The sign behind a halant that stays visible, where the Devanagari
        // chain writes it: the glyph group after it takes the i.
        {"66 9C 69 C9", "Dbhi"},
        {"64 9C 69 D6", "ddvi"},
        {"98 89 69 6D", "dghmi"},
        {"BD 21 69 72", "chchri"},
        // A cluster goes on through an r-form, a ya-form, or a halant and a
        // further consonant: the Devanagari chain writes the sign in front of
        // the r-form and ya-form (and of a halant and ya with Halanta-Ya on),
        // and text written with the sign in front of a visible halant reads
        // the same way.
        {"69 66 2B", "Dri"},
        {"69 71 28", "Tyi"},
        {"69 66 9C 79", "Dyi"},
        {"69 48 21 6B", "jhki"},
        {"69 71 9C 53 74", "Tsti"},
        {"69 3A F2 2B", "ShShTri"},
        {"69 66 9C", "Di"},          // a halant with nothing after it ends the cluster
        {"69 66 9C 20 6B", "Di ka"},
        {"69 66 9C 2B", "Dira"},     // an r-form after a halant starts no consonant
    };
    expectAll(std::begin(cases), std::end(cases));
}

TEST(DevToItransString, Reph)
{
    const Case cases[] = {
        {"52", ""},                  // nothing to go in front of
        {"52 6B", "ka"},
        {"6B 52", "rka"},
        {"6B 9B", "rka"},            // the second reph glyph reads alike
        {"6B A1", "rkaM"},           // reph and anusvara in one glyph
        {"6B 49 52", "rkii"},
        {"6B AB 52", "rkR^i"},
        {"6B 26 52 3C", "rkR^iM"},
        {"41 61 79 52", "aarya"},
        {"41 6B 52 52", "arrka"},    // two rephs
        {"6B 6B 9C 52 20", "kark "},  // the halant form: the last k is the syllable
        {"6B 20 52", "kar "},        // the blank is stepped over as the last character
        {"4B 74 52", "rkta"},
        {"4B 4B 52", "rkk"},         // only consonants before it: the front
        {"2E 52", ".r."},
    };
    expectAll(std::begin(cases), std::end(cases));
}

TEST(DevToItransString, NuktaSignsAndPunctuation)
{
    const Case cases[] = {
        {"88 6B", "qa"},
        {"88 6F", "Ka"},
        {"88 67 61", "Gaa"},
        {"88 6A 9C", "z"},
        {"88 29", "fa"},
        {"88 72", "ra"},
        {"88", ""},
        {"88 74", "ta"},             // no nukta letter: the prefix adds nothing
        {"96 66 61", ".Daa"},
        {"96 46", ".Dha"},
        {"96 6B", "ka"},
        {"3C 97 3E 7E 3D 60 87", "MMH.N.aOM{\\m+}"},
        {"6B A3", "ka.c"},
        {"2F 3F 9A", "\\_\\'\\''"},
        {"2C 20 2E", ". .."},
        {"2D AD", "--"},
        {"30 39", "09"},
        {"7F", ""},
        {"80", ""},
        {"A0", ""},
        {"0A", ""},
        {"0D 0A 6B", "ka"},
        {"21 9C 89 B7", ""},
    };
    expectAll(std::begin(cases), std::end(cases));
}

TEST(DevToItransString, EveryConsonantReadsItsLetters)
{
    // The full consonants with the inherent a, their half forms without it.
    const Case cases[] = {
        {"27 44 7C 51 46 3B A6 5D 7D", "~Nachha~naThaDhaShaLakshaj~na"},
        {"B8 C1 7B E1 FA 95", "gh~nNphkshR"},
        {"8C 93 F3 D5", "~Nkha~NktaShThadrya"},
    };
    expectAll(std::begin(cases), std::end(cases));
}
