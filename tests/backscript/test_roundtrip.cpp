// Real text through the forward chains and back: what Backscript reads from
// the font text must give the same font text again.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "kvtest/bytes.hpp"
#include "chain.hpp"

using kvtest::hex;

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
        EXPECT_TRUE(r.ok()) << line << "\n read back as " << r.itrans << "\n first  " << hex(r.first)
                            << "\n second " << hex(r.second);
        // The fixture is written in the spelling that the reading writes.
        EXPECT_EQ(r.itrans, line);
    }
}

TEST(RoundTrip, TransliterationOfEveryLineIsReadBackToTheSameText)
{
    const kvtest::ChainOptions o;
    for (const auto &line : fixtureLines()) {
        const auto r = kvtest::translitRoundTrip(line, o);
        EXPECT_TRUE(r.ok()) << line << "\n read back as " << r.itrans << "\n first  " << hex(r.first)
                            << "\n second " << hex(r.second);
    }
}

// The transliteration chain writes the anusvara as the nasal of the class of
// the letter after it (m, n, the palatal, retroflex or velar n); the
// Devanagari glyph does not say which, so DevToTranslitString writes the
// anusvara letter E0. Equal but for that.
bool sameButAnusvara(const std::string &fromDevanagari, const std::string &fromItrans)
{
    if (fromDevanagari.size() != fromItrans.size())
        return false;
    for (std::size_t k = 0; k < fromItrans.size(); ++k) {
        const auto d = static_cast<unsigned char>(fromDevanagari[k]);
        const auto t = static_cast<unsigned char>(fromItrans[k]);
        const bool nasal = t == 0x6D || t == 0x6E || t == 0xEF || t == 0xEB || t == 0xEC || t == 0xE0;
        if (d != t && !(d == 0xE0 && nasal))
            return false;
    }
    return true;
}

TEST(RoundTrip, DevanagariToTransliterationMatchesTheTransliterationChain)
{
    const kvtest::ChainOptions o;
    int differentNasals = 0;
    for (const auto &line : fixtureLines()) {
        const std::string dev = kvtest::devanagariChain(line, o);
        const std::string fromDev = kv::DevToTranslitString(dev);
        const std::string fromItrans = kvtest::translitChain(line, o);
        EXPECT_TRUE(sameButAnusvara(fromDev, fromItrans))
            << line << "\n from Devanagari " << hex(fromDev) << "\n from ITRANS     " << hex(fromItrans);
        differentNasals += fromDev != fromItrans;
    }
    // The fixture has anusvaras before palatals and labials.
    EXPECT_GT(differentNasals, 0);
}
