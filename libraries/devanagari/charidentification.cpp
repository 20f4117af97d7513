// The export of the Devanagari library.
#include "kaveltor/exports.h"
#include "kaveltor/kvresult.hpp"

#include "itrans_pass.hpp"

extern "C" KV_EXPORT void charidentification(KvString *result, const char *text, size_t length,
                                             unsigned char useLdCode)
{
    if (!result)
        return;
    try {
        kv::devanagari::convertItrans(result, reinterpret_cast<const unsigned char *>(text),
                                      text ? length : 0, useLdCode != 0);
    } catch (...) {
        // Out of memory: an empty result still comes out.
        kv::storeResult(result, {});
    }
}
