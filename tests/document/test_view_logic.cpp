// The output views' rules without a window: the line-break rule, progress,
// and a batch of sink calls applied in order.
#include "reference_view.hpp"

#include "kaveltor/conversion/paragraphs.hpp"

#include <gtest/gtest.h>

using kv::document::LineBreakWanted;

TEST(LineBreakRule, Table)
{
    struct Case {
        bool first, firstSegment, empty;
        int items;
        bool lastEmpty;
        bool expected;
    } cases[] = {
        // The output never starts with a break.
        {true, true, false, 0, true, false},
        {true, true, true, 0, true, false},
        {true, true, true, 5, false, false},
        // A text line: a break before its first piece only.
        {false, true, false, 3, false, true},
        {false, false, false, 3, false, false},
        {false, true, false, 1, true, true},
        // An empty line: with fewer than 2 items always a break ...
        {false, true, true, 1, false, true},
        {false, true, true, 0, true, true},
        // ... otherwise only after an item with text.
        {false, true, true, 2, false, true},
        {false, true, true, 2, true, false},
        {false, false, true, 7, true, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LineBreakWanted(c.first, c.firstSegment, c.empty, c.items, c.lastEmpty), c.expected)
            << c.first << c.firstSegment << c.empty << " items " << c.items << " lastEmpty " << c.lastEmpty;
}

TEST(Progress, HalvesToEven)
{
    EXPECT_EQ(kv::conversion::ProgressPercent(1, 0), 50);  // one item
    EXPECT_EQ(kv::conversion::ProgressPercent(7, 0), 12);  // 12.5
    EXPECT_EQ(kv::conversion::ProgressPercent(7, 2), 38);  // 37.5
    EXPECT_EQ(kv::conversion::ProgressPercent(3, 3), 100);
}

// Break requests and pieces as a view converter makes them, through the
// model of a view.
TEST(ViewBatch, EmptyLinesGiveOneEmptyParagraph)
{
    kvtest::ItemModel view;
    kv::document::ViewBatch b;
    b.lineStart(0);
    b.breakRequest(true, true, false);
    b.piece(0, "a");
    for (int i = 1; i <= 3; ++i) {
        b.lineStart(i);
        b.breakRequest(false, true, true);
    }
    b.lineStart(4);
    b.breakRequest(false, true, false);
    b.piece(0, "b");
    b.applyTo(view);
    using I = kvtest::ItemModel::Item;
    EXPECT_EQ(view.items(), (std::vector<I>{{0, "a"}, {-1, ""}, {0, "b"}}));
    // Each line's output begins at the item current when its start was applied.
    EXPECT_EQ(view.lineMap, (std::vector<int>{0, 0, 1, 1, 1}));
}

TEST(ViewBatch, LeadingEmptyLinesLeaveNoTrace)
{
    const auto model = kvtest::referenceView({"", "  ", "", "rAma"}, 0);
    ASSERT_EQ(model.itemCount(), 1);
    EXPECT_FALSE(model.items()[0].text.empty());
}

TEST(ViewBatch, AFailedEnglishPieceIsSkippedOnlyWhenAllowed)
{
    struct Failing : kvtest::ItemModel {
        void insert(std::string_view bytes, int style) override
        {
            if (style == 2)
                throw std::runtime_error("no");
            ItemModel::insert(bytes, style);
        }
    };
    kv::document::ViewBatch b;
    b.piece(0, "x");
    b.piece(2, "english");
    b.piece(1, "y");
    Failing tolerant;
    b.applyTo(tolerant, true);
    EXPECT_EQ(tolerant.itemCount(), 2);
    Failing strict;
    EXPECT_THROW(b.applyTo(strict, false), std::runtime_error);
    EXPECT_EQ(strict.itemCount(), 1);
}
