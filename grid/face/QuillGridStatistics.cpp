// Column and row statistics over the values the model reads, and the
// selection sets of the string grid.
#include "grid/QuillGrid.h"
#include "grid/model/GridModel.h"
#include "grid/interact/SelectedCellsText.h"

#include <algorithm>

#include "grid/settings/MouseActions.h"

// Statistics.

double TQuillStringGrid::ColumnSum(int ACol, int FromRow, int ToRow)
{
    // ColumnValues first gathers the numbers into a vector and grid::Sum then reduces it, so the
    // model alone decides which cells of the range count. The other column figures up to
    // ColumnStdDev work the same way.
    return grid::Sum(ColumnValues(ACol, FromRow, ToRow));
}

double TQuillStringGrid::ColumnAvg(int ACol, int FromRow, int ToRow)
{
    // An empty range is not caught here: grid::Mean gets the empty vector and settles the result.
    // Values 2, 4 and 9 give 15 / 3 = 5.
    return grid::Mean(ColumnValues(ACol, FromRow, ToRow));
}

double TQuillStringGrid::ColumnMin(int ACol, int FromRow, int ToRow)
{
    return grid::Least(ColumnValues(ACol, FromRow, ToRow));
}

double TQuillStringGrid::ColumnMax(int ACol, int FromRow, int ToRow)
{
    return grid::Greatest(ColumnValues(ACol, FromRow, ToRow));
}

double TQuillStringGrid::ColumnStdDev(int ACol, int FromRow, int ToRow)
{
    return grid::StdDev(ColumnValues(ACol, FromRow, ToRow));
}

double TQuillStringGrid::ColumnCustomCalc(int ACol, int FromRow, int ToRow)
{
    double result = 0;
    // Without a handler the starting 0 is returned, which a caller cannot tell from a calculated
    // 0. The range reaches the handler as given, unchecked.
    if (OnColumnCalc) OnColumnCalc(this, ACol, FromRow, ToRow, result);
    return result;
}

double TQuillStringGrid::RowSum(int ARow, int FromCol, int ToCol)
{
    // RowValues takes the row first and then the column range, the reverse of ColumnValues, and
    // swapped int arguments would still compile.
    return grid::Sum(RowValues(ARow, FromCol, ToCol));
}

double TQuillStringGrid::RowAvg(int ARow, int FromCol, int ToCol)
{
    return grid::Mean(RowValues(ARow, FromCol, ToCol));
}

double TQuillStringGrid::RowMin(int ARow, int FromCol, int ToCol)
{
    return grid::Least(RowValues(ARow, FromCol, ToCol));
}

double TQuillStringGrid::RowMax(int ARow, int FromCol, int ToCol)
{
    return grid::Greatest(RowValues(ARow, FromCol, ToCol));
}

// Selection sets.

void TQuillStringGrid::SelectCells(int FromCol, int FromRow, int ToCol, int ToRow)
{
    // The corners are passed on in left, top, right, bottom order and are not sorted here.
    SetSelection({FromCol, FromRow, ToCol, ToRow});
}

std::string TQuillStringGrid::SelectedText()
{
    return grid::SelectedCellsText(Model(), SelectionState(), *this, *FLayout, MouseActions().RowSelectPersistent());
}

void TQuillStringGrid::ClearSelectedCells()
{
    // The selection shrinks to the first cell past the fixed ones instead of becoming empty: with
    // 1 fixed column and 2 fixed rows it is {1, 2, 1, 2}.
    SetSelection({FixedCols(), FixedRows(), FixedCols(), FixedRows()});
    // Cells picked one by one are dropped by a call of their own, apart from the rectangle set
    // above.
    ForgetDisjunctCells();
    Invalidate();
}

// Statistics and numbering read the cells as the grid shows them and write
// numbers through the grid.

class TQuillStringGrid::TStatisticsAccess final : public grid::TStatisticsOwner {
public:
    explicit TStatisticsAccess(TQuillStringGrid& AGrid) : Grid(AGrid) {}

    grid::TStatisticsFrame StatisticsFrame() const override
    {
        // Filled by position, so the order must match the fields of TStatisticsFrame; two swapped
        // counts would still compile.
        return {Grid.FixedCols(),      Grid.FixedRows(),    Grid.ColCount(),         Grid.RowCount(),
                Grid.FixedRightCols(), Grid.FixedFooters(), Grid.ShowsStoredTexts()};
    }
    std::string ShownText(int ACol, int ARow) override { return Grid.GetCellEx(ACol, ARow); }
    std::string RealText(int ACol, int AReal) override { return Grid.AllCells(ACol, AReal); }
    bool IsMergedNonBaseCell(int ACol, int ARow) override { return Grid.IsMergedNonBaseCell(ACol, ARow); }
    bool IsBaseCell(int ACol, int ARow) override { return Grid.IsBaseCell(ACol, ARow); }
    void SetInts(int ACol, int ARow, int Value) override { Grid.SetInts(ACol, ARow, Value); }

private:
    // Not owned: the grid must outlive this object, which holds because each method below makes
    // one on its stack for a single call.
    TQuillStringGrid& Grid;
};

// Statistics and numbering.

std::vector<double> TQuillStringGrid::ColumnValues(int ACol, int FromRow, int ToRow)
{
    // Gone when the call returns, so the model must not keep a reference to it.
    TStatisticsAccess access(*this);
    return Model().ColumnValues(ACol, FromRow, ToRow, access);
}

std::vector<double> TQuillStringGrid::RowValues(int ARow, int FromCol, int ToCol)
{
    TStatisticsAccess access(*this);
    return Model().RowValues(ARow, FromCol, ToCol, access);
}

double TQuillStringGrid::ColumnDistinct(int ACol, int FromRow, int ToRow)
{
    TStatisticsAccess access(*this);
    // The model counts for itself here, without going through ColumnValues as the sums and means
    // do.
    return Model().ColumnDistinct(ACol, FromRow, ToRow, access);
}

void TQuillStringGrid::AutoNumberCol(int ACol)
{
    TStatisticsAccess access(*this);
    Model().AutoNumberCol(ACol, access);
}

void TQuillStringGrid::AutoNumberRow(int ARow)
{
    TStatisticsAccess access(*this);
    Model().AutoNumberRow(ARow, access);
}

int TQuillStringGrid::AutoNumberStart() const noexcept { return Model().AutoNumber().Start; }
// Only stores the setting in the model; cells already numbered keep their numbers until
// AutoNumberCol or AutoNumberRow is called again. The offset and direction setters do the same.
void TQuillStringGrid::SetAutoNumberStart(int Value) noexcept { Model().AutoNumber().Start = Value; }
int TQuillStringGrid::AutoNumberOffset() const noexcept { return Model().AutoNumber().Offset; }
void TQuillStringGrid::SetAutoNumberOffset(int Value) noexcept { Model().AutoNumber().Offset = Value; }
TSortDirection TQuillStringGrid::AutoNumberDirection() const noexcept { return Model().AutoNumber().Direction; }
void TQuillStringGrid::SetAutoNumberDirection(TSortDirection Value) noexcept { Model().AutoNumber().Direction = Value; }
