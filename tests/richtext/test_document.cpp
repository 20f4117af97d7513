// The item model of a styled document.
#include <gtest/gtest.h>

#include "itemcases.hpp"
#include "kaveltor/richtext/document.hpp"

using namespace kv::richtext;

namespace {

// Replays one ItemOp on the document; the switch covers Append, Break and Clear.
void apply(StyledDocument &doc, const ItemOp &op)
{
    switch (op.kind) {
    case ItemOp::Append: doc.append(op.bytes, op.style); break;
    case ItemOp::Break: doc.addLineBreak(op.style); break;
    case ItemOp::Clear: doc.clear(); break;
    }
}

// Collects item(i) for each index below itemCount, so a whole document compares with a case's
// expected runs in one EXPECT_EQ.
std::vector<Run> items(const StyledDocument &doc)
{
    std::vector<Run> out;
    for (std::size_t i = 0; i < doc.itemCount(); ++i)
        out.push_back(doc.item(i));
    return out;
}

} // namespace

TEST(StyledDocument, ItemCases)
{
    // Each case starts from a fresh document, and SCOPED_TRACE names the case that fails.
    for (const ItemCase &c : itemCases()) {
        SCOPED_TRACE(c.name);
        StyledDocument doc;
        for (const ItemOp &op : c.ops)
            apply(doc, op);
        EXPECT_EQ(items(doc), c.expected);
        EXPECT_EQ(doc.hasText(), c.hasText);
    }
}

TEST(StyledDocument, ParagraphsKeepRunsOfOneStyle)
{
    StyledDocument doc;
    // Appends of one style join into one run: "ab" and "cd" in style 0 give "abcd", and "ef" and
    // "gh" in style 1 give "efgh". The CR LF inside the last append starts a second paragraph,
    // which holds "ij" in style 1.
    doc.append("ab", 0);
    doc.append("cd", 0);
    doc.append("ef", 1);
    doc.append("gh\r\nij", 1);
    ASSERT_EQ(doc.paragraphs().size(), 2u);
    EXPECT_EQ(doc.paragraphs()[0].runs, (std::vector<kv::richtext::Run>{{"abcd", 0}, {"efgh", 1}}));
    EXPECT_EQ(doc.paragraphs()[1].runs, (std::vector<kv::richtext::Run>{{"ij", 1}}));
    EXPECT_EQ(doc.plainText(), "abcdefgh\r\nij");
}

TEST(StyledDocument, PlainTextLinesKeepEveryByte)
{
    // Every byte but the line ends survives; LF, CR LF and CR all end a line.
    std::string line;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            line += static_cast<char>(b);
    // The text ends lines with LF, then CR LF, then a lone CR, so it gives four paragraphs, the
    // third empty. plainText writes every line end as CR LF.
    const StyledDocument doc = documentFromPlainText(line + "\n" + line + "\r\n\r" + line);
    ASSERT_EQ(doc.paragraphs().size(), 4u);
    EXPECT_EQ(doc.item(0).text, line);
    EXPECT_EQ(doc.item(1).text, line);
    EXPECT_EQ(doc.item(2).text, "");
    EXPECT_EQ(doc.item(3).text, line);
    EXPECT_EQ(doc.plainText(), line + "\r\n" + line + "\r\n\r\n" + line);
}
