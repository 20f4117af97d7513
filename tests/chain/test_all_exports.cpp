// Every export on arbitrary bytes, and all of them on many threads at once.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "all_exports.hpp"
#include "kaveltor/exports.h"

namespace {

using kvtest::Export;
using kvtest::allExports;

// Random texts: raw bytes, and ITRANS-like texts built from the characters
// the rules look at, so that the rules' deeper branches are reached too.
std::vector<std::string> randomTexts(unsigned seed, int count)
{
    static const std::string itransish = "aAiIuUeoRLkKgGcCjJTDNtdnpbmyrlvwsShHMxzqf~^.{}\\#%|'_ -0123456789\r\n";
    std::mt19937 rng(seed);
    std::vector<std::string> texts;
    for (int n = 0; n < count; ++n) {
        const std::size_t len = rng() % 300;
        std::string t;
        for (std::size_t k = 0; k < len; ++k)
            t.push_back(n % 2 ? static_cast<char>(rng() & 0xFF) : itransish[rng() % itransish.size()]);
        texts.push_back(t);
    }
    return texts;
}

std::string run(const Export &fn, KvString &r, const std::string &text)
{
    fn(&r, text);
    return std::string(r.data ? r.data : "", r.length);
}

} // namespace

TEST(AllExports, AnyBytesGiveAResultAndTheResultVariableIsReused)
{
    const auto texts = randomTexts(20261214, 4000);
    for (const auto &[name, fn] : allExports()) {
        KvString r{nullptr, 0};
        for (const std::string &t : texts)
            run(fn, r, t); // the export frees what r held before
        fn(&r, std::string()); // an empty input gives an empty result
        EXPECT_EQ(r.length, 0u) << name << " on an empty input";
        KvString_release(&r);
    }
}

TEST(AllExports, ManyThreadsGiveTheSameResultsAsOne)
{
    const auto exports = allExports();
    const auto texts = randomTexts(7, 600);
    std::vector<std::vector<std::string>> expected(exports.size());
    for (std::size_t e = 0; e < exports.size(); ++e) {
        KvString r{nullptr, 0};
        for (const auto &t : texts)
            expected[e].push_back(run(exports[e].second, r, t));
        KvString_release(&r);
    }

    constexpr int kThreads = 12;
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int th = 0; th < kThreads; ++th)
        threads.emplace_back([&, th] {
            KvString r{nullptr, 0};
            for (int round = 0; round < 3; ++round)
                for (std::size_t k = 0; k < texts.size(); ++k) {
                    // each thread walks the exports in its own order
                    const std::size_t e = (k + static_cast<std::size_t>(th)) % exports.size();
                    if (run(exports[e].second, r, texts[k]) != expected[e][k])
                        ++mismatches[th];
                }
            KvString_release(&r);
        });
    for (auto &t : threads)
        t.join();
    for (int th = 0; th < kThreads; ++th)
        EXPECT_EQ(mismatches[th], 0) << "thread " << th;
}
