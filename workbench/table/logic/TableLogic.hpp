// The character table without its window: the charts' grids and the ITRANS
// code of each cell, what each cell pictures, the status texts and the
// window's place beside the main window.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace kv::table {

// The five charts of each tab. The transliteration tab's charts have the
// codes of their Devanagari twins.
enum class Chart { Basic, Half, Special, Hindi, Ligatures };
enum class Script { Devanagari, Transliteration };

// Cells are 30 pixels square; only the columns of the transliteration
// ligature chart are wider.
inline constexpr int CellSize = 30;
inline constexpr int TranslitLigatureColumn = 43;

// Rows and columns of a chart's table (the one-row charts have one row).
int chartRows(Chart chart);
int chartColumns(Chart chart);
// The special and Hindi/Marathi rows find their cell by the column alone.
constexpr bool isOneRow(Chart chart) { return chart == Chart::Special || chart == Chart::Hindi; }

// The column (or row) at a position in the chart's own coordinates: 1 for
// 1 .. size, 2 for size + 1 .. 2 size, and so on; 0 (no cell) for 0 and for
// positions left of or above the chart.
int gridIndex(int position, int size);

// The code of a cell, counted from 1; empty for a cell shown empty and for
// one outside the table.
std::string_view cellCode(Chart chart, int column, int row);
// The code under a mouse position; columnWidth is the chart's (30, or 43 on
// the transliteration ligature chart).
std::string_view codeAt(Chart chart, int x, int y, int columnWidth = CellSize);

// The status panel over a chart: "ITRANS Code: " and the code.
QString codeStatus(std::string_view code);
inline constexpr char CodeStatusPrefix[] = "ITRANS Code: ";

// The three buttons of the bottom panel: what a press inserts and what the
// status panel shows over them.
struct OtherCharacter {
    const char *objectName;
    const char *caption;
    std::string_view text;
    const char *status;
};
inline constexpr OtherCharacter OtherCharacters[3] = {
    {"btnSpace", "<Space>", " ", "<Space>"},
    {"btnNewLine", "<New Line>", "\n", "<New Line>"},
    {"btnNewPara", "<New Para>", "\r", "<New Para>"},
};

// What a cell pictures, as ITRANS: its code, with a sign (vowel sign, M, H
// and the other signs that belong on a letter) on the carrier consonant k.
std::string pictureItrans(Chart chart, std::string_view code);
// The font text of a cell's picture in a script: its ITRANS converted as a
// document converts a line (options off).
std::string pictureBytes(Chart chart, std::string_view code, Script script);

// --- placement
inline constexpr int NarrowWidth = 322; // ligature charts hidden
inline constexpr int WideWidth = 690;   // ligature charts shown
inline constexpr int BelowMainTop = 110;

struct Placement {
    int left = 0;
    int top = 0;
    int width = NarrowWidth;
    friend bool operator==(const Placement &, const Placement &) = default;
};

// A new table: narrow, at the main window's right edge, 110 pixels below
// its top.
Placement placeBesideMain(int mainLeft, int mainTop, int mainWidth);
// "&Ligatures": narrow becomes wide, wide narrow. mainRight is the main
// window's left plus its width. Widening keeps the wide window's right edge
// at most at mainRight; narrowing puts the table back at mainRight when it
// still sits there (give or take 10 pixels), else leaves its left alone.
Placement toggleLigatures(const Placement &table, int mainRight);
constexpr bool ligaturesShown(const Placement &table) { return table.width != NarrowWidth; }

} // namespace kv::table
