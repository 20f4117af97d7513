// Codec8: bytes <-> characters.
#include <gtest/gtest.h>

#include "kaveltor/codeset.hpp"
#include "kaveltor/richtext/Codec8.hpp"

using kv::richtext::Codec8;

// Builds a string holding each byte 0 to 255 once and decodes it. Each character must equal the
// kCodec8 entry for its byte, and encoding must give back the same bytes, so the mapping is
// one-to-one over all 256 bytes.
TEST(Codec8, EveryByteRoundTrips)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const QString text = Codec8::toUnicode(all);
    ASSERT_EQ(text.size(), 256);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(text[b].unicode(), kv::codeset::kCodec8[b]) << b;
    EXPECT_EQ(Codec8::fromUnicode(text), all);
}

TEST(Codec8, KnownCharacters)
{
    EXPECT_EQ(Codec8::toUnicode("\x80\x81\x9f\xe0"), QString::fromUtf8("\u20AC\u0081\u0178\u00E0"));
    // Encoding also takes U+F0E0 to byte E0, while decoding E0 gives U+00E0, so two characters can
    // encode to one byte.
    EXPECT_EQ(Codec8::fromUnicode(QString::fromUtf8("\u2013\u0161\uF0E0")), "\x96\x9a\xe0");
    // no byte: '?', a surrogate pair counts once
    EXPECT_EQ(Codec8::fromUnicode(QString::fromUtf8("a\u0101b\U0001F600c\u0080")), "a?b?c?");
}
