// The ITRANS to Devanagari pass before its reph step was made linear.
#pragma once

#include <string>
#include <string_view>

namespace kv::devanagari::reference {

// charidentification as it was: the font codes for text (any bytes).
std::string convertItrans(std::string_view text, bool useLdCode);

} // namespace kv::devanagari::reference
