// The exports of Backscript that read Devanagari font text.
#include <cstdint>

#include "devpass.hpp"
#include "kaveltor/exports.h"
#include "kaveltor/kvresult.hpp"

namespace {

// Shared by both exports: reads the codes through the Devanagari pass for Script and stores its
// text in result.
template <class Script>
void convert(KvString *result, const char *text, std::size_t length)
{
    // A null text is read as empty input, so the pass sees no codes.
    if (!text)
        length = 0;
    kv::backscript::Output<Script> out(length);
    const std::string_view r =
        kv::backscript::convertDevanagari(reinterpret_cast<const std::uint8_t *>(text), length, out);
    // r points into out's buffers, which live only until this function returns.
    kv::storeResult(result, r);
}

} // namespace

extern "C" {

KV_EXPORT void DevToItransString(KvString *result, const char *text, size_t length)
{
    convert<kv::backscript::ItransScript>(result, text, length);
}

KV_EXPORT void DevToTranslitString(KvString *result, const char *text, size_t length)
{
    convert<kv::backscript::TranslitScript>(result, text, length);
}

} // extern "C"
