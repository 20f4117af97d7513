// The whole Devanagari chain on real words: charidentification with the
// appended blank, one trailing blank removed, iinsertion, ligatures.
#include <gtest/gtest.h>

#include "kvtest/bytes.hpp"
#include "kaveltor/kv.hpp"

using kvtest::B;
using kvtest::hex;

namespace {

std::string devanagariChain(const std::string &segment, bool ld = false, bool ksh = false,
                            bool halantaYa = false)
{
    std::string d = kv::charidentification(segment + ' ', ld);
    if (!d.empty() && d.back() == ' ')
        d.pop_back();
    return kv::ligatures(kv::iinsertion(d), ksh, halantaYa);
}

} // namespace

TEST(DevanagariChain, Words)
{
    struct Case {
        const char *word, *glyphs;
    } cases[] = {
        {"namaste", "6E 6D 53 74 65"},              // s + t stay apart: no st conjunct
        {"dharmaM", "78 6D A1"},                    // reph and anusvara in one glyph
        {"vidyA", "69 76 2A 61"},                   // d halant y -> dya
        {"kIrtiH", "6B 49 69 74 52 3E"},
        {"kRRiShNa", "6B AB 3A 5B"},                // R^i sign after k: AB
        {"saMskRRitam", "73 3C 53 6B AB 74 6D 21"},
        {"j~nAna", "7D 61 6E"},
        {"tattvam", "74 C5 76 6D 21"},              // half t + half t -> half tt
        {"shrI", "EF 49"},                          // half sh + r -> shr
        {"kShetra", "5D 65 C7"},                    // k + Sh -> ksh; t + r -> tr
        {"tri", "69 C7"},                           // the i sign in front of the conjunct
        {"stri", "69 F4"},                           // s + t + r -> str
    };
    for (const auto &c : cases)
        EXPECT_EQ(hex(devanagariChain(c.word)), hex(B(c.glyphs))) << c.word;
}

TEST(DevanagariChain, Options)
{
    // ksh written with sh joins only with the ksh option.
    EXPECT_EQ(hex(devanagariChain("kshetra", false, false)), hex(B("4B 7A 65 C7")));
    EXPECT_EQ(hex(devanagariChain("kshetra", false, true)), hex(B("5D 65 C7")));
    // Dh has no half form: Dh halant y becomes Dh and the ya-form without the
    // Halanta-Ya option and stays as it is with it.
    EXPECT_EQ(hex(devanagariChain("aDhya", false, false, false)), hex(B("41 46 28")));
    EXPECT_EQ(hex(devanagariChain("aDhya", false, false, true)), hex(B("41 46 9C 79")));
    // ld is the retroflex la only with the ld option.
    EXPECT_EQ(hex(devanagariChain("lda", true)), hex(B("A6")));
    EXPECT_EQ(hex(devanagariChain("lda", false)), hex(B("4C 64")));
}
