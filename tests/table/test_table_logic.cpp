// The character table without its window: which cell a mouse position
// finds and its code, the pictures of the cells, the status texts and the
// window's place beside the main window.
#include "TableLogic.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace kv::table;

namespace {

struct PositionCase {
    Chart chart;
    int x, y, columnWidth;
    const char *code;
};

// The grid's edges: a cell's last pixel is a multiple of its size, position
// 0 and everything past the table has no cell.
const PositionCase Positions[] = {
    {Chart::Basic, 45, 75, CellSize, "kha"},      // row 3, column 2
    {Chart::Half, 45, 75, CellSize, "kh"},        // the same place with Shift
    {Chart::Basic, 30, 30, CellSize, "a"},        // X = 30 and Y = 30: column 1, row 1
    {Chart::Basic, 31, 30, CellSize, "aa"},       // X = 31: column 2
    {Chart::Basic, 30, 31, CellSize, "L^i"},      // Y = 31: row 2
    {Chart::Basic, 1, 1, CellSize, "a"},
    {Chart::Basic, 0, 15, CellSize, ""},          // X = 0: column 0
    {Chart::Basic, 15, 0, CellSize, ""},          // Y = 0: row 0
    {Chart::Basic, -3, 15, CellSize, ""},
    {Chart::Basic, 240, 240, CellSize, "ha"},     // the last pixel of row 8, column 8
    {Chart::Basic, 241, 240, CellSize, ""},       // column 9
    {Chart::Basic, 15, 270, CellSize, "La"},
    {Chart::Basic, 15, 271, CellSize, ""},        // row 10: below the table
    {Chart::Basic, 175, 75, CellSize, ""},        // row 3 has five columns
    {Chart::Basic, 85, 265, CellSize, "GYa"},
    {Chart::Basic, 95, 265, CellSize, ""},
    {Chart::Half, 15, 15, CellSize, ""},          // shown empty
    {Chart::Half, 205, 45, CellSize, "M"},
    {Chart::Special, 15, 0, CellSize, "AUM"},     // the one-row charts use the column alone
    {Chart::Special, 75, 500, CellSize, "{\\m+}"},
    {Chart::Special, 300, 10, CellSize, ".h"},
    {Chart::Special, 301, 10, CellSize, ""},      // the stretched row is wider than its ten cells
    {Chart::Special, 0, 10, CellSize, ""},
    {Chart::Hindi, 265, 10, CellSize, ""},        // column 9 is empty
    {Chart::Hindi, 271, 10, CellSize, "R"},
    {Chart::Hindi, 235, 10, CellSize, ".c"},
    {Chart::Ligatures, 86, 10, TranslitLigatureColumn, "kna"}, // 43-pixel columns
    {Chart::Ligatures, 87, 10, TranslitLigatureColumn, "kra"},
    {Chart::Ligatures, 100, 10, CellSize, "kla"}, // 30-pixel columns
    {Chart::Ligatures, 100, 10, TranslitLigatureColumn, "kra"},
    {Chart::Ligatures, 344, 210, TranslitLigatureColumn, ""},
    {Chart::Ligatures, 172, 210, TranslitLigatureColumn, "hva"},
    {Chart::Ligatures, 173, 210, TranslitLigatureColumn, ""},
    {Chart::Ligatures, 344, 180, TranslitLigatureColumn, "hna"},
    {Chart::Ligatures, 15, 211, CellSize, ""},
};

} // namespace

TEST(TableCells, PositionsFindTheCodesOfTheirCells)
{
    for (const PositionCase &c : Positions) {
        SCOPED_TRACE(testing::Message() << "chart " << int(c.chart) << " at " << c.x << "," << c.y << " columns "
                                        << c.columnWidth);
        EXPECT_EQ(codeAt(c.chart, c.x, c.y, c.columnWidth), c.code);
    }
}

TEST(TableCells, TablesHaveTheirRowsAndColumns)
{
    int codes = 0;
    for (Chart chart : {Chart::Basic, Chart::Half, Chart::Special, Chart::Hindi, Chart::Ligatures}) {
        for (int row = 0; row <= chartRows(chart) + 1; ++row) {
            for (int column = 0; column <= chartColumns(chart) + 1; ++column)
                codes += cellCode(chart, column, row).empty() ? 0 : 1;
        }
    }
    // 52 + 51 vowels and consonants, 10 + 9 in the two rows, 52 ligatures.
    EXPECT_EQ(codes, 52 + 51 + 10 + 9 + 52);
}

TEST(TableCells, StatusShowsTheCodeAfterItsPrefix)
{
    EXPECT_EQ(codeStatus("kha"), QStringLiteral("ITRANS Code: kha"));
    EXPECT_EQ(codeStatus("\\''"), QStringLiteral("ITRANS Code: \\''"));
    EXPECT_EQ(codeStatus({}), QStringLiteral("ITRANS Code: "));
}

// Every cell with a code pictures something in both scripts, and a sign
// never pictures the same as the letter of the basic chart with its code:
// it sits on its carrier.
TEST(TablePictures, EveryCodeHasAPictureAndSignsSitOnACarrier)
{
    for (Chart chart : {Chart::Basic, Chart::Half, Chart::Special, Chart::Hindi, Chart::Ligatures}) {
        for (int row = 1; row <= chartRows(chart); ++row) {
            for (int column = 1; column <= chartColumns(chart); ++column) {
                const std::string code(cellCode(chart, column, row));
                if (code.empty())
                    continue;
                SCOPED_TRACE(code);
                EXPECT_FALSE(pictureBytes(chart, code, Script::Devanagari).empty());
                EXPECT_FALSE(pictureBytes(chart, code, Script::Transliteration).empty());
            }
        }
    }
    for (const char *sign : {"i", "u", "e", "au", "R^i"}) {
        SCOPED_TRACE(sign);
        EXPECT_NE(pictureBytes(Chart::Half, sign, Script::Devanagari),
                  pictureBytes(Chart::Basic, sign, Script::Devanagari));
        EXPECT_EQ(pictureBytes(Chart::Half, sign, Script::Transliteration),
                  "k" + pictureBytes(Chart::Basic, sign, Script::Transliteration));
    }
    // The halant alone would read as a danda and an h.
    EXPECT_EQ(pictureBytes(Chart::Special, ".h", Script::Devanagari), pictureBytes(Chart::Half, "k", Script::Devanagari));
    // The sign the document writes for "{\m+}" (rewritten before the
    // libraries see it).
    EXPECT_EQ(pictureBytes(Chart::Special, "{\\m+}", Script::Devanagari), "\x87");
}

TEST(TablePlacement, NewTableSitsAtTheMainWindowsRightEdge)
{
    EXPECT_EQ(placeBesideMain(100, 50, 830), (Placement{608, 160, 322}));
    EXPECT_FALSE(ligaturesShown(placeBesideMain(100, 50, 830)));
}

TEST(TablePlacement, LigaturesTwiceReturnToTheFirstPlace)
{
    const int right = 930;
    const Placement first = placeBesideMain(100, 50, 830);
    const Placement wide = toggleLigatures(first, right);
    EXPECT_EQ(wide, (Placement{240, 160, 690}));
    EXPECT_TRUE(ligaturesShown(wide));
    EXPECT_EQ(toggleLigatures(wide, right), first);
}

TEST(TablePlacement, MovedAwayTheTableOnlyChangesItsWidth)
{
    const int right = 930;
    // Far left: the wide window fits, nothing moves either way.
    const Placement left{20, 300, 322};
    EXPECT_EQ(toggleLigatures(left, right), (Placement{20, 300, 690}));
    EXPECT_EQ(toggleLigatures(Placement{20, 300, 690}, right), left);
    // Moved while wide: within 10 pixels of the right edge it snaps back,
    // from 10 pixels on it stays.
    for (const auto &[wideLeft, narrowLeft] : {std::pair{231, 608}, std::pair{249, 608}, std::pair{230, 230},
                                               std::pair{250, 250}}) {
        SCOPED_TRACE(wideLeft);
        EXPECT_EQ(toggleLigatures(Placement{wideLeft, 0, 690}, right), (Placement{narrowLeft, 0, 322}));
    }
    // Narrow but too far right for the wide window: its right edge goes to
    // the main window's.
    EXPECT_EQ(toggleLigatures(Placement{700, 0, 322}, right), (Placement{240, 0, 690}));
}
