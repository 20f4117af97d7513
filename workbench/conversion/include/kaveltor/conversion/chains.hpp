// The library chains that turn one segment into one piece of output.
//
// Devanagari: charidentification, iinsertion, ligatures. Transliteration:
// Romanized. English: removemacros. Each ITRANS segment goes to the first
// library with one blank appended, and exactly that one blank is taken off
// its result again. The options are read from the caller at every library
// call, so a change applies from the next call on.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "kaveltor/kvstring.h"

namespace kv::conversion {

struct ConversionOptions {
    bool UseLdCode = false;
    bool UseKshCode = false;
    bool UseHalantaYa = false;
};

// Reads the caller's current option values (e.g. three atomics of the main
// window). An empty source means all options off.
using OptionsSource = std::function<ConversionOptions()>;

// One set of chains per thread: the pieces returned are views into buffers of
// this object, valid until the next call of the same chain.
class Chains {
public:
    explicit Chains(OptionsSource options = {});
    ~Chains();
    Chains(const Chains &) = delete;
    Chains &operator=(const Chains &) = delete;

    std::string_view Devanagari(std::string_view segment);
    std::string_view Transliteration(std::string_view segment);
    std::string_view English(std::string_view segment);

private:
    ConversionOptions options() const { return source_ ? source_() : ConversionOptions{}; }
    void setInput(std::string_view segment);

    OptionsSource source_;
    std::string input_;
    KvString first_{nullptr, 0};
    KvString second_{nullptr, 0};
    KvString third_{nullptr, 0};
    KvString translit_{nullptr, 0};
    KvString english_{nullptr, 0};
};

} // namespace kv::conversion
