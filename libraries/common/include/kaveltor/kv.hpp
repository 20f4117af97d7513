// C++ side of the library interface: calls an export and returns its result
// as a std::string, releasing the library's string. For the workbench and
// the tests; the libraries themselves use kvresult.hpp.
#pragma once

#include <string>
#include <string_view>

#include "kaveltor/exports.h"

namespace kv {

// Moves the bytes of s into a std::string and releases s.
inline std::string take(KvString &s)
{
    std::string out;
    if (s.data && s.length)
        out.assign(s.data, s.length);
    KvString_release(&s);
    return out;
}

inline std::string charidentification(std::string_view text, bool useLdCode)
{
    KvString r{nullptr, 0};
    ::charidentification(&r, text.data(), text.size(), useLdCode ? 1 : 0);
    return take(r);
}

inline std::string ligatures(std::string_view text, bool useKshCode, bool useHalantaYa)
{
    KvString r{nullptr, 0};
    ::ligatures(&r, text.data(), text.size(), useKshCode ? 1 : 0, useHalantaYa ? 1 : 0);
    return take(r);
}

inline std::string Romanized(std::string_view text, bool useKshCode, bool useLdCode)
{
    KvString r{nullptr, 0};
    ::Romanized(&r, text.data(), text.size(), useKshCode ? 1 : 0, useLdCode ? 1 : 0);
    return take(r);
}

inline std::string DevToTranslitString(std::string_view text)
{
    KvString r{nullptr, 0};
    ::DevToTranslitString(&r, text.data(), text.size());
    return take(r);
}

inline std::string TranslitToItransString(std::string_view text)
{
    KvString r{nullptr, 0};
    ::TranslitToItransString(&r, text.data(), text.size());
    return take(r);
}

inline std::string DevToItransString(std::string_view text)
{
    KvString r{nullptr, 0};
    ::DevToItransString(&r, text.data(), text.size());
    return take(r);
}

inline std::string iinsertion(std::string_view text)
{
    KvString r{nullptr, 0};
    ::iinsertion(&r, text.data(), text.size());
    return take(r);
}

inline std::string removemacros(std::string_view text)
{
    KvString r{nullptr, 0};
    ::removemacros(&r, text.data(), text.size());
    return take(r);
}

} // namespace kv
