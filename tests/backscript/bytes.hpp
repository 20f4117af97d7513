// Writing byte strings in tests as hexadecimal codes ("6B 9C").
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kvtest {

// "6B 9C" -> the bytes 6B 9C.
inline std::string hex(std::string_view codes)
{
    std::string out;
    unsigned value = 0;
    int digits = 0;
    for (char ch : codes) {
        int d = -1;
        if (ch >= '0' && ch <= '9')
            d = ch - '0';
        else if (ch >= 'A' && ch <= 'F')
            d = ch - 'A' + 10;
        else if (ch >= 'a' && ch <= 'f')
            d = ch - 'a' + 10;
        if (d < 0) {
            if (digits)
                out.push_back(static_cast<char>(value));
            value = 0;
            digits = 0;
            continue;
        }
        value = value * 16 + static_cast<unsigned>(d);
        ++digits;
    }
    if (digits)
        out.push_back(static_cast<char>(value));
    return out;
}

// The bytes as "6B 9C", for failure messages.
inline std::string show(std::string_view bytes)
{
    std::string out;
    char buf[4];
    for (unsigned char b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", b);
        if (!out.empty())
            out += ' ';
        out += buf;
    }
    return out;
}

} // namespace kvtest
