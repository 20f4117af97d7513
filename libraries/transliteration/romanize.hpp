// The conversion behind Romanized: one ITRANS segment to transliteration font
// text, in working memory that the caller provides.
#pragma once

#include <cstddef>
#include <string_view>

namespace kv::translit {

// Alignment the working memory must have.
inline constexpr std::size_t kWorkAlign = alignof(std::size_t);

// Bytes of working memory that romanize needs for a text of length bytes;
// 0 when the text is too long to convert at all.
std::size_t workSize(std::size_t length);

// Converts text (any bytes; text may be null when length is 0). The result is
// a view into work, which must hold workSize(length) bytes aligned to
// kWorkAlign; it stays valid while work does.
std::string_view romanize(const char *text, std::size_t length, bool useKshCode, bool useLdCode,
                          unsigned char *work);

} // namespace kv::translit
