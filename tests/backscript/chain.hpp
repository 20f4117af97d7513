// The forward chains as the workbench runs them on one ITRANS segment, and
// the round trips back through Backscript.
#pragma once

#include <string>
#include <string_view>

#include "kaveltor/kv.hpp"

namespace kvtest {

struct ChainOptions {
    bool useLdCode = false;
    bool useKshCode = true; // the readings "ksh" of 5D and FA join k and sh
    bool useHalantaYa = false;
};

// One trailing blank removed, as the workbench does after each library call.
inline std::string dropOneBlank(std::string s)
{
    if (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

inline std::string devanagariChain(std::string_view itrans, const ChainOptions &o)
{
    std::string dev = dropOneBlank(kv::charidentification(std::string(itrans) + " ", o.useLdCode));
    return kv::ligatures(kv::iinsertion(dev), o.useKshCode, o.useHalantaYa);
}

inline std::string translitChain(std::string_view itrans, const ChainOptions &o)
{
    return dropOneBlank(kv::Romanized(std::string(itrans) + " ", o.useKshCode, o.useLdCode));
}

struct RoundTrip {
    std::string first;  // the font text of the line
    std::string itrans; // read back
    std::string second; // the font text of what was read back
    bool ok() const { return first == second; }
};

// The line through a chain, read back by an export, and through the chain again.
template <class Chain>
RoundTrip roundTrip(std::string_view line, const ChainOptions &o, Chain chain,
                    std::string (*readBack)(std::string_view))
{
    RoundTrip r;
    r.first = chain(line, o);
    r.itrans = readBack(r.first);
    r.second = chain(r.itrans, o);
    return r;
}

inline RoundTrip devanagariRoundTrip(std::string_view line, const ChainOptions &o)
{
    return roundTrip(line, o, devanagariChain, kv::DevToItransString);
}

inline RoundTrip translitRoundTrip(std::string_view line, const ChainOptions &o)
{
    return roundTrip(line, o, translitChain, kv::TranslitToItransString);
}

} // namespace kvtest
