// ligatures: forms the conjunct glyphs of Devanagari font text (the pass is
// in ligature_pass.cpp).
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "kaveltor/exports.h"
#include "kaveltor/kvresult.hpp"
#include "kaveltor/ligature_pass.hpp"

using namespace kv::ligature;

extern "C" KV_EXPORT void ligatures(KvString *result, const char *text, std::size_t length,
                                    unsigned char useKshCode, unsigned char useHalantaYa)
{
    // A null text is handled as empty text, so nothing is copied below.
    if (!text)
        length = 0;
    // One buffer: the padded input, then the output.
    const std::size_t inSize = kPadBefore + length + kPadAfter;
    // The output part has room for two codes per input code plus kOutSpare.
    const std::size_t size = inSize + 2 * length + kOutSpare;
    std::uint8_t stackBuf[2048];
    std::unique_ptr<std::uint8_t[]> heapBuf;
    std::uint8_t *buf = stackBuf;
    if (size > sizeof stackBuf) {
        // With nothrow, a failed allocation gives an empty result instead of an exception leaving
        // this C export.
        heapBuf.reset(new (std::nothrow) std::uint8_t[size]);
        if (!heapBuf) {
            kv::storeResult(result, {});
            return;
        }
        buf = heapBuf.get();
    }
    // The padding on both sides is zeroed, so any read into it finds 00 rather than leftover stack
    // or heap bytes.
    std::memset(buf, 0, kPadBefore);
    if (length)
        std::memcpy(buf + kPadBefore, text, length);
    std::memset(buf + kPadBefore + length, 0, kPadAfter);

    std::uint8_t *out = buf + inSize;
    // convert writes into out, which lies after the padded input in the same buffer, and returns
    // how many codes it wrote.
    const std::size_t n = convert(buf, length, out, useKshCode != 0, useHalantaYa != 0);
    kv::storeResult(result, std::string_view(reinterpret_cast<const char *>(out), n));
}
