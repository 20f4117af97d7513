// TranslitToItransString: transliteration font text to ITRANS, byte by byte.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "kaveltor/codeset.hpp"
#include "kaveltor/exports.h"
#include "kaveltor/kvresult.hpp"
#include "piece.hpp"

namespace kv::backscript {
namespace {

using codeset::kTranslitReading;

// The readings of kTranslitReading as fixed pieces, for fast copying.
constexpr std::array<Piece, 256> buildReadings()
{
    std::array<Piece, 256> t{};
    for (std::size_t c = 0; c < 256; ++c) {
        // (by reference and only when non-empty: g++ 12 rejects copying the
        // table's empty views in a constant expression)
        const std::string_view &reading = kTranslitReading[c];
        if (!reading.empty())
            t[c].append(reading);
    }
    return t;
}
constexpr std::array<Piece, 256> kReadings = buildReadings();

constexpr std::array<bool, 256> setOf(std::string_view bytes)
{
    std::array<bool, 256> s{};
    for (char b : bytes)
        s[static_cast<std::uint8_t>(b)] = true;
    return s;
}

// The letters and vowel codes after which the letter r with dot below is the
// flap .D rather than the vowel R^i.
constexpr std::array<bool, 256> kFlapBefore =
    setOf("AEIOUaeiouhH\xC4\xC8\xC9\xCA\xD4\xDC\xDD\xDF\xE4\xE5\xE8\xE9\xEA\xF4\xFC\xFD\xFF");

// Letters (plain and with diacritics) after which the candra e is the candra
// a of the consonant: 41-5A, 61-7A, C0-D6, D8-F6, F8-FF.
constexpr std::array<bool, 256> buildLetters()
{
    std::array<bool, 256> s{};
    for (int c = 0; c < 256; ++c)
        s[static_cast<std::size_t>(c)] = (c >= 0x41 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A) ||
                                         (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) ||
                                         c >= 0xF8;
    return s;
}
constexpr std::array<bool, 256> kLetter = buildLetters();

constexpr Piece kFlap{".D"};
constexpr Piece kCandraA{"a.c"};

} // namespace

// The reading of the letter r with dot below (E5, C5) before the byte next.
constexpr const Piece &ChooseRDot(std::uint8_t next)
{
    return kFlapBefore[next] ? kFlap : kReadings[0xE5];
}

} // namespace kv::backscript

extern "C" KV_EXPORT void TranslitToItransString(KvString *result, const char *text, size_t length)
{
    using namespace kv::backscript;
    if (!text)
        length = 0;
    const auto *t = reinterpret_cast<const std::uint8_t *>(text);
    constexpr std::size_t kLongest = 4; // "aa.c"
    const std::size_t cap = length * kLongest + sizeof(Piece::text);
    char local[1024];
    std::unique_ptr<char[]> heap;
    char *const begin = cap <= sizeof local ? local : (heap.reset(new char[cap]), heap.get());
    char *out = begin;
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t b = t[i];
        const Piece *p = &kReadings[b];
        if (b == 0xE5 || b == 0xC5)
            p = &ChooseRDot(i + 1 < length ? t[i + 1] : 0);
        else if (b == 0xEA && i > 0 && kLetter[t[i - 1]])
            p = &kCandraA;
        std::memcpy(out, p->text, sizeof p->text);
        out += p->size;
    }
    kv::storeResult(result, std::string_view(begin, static_cast<std::size_t>(out - begin)));
}
