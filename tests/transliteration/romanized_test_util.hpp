// Helpers of the Romanized tests: byte strings written as hex, and the call.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "kaveltor/kv.hpp"

namespace rt {

// "6B E5 F1" -> the three bytes.
inline std::string hex(std::string_view codes)
{
    std::string out;
    for (std::size_t k = 0; k < codes.size();) {
        if (codes[k] == ' ') {
            ++k;
            continue;
        }
        out.push_back(static_cast<char>(std::stoi(std::string(codes.substr(k, 2)), nullptr, 16)));
        k += 2;
    }
    return out;
}

// The bytes as hex, for failure messages.
inline std::string show(std::string_view bytes)
{
    std::string out;
    char buf[4];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", c);
        if (!out.empty())
            out += ' ';
        out += buf;
    }
    return out;
}

struct Case {
    std::string_view itrans;
    std::string_view expected; // hex
};

} // namespace rt
