// charidentification on arbitrary bytes, with both values of UseLdCode: it
// must return, store a result and leak nothing (the result is released).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "kaveltor/exports.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    KvString result{nullptr, 0};
    for (unsigned char useLdCode : {0, 1}) {
        // The variable is reused: the export frees what it held.
        charidentification(&result, reinterpret_cast<const char *>(data), size, useLdCode);
        if (!result.data)
            std::abort();
    }
    KvString_release(&result);
    return 0;
}
