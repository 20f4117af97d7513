// Test helpers: sample documents and comparisons of two documents by bytes,
// text formats and paragraph formats (style numbers may differ between a
// document and what a reader makes of its export).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kaveltor/richtext/document.hpp"

// Three styles, runs of each, empty paragraphs, every byte but the line
// ends, typographic bytes and transliteration letters. Without control bytes
// and blank runs it suits LibreOffice, whose RTF import drops the one and
// rewrites the other (each blank of a blank run becomes U+2006 and a blank).
inline kv::richtext::StyledDocument sampleDocument(bool controlBytesAndBlankRuns = true)
{
    using namespace kv::richtext;
    StyledDocument doc;
    doc.styles = {
        {"Devanagari", "Vedika One", 16, 0x000000, false, false, false},
        {"Transliteration", "URW Palladio IT", 14, 0x1020ff, false, true, false},
        {"English", "Times New Roman", 12, 0x800000, true, false, true},
    };
    std::string all; // every byte but the line ends
    for (int b = controlBytesAndBlankRuns ? 0 : 0x20; b < 256; ++b)
        if (b != '\r' && b != '\n')
            all += static_cast<char>(b);
    doc.append("ka{}\\ \xe0\x80\x81\x8d\x8f\x90\x9d\x9f", 0);
    doc.append(controlBytesAndBlankRuns ? " two  blanks   three <&> " : " one blank <&> ", 1);
    doc.append("end", 2);
    doc.addLineBreak(1);
    doc.addLineBreak(2);
    doc.append(all, 0);
    doc.addLineBreak(0);
    doc.append(" lead", 2);
    doc.addLineBreak(0);
    doc.append("\tTimes \x93quoted\x94 \x96 dash", 2);
    doc.addLineBreak(1);
    doc.append("\xe4\xe9\xe0\xf1\xd1 translit", 1);
    return doc;
}

// Same paragraphs, same bytes per run, same format per run. Empty
// paragraphs' formats are compared only when withEmptyStyles is set.
inline void expectSameContent(const kv::richtext::StyledDocument &want, const kv::richtext::StyledDocument &got,
                              bool withEmptyStyles = true)
{
    const auto &wp = want.paragraphs();
    const auto &gp = got.paragraphs();
    ASSERT_EQ(wp.size(), gp.size());
    for (std::size_t p = 0; p < wp.size(); ++p) {
        SCOPED_TRACE("paragraph " + std::to_string(p));
        ASSERT_EQ(wp[p].runs.size(), gp[p].runs.size());
        for (std::size_t r = 0; r < wp[p].runs.size(); ++r) {
            const auto &w = wp[p].runs[r];
            const auto &g = gp[p].runs[r];
            EXPECT_EQ(w.text, g.text);
            if (wp[p].empty() && !withEmptyStyles)
                continue;
            ASSERT_LT(static_cast<std::size_t>(g.style), got.styles.size());
            const auto &ws = want.styles[static_cast<std::size_t>(w.style)];
            const auto &gs = got.styles[static_cast<std::size_t>(g.style)];
            EXPECT_TRUE(ws.sameFormat(gs)) << ws.fontName << "/" << ws.size << " vs " << gs.fontName << "/"
                                           << gs.size << " color " << ws.color << " vs " << gs.color;
        }
    }
}

inline kv::richtext::ParagraphFormat alignedFormat(kv::richtext::Alignment a)
{
    kv::richtext::ParagraphFormat f;
    f.alignment = a;
    return f;
}

// Every kind of paragraph format, strikeout and a text background, one
// paragraph each: centred; justified with indents either way; right-aligned
// with spacing and 150 %; an empty one at 200 % with a fill; a default one.
inline kv::richtext::StyledDocument paragraphSample()
{
    using namespace kv::richtext;
    StyledDocument doc;
    TextStyle english{"English", "Times New Roman", 12, 0x800000};
    english.strikeout = true;
    english.backColor = 0xFFFF00;
    doc.styles = {TextStyle{"Devanagari", "Vedika One", 16}, english};
    doc.append("ka", 0);
    doc.setParagraphFormat(0, alignedFormat(Alignment::Center));

    doc.addLineBreak(0);
    doc.append("ga", 0);
    doc.append("x", 1);
    ParagraphFormat hanging = alignedFormat(Alignment::Justify);
    hanging.leftIndent = 24;
    hanging.rightIndent = 12;
    hanging.firstIndent = -12;
    doc.setParagraphFormat(1, hanging);

    doc.addLineBreak(1);
    doc.append("ma", 1);
    ParagraphFormat spaced = alignedFormat(Alignment::Right);
    spaced.spaceBefore = 4;
    spaced.spaceAfter = 8;
    spaced.lineSpacing = 150;
    doc.setParagraphFormat(2, spaced);

    doc.addLineBreak(0);
    ParagraphFormat filled;
    filled.lineSpacing = 200;
    filled.fill = 0x00FF00;
    doc.setParagraphFormat(3, filled);

    doc.addLineBreak(0);
    doc.append("na", 0);
    return doc;
}

inline std::string describe(const kv::richtext::ParagraphFormat &f)
{
    std::string s = "align " + std::to_string(static_cast<int>(f.alignment)) + " li " + std::to_string(f.leftIndent) +
                    " ri " + std::to_string(f.rightIndent) + " fi " + std::to_string(f.firstIndent) + " sb " +
                    std::to_string(f.spaceBefore) + " sa " + std::to_string(f.spaceAfter) + " sl " +
                    std::to_string(f.lineSpacing);
    if (f.fill)
        s += " fill " + std::to_string(*f.fill);
    return s;
}

// The same paragraph formats, paragraph by paragraph, and the same runs
// with the same text formats (withRuns), or else just the same text.
inline void expectSameFormats(const kv::richtext::StyledDocument &want, const kv::richtext::StyledDocument &got,
                              bool withRuns = true)
{
    using namespace kv::richtext;
    ASSERT_EQ(want.paragraphs().size(), got.paragraphs().size());
    for (std::size_t p = 0; p < want.paragraphs().size(); ++p) {
        SCOPED_TRACE("paragraph " + std::to_string(p));
        const Paragraph &w = want.paragraphs()[p];
        const Paragraph &g = got.paragraphs()[p];
        EXPECT_EQ(describe(w.format), describe(g.format));
        if (!withRuns) {
            std::string wantText, gotText;
            for (const Run &r : w.runs)
                wantText += r.text;
            for (const Run &r : g.runs)
                gotText += r.text;
            EXPECT_EQ(wantText, gotText);
            continue;
        }
        ASSERT_EQ(w.runs.size(), g.runs.size());
        for (std::size_t r = 0; r < w.runs.size(); ++r) {
            EXPECT_EQ(w.runs[r].text, g.runs[r].text);
            if (!w.runs[r].text.empty()) {
                EXPECT_TRUE(want.styles.at(static_cast<std::size_t>(w.runs[r].style))
                                .sameFormat(got.styles.at(static_cast<std::size_t>(g.runs[r].style))));
            }
        }
    }
}

