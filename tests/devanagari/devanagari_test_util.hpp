// Helpers for the charidentification tests.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "kaveltor/kv.hpp"
#include "kvtest/bytes.hpp"

namespace kvtest {

inline std::string convert(std::string_view itrans, bool useLdCode = false)
{
    return toHex(kv::charidentification(itrans, useLdCode));
}

struct Case {
    std::string_view itrans;
    std::string_view expected; // hex codes
};

} // namespace kvtest
