// The bytes of the batch output formats: RTF, HTML 4.01 and plain text.
//
// Runs are written as raw 8-bit bytes, exactly as the converters produce
// them; no code page conversion, no character-set declaration.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "kaveltor/conversion/converters.hpp"

namespace kv::conversion {

// A colour value of the platform: low byte red, then green, then blue; a
// value with the high byte 0xFF is a system colour.
using Color = std::uint32_t;
inline constexpr Color clBlack = 0x000000;
inline constexpr Color clWindowText = 0xFF000008;
inline constexpr Color clNone = 0x1FFFFFFF;

inline bool IsSystemColor(Color c) { return (c & 0xFF000000u) == 0xFF000000u; }

// Turns a system colour into its current value; the window supplies it.
// Without one every system colour counts as black.
using SystemColorResolver = std::function<Color(Color)>;

Color ColorToRGB(Color c, const SystemColorResolver &resolve = {});

// The style of a run: 0 Devanagari, 1 transliteration, 2 English.
struct TextStyle {
    std::string FontName;
    int FontSize = 12; // points
    Color FontColor = clWindowText;
    bool Bold = false;
    bool Italic = false;
};

using StyleSheet = std::array<TextStyle, 3>;

// The batch window's style sheet as designed.
StyleSheet DefaultBatchStyles();

enum class SaveOption : int { Rtf = 0, Html = 1, Text = 2 };

// ".rtf", ".html" or ".txt".
std::string_view OutputExtension(SaveOption format);

// A backslash before every "\", "{" and "}".
std::string EscapeRtf(std::string_view text);
// "&" -> "&amp;", ">" -> "&gt;", "<" -> "&lt;", two blanks -> "&nbsp; ".
std::string EscapeHtml(std::string_view text);
void EscapeHtml(std::string_view text, std::string &out);

// "#rrggbb" (lower case); clWindowText counts as black; clNone gives "".
std::string ColorToHtml(Color c, const SystemColorResolver &resolve = {});

// Head writers, appending to out.
void WriteRtfHeader(std::string &out);
void WriteRtfFontTable(std::string &out, const StyleSheet &styles);
void WriteRtfColorTable(std::string &out, const StyleSheet &styles, const SystemColorResolver &resolve = {});
void WriteHtmlHeader(std::string &out, const StyleSheet &styles, const SystemColorResolver &resolve = {});

// Breaks, runs, head and tail of one output, appended to a byte buffer. The
// run state is shared with the batch converter: AtFileStart comes with the
// break request, PrevLineEmpty is read and cleared here.
class BatchFormatter : public BatchSink {
public:
    BatchFormatter(SaveOption format, BatchRunState &state, std::string &out)
        : format_(format), state_(state), out_(out)
    {
        SetStyles(DefaultBatchStyles());
    }

    void SetFormat(SaveOption format) { format_ = format; }
    SaveOption Format() const { return format_; }
    void SetStyles(const StyleSheet &styles, SystemColorResolver resolve = {});
    const StyleSheet &Styles() const { return styles_; }

    void WriteHead();
    void WriteBreak(bool AtFileStart, bool FirstSegmentOfLine, bool EmptyLine) override;
    void WriteRun(std::string_view text, int style) override;
    void WriteTail();

private:
    SaveOption format_;
    BatchRunState &state_;
    std::string &out_;
    StyleSheet styles_;
    SystemColorResolver resolve_;
    std::array<std::string, 3> rtfPrefix_, rtfJoint_, htmlJoint_;
};

} // namespace kv::conversion
