// The table-driven fast step must give exactly what the general rules give.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "devanagari_test_util.hpp"
#include "itrans_pass.hpp"

namespace {

std::string convertWith(std::string_view text, bool useLdCode, bool fastSteps)
{
    KvString r{nullptr, 0};
    kv::devanagari::convertItrans(&r, reinterpret_cast<const unsigned char *>(text.data()), text.size(),
                                  useLdCode, fastSteps);
    return kv::take(r);
}

// The fast step against the general rules alone.
int countDifferences(std::string_view text, int &reported)
{
    return kvtest::countDifferences(
        text, reported, [](std::string_view t, bool ld) { return convertWith(t, ld, true); },
        [](std::string_view t, bool ld) { return convertWith(t, ld, false); });
}

// Letters that start or continue the fast steps, and their neighbours.
constexpr std::string_view kLetters = "kgcjTDNtdnpbmylvwsSZhxrRLaAiIueoU.~^MH |-{}C'\\#";

TEST(CharidentificationFastStep, AllTriplesOfLetters)
{
    int reported = 0, differences = 0;
    std::string t(3, ' ');
    for (char a : kLetters)
        for (char b : kLetters)
            for (char c : kLetters) {
                t[0] = a;
                t[1] = b;
                t[2] = c;
                differences += countDifferences(t, reported);
                differences += countDifferences(t + " ", reported);
            }
    EXPECT_EQ(differences, 0);
}

TEST(CharidentificationFastStep, RandomTexts)
{
    std::mt19937 rng(424242);
    int reported = 0, differences = 0;
    for (int n = 0; n < 20000; ++n) {
        std::string t(rng() % 40, ' ');
        for (auto &c : t)
            c = kLetters[rng() % kLetters.size()];
        differences += countDifferences(t, reported);
    }
    EXPECT_EQ(differences, 0);
}

TEST(CharidentificationFastStep, CorpusLines)
{
    std::ifstream in(std::string(KV_CORPUS_DIR) + "/bhagpur.itx", std::ios::binary);
    if (!in)
        GTEST_SKIP() << "corpus not present";
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int reported = 0, differences = 0, lines = 0;
    std::size_t start = 0;
    while (start < text.size() && lines < 5000) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        differences += countDifferences(text.substr(start, end - start) + " ", reported);
        ++lines;
        start = end + 1;
    }
    EXPECT_GT(lines, 0);
    EXPECT_EQ(differences, 0);
}

} // namespace

// Found by the fuzzer: a command after a long reph cluster whose gap had been
// closed found a remembered blank that the moved text no longer held, and
// the pass stood still on it. Both ways must end and agree.
TEST(CharidentificationFastStep, ACommandAfterAClosedGapEnds)
{
    const std::string text("\x5c\x0a\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x0d\x0a\x72\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\x7e\xd2\x5c\x72\x5d\xff\x8d\xd0", 48);
    for (const bool ld : {false, true})
        EXPECT_EQ(convertWith(text, ld, true), convertWith(text, ld, false)) << ld;
}
