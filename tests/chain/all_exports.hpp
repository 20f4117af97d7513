// Every export as one callable, for the tests that run them all alike.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kaveltor/exports.h"

namespace kvtest {

using Export = std::function<void(KvString *, const std::string &)>;

// Builds a fresh list on each call, pairing each export's name with a lambda that passes the
// string's bytes and size straight to it; the tests use the name only in failure messages.
inline std::vector<std::pair<const char *, Export>> allExports()
{
    // The constant trailing arguments fix one option set per export, so every test runs each
    // export the same way and a threaded run can be compared with a single-threaded one.
    std::vector<std::pair<const char *, Export>> e = {
        {"charidentification",
         [](KvString *r, const std::string &s) { charidentification(r, s.data(), s.size(), 1); }},
        {"ligatures", [](KvString *r, const std::string &s) { ligatures(r, s.data(), s.size(), 1, 0); }},
        {"Romanized", [](KvString *r, const std::string &s) { Romanized(r, s.data(), s.size(), 0, 1); }},
        {"iinsertion", [](KvString *r, const std::string &s) { iinsertion(r, s.data(), s.size()); }},
        {"removemacros", [](KvString *r, const std::string &s) { removemacros(r, s.data(), s.size()); }},
    };
    e.push_back({"DevToItransString",
                 [](KvString *r, const std::string &s) { DevToItransString(r, s.data(), s.size()); }});
    e.push_back({"DevToTranslitString",
                 [](KvString *r, const std::string &s) { DevToTranslitString(r, s.data(), s.size()); }});
    e.push_back({"TranslitToItransString", [](KvString *r, const std::string &s) {
                     TranslitToItransString(r, s.data(), s.size());
                 }});
    // Eight exports in all; the threaded test spreads each thread's texts over them by index
    // modulo this count.
    return e;
}

} // namespace kvtest
