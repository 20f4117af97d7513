// The code behind every cell of the charts, against the ITRANS alphabet in
// its usual order written out here (vowels, then the five classes of stops
// with their nasal, then the semivowels and sibilants), and the charts
// against each other: a consonant without its vowel is the basic chart's
// code without the final "a", the transliteration tab shares the codes, and
// no chart offers one code twice.
#include "TableLogic.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace kv::table;

namespace {

using Grid = std::vector<std::vector<std::string>>;

Grid gridOf(Chart chart)
{
    Grid g;
    for (int row = 1; row <= chartRows(chart); ++row) {
        std::vector<std::string> cells;
        for (int column = 1; column <= chartColumns(chart); ++column)
            cells.emplace_back(cellCode(chart, column, row));
        while (!cells.empty() && cells.back().empty())
            cells.pop_back();
        g.push_back(cells);
    }
    return g;
}

} // namespace

TEST(TableCodes, TheBasicChartIsTheAlphabetInItsOrder)
{
    const Grid expected = {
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
    EXPECT_EQ(gridOf(Chart::Basic), expected);
}

TEST(TableCodes, TheSpecialAndHindiRowsInTheirOrder)
{
    EXPECT_EQ(gridOf(Chart::Special),
              (Grid{{"AUM", ".a", "{\\m+}", ".N", "\\_", "\\'", "\\''", ".", "..", ".h"}}));
    EXPECT_EQ(gridOf(Chart::Hindi), (Grid{{"qa", "Ka", "Ga", "Ja", ".Da", ".Dha", "fa", ".c", "", "R"}}));
}

// Rows 3 on: each consonant of the half chart is its basic cell less "a";
// rows 1 and 2 are the vowels' signs (a vowel's sign is the vowel, "M" and
// "H" stand alone, "a" has no sign).
TEST(TableCodes, HalfFormsAreTheBasicConsonantsWithoutTheirVowel)
{
    ASSERT_EQ(chartRows(Chart::Half), chartRows(Chart::Basic));
    for (int row = 1; row <= chartRows(Chart::Basic); ++row) {
        for (int column = 1; column <= chartColumns(Chart::Basic); ++column) {
            const std::string basic(cellCode(Chart::Basic, column, row));
            const std::string half(cellCode(Chart::Half, column, row));
            SCOPED_TRACE(basic);
            if (row > 2) {
                ASSERT_EQ(basic.empty(), half.empty());
                if (!basic.empty())
                    EXPECT_EQ(half + "a", basic);
            } else if (basic == "a") {
                EXPECT_EQ(half, "");
            } else if (basic == "aa") {
                EXPECT_EQ(half, "a"); // the sign of long a follows the carrier's a
            } else if (basic == "aM" || basic == "aH") {
                EXPECT_EQ(half, basic.substr(1));
            } else {
                EXPECT_EQ(half, basic);
            }
        }
    }
}

TEST(TableCodes, NoChartOffersACodeTwice)
{
    for (Chart chart : {Chart::Basic, Chart::Half, Chart::Special, Chart::Hindi, Chart::Ligatures}) {
        std::set<std::string> seen;
        for (int row = 1; row <= chartRows(chart); ++row)
            for (int column = 1; column <= chartColumns(chart); ++column) {
                const std::string code(cellCode(chart, column, row));
                if (!code.empty())
                    EXPECT_TRUE(seen.insert(code).second) << "chart " << int(chart) << ": " << code << " twice";
            }
    }
}

// Every ligature is two or three consonants of the basic chart joined, and
// ends in a vowel a.
TEST(TableCodes, LigaturesJoinConsonantsOfTheBasicChart)
{
    std::set<std::string> consonants;
    for (int row = 3; row <= chartRows(Chart::Half); ++row)
        for (int column = 1; column <= chartColumns(Chart::Half); ++column)
            if (!cellCode(Chart::Half, column, row).empty())
                consonants.insert(std::string(cellCode(Chart::Half, column, row)));
    int count = 0;
    for (int row = 1; row <= chartRows(Chart::Ligatures); ++row)
        for (int column = 1; column <= chartColumns(Chart::Ligatures); ++column) {
            std::string code(cellCode(Chart::Ligatures, column, row));
            if (code.empty())
                continue;
            ++count;
            SCOPED_TRACE(code);
            ASSERT_EQ(code.back(), 'a');
            code.pop_back();
            // Split greedily into consonants, longest first.
            int parts = 0;
            while (!code.empty()) {
                std::size_t take = 0;
                for (std::size_t n = std::min<std::size_t>(code.size(), 2); n > 0 && !take; --n)
                    if (consonants.count(code.substr(0, n)))
                        take = n;
                ASSERT_GT(take, 0u) << "no consonant at " << code;
                code.erase(0, take);
                ++parts;
            }
            EXPECT_GE(parts, 2);
            EXPECT_LE(parts, 3);
        }
    EXPECT_EQ(count, 52);
}
