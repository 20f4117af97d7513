// The question that iinsertion asks of the ligature pass: after which code
// does a glyph group end in a visible halant, with the codes after it joined
// on their own?
#include <gtest/gtest.h>

#include <string>

#include "kaveltor/ligature_pass.hpp"
#include "kvtest/bytes.hpp"

using kvtest::B;

namespace {

// The codes are passed as unsigned bytes with their length; last is an index into them.
std::size_t lastHalantBreak(const std::string &codes, std::size_t last)
{
    return kv::ligature::lastHalantBreak(reinterpret_cast<const std::uint8_t *>(codes.data()), codes.size(),
                                         last);
}

} // namespace

// Each case gives the codes, the index last and the expected break position. 0 means there is no
// break. A last equal to the text's length also gives 0.
TEST(LigaturePass, LastHalantBreak)
{
    struct Case {
        const char *what, *codes;
        std::size_t last, want;
    } cases[] = {
        {"ddv: d halant, then dv", "64 9C 64 9C 76", 4, 2},
        {"Dbh", "66 9C C9", 2, 2},
        {"dv is one glyph", "64 9C 76", 2, 0},
        {"kk halant, t", "4B 6B 9C 74", 3, 3},
        {"dgh with its halant, m", "64 9C B8 6D", 3, 3},
        {"~Nkt is one glyph", "27 9C 4B 74", 3, 0},
        {"~N halant, kSh", "27 9C 4B 3B", 3, 2},
        {"TTr: T halant, then Tr, though one rule writes both", "71 9C 71 9C 72", 4, 2},
        {"Dh and the ya-form", "46 9C 79", 2, 0},
        {"Sh T halant v: a cut there would form ShT", "3A 71 9C 76", 3, 0},
        {"only up to last", "66 9C 66 9C C9", 2, 2},
        {"last at the end of the text", "66 9C", 2, 0},
        {"no halant at all", "53 54 72", 2, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lastHalantBreak(B(c.codes), c.last), c.want) << c.what;
}

// The text is exactly kMaxBreakText bytes of a repeated pair and gets a break just before its end.
// With one byte more, the same pattern gives 0, so nothing past the limit is read.
TEST(LigaturePass, LastHalantBreakReadsOnlyShortTexts)
{
    std::string text;
    while (text.size() < kv::ligature::kMaxBreakText)
        text += "\x66\x9C";
    text.resize(kv::ligature::kMaxBreakText);
    EXPECT_EQ(lastHalantBreak(text, text.size() - 1), text.size() - 2);
    text += "\x66";
    EXPECT_EQ(lastHalantBreak(text, text.size() - 1), 0u);
}
