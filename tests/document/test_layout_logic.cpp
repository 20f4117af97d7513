// Document layout without a window: the layout steps, the resize geometry
// and the splitter's share.
#include "LayoutLogic.hpp"

#include <gtest/gtest.h>

using namespace kv::document;

namespace {

// A window whose frame and splitter come to the 51 pixels of the original
// layout (its client area 754 x 498 in a frame 49 pixels high, with a
// splitter 2 pixels high; ours is higher, to be easy to grab).
constexpr int Frame = 51 - kv::document::SplitterHeight;

LayoutInput input(int outer, int width, const QString &ratio, bool bottomSetting, LayoutArrangement a = {})
{
    return LayoutInput{outer, outer - Frame, width, ratio, bottomSetting, a};
}

} // namespace

TEST(LayoutSteps, MoveOnlyTheirOwnPart)
{
    const LayoutArrangement start{};
    EXPECT_EQ(LayoutItransBottom(start), (LayoutArrangement{true, false, false}));
    const LayoutArrangement tiledByCommand = LayoutTiled(LayoutItransBottom(start), true);
    EXPECT_EQ(tiledByCommand, (LayoutArrangement{true, true, true}));
    // Moving the ITRANS pane keeps the tiled outputs and the progress bar.
    EXPECT_EQ(LayoutItransTop(tiledByCommand), (LayoutArrangement{false, true, true}));
    // A document created tiled keeps the progress bar in the lower area.
    EXPECT_EQ(LayoutTiled(start, false), (LayoutArrangement{false, true, false}));
    // Back to tabs: the progress bar returns to the lower area.
    EXPECT_EQ(LayoutTabbed(tiledByCommand), (LayoutArrangement{true, false, false}));
}

TEST(LayoutGeometry, HeightsWidthsAndButtonsForATableOfWindows)
{
    struct Row {
        LayoutInput in;
        int panel2, panel6;
        std::optional<TiledGeometry> tiled;
        int convert, cancel, autoConvert;
    } rows[] = {
        // A new document: ITRANS on top, upper area Round(547 x 0.3) = 164.
        {input(547, 754, "30", false), 164, 332, {}, 609, 688, 648},
        // "ITRANS Bottom": the upper area (outputs) is H - Round(H x 0.3) - 51.
        {input(547, 754, "30", true), 547 - 164 - 51, 164, {}, 609, 688, 648},
        // Tiled below the ITRANS pane, progress bar below the panes: 332 - 26 - 10.
        {input(547, 754, "30", false, {false, true, false}), 164, 332,
         TiledGeometry{251, 296, 2, 254, 506, 7, 259, 511}, 609, 688, 648},
        // Tiled above the ITRANS pane, the progress bar still with the ITRANS pane.
        {input(547, 754, "30", false, {true, true, false}), 164, 332,
         TiledGeometry{251, 138, 2, 254, 506, 7, 259, 511}, 609, 688, 648},
        // ... and with the progress bar moved in by the tiled command.
        {input(547, 754, "30", false, {true, true, true}), 164, 332,
         TiledGeometry{251, 128, 2, 254, 506, 7, 259, 511}, 609, 688, 648},
        // Widths Round(W / 3): 755 / 3 = 251.67, 420 / 3 = 140.
        {input(547, 755, "30", false, {false, true, true}), 164, 332,
         TiledGeometry{252, 296, 2, 255, 508, 7, 260, 513}, 610, 689, 649},
        {input(349, 420, "30", false, {false, true, false}), 105, 193,
         TiledGeometry{140, 157, 2, 143, 284, 7, 148, 289}, 275, 354, 314},
        // Halves round to even: 101 x 0.5 = 50.5, 103 x 0.5 = 51.5, 102 x 0.25 = 25.5, 98 x 0.25 = 24.5.
        {input(101, 300, "50", false), 50, 0, {}, 155, 234, 194},
        {input(103, 300, "50", false), 52, 0, {}, 155, 234, 194},
        {input(102, 300, "25", false), 26, 25, {}, 155, 234, 194},
        {input(98, 300, "25", false), 24, 23, {}, 155, 234, 194},
        {input(98, 300, "25", true), 23, 24, {}, 155, 234, 194},
        // A share in decimal form, as the splitter writes it.
        {input(547, 754, "33.5", false), 183, 313, {}, 609, 688, 648},
    };
    for (const Row &r : rows) {
        const LayoutGeometry g = FormResize(r.in);
        SCOPED_TRACE(testing::Message() << "H " << r.in.outerHeight << " W " << r.in.clientWidth << " ratio "
                                        << r.in.ratioText.toStdString() << " bottom " << r.in.itransBottomSetting);
        EXPECT_EQ(g.panel2Height, r.panel2);
        EXPECT_EQ(g.panel6Height, r.panel6);
        EXPECT_EQ(g.tiled, r.tiled);
        EXPECT_EQ(g.btnConvertLeft, r.convert);
        EXPECT_EQ(g.btnCancelLeft, r.cancel);
        EXPECT_EQ(g.chkAutoConvertLeft, r.autoConvert);
    }
}

TEST(LayoutGeometry, ZeroHeightAndSharesOutOfRangeAreHeldWithinTheWindow)
{
    struct Row {
        LayoutInput in;
        int panel2, panel6;
    } rows[] = {
        {LayoutInput{0, 0, 754, "30", false, {}}, 0, 0},
        {LayoutInput{0, 0, 754, "30", true, {}}, 0, 0},
        {LayoutInput{-20, -69, 754, "30", true, {}}, 0, 0},
        {input(547, 754, "250", false), 496, 0},   // more than 100 %: the whole window
        {input(547, 754, "250", true), 0, 496},
        {input(547, 754, "-5", false), 0, 496},
        {input(547, 754, "abc", false), 164, 332}, // not a number: the new document's 30
        {input(547, 754, "", false), 164, 332},
        {input(547, 754, "nan", false), 164, 332},
        {input(547, 754, "inf", true), 332, 164},
        {input(547, 754, "1e308", false), 496, 0},
        // A frame taller than the share leaves no upper area, never a negative one.
        {LayoutInput{60, 20, 754, "90", true, {}}, 0, 20 - kv::document::SplitterHeight},
    };
    for (const Row &r : rows) {
        const LayoutGeometry g = FormResize(r.in);
        EXPECT_EQ(g.panel2Height, r.panel2) << r.in.ratioText.toStdString() << " H " << r.in.outerHeight;
        EXPECT_EQ(g.panel6Height, r.panel6) << r.in.ratioText.toStdString() << " H " << r.in.outerHeight;
    }
    // Tiled panes in a window too small for the header row are 0 high.
    const LayoutGeometry tiny = FormResize(LayoutInput{60, 11, 90, "30", false, {false, true, false}});
    ASSERT_TRUE(tiny.tiled);
    EXPECT_EQ(tiny.tiled->paneHeight, 0);
    EXPECT_EQ(tiny.tiled->paneWidth, 30);
}

TEST(Splitter, MovingItThenLayingOutAgainKeepsItWhereItWasReleased)
{
    struct Window {
        int outer, client;
    } windows[] = {{547, 498}, {349, 300}, {1000, 931}, {120, 101}, {9, 6}};
    for (const Window &w : windows) {
        const int areas = w.client - kv::document::SplitterHeight;
        for (bool bottom : {false, true}) {
            for (int panel2 = 0; panel2 <= areas; ++panel2) {
                const int panel6 = areas - panel2;
                const QString ratio = Splitter1Moved(w.outer, panel2, panel6, bottom, "30");
                const LayoutGeometry g = FormResize(LayoutInput{w.outer, w.client, 754, ratio, bottom, {}});
                ASSERT_EQ(g.panel2Height, panel2)
                    << "H " << w.outer << " bottom " << bottom << " ratio " << ratio.toStdString();
                // Releasing it again where it is changes nothing.
                ASSERT_EQ(Splitter1Moved(w.outer, g.panel2Height, g.panel6Height, bottom, ratio), ratio);
            }
        }
    }
}

TEST(Splitter, MeasuresTheAreaTheSettingNamesAndKeepsTheShareOfAZeroHighWindow)
{
    EXPECT_DOUBLE_EQ(winRatio(Splitter1Moved(500, 150, 348, false, "30")), 0.3);
    EXPECT_DOUBLE_EQ(winRatio(Splitter1Moved(500, 348, 150, true, "30")), 0.3);
    EXPECT_DOUBLE_EQ(winRatio(Splitter1Moved(500, 348, 150, false, "30")), 0.696);
    EXPECT_EQ(Splitter1Moved(0, 150, 348, false, "41.5"), "41.5");
    EXPECT_EQ(Splitter1Moved(-3, 150, 348, true, "41.5"), "41.5");
    // The text reads back to the very value written.
    const QString third = Splitter1Moved(300, 100, 198, false, "30");
    EXPECT_EQ(third.toDouble(), 100 / 300.0 * 100.0);
}
