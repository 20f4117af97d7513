// charidentification against the pass as it was before its reph step was
// made linear (reference_itrans_pass.cpp): the same codes for every text
// without line ends, which the earlier pass did not treat as word ends.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "devanagari_test_util.hpp"
#include "reference_itrans_pass.hpp"

namespace {

// The export against the reference.
int compare(std::string_view text, int &reported)
{
    return kvtest::countDifferences(
        text, reported, [](std::string_view t, bool ld) { return kv::charidentification(t, ld); },
        [](std::string_view t, bool ld) { return kv::devanagari::reference::convertItrans(t, ld); });
}

std::string randomFrom(std::mt19937 &rng, std::string_view alphabet, std::size_t length)
{
    std::string t(length, ' ');
    for (char &c : t)
        c = alphabet[rng() % alphabet.size()];
    return t;
}

// Pieces that build long clusters (runs of r and of consonants without a
// vowel, r after separators, nukta letters) and the characters that end them
// or are searched for (vowels, blanks, dandas, braces, commands, #).
std::string randomPieces(std::mt19937 &rng, int count)
{
    static const std::string_view kPieces[] = {
        "a", "aa", "i", "u", "e", "o", "A", "I", "U", "ai", "au", "RRi", "R^I", "R", "RR", "R^", "LLi", "L",
        " ", "-", "|", "||", ".", ".h", ".N", ".r", "^r", "'", "_", "`", "q", "qh", "K", "G", "z", "f", ".D",
        "{", "}", "{}", "{a}", "\\x", "\\x{", "\\_", "#", "%", "M", "H", "~", "~n", "j~n", "GY", "dny", "ld",
        "kSh", "sh", "chh", "N^", "0", ",",
    };
    static const std::string_view kConsonants = "kgcjTDNtdnpbmylvwsShxLZ";
    std::string t;
    for (int k = 0; k < count; ++k) {
        switch (rng() % 4) {
        case 0: t += std::string(1 + rng() % 80, 'r'); break;
        case 1: t += randomFrom(rng, kConsonants, 1 + rng() % 60); break;
        case 2: {
            // r after separators and markers, inside one cluster
            const std::size_t n = 1 + rng() % 40;
            for (std::size_t j = 0; j < n; ++j)
                t += std::string_view("r'r_r`rqr")[rng() % 9];
            break;
        }
        default: t += kPieces[rng() % std::size(kPieces)]; break;
        }
    }
    return t;
}

// Clusters long enough that their reph leaves a gap, written among braces,
// escapes and blanks before and after them (where the pass remembers its
// searches while the gap moves text around).
std::string rephClustersAmongBraces(std::mt19937 &rng)
{
    static const std::string_view kBefore[] = {"{", "}", "\\x", "\\", "#", "{k", "k{", "a", " ", "ka", "\\{", "#{", "k}", "%"};
    static const std::string_view kCluster = "kgtdpbmyvsh{}\\#%";
    std::string t;
    for (int part = 1 + static_cast<int>(rng() % 6); part > 0; --part) {
        for (int k = static_cast<int>(rng() % 4); k > 0; --k)
            t += kBefore[rng() % std::size(kBefore)];
        t += "ar";
        for (int k = 28 + static_cast<int>(rng() % 40); k > 0; --k)
            t += rng() % 5 == 0 ? kCluster[11 + rng() % 5] : kCluster[rng() % 11];
        for (int k = static_cast<int>(rng() % 3); k > 0; --k)
            t += rng() % 2 ? 'r' : '{';
        t += std::string_view(" a{}|\\")[rng() % 6];
    }
    return t;
}

TEST(CharidentificationReference, RandomTexts)
{
    // Letters of every rule, r-rich texts, halant-forming consonant runs, and
    // raw bytes; none of them holds CR or LF.
    static const std::string_view kAlphabets[] = {
        "kgcjTDNtdnpbmyrlvshLxqKGJzfaAiIuUeoRMH.|^O{}\\#%~'_ -0",
        "rrrrrrrrkrtrmrsrdhyva'_` ",
        "kgtdnpbmyrlvsSh~NnjGY.h -|",
        " {}{a}{}\\x#rka ",
    };
    std::mt19937 rng(20261214);
    int reported = 0, differences = 0;
    for (int n = 0; n < 24000; ++n) {
        const std::size_t length = rng() % 160;
        std::string t;
        if (n % 6 == 5) {
            for (std::size_t k = 0; k < length; ++k) {
                char c = static_cast<char>(rng() & 0xFF);
                t.push_back(c == '\r' || c == '\n' ? 'r' : c);
            }
        } else {
            t = randomFrom(rng, kAlphabets[static_cast<std::size_t>(n) % std::size(kAlphabets)], length);
        }
        differences += compare(t, reported);
    }
    for (int n = 0; n < 4000; ++n)
        differences += compare(randomPieces(rng, 1 + static_cast<int>(rng() % 40)), reported);
    for (int n = 0; n < 40000; ++n)
        differences += compare(rephClustersAmongBraces(rng), reported);
    EXPECT_EQ(differences, 0);
}

// Runs of r of every length around the point where a reph stops moving its
// cluster and leaves a gap, before each kind of stop.
TEST(CharidentificationReference, RunsOfR)
{
    static const std::string_view kBefore[] = {"", "a", "ka'", "a r", "ar_", "#x a"};
    static const std::string_view kAfter[] = {"", " ", "ka", "k ", "kk-", "|", ".h", ".N", "RRi", "R^I", "RR",
                                              "aa", "u", "au", "ii", "\\x ka", "\\x{ka}", "#x ka", "k{}Sh ",
                                              "qa", "ksh.r", "r'r'ka"};
    int reported = 0, differences = 0;
    for (std::string_view before : kBefore)
        for (std::string_view after : kAfter)
            for (std::size_t n = 1; n <= 120; ++n)
                differences += compare(std::string(before) + std::string(n, 'r') + std::string(after), reported);
    EXPECT_EQ(differences, 0);
}

// Every line of the real texts, as the workbench passes it.
TEST(CharidentificationReference, CorpusLines)
{
    int reported = 0, differences = 0, lines = 0;
    for (const char *name : {"bhagpur.itx", "gitAanvayasandhivigraha.itx", "itranspkg_dvng.itx",
                             "itranspkg_ex_utf8.itx", "itranspkg_idoc.itx", "skandapur.itx"}) {
        std::ifstream in(std::string(KV_CORPUS_DIR) + "/" + name, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            differences += compare(line + ' ', reported);
            ++lines;
        }
    }
    if (lines == 0)
        GTEST_SKIP() << "no corpus in " << KV_CORPUS_DIR;
    EXPECT_EQ(differences, 0);
}

} // namespace
