// ligatures on any bytes: empty and null input, a reused result variable,
// random texts, and many threads at once.
#include "ligature_test_util.hpp"

#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "kaveltor/exports.h"

using namespace ligtest;

namespace {

// Codes the rules look at, so that random texts reach the deeper rules.
const std::string &ruleCodes()
{
    static const std::string codes =
        B("2D 21 9C 52 3C 65 45 49 72 26 A8 79 64 47 B8 4F 4A 58 42 5F 4D 56 53 4E 50 54 5A 4B 43 C1 "
          "7B 57 4C FA 3A 27 44 46 66 51 A6 71 68 48 7D 6B 63 74 6E 6C 3B 7A A4 6F 67 22 78 C9 62 6D "
          "76 6A 7C 5B 59 E9 EA CA CB 86 75 55 85 AA A9 20 00 61");
    return codes;
}

std::vector<std::string> randomTexts(unsigned seed, int count)
{
    std::mt19937 rng(seed);
    std::vector<std::string> texts;
    for (int k = 0; k < count; ++k) {
        const std::size_t len = rng() % 200;
        std::string t;
        for (std::size_t j = 0; j < len; ++j)
            t.push_back(k % 3 == 0 ? static_cast<char>(rng() & 0xFF) : ruleCodes()[rng() % ruleCodes().size()]);
        texts.push_back(t);
    }
    return texts;
}

} // namespace

TEST(LigatureRobust, EmptyAndNullInput)
{
    KvString r{nullptr, 0};
    ligatures(&r, nullptr, 0, 0, 0);
    EXPECT_NE(r.data, nullptr);
    EXPECT_EQ(r.length, 0u);
    ligatures(&r, "", 0, 1, 1);
    EXPECT_EQ(r.length, 0u);
    KvString_release(&r);
}

TEST(LigatureRobust, ResultVariableIsReusedAndInputUntouched)
{
    KvString r{nullptr, 0};
    std::string text = B("4B 6B 00 64 9C 79");
    const std::string before = text;
    ligatures(&r, text.data(), text.size(), 0, 0);
    EXPECT_EQ(hex(std::string(r.data, r.length)), "8A 00 2A");
    // The second call releases the first result (the sanitizer build sees a
    // leak otherwise) and stores the new one.
    ligatures(&r, text.data(), 2, 0, 0);
    EXPECT_EQ(hex(std::string(r.data, r.length)), "8A");
    EXPECT_EQ(text, before);
    KvString_release(&r);
}

TEST(LigatureRobust, LongInput)
{
    // Longer than any buffer kept on the stack.
    std::string in, want;
    for (int k = 0; k < 5000; ++k) {
        in += B("4B 6B 20 64 9C 76 9C 79 20 C1 E9 20");
        want += B("8A 20 99 20 7C 2B 82 20");
    }
    EXPECT_EQ(lig(in, false, false), want);
}

// Blank and 00 take part in no rule, so converting the pieces between them
// one by one gives the same as converting the whole text.
TEST(LigatureRobust, RandomTextsSplitAtSeparators)
{
    for (const std::string &text : randomTexts(7, 3000)) {
        for (int opt = 0; opt < 4; ++opt) {
            const bool ksh = opt & 1, hy = opt & 2;
            const std::string whole = lig(text, ksh, hy);
            ASSERT_LE(whole.size(), 2 * text.size());
            std::string pieces;
            std::size_t from = 0;
            for (std::size_t k = 0; k <= text.size(); ++k) {
                if (k == text.size() || text[k] == ' ' || text[k] == '\0') {
                    pieces += lig(text.substr(from, k - from), ksh, hy);
                    if (k < text.size())
                        pieces += text[k];
                    from = k + 1;
                }
            }
            ASSERT_EQ(hex(whole), hex(pieces)) << "input " << hex(text);
        }
    }
}

// Text without any code that starts or takes part in a rule is copied.
TEST(LigatureRobust, RandomTextsWithoutTriggersAreCopied)
{
    std::string quiet;
    for (int c = 0; c < 256; ++c) {
        const std::string one(1, static_cast<char>(c));
        if (quiet.find(one) == std::string::npos && B("2D 21 9C 52 3C 65 45 49 72 79 47 B8 4F 4A 58 42 5F 4D 56 53 "
                                                     "4E 50 54 5A 4B 43 C1 7B 57 4C FA 3A")
                                                       .find(one) == std::string::npos)
            quiet += one;
    }
    std::mt19937 rng(99);
    for (int k = 0; k < 500; ++k) {
        std::string t(rng() % 100, '\0');
        for (char &ch : t)
            ch = quiet[rng() % quiet.size()];
        EXPECT_EQ(lig(t, true, false), t);
    }
}

TEST(LigatureRobust, ThreadsGiveTheSameResults)
{
    const std::vector<std::string> texts = randomTexts(42, 400);
    std::vector<std::string> expected;
    for (std::size_t k = 0; k < texts.size(); ++k)
        expected.push_back(lig(texts[k], k & 1, k & 2));

    constexpr int kThreads = 8;
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            KvString r{nullptr, 0}; // one result variable reused for every call
            for (int round = 0; round < 20; ++round) {
                for (std::size_t k = (t * 37) % texts.size(), n = 0; n < texts.size();
                     ++n, k = (k + 1) % texts.size()) {
                    ligatures(&r, texts[k].data(), texts[k].size(), k & 1, k & 2);
                    if (std::string(r.data, r.length) != expected[k])
                        ++mismatches[t];
                }
            }
            KvString_release(&r);
        });
    }
    for (auto &th : threads)
        th.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}
