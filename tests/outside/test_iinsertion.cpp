#include <gtest/gtest.h>

#include "kvtest/bytes.hpp"
#include "kaveltor/kv.hpp"

using kvtest::B;
using kvtest::hex;

TEST(Iinsertion, MovesTheShortISignInFrontOfItsCluster)
{
    struct Case {
        const char *what, *in, *out;
    } cases[] = {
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
        {"two signs before one cluster", "4B 69 6B 9C 69 74", "69 69 4B 6B 9C 74"},
        {"blank ends a cluster", "4B 20 54 69 72", "4B 20 69 54 72"},
        {"sign at the very start", "69", "69"},
        {"no sign", "6B 61 20 2C", "6B 61 20 2C"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(hex(kv::iinsertion(B(c.in))), hex(B(c.out))) << c.what;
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
