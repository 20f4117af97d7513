// A slow, literal model of Romanized for differential tests: the working
// text is a std::string that the reph rules erase from, and the output is a
// vector with one string per position, joined at the end.
#pragma once

#include <string>
#include <string_view>

namespace rt {

std::string referenceRomanize(std::string_view text, bool useKshCode, bool useLdCode);

} // namespace rt
