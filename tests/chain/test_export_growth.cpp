// Every export takes time linear in the length of its input, also on long
// runs of one byte or of a short pattern, where a rule that moves or searches
// the rest of the text at every step would take quadratic time (a run of r,
// each a reph of the rest of the run, did). Each run is converted at n and at
// 16n units: linear time grows about 16 times, quadratic time 256 times; the
// bound is 64 (kvtest/growth.hpp). Sanitizer builds only convert the runs,
// without comparing times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "all_exports.hpp"
#include "kaveltor/exports.h"
#include "kvtest/bytes.hpp"
#include "kvtest/growth.hpp"

namespace {

using kvtest::Export;
using kvtest::allExports;

// Every byte value alone, and patterns whose runs keep a rule busy: r after
// a vowel, a consonant or a separator (rephs), reph markers after syllables
// and braces, nukta letters, commands and comments, and in Devanagari font
// codes half forms with reph glyphs and short-i signs.
std::vector<std::string> units()
{
    std::vector<std::string> u;
    for (int c = 0; c < 256; ++c)
        u.emplace_back(1, static_cast<char>(c));
    for (const char *p : {"ar", "kr", "r~", "rk", "r'", "r_", "rq", "qr", "r.", ".r", "^r", "k.r", "ka.r", "}.r",
                          "{k", "k}", "r{", "\\x", "#k", "kh", "Ri", "R^", "LL", "ld", "M ", "\r\n", "r\r",
                          "\x4B\x52", "\x52\x4B", "\x6B\x52", "\x69\x4B", "\x4B\x69", "\x69\x6B", "\x6B\x21",
                          "\x21\x79", "\x6B\x9C", "\xE5\x72"})
        u.emplace_back(p);
    return u;
}

std::string runOf(const std::string &unit, std::size_t times, bool framed)
{
    std::string s = framed ? "a" : "";
    s.reserve(unit.size() * times + 4);
    for (std::size_t k = 0; k < times; ++k)
        s += unit;
    if (framed)
        s += "ka ";
    return s;
}

constexpr std::size_t kUnits = 2048;

TEST(ExportGrowth, RunsOfEveryByteAndOfPatternsTakeLinearTime)
{
    const auto exports = allExports();
    const auto patterns = units();
    KvString r{nullptr, 0};
    for (const auto &[name, fn] : exports)
        for (const std::string &unit : patterns)
            for (bool framed : {false, true}) {
                const std::string small = runOf(unit, kUnits, framed);
                if (!kvtest::growthComparable()) {
                    fn(&r, small);
                    ASSERT_NE(r.data, nullptr);
                    continue;
                }
                kvtest::expectLinearGrowth(
                    small, runOf(unit, kvtest::kGrowthFactor * kUnits, framed),
                    [&fn = fn, &r](const std::string &text) { fn(&r, text); },
                    std::string(name) + " on a run of " + kvtest::toHex(unit) + (framed ? " framed" : ""), 3);
            }
    KvString_release(&r);
}

} // namespace
