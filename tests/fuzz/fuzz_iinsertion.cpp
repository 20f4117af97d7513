#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "kaveltor/exports.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    KvString r{nullptr, 0};
    iinsertion(&r, reinterpret_cast<const char *>(data), size);
    // Only the signs move: the result has exactly the input's length.
    if (r.length != size)
        std::abort();
    KvString_release(&r);
    return 0;
}
