// Any bytes in, a result out; no state; the same results on many threads; and
// the pass agrees with a plain reading of its rules that rewrites the text
// and inserts into the output as it goes.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "kvtest/bytes.hpp"
#include "kaveltor/codeset.hpp"
#include "kaveltor/kv.hpp"
#include "piece.hpp"

using kvtest::B;
using kvtest::hex;
namespace cs = kv::codeset;

namespace {

using Export = void (*)(KvString *, const char *, size_t);
// The three C exports, which the loops below run in turn on the same inputs; each writes its
// result into the KvString passed first.
const Export kExports[] = {DevToItransString, DevToTranslitString, TranslitToItransString};

// --- A literal reading: the working text is rewritten by the short-i rule,
// the reph is inserted into the output string.

bool clusterGlyph(std::uint8_t c)
{
    // A glyph that can begin or extend the group that takes a short-i sign, and that gets an
    // inherent a after it.
    const auto cls = cs::dev(c).cls;
    return cls == cs::DevClass::FullConsonant || cls == cs::DevClass::Conjunct ||
           cls == cs::DevClass::FollowForm;
}

// The script a literal reading writes: ITRANS, or the transliteration font
// (its letters spelled from the ITRANS readings, its own candra rules).
struct LiteralScript {
    // False reads to ITRANS, true to the transliteration font; every set and vowel list below
    // switches on it.
    bool translit;
    std::string spell(std::string_view itrans) const
    {
        if (!translit)
            return std::string(itrans);
        return std::string(kv::backscript::spellTranslit(itrans).view());
    }
    const std::array<bool, 256> &noVowel() const { return translit ? cs::kNoVowelSetTranslit : cs::kNoVowelSet; }
    const std::array<bool, 256> &rephSkip() const
    {
        return translit ? cs::kRephSkipSetTranslit : cs::kRephSkipSetItrans;
    }
    // Output endings that count as one vowel when the reph looks for its syllable. They are tried
    // in list order and the first match wins; otherwise the vowel is one character.
    std::vector<std::string> rephVowels() const
    {
        if (translit)
            return {"ai", "au"};
        return {"R^i", "R^I", "L^i", "L^I", "aa", "ai", "au", "ii", "uu"};
    }
};

bool takesInherentVowel(std::uint8_t c)
{
    return clusterGlyph(c); // full consonants, conjuncts, r-form and ya-form
}

// Takes t by value because the short-i rule rewrites it in place. The output r grows left to
// right, except where a reph inserts a letter back into it.
std::string literalDevTo(std::string t, const LiteralScript &s)
{
    std::string r;
    // Reads past the end as 0, so the lookahead at i+1 to i+3 below needs no bounds checks.
    auto at = [&](std::size_t k) -> std::uint8_t {
        return k < t.size() ? static_cast<std::uint8_t>(t[k]) : 0;
    };
    // Appends the inherent a unless the next code removes it: a code in the no-vowel set, or the
    // 69 69 pair that the short-i rewrite leaves behind a cluster. E.g. t "6B 69 69" gives k with
    // no a, and then the pair gives i: "ki".
    auto inherent = [&](std::uint8_t n1, std::uint8_t n2) {
        if (!((n1 == 0x69 && n2 == 0x69) || s.noVowel()[n1]))
            r += 'a';
    };
    // Puts r in front of the syllable just written. It first sets aside the trailing vowel, then
    // steps back over the skip set. For "6B 49 52", r is "kii": "ii" matches, so k=1, and 'k' is
    // skipped to k=0, giving "rkii". With nothing written yet, the reph is dropped.
    auto reph = [&] {
        if (r.empty())
            return;
        std::size_t vowel = 1;
        for (const auto &v : s.rephVowels()) {
            if (r.size() >= v.size() && r.compare(r.size() - v.size(), v.size(), v) == 0) {
                vowel = v.size();
                break;
            }
        }
        std::size_t k = r.size() - vowel;
        while (k > 0 && s.rephSkip()[static_cast<std::uint8_t>(r[k - 1])])
            --k;
        r.insert(k, 1, 'r');
    };
    std::size_t i = 0;
    while (i < t.size()) {
        const std::uint8_t c = at(i), next = at(i + 1), next2 = at(i + 2);
        // Zero at the start, so a candra sign as the first code writes nothing.
        const std::uint8_t before = i ? at(i - 1) : 0;
        std::size_t skip = 0;
        const auto &d = cs::dev(c);
        if (c == 0x40) {
            if (next == 0x65) {
                r += "ai";
                skip = 1;
            } else if (s.translit && next == 0xA3) {
                r += s.spell("e.c");
                skip = 1;
            } else {
                r += "e";
            }
        } else if (c == 0x41) {
            if (next == 0x61 && (next2 == 0x45 || next2 == 0x65)) {
                r += next2 == 0x45 ? "au" : "o";
                skip = 2;
            } else if (s.translit && next == 0x61 && next2 == 0xA3) {
                r += s.spell("aa.c");
                skip = 2;
            } else if (next == 0x61) {
                r += s.spell("aa");
                skip = 1;
            } else {
                r += "a";
            }
        } else if (c == 0x61) {
            if (next == 0x45 || next == 0x65) {
                r += next == 0x45 ? "au" : "o";
                skip = 1;
            } else if (s.translit && next == 0xA3) {
                r += s.spell("aa.c");
                skip = 1;
            } else {
                r += s.spell("aa");
            }
        } else if (s.translit && c == 0xA3) {
            if (takesInherentVowel(before))
                r += s.spell("a.c");
        } else if (s.translit && c == 0xB7) {
            r += '\xB7';
        } else if (c == 0x69) {
            // A sign as the last code, or doubled as 69 69, is read in place as i.
            if (i + 1 == t.size()) {
                r += "i";
            } else if (next == 0x69) {
                r += "i";
                skip = 1;
            } else {
                // Any other sign belongs to the glyph group after it. Half forms are stepped over
                // first; if only half forms remain, the i is read in place.
                std::size_t j = i + 1;
                while (j < t.size() && cs::kHalfFormSet[at(j)])
                    ++j;
                if (j >= t.size()) {
                    r += "i";
                } else {
                    // Extends the cluster through a following r-form or ya-form. It also extends
                    // through a 21, 9C or 89 that is followed by half forms and another cluster
                    // glyph, other than those two forms. E.g. for "69 66 9C 79", j starts at 66
                    // and k reaches 79, so the i goes after 79.
                    while (clusterGlyph(at(j))) {
                        if (at(j + 1) == 0x2B || at(j + 1) == 0x28) {
                            ++j;
                            continue;
                        }
                        if (at(j + 1) != 0x21 && at(j + 1) != 0x9C && at(j + 1) != 0x89)
                            break;
                        std::size_t k = j + 2;
                        while (k < t.size() && cs::kHalfFormSet[at(k)])
                            ++k;
                        if (k >= t.size() || !clusterGlyph(at(k)) || at(k) == 0x2B || at(k) == 0x28)
                            break;
                        j = k;
                    }
                    // The insert comes before the erase, so j+1 still indexes the code after the
                    // cluster. i is not advanced, because the erase moves the next code to
                    // position i.
                    t.insert(j + 1, "\x69\x69");
                    t.erase(i, 1);
                    continue;
                }
            }
        } else if (c == 0x88 || c == 0x96) {
            const char *letter = nullptr;
            const std::uint8_t bases88[] = {0x29, 0x67, 0x6A, 0x6B, 0x6F, 0x72};
            const char *letters88[] = {"f", "G", "z", "q", "K", "r"};
            for (int k = 0; k < 6 && c == 0x88; ++k)
                if (next == bases88[k])
                    letter = letters88[k];
            if (c == 0x96 && next == 0x46)
                letter = ".Dh";
            if (c == 0x96 && next == 0x66)
                letter = ".D";
            if (letter) {
                r += s.spell(letter);
                inherent(next2, at(i + 3));
                skip = 1;
            }
        } else if (d.cls == cs::DevClass::Reph) {
            reph();
            // A1 is reph and anusvara in one glyph, so the M follows the inserted r.
            if (c == 0xA1)
                r += s.spell("M");
        } else if (d.cls == cs::DevClass::FullConsonant || d.cls == cs::DevClass::Conjunct ||
                   d.cls == cs::DevClass::FollowForm) {
            r += s.spell(d.itrans);
            inherent(next, next2);
        } else {
            r += s.spell(d.itrans); // empty for halants, controls and unused codes
        }
        // skip counts the extra codes that a two- or three-code reading used.
        i += skip + 1;
    }
    return r;
}

// The length is uniform from 0 to maxLen. Each byte is either uniform over all 256 values or drawn
// from kBiased, where repeated codes (69 three times, 52 twice) come up more often.
std::string randomCodes(std::mt19937 &rng, std::size_t maxLen, bool anyByte)
{
    // Codes that meet the nested rules most often.
    static const std::uint8_t kBiased[] = {
        0x69, 0x69, 0x69, 0x4B, 0x53, 0x54, 0x3A, 0x21, 0x88, 0x96, 0x6B, 0x66, 0x46, 0x71, 0x2B,
        0x28, 0x9C, 0x89, 0x79, 0x72, 0x52, 0x52, 0xA1, 0x9B, 0x61, 0x65, 0x45, 0x40, 0x41, 0x49,
        0x26, 0xAB, 0x20, 0x00, 0x3C, 0xA3, 0x6F, 0x29, 0x95, 0xFA, 0xB1, 0x2A, 0xCA, 0x2C, 0x3D};
    std::uniform_int_distribution<std::size_t> len(0, maxLen);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kBiased - 1);
    std::string s(len(rng), '\0');
    for (auto &ch : s)
        ch = static_cast<char>(anyByte ? byte(rng) : kBiased[pick(rng)]);
    return s;
}

} // namespace

TEST(BackscriptRobustness, AgreesWithLiteralReadingOnRandomCodes)
{
    // The fixed seed makes a failing input recur. Every fourth input uses any byte, the rest the
    // biased codes.
    std::mt19937 rng(20261214);
    const LiteralScript itrans{false}, translit{true};
    for (int n = 0; n < 30000; ++n) {
        const std::string in = randomCodes(rng, 40, n % 4 == 0);
        ASSERT_EQ(kv::DevToItransString(in), literalDevTo(in, itrans)) << "codes " << hex(in);
        // Compared as hex so that a failure shows the font bytes readably.
        ASSERT_EQ(hex(kv::DevToTranslitString(in)), hex(literalDevTo(in, translit))) << "codes " << hex(in);
    }
}

TEST(BackscriptRobustness, AgreesWithLiteralReadingOnLongClusters)
{
    // Long runs of consonant letters with many rephs and short-i signs: the
    // insertion point of the reph lies far back, over and over.
    std::string in;
    for (int k = 0; k < 3000; ++k)
        in += B("4B");
    for (int k = 0; k < 300; ++k)
        in += B(k % 7 ? "52" : "4B 52");
    in += B("6B 61 52 52 69 4B 53 74 52 6B 20 52");
    for (int k = 0; k < 2000; ++k)
        in += B(k % 3 ? "69 53 54 72" : "69 66 9C 79 52");
    EXPECT_EQ(kv::DevToItransString(in), literalDevTo(in, LiteralScript{false}));
    EXPECT_EQ(kv::DevToTranslitString(in), literalDevTo(in, LiteralScript{true}));
}

TEST(BackscriptRobustness, EmptyAndNullInputs)
{
    for (Export fn : kExports) {
        KvString r{nullptr, 0};
        // A null pointer with zero length must still give a non-null empty result. The second call
        // reuses r.
        fn(&r, nullptr, 0);
        ASSERT_NE(r.data, nullptr);
        EXPECT_EQ(r.length, 0u);
        fn(&r, "", 0);
        EXPECT_EQ(r.length, 0u);
        KvString_release(&r);
    }
    // NUL bytes read as nothing.
    EXPECT_EQ(kv::DevToItransString(std::string(5, '\0')), "");
    EXPECT_EQ(kv::TranslitToItransString(std::string(3, '\0')), "");
}

TEST(BackscriptRobustness, RandomBytesWithAReusedResultVariable)
{
    std::mt19937 rng(7);
    for (Export fn : kExports) {
        KvString r{nullptr, 0};
        for (int n = 0; n < 5000; ++n) {
            const std::string in = randomCodes(rng, 64, n % 2 == 0);
            fn(&r, in.data(), in.size()); // frees what r held
            const std::string first(r.data, r.length);
            KvString again{nullptr, 0};
            fn(&again, in.data(), in.size());
            // A result written into a reused variable must equal one written into a fresh
            // variable.
            ASSERT_EQ(first, std::string(again.data, again.length)) << hex(in);
            KvString_release(&again);
        }
        KvString_release(&r);
    }
}

TEST(BackscriptRobustness, ManyThreadsGiveTheSameResults)
{
    std::mt19937 rng(99);
    std::vector<std::string> inputs;
    for (int n = 0; n < 400; ++n)
        inputs.push_back(randomCodes(rng, 200, n % 3 == 0));
    std::vector<std::string> expected;
    // The expected results come from one thread first, inputs outer and exports inner. Each thread
    // walks the same order, so k lines up with expected.
    for (const auto &in : inputs)
        for (Export fn : kExports) {
            KvString r{nullptr, 0};
            fn(&r, in.data(), in.size());
            expected.push_back(kv::take(r));
        }
    constexpr int kThreads = 8;
    // Each thread counts only in its own slot, so no two threads write the same memory.
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                std::size_t k = 0;
                for (const auto &in : inputs)
                    for (Export fn : kExports) {
                        KvString r{nullptr, 0};
                        fn(&r, in.data(), in.size());
                        if (kv::take(r) != expected[k++])
                            ++mismatches[static_cast<std::size_t>(t)];
                    }
            }
        });
    for (auto &th : threads)
        th.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(mismatches[static_cast<std::size_t>(t)], 0) << "thread " << t;
}

TEST(BackscriptRobustness, InputIsNotChanged)
{
    const std::string in = B("69 53 54 72 6B 52 41 61 65");
    std::string copy = in;
    for (Export fn : kExports) {
        KvString r{nullptr, 0};
        // The export gets a pointer into a mutable copy. Comparing after each call shows that none
        // of the three changes its input bytes.
        fn(&r, copy.data(), copy.size());
        KvString_release(&r);
        EXPECT_EQ(copy, in);
    }
}
