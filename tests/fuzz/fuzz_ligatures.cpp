// ligatures on arbitrary bytes, with all four option settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kaveltor/exports.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const char *text = reinterpret_cast<const char *>(data);
    KvString r{nullptr, 0};
    KvString again{nullptr, 0};
    for (int opt = 0; opt < 4; ++opt) {
        const unsigned char ksh = opt & 1, halantaYa = (opt >> 1) & 1;
        ligatures(&r, text, size, ksh, halantaYa);
        // A rule never writes more than two codes per code it consumes.
        if (!r.data || r.length > 2 * size)
            std::abort();
        // The result depends on the arguments alone.
        ligatures(&again, text, size, ksh, halantaYa);
        if (again.length != r.length || (r.length && std::memcmp(again.data, r.data, r.length) != 0))
            std::abort();
    }
    KvString_release(&r);
    KvString_release(&again);
    return 0;
}
