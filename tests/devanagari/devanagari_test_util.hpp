// Helpers for the charidentification tests.
#pragma once

#include <cstdio>
#include <gtest/gtest.h>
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

// Converts text both ways (first and second take the text and the ld flag),
// with ld off and on; returns on how many of the two they differ, reporting
// the first few differences of a test.
template <class First, class Second>
int countDifferences(std::string_view text, int &reported, First first, Second second)
{
    int differences = 0;
    for (bool ld : {false, true}) {
        const std::string a = first(text, ld);
        const std::string b = second(text, ld);
        if (a != b) {
            ++differences;
            if (reported++ < 10)
                ADD_FAILURE() << "\"" << text << "\"" << (ld ? " with ld" : "") << "\n " << toHex(a) << "\n "
                              << toHex(b);
        }
    }
    return differences;
}

} // namespace kvtest
