// Facts of text styles that every window shares: the sizes a font is drawn
// at and the two ways colours are written.
//
// Colours are kept as the settings keep them: $00BBGGRR integers, red in the
// low byte ("BGR"). The rich-text styles and Qt want 0xRRGGBB ("RGB").
#pragma once

#include <QtGlobal>

// Sizes a font is drawn at: whole points from 1 to 1638. Zero and negative
// sizes draw nothing; 1638 points is the largest size the rich-text formats
// carry (in twentieths of a point it still fits a signed 16-bit number).
inline constexpr int MinFontSize = 1;
inline constexpr int MaxFontSize = 1638;
constexpr bool isDrawableFontSize(int points) { return points >= MinFontSize && points <= MaxFontSize; }

constexpr quint32 bgrToRgb(quint32 bgr) { return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF); }
constexpr quint32 rgbToBgr(quint32 rgb) { return bgrToRgb(rgb); }
