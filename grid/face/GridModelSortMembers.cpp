// Sorting: the model orders and moves the rows, keeping the record of their
// places before sorting and the row that follows its data, and asks the
// grid through its sort access (GridSortAccess.h, QuillGridSort.cpp).
#include "grid/QuillGrid.h"

#include "grid/face/GridSortAccess.h"
#include "grid/model/GridModel.h"
#include "grid/model/SortSettings.h"
#include "grid/settings/MouseActions.h"

// Sorting requests are handed to the model. Comparisons, SortLine and QUnSort build a TSortAccess
// for the length of the call, through which the model asks the grid; row index lookups need none.
// SortSwapRows passes an object for row heights alone and keeps the grid's count of swaps.
TSortSettings& TQuillStringGrid::SortSettings() noexcept { return Model().SortSettings(); }
TSortIndexList& TQuillStringGrid::SortIndexes() noexcept { return Model().SortIndexes(); }
void TQuillStringGrid::InitSortXRef() { Model().InitSortXRef(); }
int TQuillStringGrid::UnSortedRowIndex(int ARow) const { return Model().UnSortedRowIndex(ARow); }
// The model is asked by real row, so a shown row is converted first; UnSortedRowIndex passes its
// argument on unchanged. If only row 2 is hidden, shown row 2 is looked up as real row 3.
int TQuillStringGrid::SortedRowIndex(int ARow) const { return Model().SortedRowIndex(RealRowIndex(ARow)); }
int TQuillStringGrid::UnSortedCellRow(int ARow) const { return Model().UnSortedCellRow(ARow); }

int TQuillStringGrid::CompareRowCells(int ACol, int ARow1, int ARow2, bool Descending)
{
    TSortAccess access(*this);
    return Model().CompareShownCells(ACol, ARow1, ARow2, Descending, access);
}

int TQuillStringGrid::CompareRows(int ACol, int ARow1, int ARow2)
{
    TSortAccess access(*this);
    return Model().CompareShownRows(ACol, ARow1, ARow2, access);
}

int TQuillStringGrid::CompareRowsIndexed(int Index, int ARow1, int ARow2)
{
    TSortAccess access(*this);
    return Model().CompareShownRowsIndexed(Index, ARow1, ARow2, access);
}

bool TQuillStringGrid::SortLine(int Col, int ARow1, int ARow2)
{
    TSortAccess access(*this);
    return Model().SortLine(Col, ARow1, ARow2, access);
}

void TQuillStringGrid::SortSwapRows(int Index, int Index2)
{
    TSortAccess::TRowHeights heights(*this);
    // Swaps grows only when the model reports that it swapped the rows.
    if (Model().SwapSortedRows(Index, Index2, MouseActions().RowSelectPersistent(), heights)) ++Swaps;
}

void TQuillStringGrid::QUnSort()
{
    TSortAccess access(*this);
    Model().UnSort(access);
}
