/*
 * Keeps a numbered list of text styles and paragraph styles and turns a text style number into a
 * QFont or a QTextCharFormat. Lookups by number never fail: a number out of range is read as style
 * 0. setStyle and findOrAdd change the text styles and emit styleChanged or styleAdded with the
 * affected number. Paragraph styles are matched on their clamped format, so formats that clamp
 * alike share one entry.
 */
#include "kaveltor/richtext/StyleSheet.hpp"

#include <QColor>

#include "kaveltor/richtext/Codec8.hpp"

namespace kv::richtext {

StyleSheet::StyleSheet(std::vector<TextStyle> styles, QObject *parent) : QObject(parent), styles_(std::move(styles)) {}

StyleSheet *StyleSheet::makeItransMemoStyle(QObject *parent)
{
    // One style only, so every style number reads as this one.
    return new StyleSheet({TextStyle{"English", "Arial", 10}}, parent);
}

StyleSheet *StyleSheet::makeComboMemoStyle(QObject *parent)
{
    // Numbered in this order: 0 Devanagari, 1 Transliteration, 2 English.
    return new StyleSheet({TextStyle{"Devanagari", "Vedika One", 16}, TextStyle{"Transliteration", "URW Palladio IT", 14},
                           TextStyle{"English", "Times New Roman", 12}},
                          parent);
}

const TextStyle &StyleSheet::style(int n) const
{
    // Static, so the returned reference stays valid; used only when the sheet has no styles at
    // all.
    static const TextStyle kNone{"", "", 10};
    if (n >= 0 && n < count())
        return styles_[static_cast<std::size_t>(n)];
    // With three styles, style(5) or style(-1) gives style 0.
    return styles_.empty() ? kNone : styles_[0];
}

void StyleSheet::setStyle(int n, const TextStyle &style)
{
    // A number out of range changes nothing and emits no signal.
    if (n < 0 || n >= count())
        return;
    styles_[static_cast<std::size_t>(n)] = style;
    emit styleChanged(n);
}

int StyleSheet::findOrAdd(const TextStyle &style)
{
    // The first style with the same format is reused, so findOrAdd never adds a duplicate and
    // emits styleAdded only for a new style.
    for (int i = 0; i < count(); ++i)
        if (styles_[static_cast<std::size_t>(i)].sameFormat(style))
            return i;
    styles_.push_back(style);
    emit styleAdded(count() - 1);
    return count() - 1;
}

const ParagraphStyle &StyleSheet::paragraphStyle(int n) const
{
    // Any number out of range gives the first paragraph style.
    return n >= 0 && n < paragraphStyleCount() ? paragraphStyles_[static_cast<std::size_t>(n)] : paragraphStyles_[0];
}

int StyleSheet::findOrAddParagraphStyle(const ParagraphFormat &format)
{
    // Compared after clamping, so the entry stores the clamped format; a new entry gets an empty
    // name and no signal.
    const ParagraphFormat f = format.clamped();
    for (int i = 0; i < paragraphStyleCount(); ++i)
        if (paragraphStyles_[static_cast<std::size_t>(i)].format == f)
            return i;
    paragraphStyles_.push_back({std::string(), f});
    return paragraphStyleCount() - 1;
}

QFont StyleSheet::font(int n) const
{
    const TextStyle &s = style(n);
    QFont f(Codec8::toUnicode(s.fontName));
    // A size of zero or less falls back to 10 points, as in charFormat.
    f.setPointSize(s.size > 0 ? s.size : 10);
    f.setBold(s.bold);
    f.setItalic(s.italic);
    f.setUnderline(s.underline);
    f.setStrikeOut(s.strikeout);
    return f;
}

QTextCharFormat StyleSheet::charFormat(int n) const
{
    const TextStyle &s = style(n);
    QTextCharFormat f;
    f.setFontFamilies(QStringList{Codec8::toUnicode(s.fontName)});
    f.setFontPointSize(s.size > 0 ? s.size : 10);
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    f.setFontStrikeOut(s.strikeout);
    // The stored colour is 24-bit RGB with alpha forced opaque: 0x336699 becomes 0xFF336699.
    f.setForeground(QColor::fromRgb(static_cast<QRgb>(0xFF000000u | s.color)));
    // Without a background colour the format gets no background property at all.
    if (s.backColor)
        f.setBackground(QColor::fromRgb(static_cast<QRgb>(0xFF000000u | *s.backColor)));
    return f;
}

} // namespace kv::richtext
