// Selecting rows and columns: the selection rectangle, or the disjunct row
// and column flags the model keeps, set row by row and column by column
// (selecting a set of them forwards from GridModelAreaMembers.cpp).
#include "grid/QuillGrid.h"

#include <algorithm>

#include "grid/settings/MouseActions.h"

void TQuillStringGrid::UnSelectRows(int RowIndex, int RCount)
{
    if (!MouseActions().DisjunctRowSelect() || RowIndex < 0) return;
    const int last = std::min(RowIndex + RCount, RowCount());
    for (int r = RowIndex; r < last; ++r) SetRowSelect(RowFlagIndex(r), false);
}

void TQuillStringGrid::UnSelectCols(int ColIndex, int CCount)
{
    if (!MouseActions().DisjunctColSelect() || ColIndex < 0) return;
    const int last = std::min(ColIndex + CCount, ColCount());
    for (int c = ColIndex; c < last; ++c) SetColSelect(c, false);
}

void TQuillStringGrid::SelectRange(int FromCol, int ToCol, int FromRow, int ToRow)
{
    SetRow(ToRow);
    SetCol(ToCol);
    SetSelection({FromCol, FromRow, ToCol, ToRow});
}

void TQuillStringGrid::GotoCell(int ACol, int ARow)
{
    SetRow(ARow);
    SetCol(ACol);
}
