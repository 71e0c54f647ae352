// Column and row statistics, numbering and the selection sets.
#include "grid/tests/QuillGridFixture.h"

#include "grid/model/ModelEnums.h"
#include "grid/settings/MouseActions.h"

namespace {

// The grid gets one row more than there are texts, so row 0 stays free as the header and the first
// text lands in row 1. Three texts give a grid of four rows.
void FillColumn(TQuillStringGrid& grid, int col, std::initializer_list<const char*> texts)
{
    grid.SetRowCount(static_cast<int>(texts.size()) + 1);
    int r = 1;
    for (const char* t : texts) grid.SetCells(col, r++, t);
}

} // namespace

TEST_F(QuillGridTest, StatisticsLeaveTextsOutEverywhere)
{
    FillColumn(*Grid, 2, {"1", "x", "3"});
    EXPECT_DOUBLE_EQ(Grid->ColumnSum(2, -1, -1), 4);
    // An average of the numbers summed, not of every row.
    EXPECT_DOUBLE_EQ(Grid->ColumnAvg(2, -1, -1), 2);
    FillColumn(*Grid, 2, {"x", "5", "2"});
    EXPECT_DOUBLE_EQ(Grid->ColumnMin(2, -1, -1), 2) << "a text first in the range does not raise";
    EXPECT_DOUBLE_EQ(Grid->ColumnMax(2, -1, -1), 5);
    // The numbers are 5 and 2, their mean is 3.5 and each lies 1.5 from it. Dividing by the count
    // gives 1.5; dividing by the count less one would give about 2.12.
    EXPECT_DOUBLE_EQ(Grid->ColumnStdDev(2, -1, -1), 1.5);
    FillColumn(*Grid, 2, {"x", "y"});
    // With no number in the column the result is 0, not an error or a division by zero.
    EXPECT_DOUBLE_EQ(Grid->ColumnMin(2, -1, -1), 0);
    EXPECT_DOUBLE_EQ(Grid->ColumnAvg(2, -1, -1), 0);
}

TEST_F(QuillGridTest, DistinctCountsIgnoreCaseAndCountEmptyOnce)
{
    FillColumn(*Grid, 1, {"a", "A", "b", ""});
    EXPECT_DOUBLE_EQ(Grid->ColumnDistinct(1, -1, -1), 3);
}

TEST_F(QuillGridTest, RangesPastTheShownRowsIncludeHiddenRows)
{
    FillColumn(*Grid, 1, {"1", "2", "4", "8"});
    Grid->HideRow(3);
    EXPECT_DOUBLE_EQ(Grid->ColumnSum(1, -1, -1), 11);
    // Row 3 holds the 4, so the shown rows sum to 1 + 2 + 8 = 11. An explicit end of 4 lies past
    // the last shown row, 3, and brings the hidden 4 back in.
    EXPECT_DOUBLE_EQ(Grid->ColumnSum(1, 1, Grid->TotalRowCount() - 1), 15);
}

TEST_F(QuillGridTest, ColumnStatisticsTakeTheShownTexts)
{
    FillColumn(*Grid, 1, {"1", "2", "x"});
    Grid->OnGetDisplText = [](TObject*, int, int ARow, std::string& Value) {
        if (ARow == 3) Value = "10";
    };
    EXPECT_DOUBLE_EQ(Grid->ColumnSum(1, -1, -1), 13);
    // The handler turns the stored "x" into "10", which then counts as a third number.
    EXPECT_DOUBLE_EQ(Grid->ColumnAvg(1, -1, -1), 13.0 / 3);
}

TEST_F(QuillGridTest, MergedCellsCountOnceAndRowStatisticsSkipTexts)
{
    FillColumn(*Grid, 1, {"5", "5", "1"});
    Grid->MergeCells(1, 1, 1, 2);
    // Rows 1 and 2 become one cell, so its 5 is added once: 5 + 1 = 6.
    EXPECT_DOUBLE_EQ(Grid->ColumnSum(1, -1, -1), 6);
    Grid->SetCells(1, 3, "2");
    Grid->SetCells(2, 3, "n/a");
    Grid->SetCells(3, 3, "6");
    EXPECT_DOUBLE_EQ(Grid->RowSum(3, 1, 3), 8);
    EXPECT_DOUBLE_EQ(Grid->RowAvg(3, 1, 3), 4);
    EXPECT_DOUBLE_EQ(Grid->RowMin(3, 1, 3), 2);
}

// A selection on a merged area counts the area's rows and columns, also past a hidden column
// (shown column 2 is the area's real column 3).
TEST_F(QuillGridTest, ASelectedMergedAreaPastAHiddenColumnCountsItsRowsAndColumns)
{
    Grid->SetColCount(6);
    Grid->SetRowCount(5);
    Grid->MergeCells(3, 1, 2, 3);
    Grid->HideColumn(1);
    Grid->SelectCells(2, 1, 2, 1);
    EXPECT_EQ(Grid->SelectedRowCount(), 3);
    EXPECT_EQ(Grid->SelectedColCount(), 2);
}

TEST_F(QuillGridTest, NumberingRunsBothWays)
{
    Grid->SetRowCount(4);
    Grid->AutoNumberCol(0);
    EXPECT_EQ(ShownColumn(), " 1 2 3");
    Grid->SetAutoNumberDirection(sdDescending);
    Grid->AutoNumberCol(0);
    EXPECT_EQ(ShownColumn(), " 3 2 1");
}

TEST_F(QuillGridTest, DisjunctCellsKeepFarRowsApart)
{
    Grid->MouseActions().SetDisjunctCellSelect(true);
    Grid->SetRowCount(70000);
    Grid->SetSelectedCells(3, 2, true);
    // Rows past 32767 and 65535 would collide in a 32-bit packing.
    Grid->SetSelectedCells(3, 65538, true);
    EXPECT_TRUE(Grid->IsSelected(3, 2));
    EXPECT_TRUE(Grid->IsSelected(3, 65538));
    // 65538 is 65536 + 2 and 32770 is 32768 + 2, so a row number cut to 16 or 15 bits would be
    // mistaken for row 2.
    EXPECT_FALSE(Grid->IsSelected(3, 32770));
    EXPECT_EQ(Grid->SelectedCell(0), (TGridCoord{3, 2}));
    EXPECT_EQ(Grid->SelectedCell(1), (TGridCoord{3, 65538}));
    Grid->SetSelectedCells(3, 2, false);
    EXPECT_EQ(Grid->SelectedCellsCount(), 1);
}

TEST_F(QuillGridTest, SelectedTextJoinsCellsByTabsAndRows)
{
    Grid->SetCells(1, 1, "a");
    Grid->SetCells(2, 1, "b");
    Grid->SetCells(1, 2, "c");
    Grid->SetCells(2, 2, "d");
    Grid->SelectCells(1, 1, 2, 2);
    // Tabs and line ends stand between cells and rows only, with none after the last.
    EXPECT_EQ(Grid->SelectedText(), "a\tb\r\nc\td");
    EXPECT_EQ(Grid->SelectedCellsCount(), 4);
    EXPECT_EQ(Grid->SelectedRowCount(), 2);
}
