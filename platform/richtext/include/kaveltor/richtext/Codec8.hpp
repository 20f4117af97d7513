// Codec8: 8-bit font text <-> QString, through the one Windows-1252 based
// table of the code sets (the five bytes Windows-1252 leaves out map to the
// C1 controls of the same value). Every byte round-trips. This is the only
// place where 8-bit texts become characters; Qt's own codecs never see them.
//
// The panes show the bytes of a style through the style's own table:
// Codec8, or in a font that maps U+F000 + byte, the font-text characters of
// charmap.hpp (so that lines break only between words). Whatever table
// made the text, fromShown() reads the same bytes back.
#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <string>
#include <string_view>

class QFont;

namespace kv::richtext {

class Codec8 {
public:
    // Byte -> character, for showing a style's text.
    using Table = std::array<char16_t, 256>;

    static QString toUnicode(std::string_view bytes);
    // Characters with no byte become '?' (a surrogate pair counts once).
    static std::string fromUnicode(QStringView text);
    static QChar toChar(unsigned char byte);

    // The Codec8 table itself.
    static const Table &table();
    // The table for text in this font: the font-text characters for the
    // bytes the font draws at U+F000 + byte with the glyph of their Codec8
    // character (the blank stays U+0020, the bytes whose glyph the font also
    // maps at U+0964 or U+0965 take their danda character); Codec8 for the
    // rest and for any other font.
    static Table tableForFont(const QFont &font);
    static QString toUnicode(std::string_view bytes, const Table &table);
    // fromUnicode that also reads the Unicode dandas back (byteFromShownChar).
    static std::string fromShown(QStringView text);
    // The text with every character that stands for a byte replaced by that
    // byte's Codec8 character (others kept): how a search sees a pane.
    static QString plainChars(QStringView text);
};

} // namespace kv::richtext
