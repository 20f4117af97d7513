// Storing a library's result in the caller's variable.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "kaveltor/kvstring.h"

namespace kv {

// Frees what *result held and stores a malloc'ed copy of bytes there. An
// empty result still gets a (one-byte) allocation, so data is never null
// after a call; length is what counts. On allocation failure the result is
// left empty.
inline void storeResult(KvString *result, std::string_view bytes)
{
    if (!result)
        return;
    std::free(result->data);
    result->data = static_cast<char *>(std::malloc(bytes.size() ? bytes.size() : 1));
    if (!result->data) {
        result->length = 0;
        return;
    }
    if (!bytes.empty())
        std::memcpy(result->data, bytes.data(), bytes.size());
    result->length = result->data ? bytes.size() : 0;
}

} // namespace kv
