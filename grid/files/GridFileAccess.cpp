// The grid's answers to its file readers and writers.
#include "grid/files/GridFileAccess.h"

// Answers readers and writers from the grid's current state: the save area and load place are
// filled afresh on each call, so a copy kept earlier does not follow later changes to the grid.
grid::files::TSaveArea TQuillStringGrid::TFileAccess::SaveArea(bool WithHidden) const
{
    grid::files::TSaveArea area;
    area.HiddenCells = WithHidden && FGrid.SaveHiddenCells();
    area.FirstCol = FGrid.SaveStartCol();
    // Widens the range by the hidden columns, which CellCol then reads as real columns: an end
    // column of 4 with 2 hidden gives 6.
    area.LastCol = FGrid.SaveEndCol() + (area.HiddenCells ? FGrid.NumHiddenColumns() : 0);
    area.FirstRow = FGrid.SaveStartRow();
    area.LastRow = FGrid.SaveEndRow();
    return area;
}

grid::files::TLoadPlace TQuillStringGrid::TFileAccess::LoadPlace() const
{
    grid::files::TLoadPlace place;
    place.StartCol = FGrid.SaveStartCol();
    place.StartRow = FGrid.SaveStartRow();
    place.FixedCols = FGrid.FixedCols();
    place.FixedRows = FGrid.FixedRows();
    place.Footers = FGrid.FixedFooters();
    place.HiddenCells = FGrid.SaveHiddenCells();
    // Either setting alone lets a file's first row be a header.
    place.SavesFixedRows = FGrid.SaveFixedCells() || FGrid.SaveFixedRows();
    return place;
}

int TQuillStringGrid::TFileAccess::ColWidth(int ACol) const
{
    // A column at or past the count has no width of its own yet, so it gets the default.
    return ACol < FGrid.ColCount() ? FGrid.ColWidths(ACol) : FGrid.DefaultColWidth();
}

grid::files::TTextAlign TQuillStringGrid::TFileAccess::CellTextAlign(int ACol, int ARow)
{
    switch (FGrid.ResolveCellAlignment(ACol, ARow).first) {
    case taRightJustify: return grid::files::TTextAlign::Right;
    case taCenter: return grid::files::TTextAlign::Center;
    default: return grid::files::TTextAlign::Left;
    }
}
