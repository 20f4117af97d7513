// Byte strings written as hex ("4B 6B") for the ligature tests, and a table
// runner that checks each case under the option settings it names.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "kaveltor/kv.hpp"
#include "kvtest/bytes.hpp"

namespace ligtest {

// "4B 6B" -> the two bytes 4B 6B; "" -> empty. A malformed table entry fails
// the test instead of reading as something else.
inline std::string B(std::string_view hexText)
{
    EXPECT_TRUE(kvtest::wellFormedHex(hexText)) << "bad hex text: " << hexText;
    return kvtest::fromHex(hexText);
}

inline std::string hex(std::string_view bytes) { return kvtest::toHex(bytes); }

// Which option settings a case holds for.
enum class Opts {
    Any,     // all four settings give the same result
    HyOff,   // UseHalantaYa off (either ksh setting)
    HyOn,    // UseHalantaYa on
    KshOff,  // UseKshCode off (either halanta-ya setting)
    KshOn,   // UseKshCode on
};

struct Case {
    const char *in;
    const char *out;
    Opts opts = Opts::Any;
};

inline std::string lig(const std::string &in, bool ksh, bool hy)
{
    return kv::ligatures(in, ksh, hy);
}

template <std::size_t N>
void checkCases(const Case (&cases)[N])
{
    for (const Case &c : cases) {
        for (int ksh = 0; ksh < 2; ++ksh) {
            for (int hy = 0; hy < 2; ++hy) {
                if ((c.opts == Opts::HyOff && hy) || (c.opts == Opts::HyOn && !hy) ||
                    (c.opts == Opts::KshOff && ksh) || (c.opts == Opts::KshOn && !ksh))
                    continue;
                EXPECT_EQ(hex(lig(B(c.in), ksh, hy)), hex(B(c.out)))
                    << "input " << c.in << " (ksh " << ksh << ", halanta-ya " << hy << ")";
            }
        }
    }
}

} // namespace ligtest
