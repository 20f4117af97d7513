/*
 * Converts between 8-bit font bytes and Qt strings through a 256-entry table built once from
 * charFromByte. It also builds per-font tables that show a byte through the U+F000 range, or as a
 * Unicode danda, where the font draws the same glyph there. Conversion back to bytes goes through
 * byteFromChar or byteFromShownChar, and any character without a byte becomes '?'.
 */
#include "kaveltor/richtext/Codec8.hpp"

#include <QFont>
#include <QList>
#include <QRawFont>

#include "kaveltor/richtext/charmap.hpp"

namespace kv::richtext {

namespace {

Codec8::Table makeCodec8Table()
{
    Codec8::Table t{};
    for (int b = 0; b < 256; ++b)
        t[static_cast<std::size_t>(b)] = charFromByte(static_cast<std::uint8_t>(b));
    return t;
}

template <class ByteOf>
std::string bytesOf(QStringView text, ByteOf byteOf)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is one character outside the BMP, for which no byte exists: it gives a
        // single '?' and both halves are consumed.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += '?';
            ++i;
            continue;
        }
        const int b = byteOf(c.unicode());
        out += static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

} // namespace

QChar Codec8::toChar(unsigned char byte) { return QChar(charFromByte(byte)); }

const Codec8::Table &Codec8::table()
{
    static const Table t = makeCodec8Table();
    return t;
}

QString Codec8::toUnicode(std::string_view bytes) { return toUnicode(bytes, table()); }

QString Codec8::toUnicode(std::string_view bytes, const Table &table)
{
    // One QChar per byte, so the string is sized once and filled in place.
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar *dst = out.data();
    for (char ch : bytes)
        *dst++ = QChar(table[static_cast<unsigned char>(ch)]);
    return out;
}

std::string Codec8::fromUnicode(QStringView text) { return bytesOf(text, byteFromChar); }

std::string Codec8::fromShown(QStringView text) { return bytesOf(text, byteFromShownChar); }

QString Codec8::plainChars(QStringView text)
{
    QString out = text.toString();
    // Characters that show a byte (the font-text range, the two dandas) become that byte's Codec8
    // character; every other character stays as it is.
    for (QChar &c : out) {
        const int b = byteFromShownChar(c.unicode());
        if (b >= 0)
            c = QChar(charFromByte(static_cast<std::uint8_t>(b)));
    }
    return out;
}

Codec8::Table Codec8::tableForFont(const QFont &font)
{
    Table t = table();
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return t;
    // The glyphs at U+F000 + byte, at the Codec8 characters and at the two
    // dandas; glyph 0 is the font's "missing" glyph. A byte is shown through
    // the font-text range only where the font draws the same glyph there (a
    // font with glyphs of its own in that range is an ordinary font).
    QString probe;
    for (int b = 0; b < 256; ++b)
        probe += QChar(static_cast<char16_t>(kFontTextBase + b));
    for (int b = 0; b < 256; ++b)
        probe += QChar(t[static_cast<std::size_t>(b)]);
    probe += QChar(u'\u0964');
    probe += QChar(u'\u0965');
    const QList<quint32> glyphs = raw.glyphIndexesForString(probe);
    // The checks below index glyphs by position in probe, so a result of another length leaves the
    // font with the plain table.
    if (glyphs.size() != probe.size())
        return t;
    const quint32 danda = glyphs[512], doubleDanda = glyphs[513];
    // Bytes below 21 (controls and the blank) keep their Codec8 character. Example: byte 41 is
    // shown as U+F041 only when glyphs[0x41] is nonzero and equals glyphs[256 + 0x41], the glyph
    // of its Codec8 character. A danda byte whose glyph is the font's U+0964 or U+0965 glyph is
    // shown as dandaChar instead.
    for (int b = 0x21; b < 256; ++b) {
        const quint32 g = glyphs[b];
        if (g == 0 || g != glyphs[256 + b])
            continue;
        const char16_t stop = dandaChar(static_cast<std::uint8_t>(b));
        const bool isDanda = stop != 0 && (g == danda || g == doubleDanda);
        t[static_cast<std::size_t>(b)] = isDanda ? stop : static_cast<char16_t>(kFontTextBase + b);
    }
    return t;
}

} // namespace kv::richtext
