// The order a search visits cells in and the test of a cell's text, with no
// window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/model/GridModelSearch.h"

namespace {

using grid::TCellPos;
using grid::TSearchArea;

// Columns 1-3, rows 5-6.
std::string Visits(bool RowByRow, bool Backward, TCellPos Start, TCellPos Stop = {})
{
    grid::TSearchWalk walk(TSearchArea{1, 3, 5, 6, RowByRow, Backward}, Start);
    std::string s = "L" + std::to_string(walk.Line()) + ":";
    const TCellPos hit = walk.Run([&](int c, int r) {
        s += " " + std::to_string(c) + "," + std::to_string(r);
        return c == Stop.Col && r == Stop.Row;
    });
    return s + (hit.Found() ? " hit" : " none") + " L" + std::to_string(walk.Line());
}

TEST(GridModelSearch, WalkVisitsLinesInTheirDirection)
{
    // Column by column, top down.
    EXPECT_EQ(Visits(false, false, {}), "L1: 1,5 1,6 2,5 2,6 3,5 3,6 none L4");
    // Row by row, left to right.
    EXPECT_EQ(Visits(true, false, {}), "L5: 1,5 2,5 3,5 1,6 2,6 3,6 none L7");
    // Backward from the last cell.
    EXPECT_EQ(Visits(true, true, {}), "L6: 3,6 2,6 1,6 3,5 2,5 1,5 none L4");
    // After a start cell, on its line; the hit's line stays.
    EXPECT_EQ(Visits(false, false, {2, 5}, {3, 5}), "L2: 2,6 3,5 hit L3");
    EXPECT_EQ(Visits(true, true, {2, 6}), "L6: 1,6 3,5 2,5 1,5 none L4");
    // A start left of the area begins its line; one past the end starts over.
    EXPECT_EQ(Visits(true, false, {0, 6}), "L6: 1,6 2,6 3,6 none L7");
    EXPECT_EQ(Visits(true, false, {4, 7}), "L5: 1,5 2,5 3,5 1,6 2,6 3,6 none L7");
    EXPECT_EQ(Visits(true, true, {0, 4}), "L6: 3,6 2,6 1,6 3,5 2,5 1,5 none L4");
}

TEST(GridModelSearch, TextSearchUnderEachOption)
{
    struct Case {
        std::string Wanted;
        grid::TTextSearchOptions Options;
        std::string Cell;
        bool Matches;
    };
    const Case cases[] = {
        {"ab", {}, "xAby", true},
        {"ab", {.MatchCase = true}, "xAby", false},
        {"ab", {.Full = true}, "AB", true},
        {"ab", {.Full = true}, "ABC", false},
        {"ab", {.Start = true}, "ABC", true},
        {"ab", {.Start = true}, "CAB", false},
        {"\xc3\xa9t\xc3\xa9", {}, "\xc3\x89T\xc3\x89", true},
        {"bold", {.IgnoreTags = true, .Full = true}, "<b>Bold</b>", true},
        {"b", {.Full = true}, "<b>", false},
        {"\"\"", {}, "", true},
        {"\"\"", {}, "x", false},
        {"\"\"", {.IgnoreTags = true}, "<i></i>", true},
        {"a*c", {.Condition = true}, "abc", true},
        {">5", {.Condition = true}, "7", true},
        {">5", {.Condition = true}, "3", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid::TTextSearch(c.Wanted, c.Options).Matches(c.Cell), c.Matches) << c.Wanted << " in " << c.Cell;
    EXPECT_EQ(grid::TTextSearch("abc", {}).Compared(), "ABC");
    EXPECT_EQ(grid::TTextSearch("abc", {.MatchCase = true}).Compared(), "abc");
}

} // namespace
