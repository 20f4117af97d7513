#include <gtest/gtest.h>

#include "kvtest/bytes.hpp"
#include "kaveltor/kv.hpp"

using kvtest::B;
using kvtest::hex;

namespace {

struct Case {
    const char *what, *in, *out;
};

template <std::size_t N>
void expectAll(const Case (&cases)[N])
{
    for (const auto &c : cases)
        EXPECT_EQ(hex(kv::iinsertion(B(c.in))), hex(B(c.out))) << c.what;
}

} // namespace

TEST(Iinsertion, MovesTheShortISignInFrontOfItsCluster)
{
    const Case cases[] = {
        {"ki", "69 6B", "69 6B"},
        {"tri", "54 69 72", "69 54 72"},
        {"stri", "53 54 69 72", "69 53 54 72"},
        {"dvi", "64 9C 69 76", "69 64 9C 76"},
        {"qi", "88 69 6B", "69 88 6B"},
        {"kqi: half k, nukta", "4B 88 69 6B", "69 4B 88 6B"},
        {"kIrti: cluster after a vowel sign", "6B 49 69 74 52", "6B 49 69 74 52"},
        {"ShTi: half Sh", "3A 69 71", "69 3A 71"},
        {"jhri: jh + halant 21", "48 21 69 72", "69 48 21 72"},
        {"vidyA: two clusters", "69 76 64 9C 69 79 61", "69 76 69 64 9C 79 61"},
        {"rAmi: vowel sign ends the cluster", "72 61 4D 69 6B", "72 61 69 4D 6B"},
        {"sign before halant of a full consonant", "6B 69 9C", "6B 69 9C"},
        {"two signs before one cluster", "4B 69 6B 9C 69 74", "69 4B 6B 9C 69 74"}, // kk halant, ti
        {"blank ends a cluster", "4B 20 54 69 72", "4B 20 69 54 72"},
        {"sign at the very start", "69", "69"},
        {"no sign", "6B 61 20 2C", "6B 61 20 2C"},
    };
    expectAll(cases);
}

// The sign is drawn in front of the glyphs that ligatures joins into one
// group with its consonant; a halant that ligatures leaves visible ends the
// group in front of it, and the sign stays behind that halant.
TEST(Iinsertion, StaysBehindAHalantThatLigaturesLeavesVisible)
{
    const Case cases[] = {
        {"Dbhi: D keeps its halant", "66 9C 69 C9", "66 9C 69 C9"},
        {"~Nghri: ~N halant, then ghr", "27 9C B8 69 72", "27 9C 69 B8 72"},
        {"ddvi: d halant, then dv", "64 9C 64 9C 69 76", "64 9C 69 64 9C 76"},
        {"Ttri: T halant, then tr", "71 9C 54 69 72", "71 9C 69 54 72"},
        {"dmri: d halant, then mr", "64 9C 4D 69 72", "64 9C 69 4D 72"},
        {"chChli: half ch with chh, halant, then l", "43 44 9C 69 6C", "43 44 9C 69 6C"},
        {"ShTti: the ShT conjunct keeps a halant", "3A 71 9C 69 74", "3A 71 9C 69 74"},
        {"dghmi: the dgh conjunct keeps a halant", "64 9C B8 69 6D", "64 9C B8 69 6D"},
        {"chchri: chch with halant 21", "43 43 69 72", "43 43 69 72"},
        {"yri: y with halant 21", "79 21 69 72", "79 21 69 72"},
        // Joined: the sign goes in front of all of it.
        {"~Nki", "27 9C 69 6B", "69 27 9C 6B"},
        {"ddhi", "64 9C 69 78", "69 64 9C 78"},
        {"~Nkti", "27 9C 4B 69 74", "69 27 9C 4B 74"},
        {"Dri: the r-form", "66 9C 69 72", "69 66 9C 72"},
        {"Dhyi: the ya-form (Halanta-Ya off)", "46 9C 69 79", "69 46 9C 79"},
        {"ShTvi: Sh, T halant and v stay apart, but the sign there would join ShT", "3A 71 9C 69 76",
         "69 3A 71 9C 76"},
        {"two clusters", "66 9C 69 C9 3E 20 64 9C 69 76", "66 9C 69 C9 3E 20 69 64 9C 76"},
        {"nothing after the sign: the front", "66 9C 69", "69 66 9C"},
    };
    expectAll(cases);
}

// Clusters of every length up to beyond what ligatures is asked about: the
// sign stands behind the last halant or, for made-up long clusters, in front.
// The merge method (taken for the whole text once some cluster is very long)
// places every sign as the in-place method does.
TEST(Iinsertion, ClustersOfAnyLengthAndBothMethodsAgree)
{
    const std::string longCluster = std::string(70, '\x4B') + "\x69\x6B\x20";
    const std::string longOut = "\x69" + std::string(70, '\x4B') + "\x6B\x20";
    ASSERT_EQ(hex(kv::iinsertion(longCluster)), hex(longOut));
    for (const std::string &end : {std::string(), std::string("\x3E\x20\x6B")}) {
        std::string cluster;
        for (std::size_t k = 1; k <= 40; ++k) {
            cluster += "\x66\x9C"; // D halant: joins nothing but r
            const std::string in = cluster + "\x69\xC9" + end;
            const std::string behind = in;
            const std::string front = "\x69" + cluster + "\xC9" + end;
            const std::string out = kv::iinsertion(in);
            EXPECT_TRUE(out == behind || out == front) << k << ": " << hex(out);
            if (k <= 8) {
                EXPECT_EQ(hex(out), hex(behind)) << k;
            }
            EXPECT_EQ(hex(kv::iinsertion(longCluster + in)), hex(longOut + out)) << k;
        }
    }
}

TEST(Iinsertion, EmptyInEmptyOut)
{
    EXPECT_EQ(kv::iinsertion(""), "");
    KvString r{nullptr, 0};
    iinsertion(&r, nullptr, 0);
    EXPECT_EQ(r.length, 0u);
    KvString_release(&r);
}

TEST(Iinsertion, KeepsEveryOtherByteIncludingZero)
{
    std::string all;
    for (int c = 0; c < 256; ++c)
        if (c != 0x69)
            all.push_back(static_cast<char>(c));
    EXPECT_EQ(kv::iinsertion(all), all);
}

TEST(Iinsertion, ShortAndLongClustersGiveTheSameKindOfResult)
{
    // Around the length where made-up long clusters take the other method.
    for (std::size_t n : {1u, 63u, 64u, 65u, 66u, 500u}) {
        const std::string in = "\x6B\x61" + std::string(n, '\x4B') + "\x88\x69\x6B\x20\x69\x74";
        const std::string out = "\x6B\x61\x69" + std::string(n, '\x4B') + "\x88\x6B\x20\x69\x74";
        EXPECT_EQ(hex(kv::iinsertion(in)), hex(out)) << n;
    }
}

TEST(Iinsertion, LongClusterWithManySignsIsLinear)
{
    // 200k half forms followed by 200k signs: every sign goes in front.
    const std::string halves(200000, '\x4B');
    const std::string signs(200000, '\x69');
    const std::string out = kv::iinsertion(halves + signs);
    EXPECT_EQ(out, signs + halves);
}
