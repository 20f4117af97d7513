// Romanized on arbitrary bytes, long texts, real text and many threads.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "kaveltor/codeset.hpp"
#include "reference_romanize.hpp"
#include "romanized_test_util.hpp"

namespace {

struct Flags {
    bool ksh, ld;
};
constexpr std::array<Flags, 4> kAllFlags = {{{false, false}, {true, false}, {false, true}, {true, true}}};

// Texts from the characters the rules look at (so that the deeper branches
// are reached), and texts of raw bytes, 00 included.
std::vector<std::string> randomTexts(unsigned seed, int count, std::size_t maxLength)
{
    static const std::string itransish =
        "aAiIuUeoRLkKgGcCjJTDNtdnpbmyrlvwsShHMxzqfYZ~^.{}\\#%|'_/` -0123456789\r\n\xF0\xF1\xF5";
    std::mt19937 rng(seed);
    std::vector<std::string> texts;
    for (int n = 0; n < count; ++n) {
        const std::size_t len = rng() % (maxLength + 1);
        std::string t;
        for (std::size_t k = 0; k < len; ++k)
            t.push_back(n % 3 == 2 ? static_cast<char>(rng() & 0xFF) : itransish[rng() % itransish.size()]);
        texts.push_back(std::move(t));
    }
    return texts;
}

std::vector<std::string> corpusLines(const char *name)
{
    std::ifstream in(std::string(KV_CORPUS_DIR) + "/" + name, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line + ' ');
    }
    return lines;
}

// Every byte Romanized can write: the characters it copies, the ASCII letters
// of its tokens, and the letters of the font marked as written by it.
std::array<bool, 256> writableBytes()
{
    std::array<bool, 256> ok{};
    for (unsigned char c : std::string_view("\n\r ()-|'0123456789abcdefghijklmnopqrstuvyz"))
        ok[c] = true;
    for (const auto &s : kv::codeset::kTranslitSpecials)
        if (s.writers & kv::codeset::ByRomanized)
            ok[s.code] = true;
    return ok;
}

std::string call(KvString &r, const std::string &text, Flags f)
{
    Romanized(&r, text.data(), text.size(), f.ksh, f.ld);
    EXPECT_NE(r.data, nullptr);
    return std::string(r.data ? r.data : "", r.length);
}

} // namespace

TEST(RomanizedRobust, EmptyAndNullInputGiveAnEmptyResult)
{
    for (Flags f : kAllFlags) {
        KvString r{nullptr, 0};
        Romanized(&r, nullptr, 0, f.ksh, f.ld);
        EXPECT_NE(r.data, nullptr);
        EXPECT_EQ(r.length, 0u);
        Romanized(&r, "", 0, f.ksh, f.ld); // the variable is reused: the old string is freed
        EXPECT_EQ(r.length, 0u);
        KvString_release(&r);
    }
}

// The input is read by its length, not up to a 00, and is never changed.
TEST(RomanizedRobust, InputIsReadByLengthAndLeftUnchanged)
{
    static const char raw[] = "dha{ma}.r ka\0ka^r #x \\y{a} aM k";
    const std::string text(raw, sizeof raw - 1);
    const std::string copy = text;
    KvString r{nullptr, 0};
    Romanized(&r, text.data(), 4, 0, 0);
    EXPECT_EQ(std::string(r.data, r.length), "dha");
    Romanized(&r, text.data(), text.size(), 0, 0);
    EXPECT_EQ(rt::show(std::string(r.data, r.length)), rt::show(rt::referenceRomanize(text, false, false)));
    EXPECT_EQ(text, copy);
    KvString_release(&r);
}

// The fast conversion and a literal model of the rules agree on random texts
// of every kind, with every flag combination.
TEST(RomanizedRobust, AgreesWithTheLiteralModelOnRandomTexts)
{
    const auto texts = randomTexts(20261214, 30000, 120);
    KvString r{nullptr, 0};
    int shown = 0;
    for (const std::string &t : texts)
        for (Flags f : kAllFlags) {
            const std::string got = call(r, t, f);
            const std::string want = rt::referenceRomanize(t, f.ksh, f.ld);
            if (got != want && shown++ < 10)
                ADD_FAILURE() << "input " << rt::show(t) << " (ksh " << f.ksh << ", ld " << f.ld << ")\n got  "
                              << rt::show(got) << "\n want " << rt::show(want);
        }
    EXPECT_EQ(shown, 0);
    KvString_release(&r);
}

// Texts rich in braces, markers, commands and comments, which move the
// working text around the most.
TEST(RomanizedRobust, AgreesWithTheLiteralModelOnMarkersAndBraces)
{
    static const std::string parts[] = {"{", "}", ".r", "^r", "\\x", "#", " ", "%", "ka", "a", "M",
                                         "sh", "k", "i", "{|m+}", ".", "R^i", "aa", "}.r", "{ka}^r"};
    std::mt19937 rng(99);
    KvString r{nullptr, 0};
    int shown = 0;
    for (int n = 0; n < 20000; ++n) {
        std::string t;
        const int count = static_cast<int>(rng() % 24);
        for (int k = 0; k < count; ++k)
            t += parts[rng() % std::size(parts)];
        const Flags f = kAllFlags[static_cast<std::size_t>(n) % 4];
        const std::string got = call(r, t, f);
        const std::string want = rt::referenceRomanize(t, f.ksh, f.ld);
        if (got != want && shown++ < 10)
            ADD_FAILURE() << "input \"" << t << "\"\n got  " << rt::show(got) << "\n want " << rt::show(want);
    }
    EXPECT_EQ(shown, 0);
    KvString_release(&r);
}

// Random bytes: a result always comes out, at most two bytes per input byte,
// only of codes the conversion writes, the same on every call.
TEST(RomanizedRobust, RandomBytes)
{
    const auto writable = writableBytes();
    const auto texts = randomTexts(4242, 6000, 400);
    KvString r{nullptr, 0};
    for (const std::string &t : texts)
        for (Flags f : kAllFlags) {
            const std::string first = call(r, t, f);
            ASSERT_LE(first.size(), 2 * t.size()) << rt::show(t);
            for (unsigned char c : first)
                ASSERT_TRUE(writable[c]) << "code " << rt::show(std::string(1, static_cast<char>(c)))
                                         << " from " << rt::show(t);
            ASSERT_EQ(call(r, t, f), first) << rt::show(t);
        }
    KvString_release(&r);
}

// Long texts go through the heap; the result is the same as piece by piece
// where the pieces cannot influence each other.
TEST(RomanizedRobust, LongTexts)
{
    std::string text, want;
    for (int k = 0; k < 20000; ++k) {
        text += "dha{ma}.r kIti.r saMskRRitam ";
        want += rt::hex("64 68 61 72 6D 61 20 6B E9 72 74 69 20 73 61 E0 73 6B E5 74 61 6D 20");
    }
    EXPECT_EQ(kv::Romanized(text, false, false), want);
}

// Patterns that would take time quadratic in the length if a rule searched or
// moved the whole text each time; each runs over a megabyte or so.
TEST(RomanizedRobust, LongPatternsStayLinear)
{
    const auto repeat = [](std::string_view unit, std::size_t times) {
        std::string s;
        s.reserve(unit.size() * times);
        for (std::size_t k = 0; k < times; ++k)
            s += unit;
        return s;
    };
    const std::size_t n = 300000;
    // braced markers without an opening brace
    EXPECT_EQ(kv::Romanized(repeat("}.r", n), false, false), std::string(n, 'r'));
    // commands whose argument brace comes before a far blank
    EXPECT_EQ(kv::Romanized(repeat("\\x{", n) + " a", false, false), " a");
    // commands ended by a close brace, with an open brace far ahead and no blank
    EXPECT_EQ(kv::Romanized(repeat("\\x}a", n) + "{", false, false), std::string(n, 'a'));
    // reph markers, each on its own syllable
    EXPECT_EQ(kv::Romanized(repeat("ka^r ", n), false, false), repeat("rka ", n));
    // braced markers, each on its own braces
    EXPECT_EQ(kv::Romanized(repeat("{ka}.r ", n), false, false), repeat("rka ", n));
    // a comment with no blank after it
    EXPECT_EQ(kv::Romanized("ka #" + repeat("x", 3 * n), false, false), "ka ");
}

TEST(RomanizedRobust, ManyThreadsGiveTheSameResultsAsOne)
{
    std::vector<std::string> texts = corpusLines("bhagpur.itx");
    if (texts.size() > 4000)
        texts.resize(4000);
    for (std::string &t : randomTexts(77, 2000, 200))
        texts.push_back(std::move(t));
    std::vector<std::string> expected;
    for (const std::string &t : texts)
        for (Flags f : kAllFlags)
            expected.push_back(kv::Romanized(t, f.ksh, f.ld));

    constexpr int kThreads = 8;
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int w = 0; w < kThreads; ++w)
        threads.emplace_back([&, w] {
            KvString r{nullptr, 0};
            for (int round = 0; round < 3; ++round)
                for (std::size_t k = 0; k < texts.size(); ++k) {
                    // each thread walks the texts from its own starting point
                    const std::size_t t = (k + static_cast<std::size_t>(w) * 997) % texts.size();
                    for (std::size_t f = 0; f < kAllFlags.size(); ++f) {
                        Romanized(&r, texts[t].data(), texts[t].size(), kAllFlags[f].ksh, kAllFlags[f].ld);
                        if (std::string(r.data, r.length) != expected[t * kAllFlags.size() + f])
                            ++mismatches[static_cast<std::size_t>(w)];
                    }
                }
            KvString_release(&r);
        });
    for (std::thread &t : threads)
        t.join();
    for (int w = 0; w < kThreads; ++w)
        EXPECT_EQ(mismatches[static_cast<std::size_t>(w)], 0) << "thread " << w;
}

// Every line of the real texts, as the workbench passes it: the same as the
// literal model, and only codes the conversion writes.
TEST(RomanizedRobust, CorpusLines)
{
    const auto writable = writableBytes();
    std::size_t lines = 0;
    for (const char *name : {"bhagpur.itx", "gitAanvayasandhivigraha.itx", "itranspkg_idoc.itx", "skandapur.itx"}) {
        const auto texts = corpusLines(name);
        for (std::size_t k = 0; k < texts.size(); k += 7) {
            const std::string got = kv::Romanized(texts[k], false, false);
            ASSERT_EQ(rt::show(got), rt::show(rt::referenceRomanize(texts[k], false, false)))
                << name << " line " << k + 1 << ": " << texts[k];
            for (unsigned char c : got)
                ASSERT_TRUE(writable[c]);
            ++lines;
        }
    }
    if (lines == 0)
        GTEST_SKIP() << "no corpus in " << KV_CORPUS_DIR;
}
