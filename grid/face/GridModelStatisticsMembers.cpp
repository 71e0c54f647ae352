// Statistics and numbering read the cells as the grid shows them and write
// numbers through the grid.
#include "grid/QuillGrid.h"

#include "grid/model/GridModel.h"

// Column and row values, distinct counts and automatic numbering are worked out by the model,
// which uses this adapter to learn the grid's shape, read cell texts, ask about merged cells and
// write numbers. Each calculation builds its own adapter for one call. Start, offset and direction
// live in one record in the model, shared by column and row numbering.
class TQuillStringGrid::TStatisticsAccess final : public grid::TStatisticsOwner {
public:
    explicit TStatisticsAccess(TQuillStringGrid& AGrid) : Grid(AGrid) {}

    grid::TStatisticsFrame StatisticsFrame() const override
    {
        // The values are matched by position, so their order has to follow the fields of
        // TStatisticsFrame; two counts exchanged would still compile.
        return {Grid.FixedCols(),      Grid.FixedRows(),    Grid.ColCount(),         Grid.RowCount(),
                Grid.FixedRightCols(), Grid.FixedFooters(), Grid.ShowsStoredTexts()};
    }
    std::string ShownText(int ACol, int ARow) override { return Grid.GetCellEx(ACol, ARow); }
    // AReal is a real row index, read with AllCells, while ShownText takes a row as the grid shows
    // it.
    std::string RealText(int ACol, int AReal) override { return Grid.AllCells(ACol, AReal); }
    bool IsMergedNonBaseCell(int ACol, int ARow) override { return Grid.IsMergedNonBaseCell(ACol, ARow); }
    bool IsBaseCell(int ACol, int ARow) override { return Grid.IsBaseCell(ACol, ARow); }
    void SetInts(int ACol, int ARow, int Value) override { Grid.SetInts(ACol, ARow, Value); }

private:
    TQuillStringGrid& Grid;
};

// Statistics and numbering.

std::vector<double> TQuillStringGrid::ColumnValues(int ACol, int FromRow, int ToRow)
{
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
// Only stores the setting, as do the offset and direction setters: cells already numbered keep
// their numbers until AutoNumberCol or AutoNumberRow is called again.
void TQuillStringGrid::SetAutoNumberStart(int Value) noexcept { Model().AutoNumber().Start = Value; }
int TQuillStringGrid::AutoNumberOffset() const noexcept { return Model().AutoNumber().Offset; }
void TQuillStringGrid::SetAutoNumberOffset(int Value) noexcept { Model().AutoNumber().Offset = Value; }
TSortDirection TQuillStringGrid::AutoNumberDirection() const noexcept { return Model().AutoNumber().Direction; }
void TQuillStringGrid::SetAutoNumberDirection(TSortDirection Value) noexcept { Model().AutoNumber().Direction = Value; }
