// Writing byte strings as hexadecimal codes in tests: B("69 54 72").
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>

namespace kvtest {

// Each whitespace-separated token is read as one hex byte; a token that is not hex makes std::stoi
// throw.
inline std::string B(std::string_view hex)
{
    std::string out;
    std::istringstream in{std::string(hex)};
    std::string tok;
    while (in >> tok)
        out.push_back(static_cast<char>(std::stoi(tok, nullptr, 16)));
    return out;
}

inline std::string hex(std::string_view bytes)
{
    std::string out;
    char buf[4];
    for (unsigned char c : bytes) {
        // Two hex digits plus the terminating null fill the four-byte buffer.
        std::snprintf(buf, sizeof buf, "%02X", c);
        if (!out.empty())
            out.push_back(' ');
        out += buf;
    }
    return out;
}

} // namespace kvtest
