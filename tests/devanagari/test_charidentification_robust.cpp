// charidentification on arbitrary bytes, with a reused result variable, and
// from many threads at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "kaveltor/exports.h"
#include "kaveltor/kv.hpp"

namespace {

// Random texts: raw bytes (00 included) mixed with ITRANS letters and the
// characters that start rewrites, so that every rule gets exercised.
std::vector<std::string> randomTexts(std::uint32_t seed, int count, std::size_t maxLength)
{
    // The ITRANS letters plus the characters that begin rules; the pick below uses sizeof minus
    // one, so the terminating zero is never chosen from this array.
    static const char kAlphabet[] = "kgcjTDNtdnpbmyrlvshLxqKGJzfaAiIuUeoRMH.|^O{}\\#%~'_ -0";
    std::mt19937 rng(seed);
    std::vector<std::string> texts;
    for (int n = 0; n < count; ++n) {
        // Lengths run from 0 to maxLength inclusive, so empty texts occur too.
        const std::size_t length = rng() % (maxLength + 1);
        // About one text in four is raw bytes, which may include 00 and bytes above 7F; the rest
        // are drawn from the alphabet.
        const bool raw = rng() % 4 == 0;
        std::string t(length, '\0');
        for (auto &c : t)
            c = raw ? static_cast<char>(rng() & 0xFF)
                    : kAlphabet[rng() % (sizeof kAlphabet - 1)];
        texts.push_back(std::move(t));
    }
    return texts;
}

TEST(CharidentificationRobust, RandomBytesWithReusedResult)
{
    // One result variable is reused across all 12000 calls, each replacing the previous content,
    // so a single release at the end is enough.
    KvString result{nullptr, 0};
    std::size_t produced = 0;
    for (const std::string &t : randomTexts(20261214, 4000, 4096)) {
        // Besides 0 and 1, the nonzero value 7 is passed as the flag too.
        for (unsigned char flag : {0, 1, 7}) {
            charidentification(&result, t.data(), t.size(), flag);
            // Even an empty or unconvertible text must leave a non-null buffer behind.
            ASSERT_NE(result.data, nullptr);
            produced += result.length;
        }
    }
    EXPECT_GT(produced, 0u);
    KvString_release(&result);
}

TEST(CharidentificationRobust, NullTextAndEmptyInput)
{
    KvString result{nullptr, 0};
    // A null text of length zero must still give a non-null, empty result.
    charidentification(&result, nullptr, 0, 0);
    ASSERT_NE(result.data, nullptr);
    EXPECT_EQ(result.length, 0u);
    // The previous content is released and replaced.
    charidentification(&result, "ka ", 3, 0);
    EXPECT_EQ(std::string(result.data, result.length), "\x6B\x20");
    charidentification(&result, nullptr, 0, 1);
    EXPECT_EQ(result.length, 0u);
    KvString_release(&result);
    // A null result variable is ignored.
    charidentification(nullptr, "ka", 2, 0);
}

TEST(CharidentificationRobust, InputIsNotChanged)
{
    // The q, the reph in dharma and the escape all trigger rewrites, yet the caller's string must
    // come back unchanged.
    std::string text = "qarkadharmaM \\x{ka} ";
    const std::string copy = text;
    (void)kv::charidentification(text, false);
    EXPECT_EQ(text, copy);
}

TEST(CharidentificationRobust, ManyThreadsGiveTheSingleThreadedResults)
{
    // Expected outputs are made once on this thread, with the flag set for odd lengths, the same
    // choice each worker makes.
    const std::vector<std::string> texts = randomTexts(7, 600, 600);
    std::vector<std::string> expected;
    for (const std::string &t : texts)
        expected.push_back(kv::charidentification(t, (t.size() & 1) != 0));

    constexpr int kThreads = 8;
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int n = 0; n < kThreads; ++n) {
        // Each thread owns its result variable and its mismatch slot, so the threads share only
        // the texts and expectations, which they only read.
        threads.emplace_back([&, n] {
            KvString result{nullptr, 0};
            for (int round = 0; round < 5; ++round) {
                for (std::size_t k = 0; k < texts.size(); ++k) {
                    // Offsets by thread and round give each thread its own visiting order; for
                    // example, thread 1 in round 0 starts at pick 13.
                    const std::size_t pick = (k * 7 + static_cast<std::size_t>(n) * 13 + round) % texts.size();
                    const std::string &t = texts[pick];
                    charidentification(&result, t.data(), t.size(), (t.size() & 1) ? 1 : 0);
                    if (std::string(result.data, result.length) != expected[pick])
                        ++mismatches[static_cast<std::size_t>(n)];
                }
            }
            KvString_release(&result);
        });
    }
    for (auto &th : threads)
        th.join();
    for (int n = 0; n < kThreads; ++n)
        EXPECT_EQ(mismatches[static_cast<std::size_t>(n)], 0) << "thread " << n;
}

} // namespace
