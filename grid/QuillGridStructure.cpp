// Adding and clearing rows and columns of the string grid by the grid's own
// steps; the model's work over areas of cells forwards from
// GridModelAreaMembers.cpp.
#include "grid/QuillGrid.h"

#include "grid/model/FilledColumns.h"
#include "grid/model/GridModel.h"

#include <vector>

// Rows.

void TQuillStringGrid::AddRow()
{
    InsertRows(RowCount(), 1, true);
    ClearRows(RowCount() - 1, 1);
}

// Clearing.

void TQuillStringGrid::ClearRows(int RowIndex, int RCount)
{
    if (RCount < 1) return;
    ClearRect(0, RowIndex, TotalColCount() - 1, RowIndex + RCount - 1);
}

void TQuillStringGrid::ClearCols(int ColIndex, int CCount)
{
    if (CCount < 1) return;
    ClearRect(ColIndex, 0, ColIndex + CCount - 1, RowCount() - 1);
}

void TQuillStringGrid::ClearNormalRows(int RowIndex, int RCount)
{
    if (RCount < 1) return;
    ClearRect(FixedCols(), RowIndex, TotalColCount() - FixedRightCols() - 1, RowIndex + RCount - 1);
}

void TQuillStringGrid::ClearNormalCols(int ColIndex, int CCount)
{
    if (CCount < 1) return;
    ClearRect(ColIndex, FixedRows(), ColIndex + CCount - 1, RowCount() - FixedFooters() - 1);
}

void TQuillStringGrid::ClearNormalCells()
{
    ClearRect(FixedCols(), FixedRows(), TotalColCount() - FixedRightCols() - 1, RowCount() - FixedFooters() - 1);
}

// Splitting.

// Every cell of a merged area holds a property object, so only the filled
// cells are looked at: a grid of a huge declared size but few cells splits
// at once.
void TQuillStringGrid::FilledColumns(int ARow, int First, int Last, std::vector<int>& Out) const
{
    grid::FilledColumns(FModel->Rows(), FModel->Columns(), ARow, First, Last, false, Out);
}

void TQuillStringGrid::SplitAllCells()
{
    std::vector<int> filled;
    for (int r = 0; r < RowCount(); ++r) {
        FilledColumns(r, 0, ColCount() - 1, filled);
        for (const int c : filled)
            if (IsMergedCell(c, r) && IsBaseCell(c, r)) SplitCells(c, r);
    }
}

// Lookups.

bool TQuillStringGrid::IsWideCell(int ACol, int ARow) { return GetCellEx(ACol, ARow).starts_with("|\\"); }
