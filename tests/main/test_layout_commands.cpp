// The layout commands of the main window: menu items and the ribbon group.
#include "LayoutCommands.hpp"

#include <gtest/gtest.h>

using kv::main::Conversiontiled1Step;
using kv::main::fitIntoWorkspace;
using kv::main::ItransBottom1Step;
using kv::main::rbtWindowLayoutSteps;
using kv::main::tileRows;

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

TEST(WorkspaceFit, WindowsMoveThenShrinkDownToTheirMinimum)
{
    const QSize minimum(430, 330);
    struct Row {
        QRect window;
        QSize workspace;
        QRect fitted;
    } rows[] = {
        {{10, 10, 600, 400}, {740, 420}, {10, 10, 600, 400}},        // inside: stays
        {{300, 200, 600, 400}, {740, 420}, {140, 20, 600, 400}},     // moved back inside
        {{0, 0, 1400, 800}, {740, 420}, {0, 0, 740, 420}},           // shrunk to the workspace
        {{500, 100, 1400, 800}, {740, 420}, {0, 0, 740, 420}},
        {{200, 200, 600, 400}, {400, 250}, {0, 0, 430, 330}},        // never below the minimum
        {{-50, -20, 600, 400}, {1400, 900}, {0, 0, 600, 400}},       // nothing above or left of it
    };
    for (const Row &r : rows)
        EXPECT_EQ(fitIntoWorkspace(r.window, r.workspace, minimum), r.fitted)
            << r.window.x() << "," << r.window.y() << " in " << r.workspace.width() << "x" << r.workspace.height();
}

TEST(WorkspaceFit, TileNeverGoesBelowTheMinimum)
{
    // Three in a workspace a little short for them: each keeps its minimum.
    const QList<QRect> roomy = tileRows({1400, 900}, {{430, 330}, {430, 330}, {430, 330}});
    ASSERT_EQ(roomy.size(), 3);
    EXPECT_EQ(roomy[0], QRect(0, 0, 1400, 330));
    EXPECT_EQ(roomy[1], QRect(0, 330, 1400, 330));
    EXPECT_EQ(roomy[2], QRect(0, 660, 1400, 330));
    // Two in a big workspace: an equal share each, edge to edge.
    EXPECT_EQ(tileRows({1400, 901}, {{430, 330}, {430, 330}}),
              (QList<QRect>{QRect(0, 0, 1400, 450), QRect(0, 450, 1400, 451)}));
    // Four in the classic bars' small workspace: each keeps its minimum and
    // the rows reach below the workspace; a narrow one keeps its width.
    const QList<QRect> small = tileRows({300, 420}, {{430, 330}, {430, 330}, {430, 330}, {430, 330}});
    ASSERT_EQ(small.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(small[i], QRect(0, 330 * i, 430, 330));
}
