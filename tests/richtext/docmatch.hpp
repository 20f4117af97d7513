// Test helpers: a sample document and a comparison of two documents by
// bytes and text formats (style numbers may differ between a document and
// what a reader makes of its export).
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
