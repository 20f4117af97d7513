// Byte strings written as hex ("4B 6B") for the ligature tests, and a table
// runner that checks each case under the option settings it names.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "kaveltor/kv.hpp"

namespace ligtest {

// "4B 6B" -> the two bytes 4B 6B; "" -> empty.
inline std::string B(std::string_view hexText)
{
    std::string out;
    unsigned value = 0;
    int digits = 0;
    for (char ch : hexText) {
        int d = -1;
        if (ch >= '0' && ch <= '9')
            d = ch - '0';
        else if (ch >= 'A' && ch <= 'F')
            d = ch - 'A' + 10;
        else if (ch >= 'a' && ch <= 'f')
            d = ch - 'a' + 10;
        if (d < 0) {
            EXPECT_TRUE(ch == ' ' && digits == 0) << "bad hex text: " << hexText;
            continue;
        }
        value = value * 16 + static_cast<unsigned>(d);
        if (++digits == 2) {
            out.push_back(static_cast<char>(value));
            value = 0;
            digits = 0;
        }
    }
    EXPECT_EQ(digits, 0) << "odd hex text: " << hexText;
    return out;
}

inline std::string hex(std::string_view bytes)
{
    std::string out;
    char buf[4];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, out.empty() ? "%02X" : " %02X", c);
        out += buf;
    }
    return out;
}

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
