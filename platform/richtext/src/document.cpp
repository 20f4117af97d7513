/*
 * Keeps a document as a list of paragraphs, each a list of styled runs of bytes, and counts the
 * runs of all paragraphs in items_. Every new paragraph begins with one empty run of its style;
 * appendInline fills that run first, extends the last run when the style matches, and otherwise
 * adds a run. append splits its bytes into lines, starting a new paragraph after each line but the
 * last. Paragraph formats pass through clamped before they are stored, keeping indents, spacing
 * and line spacing in range.
 */
#include "kaveltor/richtext/document.hpp"

#include <algorithm>
#include <stdexcept>

namespace kv::richtext {

ParagraphFormat ParagraphFormat::clamped() const
{
    ParagraphFormat f = *this;
    // Indents and spacing lie in 0..kMaxParagraphLength; only the first-line indent may go
    // negative, to the same bound.
    const auto length = [](int v) { return std::clamp(v, 0, kMaxParagraphLength); };
    f.leftIndent = length(leftIndent);
    f.rightIndent = length(rightIndent);
    f.firstIndent = std::clamp(firstIndent, -kMaxParagraphLength, kMaxParagraphLength);
    f.spaceBefore = length(spaceBefore);
    f.spaceAfter = length(spaceAfter);
    f.lineSpacing = std::clamp(lineSpacing, kMinLineSpacing, kMaxLineSpacing);
    // Only the 24 RGB bits of a fill colour are kept.
    if (f.fill)
        *f.fill &= 0xFFFFFFu;
    return f;
}

std::vector<ParagraphStyle> standardParagraphStyles()
{
    ParagraphFormat centred;
    centred.alignment = Alignment::Center;
    // Index 0 is the plain style that StyleSheet::paragraphStyle falls back to.
    return {{"Paragraph Style", {}}, {"Centered", centred}};
}

void StyledDocument::setParagraphFormat(std::size_t index, const ParagraphFormat &format)
{
    if (index >= paras_.size())
        throw std::out_of_range("StyledDocument::setParagraphFormat");
    paras_[index].format = format.clamped();
}

bool StyledDocument::hasText() const
{
    // More than one run counts as text even if every run is empty.
    if (items_ > 1)
        return true;
    return items_ == 1 && !paras_[0].runs[0].text.empty();
}

const Run &StyledDocument::item(std::size_t index) const
{
    for (const Paragraph &p : paras_) {
        // A flat index over all runs: with paragraphs of 2 and 1 runs, index 2 is the second
        // paragraph's run 0.
        if (index < p.runs.size())
            return p.runs[index];
        index -= p.runs.size();
    }
    throw std::out_of_range("StyledDocument::item");
}

void StyledDocument::clear()
{
    paras_.clear();
    items_ = 0;
}

void StyledDocument::ensureParagraph(int style)
{
    if (paras_.empty())
        addParagraph(style);
}

void StyledDocument::addParagraph(int style)
{
    paras_.push_back(Paragraph{{Run{{}, style}}, {}});
    ++items_;
}

void StyledDocument::addLineBreak(int style)
{
    // On an empty document this makes two paragraphs: the one ending at the break and the one
    // after it.
    ensureParagraph(style);
    addParagraph(style);
}

void StyledDocument::appendInline(std::string_view bytes, int style)
{
    if (bytes.empty())
        return;
    ensureParagraph(style);
    Paragraph &p = paras_.back();
    // An empty last paragraph takes the bytes into its first run, whose style is replaced by the
    // new one.
    if (p.empty()) {
        p.runs[0].style = style;
        p.runs[0].text.assign(bytes);
        return;
    }
    if (p.runs.back().style == style) {
        p.runs.back().text.append(bytes);
        return;
    }
    p.runs.push_back(Run{std::string(bytes), style});
    ++items_;
}

void StyledDocument::append(std::string_view bytes, int style)
{
    if (bytes.empty())
        return;
    ensureParagraph(style);
    forEachLine(bytes, [&](std::string_view line, bool last) {
        appendInline(line, style);
        if (!last)
            addParagraph(style);
    });
}

std::string StyledDocument::plainText() const
{
    std::string out;
    bool first = true;
    for (const Paragraph &p : paras_) {
        // Paragraphs are joined with CRLF, with none after the last; run styles are lost.
        if (!first)
            out += "\r\n";
        first = false;
        for (const Run &r : p.runs)
            out += r.text;
    }
    return out;
}

StyledDocument documentFromPlainText(std::string_view bytes, int style)
{
    StyledDocument doc;
    doc.append(bytes, style);
    return doc;
}

} // namespace kv::richtext
