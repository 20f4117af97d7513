// Helpers for the charidentification tests.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "kaveltor/kv.hpp"

namespace kvtest {

// "6B 9C 20" -> bytes.
inline std::string fromHex(std::string_view hex)
{
    std::string out;
    unsigned value = 0;
    int digits = 0;
    for (char c : hex) {
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        if (d < 0)
            continue;
        value = value * 16 + static_cast<unsigned>(d);
        if (++digits == 2) {
            out.push_back(static_cast<char>(value));
            value = 0;
            digits = 0;
        }
    }
    return out;
}

// bytes -> "6B 9C 20", so that a failure shows the codes.
inline std::string toHex(std::string_view bytes)
{
    std::string out;
    char buf[4];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", c);
        if (!out.empty())
            out.push_back(' ');
        out += buf;
    }
    return out;
}

inline std::string convert(std::string_view itrans, bool useLdCode = false)
{
    return toHex(kv::charidentification(itrans, useLdCode));
}

struct Case {
    std::string_view itrans;
    std::string_view expected; // hex codes
};

} // namespace kvtest
