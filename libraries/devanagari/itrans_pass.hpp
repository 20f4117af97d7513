// The ITRANS to Devanagari pass behind charidentification.
#pragma once

#include <cstddef>

#include "kaveltor/kvstring.h"

namespace kv::devanagari {

// Converts one ITRANS segment into Devanagari font text (short-i signs before
// the last consonant of their cluster, half forms not yet joined) and stores
// it in *result with kv::storeResult. Any bytes are accepted; text may be
// null when length is 0. Throws only std::bad_alloc.
//
// fastSteps false converts every step by the general rules alone, without
// the table-driven fast step; the result is the same (the tests compare).
void convertItrans(KvString *result, const unsigned char *text, std::size_t length,
                   bool useLdCode, bool fastSteps = true);

} // namespace kv::devanagari
