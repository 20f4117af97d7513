// The whole Devanagari chain on real words: charidentification with the
// appended blank, one trailing blank removed, iinsertion, ligatures; and both
// chains on lines joined by a line end.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

namespace {

std::string transliterationChain(const std::string &segment)
{
    std::string t = kv::Romanized(segment + ' ', false, false);
    if (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

} // namespace

// Two lines joined by CR LF in one segment (a paragraph of the combined
// output) give each line as it is on its own, through every library of both
// chains: a line end ends words and clusters, and no conjunct, short-i sign
// or reph reaches across it. (Comments and commands, which take the blank the
// converter appends to a line on its own, are left out here.)
TEST(Chains, LinesJoinedByALineEndConvertAsOnTheirOwn)
{
    static const std::string_view kLetters = "kgcjTDNtdnpbmyrlvshSLxqKGJzfaAiIuUeoRM.H|^O{}~'_ -0";
    std::mt19937 rng(20261214);
    auto randomLine = [&] {
        std::string t(rng() % 24, ' ');
        for (char &c : t)
            c = kLetters[rng() % kLetters.size()];
        return t;
    };
    std::vector<std::pair<std::string, std::string>> pairs = {
        {"tat", "kim"}, {"dharm", "ka"}, {"ar", "ka"}, {"kSh", "tri"}, {"ka", "rka"}, {"sat", "ya"},
        {"ka ", "|"},   {"saM", "ati"},  {"{ka", "}.r"}, {"ka", ".rka"}, {"tt", "vam"},
    };
    for (int n = 0; n < 6000; ++n)
        pairs.emplace_back(randomLine(), randomLine());
    int reported = 0;
    for (const auto &[first, second] : pairs)
        for (const char *end : {"\r\n", "\n", "\r"}) {
            const std::string joined = first + end + second;
            const std::string dev = devanagariChain(first) + end + devanagariChain(second);
            const std::string tr = transliterationChain(first) + end + transliterationChain(second);
            if ((devanagariChain(joined) != dev || transliterationChain(joined) != tr) && reported++ < 10)
                ADD_FAILURE() << "«" << first << "» and «" << second << "»\n Devanagari " << hex(devanagariChain(joined))
                              << "\n  line by line " << hex(dev) << "\n transliteration "
                              << hex(transliterationChain(joined)) << "\n  line by line " << hex(tr);
        }
    EXPECT_EQ(reported, 0);
}
