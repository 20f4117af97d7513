// What a converter's piece must be for one ITRANS segment: the library chain
// called directly through the C++ wrappers, with the appended blank.
#pragma once

#include <string>

#include "kaveltor/conversion/chains.hpp"
#include "kaveltor/kv.hpp"

namespace oracle {

inline std::string devanagari(const std::string &segment, const kv::conversion::ConversionOptions &o = {})
{
    std::string d = kv::charidentification(segment + ' ', o.UseLdCode);
    if (!d.empty() && d.back() == ' ')
        d.pop_back();
    return kv::ligatures(kv::iinsertion(d), o.UseKshCode, o.UseHalantaYa);
}

inline std::string transliteration(const std::string &segment, const kv::conversion::ConversionOptions &o = {})
{
    std::string t = kv::Romanized(segment + ' ', o.UseKshCode, o.UseLdCode);
    if (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

} // namespace oracle
