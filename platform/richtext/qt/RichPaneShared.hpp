// Helpers shared by the parts of the rich-text pane.
#pragma once

#include <QTextBlockFormat>
#include <QTextOption>
#include <cmath>

#include "kaveltor/richtext/document.hpp"

namespace kv::richtext::panedetail {

inline int rounded(qreal v) { return static_cast<int>(std::nearbyint(v)); }

inline ParagraphFormat formatOfBlock(const QTextBlockFormat &b)
{
    ParagraphFormat f;
    const Qt::Alignment a = b.alignment() & Qt::AlignHorizontal_Mask;
    if (a.testFlag(Qt::AlignHCenter))
        f.alignment = Alignment::Center;
    else if (a.testFlag(Qt::AlignJustify))
        f.alignment = Alignment::Justify;
    else if (a.testFlag(Qt::AlignRight))
        f.alignment = Alignment::Right;
    f.leftIndent = rounded(b.leftMargin());
    f.rightIndent = rounded(b.rightMargin());
    f.firstIndent = rounded(b.textIndent());
    f.spaceBefore = rounded(b.topMargin());
    f.spaceAfter = rounded(b.bottomMargin());
    if (b.lineHeightType() == QTextBlockFormat::ProportionalHeight)
        f.lineSpacing = rounded(b.lineHeight());
    if (b.hasProperty(QTextFormat::BackgroundBrush) && b.background().style() != Qt::NoBrush)
        f.fill = b.background().color().rgb() & 0xFFFFFFu;
    return f.clamped();
}

// Qt's own marks of blanks, tabs and paragraph ends; never set on a pane's
// document (the pane draws its marks itself), always cleared on a copy.
constexpr QTextOption::Flags kSpecialMarks =
    QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators;

} // namespace kv::richtext::panedetail
