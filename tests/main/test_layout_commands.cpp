// The layout commands of the main window: menu items and the ribbon group.
#include "LayoutCommands.hpp"

#include <gtest/gtest.h>

TEST(LayoutSteps, MenuItemsInvertTheirCheckRibbonMovesOnlyWhatDiffers)
{
    EXPECT_EQ(ItransBottom1Step(false), LayoutStep::ItransBottom);
    EXPECT_EQ(ItransBottom1Step(true), LayoutStep::ItransTop);
    EXPECT_EQ(Conversiontiled1Step(true), LayoutStep::Tabbed);
    EXPECT_EQ(Conversiontiled1Step(false), LayoutStep::Tiled);

    using S = LayoutStep;
    struct Row {
        LayoutArrangement a;
        bool bottom, tiled;
        QList<S> steps;
    } rows[] = {
        {{false, true, true}, true, true, {S::ItransBottom}}, // a tiled document keeps its tiles
        {{false, false, false}, false, false, {}},
        {{true, true, false}, false, false, {S::ItransTop, S::Tabbed}},
        {{false, false, false}, true, true, {S::ItransBottom, S::Tiled}},
        {{true, false, false}, true, true, {S::Tiled}},
    };
    for (const Row &r : rows)
        EXPECT_EQ(rbtWindowLayoutSteps(r.a, r.bottom, r.tiled), r.steps);
}
