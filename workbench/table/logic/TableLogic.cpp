/*
 * Holds each chart's ITRANS codes as fixed rows of up to ten slots, with null for a cell shown
 * empty, and turns a mouse position into a cell code through gridIndex and cellCode. To picture a
 * cell, pictureItrans puts a sign on the carrier consonant k, and pictureBytes runs that ITRANS
 * through the document's line converter into a sink that keeps only the script text.
 * placeBesideMain and toggleLigatures compute the window's left edge and width from the main
 * window's edges; ligaturesShown tells the two widths apart by the width alone.
 */
#include "TableLogic.hpp"

#include "kaveltor/conversion/converters.hpp"

#include <algorithm>
#include <array>
#include <span>

namespace kv::table {

namespace {

using Row = std::array<const char *, 10>;

// The codes by row, columns from the left; a null entry is an empty cell.
constexpr Row BasicCodes[] = {
    {"a", "aa", "i", "ii", "u", "uu", "R^i", "R^I"},
    {"L^i", "L^I", "e", "ai", "o", "au", "aM", "aH"},
    {"ka", "kha", "ga", "gha", "~Na"},
    {"ca", "Cha", "ja", "jha", "~na"},
    {"Ta", "Tha", "Da", "Dha", "Na"},
    {"ta", "tha", "da", "dha", "na"},
    {"pa", "pha", "ba", "bha", "ma"},
    {"ya", "ra", "la", "va", "sha", "Sha", "sa", "ha"},
    {"La", "xa", "GYa"},
};

// The vowel signs (rows 1 and 2) and the consonants without vowel.
constexpr Row HalfCodes[] = {
    {nullptr, "a", "i", "ii", "u", "uu", "R^i", "R^I"},
    {"L^i", "L^I", "e", "ai", "o", "au", "M", "H"},
    {"k", "kh", "g", "gh", "~N"},
    {"c", "Ch", "j", "jh", "~n"},
    {"T", "Th", "D", "Dh", "N"},
    {"t", "th", "d", "dh", "n"},
    {"p", "ph", "b", "bh", "m"},
    {"y", "r", "l", "v", "sh", "Sh", "s", "h"},
    {"L", "x", "GY"},
};
// Only the first two HalfCodes rows (vowel signs, M and H) count as signs for isHalfSign; the
// consonant rows below them are pictured without a carrier.
constexpr int HalfSignRows = 2;

constexpr Row SpecialCodes[] = {
    {"AUM", ".a", "{\\m+}", ".N", "\\_", "\\'", "\\''", ".", "..", ".h"},
};

constexpr Row HindiCodes[] = {
    {"qa", "Ka", "Ga", "Ja", ".Da", ".Dha", "fa", ".c", nullptr, "R"},
};

constexpr Row LigatureCodes[] = {
    {"kta", "kna", "kra", "kla", "khra", "gna", "gra", "ghna"},
    {"ghra", "tta", "tra", "dga", "dgha", "dda", "ddha", "dna"},
    {"dba", "dbha", "dma", "dya", "dra", "dva", "dhna", "dhra"},
    {"nna", "nra", "pta", "pna", "pra", "bna", "bra", "bhna"},
    {"bhra", "mna", "mra", "vna", "vra", "shca", "shna", "shra"},
    {"shla", "shva", "ShTa", "ShTha", "stra", "sna", "sra", "hna"},
    {"hma", "hya", "hra", "hva"},
};

// columns can be fewer than a Row's ten slots; slots not listed in a row's initializer are null,
// so they read as empty cells.
struct Table {
    std::span<const Row> rows;
    int columns;
};

Table tableOf(Chart chart)
{
    switch (chart) {
    case Chart::Basic: return {BasicCodes, 8};
    case Chart::Half: return {HalfCodes, 8};
    case Chart::Special: return {SpecialCodes, 10};
    case Chart::Hindi: return {HindiCodes, 10};
    case Chart::Ligatures: return {LigatureCodes, 8};
    }
    // An enum value outside the switch gives an empty span and 0 columns, so cellCode returns
    // empty for every cell.
    return {};
}

// The signs of the special and Hindi/Marathi rows that belong on a letter:
// the halant replaces the carrier's vowel, the others follow it.
constexpr std::string_view SignsAfterVowel[] = {".N", "\\_", "\\'", "\\''", ".c"};
constexpr std::string_view Halant = ".h";

// Null slots are skipped; for example "i" is a sign, while "k" and "ka" are not.
bool isHalfSign(std::string_view code)
{
    for (int r = 0; r < HalfSignRows; ++r) {
        for (const char *c : HalfCodes[r]) {
            if (c && code == c)
                return true;
        }
    }
    return false;
}

// The converted pieces of one script; the English ones (none of the codes
// makes one) are left out.
class PictureSink final : public kv::conversion::ViewSink {
public:
    std::string bytes;
    // Line breaks and English pieces add nothing, so the bytes are the converted script text
    // alone.
    void AddLineBreak(bool, bool, bool) override {}
    void AddDevanagari(std::string_view text) override { bytes.append(text); }
    void AddTransliteration(std::string_view text) override { bytes.append(text); }
    void AddEnglish(std::string_view) override {}
};

} // namespace

int chartRows(Chart chart) { return static_cast<int>(tableOf(chart).rows.size()); }
int chartColumns(Chart chart) { return tableOf(chart).columns; }

// Ceiling division: with size 30, position 30 gives 1, position 31 gives 2 and position 60 gives
// 2.
int gridIndex(int position, int size)
{
    if (position <= 0 || size <= 0)
        return 0;
    return position / size + (position % size != 0 ? 1 : 0);
}

std::string_view cellCode(Chart chart, int column, int row)
{
    const Table t = tableOf(chart);
    // Bounds come from the chart's own column count, not the array; column 9 of Basic is empty
    // even though its slot exists.
    if (column < 1 || column > t.columns || row < 1 || row > static_cast<int>(t.rows.size()))
        return {};
    const char *code = t.rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
    return code ? std::string_view(code) : std::string_view();
}

std::string_view codeAt(Chart chart, int x, int y, int columnWidth)
{
    const int column = gridIndex(x, columnWidth);
    // One-row charts ignore y, so any y, including 0, maps to row 1.
    const int row = isOneRow(chart) ? 1 : gridIndex(y, CellSize);
    return cellCode(chart, column, row);
}

QString codeStatus(std::string_view code)
{
    return QLatin1String(CodeStatusPrefix) + QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size()));
}

std::string pictureItrans(Chart chart, std::string_view code)
{
    std::string shown(code);
    if (code.empty())
        return shown;
    // Examples: Half "M" becomes "kaM" and Special "\\_" becomes "ka\\_"; Half "i" becomes "ki"
    // and ".h" becomes "k.h"; Half "k" and Basic "ka" stay unchanged.
    const bool afterVowel = (chart == Chart::Half && (code == "M" || code == "H")) ||
                            (isOneRow(chart) && std::find(std::begin(SignsAfterVowel), std::end(SignsAfterVowel),
                                                          code) != std::end(SignsAfterVowel));
    const bool insteadOfVowel = (chart == Chart::Half && isHalfSign(code) && !afterVowel) ||
                                (isOneRow(chart) && code == Halant);
    if (afterVowel)
        shown.insert(0, "ka");
    else if (insteadOfVowel)
        shown.insert(0, "k");
    return shown;
}

std::string pictureBytes(Chart chart, std::string_view code, Script script)
{
    const std::string itrans = pictureItrans(chart, code);
    // An empty cell never reaches the converter and pictures nothing.
    if (itrans.empty())
        return {};
    PictureSink sink;
    kv::conversion::ViewConverter converter(sink);
    if (script == Script::Devanagari)
        converter.ConvertDevanagariLine(itrans, false);
    else
        converter.ConvertTransliterationLine(itrans, false);
    return sink.bytes;
}

Placement placeBesideMain(int mainLeft, int mainTop, int mainWidth)
{
    // The right edges line up: mainLeft 100 and mainWidth 800 give left 578 and width 322.
    return {mainLeft + mainWidth - NarrowWidth, mainTop + BelowMainTop, NarrowWidth};
}

Placement toggleLigatures(const Placement &table, int mainRight)
{
    Placement p = table;
    if (!ligaturesShown(table)) {
        p.width = WideWidth;
        // With mainRight 900 and left 578, the left becomes 210 so the right edge stays at 900; a
        // table already left of 210 keeps its left.
        if (mainRight - WideWidth < table.left)
            p.left = mainRight - WideWidth;
    } else {
        p.width = NarrowWidth;
        // Open interval: with mainRight 900, a left of 201 to 219 snaps back to 578, while exactly
        // 200 or 220 stays put.
        if (table.left > mainRight - WideWidth - 10 && table.left < mainRight - WideWidth + 10)
            p.left = mainRight - NarrowWidth;
    }
    return p;
}

} // namespace kv::table
