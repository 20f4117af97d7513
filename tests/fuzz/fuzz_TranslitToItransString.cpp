// Fuzz target: TranslitToItransString on any bytes. The result must come out, be bounded in
// size, and be the same on a second call with the result variable reused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kaveltor/exports.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const char *text = size ? reinterpret_cast<const char *>(data) : nullptr;
    KvString first{nullptr, 0};
    TranslitToItransString(&first, text, size);
    if (!first.data || first.length > size * 8)
        std::abort();
    KvString second{nullptr, 0};
    TranslitToItransString(&second, text, size);
    TranslitToItransString(&second, text, size); // frees the previous result
    if (second.length != first.length || std::memcmp(first.data, second.data, first.length) != 0)
        std::abort();
    KvString_release(&first);
    KvString_release(&second);
    return 0;
}
