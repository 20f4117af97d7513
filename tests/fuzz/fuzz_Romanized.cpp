// Romanized on arbitrary bytes with every flag combination: a result always
// comes out, with at most two bytes for each input byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "kaveltor/exports.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    KvString r{nullptr, 0};
    for (unsigned flags = 0; flags < 4; ++flags) {
        Romanized(&r, reinterpret_cast<const char *>(data), size, flags & 1, (flags >> 1) & 1);
        if (!r.data || r.length > 2 * size)
            std::abort();
    }
    KvString_release(&r);
    return 0;
}
