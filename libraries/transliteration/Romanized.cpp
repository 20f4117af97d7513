// The export of the Transliteration library.
#include <memory>
#include <new>
#include <string_view>

#include "kaveltor/exports.h"
#include "kaveltor/kvresult.hpp"
#include "romanize.hpp"

namespace {

// Segments are single lines or short paragraphs: their working memory fits on
// the stack, and only longer texts take it from the heap.
constexpr std::size_t kLocalWork = 16384;

} // namespace

extern "C" KV_EXPORT void Romanized(KvString *result, const char *text, size_t length,
                                    unsigned char useKshCode, unsigned char useLdCode)
{
    if (!text)
        length = 0;
    const std::size_t need = kv::translit::workSize(length);
    if (need == 0) {
        kv::storeResult(result, {});
        return;
    }
    alignas(kv::translit::kWorkAlign) unsigned char local[kLocalWork];
    std::unique_ptr<std::size_t[]> heap;
    unsigned char *work = local;
    if (need > sizeof local) {
        heap.reset(new (std::nothrow) std::size_t[need / sizeof(std::size_t) + 1]);
        if (!heap) {
            kv::storeResult(result, {});
            return;
        }
        work = reinterpret_cast<unsigned char *>(heap.get());
    }
    kv::storeResult(result, kv::translit::romanize(text, length, useKshCode != 0, useLdCode != 0, work));
}
