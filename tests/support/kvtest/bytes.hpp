// Byte strings written as hexadecimal codes in tests: B("69 54 72") gives
// the three bytes, hex(bytes) gives "69 54 72" back for failure messages.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kvtest {

inline int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// True when the text is pairs of hex digits separated by blanks.
inline bool wellFormedHex(std::string_view text)
{
    int digits = 0;
    for (char c : text) {
        if (hexDigit(c) >= 0) {
            if (++digits > 2)
                return false;
        } else if (c == ' ' && digits != 1) {
            digits = 0;
        } else {
            return false;
        }
    }
    return digits != 1;
}

// "6B 9C 20" -> the three bytes; characters that are no hex digit separate.
inline std::string fromHex(std::string_view text)
{
    std::string out;
    unsigned value = 0;
    int digits = 0;
    for (char c : text) {
        const int d = hexDigit(c);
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

// bytes -> "6B 9C 20".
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

inline std::string B(std::string_view text) { return fromHex(text); }
inline std::string hex(std::string_view bytes) { return toHex(bytes); }

} // namespace kvtest
