// Helpers of the Romanized tests: byte strings written as hex, and the call.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "kaveltor/kv.hpp"
#include "kvtest/bytes.hpp"

namespace rt {

// "6B E5 F1" -> the three bytes.
inline std::string hex(std::string_view codes) { return kvtest::fromHex(codes); }

// The bytes as hex, for failure messages.
inline std::string show(std::string_view bytes) { return kvtest::toHex(bytes); }

struct Case {
    std::string_view itrans;
    std::string_view expected; // hex
};

} // namespace rt
