/*
 * Runs text through the exported conversion functions, whose results are kept in five member
 * strings released on destruction; every returned view points into one of them and holds only
 * until the next call that refills it. Devanagari chains three stages, the others one.
 */
#include "kaveltor/conversion/chains.hpp"

#include <utility>

#include "kaveltor/exports.h"

namespace kv::conversion {

namespace {

// The text of a result with one trailing blank removed, if it ends with one.
std::string_view withoutAppendedBlank(const KvString &r)
{
    // A null result reads as empty.
    std::size_t n = r.data ? r.length : 0;
    if (n > 0 && r.data[n - 1] == ' ')
        --n;
    return {r.data, n};
}

std::string_view view(const KvString &r) { return r.data ? std::string_view(r.data, r.length) : std::string_view(); }

} // namespace

Chains::Chains(OptionsSource options) : source_(std::move(options)) {}

Chains::~Chains()
{
    KvString_release(&first_);
    KvString_release(&second_);
    KvString_release(&third_);
    KvString_release(&translit_);
    KvString_release(&english_);
}

void Chains::setInput(std::string_view segment)
{
    // One blank is appended to every Devanagari and transliteration input; withoutAppendedBlank
    // strips it again from the results.
    input_.assign(segment);
    input_.push_back(' ');
}

std::string_view Chains::Devanagari(std::string_view segment)
{
    setInput(segment);
    charidentification(&first_, input_.data(), input_.size(), options().UseLdCode ? 1 : 0);
    // The second stage gets the first result without the appended blank.
    const std::string_view shifted = withoutAppendedBlank(first_);
    iinsertion(&second_, shifted.data(), shifted.size());
    const ConversionOptions o = options();
    ligatures(&third_, second_.data, second_.data ? second_.length : 0, o.UseKshCode ? 1 : 0,
              o.UseHalantaYa ? 1 : 0);
    return view(third_);
}

std::string_view Chains::Transliteration(std::string_view segment)
{
    setInput(segment);
    const ConversionOptions o = options();
    Romanized(&translit_, input_.data(), input_.size(), o.UseKshCode ? 1 : 0, o.UseLdCode ? 1 : 0);
    return withoutAppendedBlank(translit_);
}

std::string_view Chains::English(std::string_view segment)
{
    // English text is passed as it is, with no blank added.
    removemacros(&english_, segment.data(), segment.size());
    return view(english_);
}

} // namespace kv::conversion
