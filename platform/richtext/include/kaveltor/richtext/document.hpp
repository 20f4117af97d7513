// Styled 8-bit text: paragraphs of runs, each run one text style.
//
// The item model of the rich-text panes: an item is a run of one text style
// inside a paragraph, an empty paragraph is one empty item, and a cleared
// document has no items at all. Text is bytes end to end; only the display
// layer turns it into characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::richtext {

// One text style: font, size, colour, font style and background. The name
// is a label only ("Devanagari", "English"); two styles with the same format
// draw alike.
struct TextStyle {
    std::string name;
    std::string fontName;
    int size = 10;           // points
    std::uint32_t color = 0; // 0xRRGGBB, 0 = black
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    std::optional<std::uint32_t> backColor = std::nullopt; // 0xRRGGBB behind the text; none: the pane's own

    bool sameFormat(const TextStyle &o) const
    {
        return fontName == o.fontName && size == o.size && color == o.color && bold == o.bold &&
               italic == o.italic && underline == o.underline && strikeout == o.strikeout &&
               backColor == o.backColor;
    }
    bool operator==(const TextStyle &) const = default;
};

enum class Alignment : std::uint8_t { Left, Center, Right, Justify };

// Lengths of paragraph formats are pixels of 1/96 inch (15 twips, 0.75 pt);
// the line spacing is a percentage of single spacing.
inline constexpr int kMaxParagraphLength = 2000; // indents and spacing, each way
inline constexpr int kMinLineSpacing = 50;
inline constexpr int kMaxLineSpacing = 500;

// The format of one paragraph. Every paragraph carries its own; a default
// one is left-aligned, without indents or spacing, single-spaced and
// without fill.
struct ParagraphFormat {
    Alignment alignment = Alignment::Left;
    int leftIndent = 0;  // 0..kMaxParagraphLength
    int rightIndent = 0; // 0..kMaxParagraphLength
    int firstIndent = 0; // the first line's indent from the left indent, either way
    int spaceBefore = 0; // 0..kMaxParagraphLength
    int spaceAfter = 0;  // 0..kMaxParagraphLength
    int lineSpacing = 100; // kMinLineSpacing..kMaxLineSpacing
    std::optional<std::uint32_t> fill = std::nullopt; // 0xRRGGBB behind the paragraph; none: the pane's own

    bool operator==(const ParagraphFormat &) const = default;
    // The same format with every length and the line spacing within bounds.
    ParagraphFormat clamped() const;
};

// A paragraph style of a style sheet: a name and a paragraph format.
struct ParagraphStyle {
    std::string name;
    ParagraphFormat format;
    bool operator==(const ParagraphStyle &) const = default;
};

// The paragraph styles every style sheet starts with: 0 "Paragraph Style"
// (the default format) and 1 "Centered" (the same, centred).
std::vector<ParagraphStyle> standardParagraphStyles();

struct Run {
    std::string text;
    int style = 0;
    bool operator==(const Run &) const = default;
};

// A paragraph always holds at least one run; an empty paragraph holds exactly
// one empty run (its style is the style of the empty line). Neighbouring runs
// of a paragraph differ in style and none of them is empty. The paragraph
// carries its own format.
struct Paragraph {
    std::vector<Run> runs;
    ParagraphFormat format;
    bool empty() const { return runs.size() == 1 && runs[0].text.empty(); }
    bool operator==(const Paragraph &) const = default;
};

// Calls f(segment, isLast) for each line of bytes; CR LF, a lone LF and a
// lone CR each end a line. "a\r\nb" gives "a" and "b"; "a\r\n" gives "a" and "".
template <class F>
void forEachLine(std::string_view bytes, F &&f)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        f(bytes.substr(start, i - start), false);
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    f(bytes.substr(start), true);
}

class StyledDocument {
public:
    std::vector<TextStyle> styles;

    const std::vector<Paragraph> &paragraphs() const { return paras_; }

    // Items: 0 for a cleared document.
    std::size_t itemCount() const { return items_; }
    bool hasText() const; // more than one item, or a first item with text
    // The item with the given index (paragraph, run); index < itemCount().
    const Run &item(std::size_t index) const;

    void clear();
    // Inserts bytes in a style at the end. A line end (CR LF, LF or CR)
    // starts a new paragraph. Nothing happens for empty bytes; text added to
    // a cleared document first opens its first paragraph.
    void append(std::string_view bytes, int style);
    // Appends an empty paragraph.
    void addParagraph(int style = 0);
    // A line break at the end, as inserting CR LF there: a cleared document
    // gets two empty paragraphs, any other one more empty paragraph.
    void addLineBreak(int style = 0);
    // Opens an empty paragraph when the document has none, so that runs can
    // be added; a no-op otherwise.
    void ensureParagraph(int style = 0);
    // Adds bytes in a style to the last paragraph as they are (no line
    // splitting; the caller keeps line ends out).
    void appendInline(std::string_view bytes, int style);
    // The format of paragraph `index` (< paragraphs().size()), kept within
    // its bounds. New paragraphs start with the default format.
    void setParagraphFormat(std::size_t index, const ParagraphFormat &format);

    // Text of every paragraph joined by CR LF.
    std::string plainText() const;

    bool operator==(const StyledDocument &o) const { return styles == o.styles && paras_ == o.paras_; }

private:
    std::vector<Paragraph> paras_;
    std::size_t items_ = 0;
};

// A document of plain 8-bit text: one paragraph per line, in style 0.
StyledDocument documentFromPlainText(std::string_view bytes, int style = 0);

} // namespace kv::richtext
