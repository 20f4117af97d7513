// The check that every Backscript fuzz target runs: any bytes in, a result
// out, bounded in size, and the same on a second call with the result
// variable reused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kaveltor/exports.h"

namespace kvfuzz {

using Export = void (*)(KvString *, const char *, size_t);

inline int checkExport(Export fn, const std::uint8_t *data, std::size_t size)
{
    const char *text = size ? reinterpret_cast<const char *>(data) : nullptr;
    KvString first{nullptr, 0};
    fn(&first, text, size);
    if (!first.data || first.length > size * 8)
        std::abort();
    KvString second{nullptr, 0};
    fn(&second, text, size);
    fn(&second, text, size); // frees the previous result
    if (second.length != first.length || std::memcmp(first.data, second.data, first.length) != 0)
        std::abort();
    KvString_release(&first);
    KvString_release(&second);
    return 0;
}

} // namespace kvfuzz
