// Real text through the forward chains and back: what Backscript reads from
// the font text must give the same font text again.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "bytes.hpp"
#include "chain.hpp"

using kvtest::show;

namespace {

std::vector<std::string> fixtureLines()
{
    std::vector<std::string> lines;
    std::ifstream in(KV_ROUNDTRIP_FIXTURE);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(RoundTrip, FixtureIsThere)
{
    EXPECT_GE(fixtureLines().size(), 40u);
}

TEST(RoundTrip, DevanagariOfEveryLineIsReadBackToTheSameText)
{
    const kvtest::ChainOptions o;
    for (const auto &line : fixtureLines()) {
        const auto r = kvtest::devanagariRoundTrip(line, o);
        EXPECT_TRUE(r.ok()) << line << "\n read back as " << r.itrans << "\n first  " << show(r.first)
                            << "\n second " << show(r.second);
        // The fixture is written in the spelling that the reading writes.
        EXPECT_EQ(r.itrans, line);
    }
}

TEST(RoundTrip, TransliterationOfEveryLineIsReadBackToTheSameText)
{
    const kvtest::ChainOptions o;
    for (const auto &line : fixtureLines()) {
        const auto r = kvtest::translitRoundTrip(line, o);
        EXPECT_TRUE(r.ok()) << line << "\n read back as " << r.itrans << "\n first  " << show(r.first)
                            << "\n second " << show(r.second);
    }
}

TEST(RoundTrip, DevanagariToTransliterationMatchesTheTransliterationChain)
{
    const kvtest::ChainOptions o;
    for (const auto &line : fixtureLines()) {
        const std::string dev = kvtest::devanagariChain(line, o);
        EXPECT_EQ(show(kv::DevToTranslitString(dev)), show(kvtest::translitChain(line, o))) << line;
    }
}
