// Selecting rows and columns: the selection rectangle, or the disjunct row
// and column flags the model keeps, set row by row and column by column.
#include "grid/QuillGrid.h"

#include <algorithm>

#include "grid/settings/MouseActions.h"
#include "platform/graphics/Bitmap.h"

// Selects and unselects rows, columns and ranges in one of two ways, chosen by the mouse action
// settings. Without disjunct selection there is one rectangle, set through SetSelection; with it,
// each row or column has its own flag, and unselecting works only there. The two Update methods
// copy the rectangle into the flags. Row flags are set through RowFlagIndex, column flags by the
// plain index.
void TQuillStringGrid::SelectRows(int RowIndex, int RCount)
{
    RCount = std::min(RCount, RowCount() - RowIndex);
    // The count was cut to the rows that exist: row 8 of 10 with RCount 5 gives 2. A start past
    // the end gives zero or less and stops here.
    if (RCount < 1 || RowIndex < 0) return;
    if (!MouseActions().DisjunctRowSelect()) {
        // Both ends of the rectangle are included, hence the -1: two rows from row 3 select 3 to
        // 4.
        SetSelection({FixedCols(), RowIndex, ColCount() - 1, RowIndex + RCount - 1});
    } else {
        for (int r = RowIndex; r < RowIndex + RCount; ++r) SetRowSelect(RowFlagIndex(r), true);
    }
    if (!RowIndicator().Empty()) InvalidateCol(0);
}

void TQuillStringGrid::UnSelectRows(int RowIndex, int RCount)
{
    if (!MouseActions().DisjunctRowSelect() || RowIndex < 0) return;
    const int last = std::min(RowIndex + RCount, RowCount());
    for (int r = RowIndex; r < last; ++r) SetRowSelect(RowFlagIndex(r), false);
}

void TQuillStringGrid::SelectCols(int ColIndex, int CCount)
{
    if (CCount < 1 || ColIndex < 0) return;
    if (!MouseActions().DisjunctColSelect()) {
        SetSelection({ColIndex, FixedRows(), ColIndex + CCount - 1, RowCount() - 1});
        return;
    }
    const int last = std::min(ColIndex + CCount, ColCount());
    for (int c = ColIndex; c < last; ++c) SetColSelect(c, true);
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
    // Set last, so that whatever the moves to ToRow and ToCol do to the selection is replaced by
    // the full range.
    SetSelection({FromCol, FromRow, ToCol, ToRow});
}

void TQuillStringGrid::GotoCell(int ACol, int ARow)
{
    SetRow(ARow);
    SetCol(ACol);
}

void TQuillStringGrid::UpdateRowSelectFromSelection(bool All)
{
    const TGridRect s = grid::OrderedRect(Selection());
    for (int r = FixedRows(); r < RowCount(); ++r) {
        const bool inside = r >= s.Top && r <= s.Bottom;
        // Without All, flags are only added inside the selection. With All the rest are cleared
        // too: with rows 3 to 5 selected, those are set and the other normal rows unset.
        if (All || inside) SetRowSelect(RowFlagIndex(r), inside);
    }
    if (NumHiddenRows() > 0) Invalidate();
}

void TQuillStringGrid::UpdateColSelectFromSelection(bool All)
{
    const TGridRect s = grid::OrderedRect(Selection());
    for (int c = FixedCols(); c < ColCount(); ++c) {
        const bool inside = c >= s.Left && c <= s.Right;
        if (All || inside) SetColSelect(c, inside);
    }
}
