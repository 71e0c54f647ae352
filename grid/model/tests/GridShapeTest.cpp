// The grid's fixed lines, the lines saving covers and the largest counts,
// without a grid.
#include <gtest/gtest.h>

#include "grid/model/GridShape.h"

namespace {

TEST(GridShapeTest, FixedLinesAlwaysKeepOneAndNeverTakeEveryLine)
{
    grid::TFixedLines lines;
    EXPECT_EQ(lines.Shown(0), 0);
    EXPECT_EQ(lines.Allowed(10, 10), 10) << "without Always a program may fix every line";
    lines.SetAlways(true);
    EXPECT_EQ(lines.Shown(0), 1);
    EXPECT_EQ(lines.Shown(3), 3);
    EXPECT_EQ(lines.Allowed(10, 10), 9);
    EXPECT_EQ(lines.Allowed(12, 10), 9);
    EXPECT_EQ(lines.Allowed(4, 10), 4);
}

TEST(GridShapeTest, TheChosenFixedCountComesBackOnceTheLinesAllowIt)
{
    struct TCase {
        const char* Name;
        bool Always;
        int Count;
        int Platform;
        bool Restores;
    };
    // The program chose 2 fixed lines.
    const TCase cases[] = {
        {"no Always", false, 10, 1, false},
        {"lines grew past the choice", true, 10, 1, true},
        {"already at the choice", true, 10, 2, false},
        {"too few lines for it", true, 2, 1, false},
    };
    for (const TCase& c : cases) {
        grid::TFixedLines lines;
        lines.SetAlways(c.Always);
        lines.SetChosen(2);
        EXPECT_EQ(lines.Restores(c.Count, c.Platform), c.Restores) << c.Name;
    }
}

TEST(GridShapeTest, SavingCoversFixedLinesOnlyWhenAsked)
{
    struct TCase {
        const char* Name;
        bool Cells, Rows, Cols;
        grid::TSaveSpan RowSpan, ColSpan;
    };
    // 10 rows with 1 fixed row and 2 footers; 6 columns with 1 fixed and 1 at the right.
    const TCase cases[] = {
        {"fixed cells", true, false, false, {0, 9, 10}, {0, 5, 6}},
        {"normal cells only", false, false, false, {1, 7, 7}, {1, 4, 4}},
        {"fixed rows", false, true, false, {0, 9, 10}, {1, 4, 4}},
        {"fixed columns", false, false, true, {1, 7, 7}, {0, 5, 6}},
    };
    for (const TCase& c : cases) {
        grid::TGridShape shape;
        shape.SetSaveFixedCells(c.Cells);
        shape.SetSaveFixedRows(c.Rows);
        shape.SetSaveFixedCols(c.Cols);
        EXPECT_EQ(shape.SaveRows(10, 1, 2), c.RowSpan) << c.Name;
        EXPECT_EQ(shape.SaveCols(6, 1, 1), c.ColSpan) << c.Name;
    }
}

TEST(GridShapeTest, LargestCountsGrowAndRemovedRowsNeverGoBelowNone)
{
    grid::TGridShape shape;
    shape.NoteRowCount(10);
    shape.NoteRowCount(4);
    shape.NoteColCount(3);
    EXPECT_EQ(shape.MaxRowCount(), 10);
    EXPECT_EQ(shape.MaxColCount(), 3);
    shape.NoteRowsRemoved(4);
    EXPECT_EQ(shape.MaxRowCount(), 6);
    shape.NoteRowsRemoved(20);
    EXPECT_EQ(shape.MaxRowCount(), 0);
}

} // namespace
