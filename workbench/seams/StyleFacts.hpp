// Facts of text styles that every window shares: the sizes a font is drawn
// at, the two ways colours are written and the font groups the settings
// keep.
//
// Colours are kept as the settings keep them: $00BBGGRR integers, red in the
// low byte ("BGR"). The rich-text styles and Qt want 0xRRGGBB ("RGB").
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// Sizes a font is drawn at: whole points from 1 to 1638. Zero and negative
// sizes draw nothing; 1638 points is the largest size the rich-text formats
// carry (in twentieths of a point it still fits a signed 16-bit number).
inline constexpr int MinFontSize = 1;
inline constexpr int MaxFontSize = 1638;
constexpr bool isDrawableFontSize(int points) { return points >= MinFontSize && points <= MaxFontSize; }

constexpr quint32 bgrToRgb(quint32 bgr) { return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF); }
constexpr quint32 rgbToBgr(quint32 rgb) { return bgrToRgb(rgb); }

// The four font groups whose fonts the settings keep, in this order: ITRANS,
// Devanagari, transliteration, English. Each group keeps eight values named
// by its word, a blank and one of FontValueWords ("Itrans Font Name"); a
// group starts with (and is reset to) its font, black, no font style, with
// its default menu item checked.
struct FontGroupFacts {
    const char *word;        // "Itrans"
    const char *family;      // "Arial"
    int size;                // 10
    const char *defaultItem; // "i10"
};
inline constexpr std::array<FontGroupFacts, 4> FontGroupTable{{
    {"Itrans", "Arial", 10, "i10"},
    {"Devanagari", "Vedika One", 16, "s16"},
    {"Transliteration", "URW Palladio IT", 12, "t12"},
    {"English", "Times New Roman", 12, "r12"},
}};

// The eight values of a group: its menu item (string), font name (string),
// size (integer), colour (integer, $00BBGGRR) and the four font styles
// (Booleans).
enum class FontValue { MenuItem, Name, Size, Color, Bold, Italic, Underline, Strikeout };
inline constexpr std::array<const char *, 8> FontValueWords{
    "MenuItem",        "Font Name",         "Font Size",            "Font Color",
    "Font Style Bold", "Font Style Italic", "Font Style Underline", "Font Style Strikeout"};

inline QString fontValueName(const QString &groupWord, FontValue value)
{
    return groupWord + QLatin1Char(' ') + QLatin1String(FontValueWords[std::size_t(value)]);
}
