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

// One trailing blank removed, as the workbench does after each library call.
std::string dropBlank(std::string s)
{
    if (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

std::string devanagariChain(const std::string &segment, bool ld = false, bool ksh = false,
                            bool halantaYa = false)
{
    return kv::ligatures(kv::iinsertion(dropBlank(kv::charidentification(segment + ' ', ld))), ksh, halantaYa);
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

// The short-i sign goes in front of the glyphs that ligatures joins with its
// consonant, not past a consonant whose halant stays visible; the reverse
// conversions read it back from there. With the ksh option, as ksh is read.
TEST(DevanagariChain, ShortISignStandsBehindAVisibleHalant)
{
    struct Case {
        const char *word, *glyphs, *reading; // reading: DevToItransString of the glyphs
    } cases[] = {
        {"ShaDbhiH", "3B 66 9C 69 C9 3E", "ShaDbhiH"},
        {"a~Nghri", "41 27 9C 69 BA", "a~Nghri"},
        {"taddvidhA", "74 64 9C 69 D6 78 61", "taddvidhaa"},
        {"ShaTtriMsha", "3B 71 9C 69 C7 3C 7A", "ShaTtriMsha"},
        {"vA~Nniyama", "76 61 27 9C 69 6E 79 6D", "vaa~Nniyama"},
        {"sa~NkShipya", "73 27 9C 69 5D 50 79", "sa~Nkshipya"},
        {"chChli", "43 44 9C 69 6C", "chchhli"},
        {"la~Nghita", "6C 27 9C 69 22 74", "la~Nghita"},
        {"chidmriyate", "69 63 64 9C 69 E8 79 74 65", "chidmriyate"}, // d halant, then mr
        {"muShTtikaM", "6D 75 F2 9C 69 74 6B 3C", "muShTtikaM"},       // the ShT conjunct and its halant
        {"samrATpriyaH", "73 E8 61 71 9C 69 E0 79 3E", "samraaTpriyaH"},
        // joined: the sign in front of the conjunct
        {"ddhi", "69 CF", "ddhi"},
        {"dvi", "69 D6", "dvi"},
        {"udvigna", "25 69 D6 B6", "udvigna"},
        {"stri", "69 F4", "stri"},
        {"kShi", "69 5D", "kshi"},
        {"tri", "69 C7", "tri"},
        {"ntri", "69 D9", "ntri"},
        {"Dri", "69 66 2B", "Dri"},
        {"a~Nkita", "41 69 BB 74", "a~Nkita"},
        {"dRRiShTi", "86 69 F2", "dR^iShTi"},
    };
    for (const auto &c : cases) {
        const std::string glyphs = devanagariChain(c.word, false, true);
        EXPECT_EQ(hex(glyphs), hex(B(c.glyphs))) << c.word;
        EXPECT_EQ(kv::DevToItransString(glyphs), c.reading) << c.word;
        EXPECT_EQ(hex(devanagariChain(c.reading, false, true)), hex(glyphs)) << c.word << " read back";
        EXPECT_EQ(hex(kv::DevToTranslitString(glyphs)), hex(dropBlank(kv::Romanized(std::string(c.word) + ' ',
                                                                                    true, false))))
            << c.word;
    }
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
